#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Which sub-board sheets a stored project's documents have.

// True when the project's CabeceraSubcuadro holds exactly one row of main-board
// differential `diferencial` with a feeder breaker (Disjuntor not 0). Failures
// of the query reach the caller.
bool DiferencialConSubcuadro(Database &db, qint16 numProyecto, qint16 diferencial);

// Whether optional sub-board `subcuadro` feeds one receiver directly: while
// `modoDocumentos` is set, the stored DirectoReceptor of its head row with a
// feeder breaker (false without one); otherwise the in-memory flag. A failing
// query is shown under "Funciones - SubcuadroDirReceptor" and counts as no row.
bool SubcuadroDirReceptor(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro,
                          bool modoDocumentos);
// The same, with ModoDocumentos of the printing state.
bool SubcuadroDirReceptor(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro);
