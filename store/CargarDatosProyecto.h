#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Loads the stored project's header (CabeceraProyecto, CabeceraProyecto2)
// and main board (DetalleProyecto) into memory, deriving TensionInstalacion,
// ProyectoMemoria, InterruptorDif and the "SUBQUADRE" marks TieneSubcuadro
// and FilaSubcuadro. Loading never clears: run InicializarVariables first.
// A failing assignment is skipped; the last failure is shown at the end
// ("Funciones - CargarDatosProyecto").
void CargarDatosProyecto(Database &db, ProyectoActual &p, qint16 numProyecto);

// Loads the 70 checklist answers from the project's Elec5 row
// ("Funciones - CargarDatosElec5").
void CargarDatosElec5(Database &db, ProyectoActual &p, qint16 numProyecto);
