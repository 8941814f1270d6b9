#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The shared electrical formulas of the board editors and the installation
// windows. Powers in kW, currents in A, voltages in V, lengths in m,
// sections in mm², voltage drops in percent. A run-time failure is shown
// at the end as the standard error report titled "Funciones - " and the
// formula's name; the result is then 0 (or empty).

// Power of a line from its breaker rating (text, a whole number of A)
// under the phase rule (see ReglaFase): I·V/1000 single-phase,
// I·V·√3·0,85/1000 three-phase. Not rounded. With no voltage chosen shows
// "Falta seleccionar la Tensió del Diferencial" and gives 0.
double CalculoKwEnLinea(const QString &pia, int codigoTension, bool monoA400, bool d133a230Tri,
                        bool d230a230Tri);

// Power of a sub-board feeder from its breaker rating and the sub-board's
// voltage text: 230 single-phase, 400 three-phase (with 0,85). Empty for a
// blank rating or any other voltage. Not rounded.
std::optional<double> CalculoKwEnLineaSub(const QString &pia, const QString &tension);

// Installation power from the general switch: U·I/1000 at 230 V with other
// than 3 or 4 conductors, U·I·√3/1000 otherwise; rounded to 2 decimals.
double CalculoPotencia(qint16 tension, double intensidad, qint16 conductores);

// Partial voltage drop in percent: e = P·1000·L·100 / (C·S·U²), doubled
// for a single-phase line, rounded to 4 decimals. 0 when S, U or L is 0.
double CalculoCaidaParcial(double potencia, qint16 longitud, double seccion, qint32 tension,
                           double conductividad, bool trifasica);
