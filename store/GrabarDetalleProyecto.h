#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Replaces the project's 252 DetalleProyecto rows (differentials 0..35,
// lines 1..7) with the main board in memory: TipoConductoPia is the cable
// type, ";" and the switch rating, and TipoTensionPia, CosPia, MomentPia,
// CtotalPia and the two conductor sections are the values derived before
// the save (p.derivados) ("Funciones - GrabarDetalleProyecto").
void GrabarDetalleProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto);

// Replaces the project's Elec5 row with the 70 answers
// ("Funciones - GrabarElec5").
void GrabarElec5(Database &db, const ProyectoActual &p, qint16 numProyecto);
