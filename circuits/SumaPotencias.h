#pragma once

#include <QtGlobal>

struct ProyectoActual;

// Recomputes the power to install from the line powers: the seven lines of
// the 36 main-board differentials and of the four differentials of every
// optional sub-board, not rounded. A total below the maximum
// admissible power gives that maximum silently; otherwise the total stays
// and "La POTENCIA A INSTALAR ha estat recalculada" is shown.
void SumarPotenciaPias(ProyectoActual &p);

// The sum of the line powers of the sub-board hung on main-board
// differential `difActual` (seven lines of each of its four differentials),
// not rounded: the power of the line that feeds it, written into that
// line's power box as Conversions::numberToText gives it.
double SumarPotenciasSubcuadro(const ProyectoActual &p, qint16 difActual);
