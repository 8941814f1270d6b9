#pragma once

struct ProyectoActual;

// The sub-board hung on a line of main-board differential d.

// True when a line of any of its four differentials has a breaker.
bool SubcuadroPiaConDatos(const ProyectoActual &p, int d);

// Discards it: feeder, switch and four differentials emptied, the stored
// button states empty, TieneSubcuadro(d) false; FilaSubcuadro(d) is left.
void DescartarSubcuadroPia(ProyectoActual &p, int d);
