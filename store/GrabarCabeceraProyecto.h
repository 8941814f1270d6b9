#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Writes the project header into the project's rows of CabeceraProyecto and
// CabeceraProyecto2, each edited in place or added when missing, computing
// IdEmpresa (1), NombreTecnico (from Tecnicos), ConProyecto/ConMemoria,
// PotenciaContractar, the derivation line's sections and SeccionDImm.
// A failing assignment leaves its column as stored (or at the table's
// default in an added row) and is shown at the end
// ("Funciones - GrabarCabeceraProyecto"); a row that cannot be written
// throws FalloGrabacion.
void GrabarCabeceraProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto);

// The power to contract, kW, from the power-control switch rating I (A),
// the derivation section and the supply voltage V: single-phase I·V/1000
// for a two-conductor section at 230 V, else three-phase I·√3·V/1000; when
// the section does not begin with a digit, single-phase at 230 V and
// three-phase at 400 V.
double PotenciaContractar(double icpm, const QString &seccionDerivacion, qint16 tensionInstalacion);

// The phase section of the derivation line for SeccionDImm: the text
// between the first "x" (either case) and the first "+", trimmed. Throws 5
// when the "+" is missing or stands before the "x".
QString SeccionDImm(const QString &seccionDerivacion);
