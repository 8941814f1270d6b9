#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// The sub-board savers. Each replaces the project's rows of its table:
// CabeceraSubcuadro, one feeder row per main-board differential 0..35;
// Subcuadro, 1008 rows (d 0..35, j 0..3, l 1..7); CabeceraSubcuadroIga and
// SubcuadroIga, a feeder row and 28 circuit rows for every optional
// sub-board 0..7 whose DisjuntorSubIga is not 0. ReceptorDisjuntor is
// "Tram Disjuntor"; CosDisjuntor, the feeder sections, CosSub, the line
// sections and CaidaTotalSub are the values derived before the save
// (p.derivados). Each reports as "Funciones - " and its name.
void GrabarCabeceraSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto);
void GrabarSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto);
void GrabarCabeceraSubcuadro(Database &db, const ProyectoActual &p, qint16 numProyecto);
void GrabarSubcuadros(Database &db, const ProyectoActual &p, qint16 numProyecto);
