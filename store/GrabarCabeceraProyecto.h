#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Writes the project header into the project's rows of CabeceraProyecto and
// CabeceraProyecto2, each edited in place or added when missing, with
// IdEmpresa (1), ConProyecto/ConMemoria and the values derived before the
// save (NombreTecnico, PotenciaContractar, the derivation line's sections
// and SeccionDImm, from p.derivados).
// A failing assignment leaves its column as stored (or at the table's
// default in an added row) and is shown at the end
// ("Funciones - GrabarCabeceraProyecto"); a row that cannot be written
// throws FalloGrabacion.
void GrabarCabeceraProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto);

