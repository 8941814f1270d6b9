#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Loads the sub-boards hung on the main-board lines (Subcuadro and
// CabeceraSubcuadro) into the "Pia" family; a circuit row with a receiver
// marks its main-board differential with TieneSubcuadro
// ("Funciones - CargarDatosSubcuadro").
void CargarDatosSubcuadro(Database &db, ProyectoActual &p, qint16 numProyecto);

// Loads the eight optional sub-boards (SubcuadroIga, CabeceraSubcuadroIga)
// into the "Iga" family ("Funciones - CargarDatosSubcuadroIga").
void CargarDatosSubcuadroIga(Database &db, ProyectoActual &p, qint16 numProyecto);
