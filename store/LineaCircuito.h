#pragma once

#include <QString>
#include <QtGlobal>

// One circuit line: a breaker ("PIA") and the line it protects, with the
// same fields on the main board (CuadroGeneral::Linea(l, d)) and in a
// sub-board of either kind (Subcuadro::Linea(l, j)). Copying, clearing or
// moving a line is one assignment: `a = b`, `a = {}`.
//
// The stored columns are named otherwise in each table (ValorPia / PiaSub,
// ConTuboPia / TuboProtectorSub, ...): store/ColumnasCuadro lists them.
struct LineaCircuito
{
    // The line's phase under its differential's voltage (circuits/ReglaFase):
    // a single-phase 230 V line on a 400 V differential; on a "230 IV" or
    // "230 III" differential, a line between a phase and the neutral
    // (133 V to 230 V) or between two phases (230 V single-phase).
    bool MonoA400 = false;
    bool D133a230Tri = false;
    bool D230a230Tri = false;
    QString Pia;      // the breaker's rating, as typed ("16")
    QString Seccion;  // the conductors' designation ("2x2,5+2,5TT")
    QString Receptor; // what it feeds; "SUBQUADRE" on a main-board line carries the hung sub-board
    double Kw = 0;    // power
    QString TipoCable;
    QString TensionNominal; // the cable's rated insulation voltage
    QString Aislamiento;    // the installation's insulation, kΩ
    qint16 Longitud = 0;    // m
    QString TuboProtector;  // the kind of protecting tube, as its list names it ("Sense tub", ...)
    QString Encastado;      // the tube's diameter embedded, mm
    QString SinEncastar;    // the tube's diameter not embedded, mm
    // The depth of a buried duct, m: a whole number's text, empty for none.
    // A sub-board's line keeps no "0" (its stored column is a number, whose
    // 0 loads as none).
    QString Enterrado;
    double CaidaParcial = 0; // the line's voltage drop, %

    bool operator==(const LineaCircuito &) const = default;
};
