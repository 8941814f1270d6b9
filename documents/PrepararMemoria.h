#pragma once

#include <QtGlobal>

class Database;

// The justification calculation work tables of one stored project, rebuilt in
// one transaction: tempDetalleProyecto (main-board lines), tempSubcuadroIga
// (optional sub-boards) and tempSubcuadro (sub-boards hung on lines), each
// with the lines that have a breaker rating (an empty rating is left out, a
// Null one is copied). The main board's cable type loses the switch rating
// kept after its first ";". On a failure the whole preparation is rolled
// back, the tables keep what they held, and the failure is shown under
// "Funciones - PrepararMemoria"; returns false then.
bool PrepararMemoria(Database &db, qint16 numProyecto);
