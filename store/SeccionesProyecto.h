#pragma once

#include <QtGlobal>

class Database;
struct ProyectoActual;

// Whether a section of a stored project holds data. Each runs one query on
// the project tables; a project without the row asked for gives false, a
// Null counts as not filled. Failures of the query reach the caller.
bool HayCGP(Database &db, qint16 numProyecto);
bool HayComentarios(Database &db, qint16 numProyecto);
bool HayDifOpcional(Database &db, qint16 numProyecto);
bool HayDifPias(Database &db, qint16 numProyecto, qint16 idDiferencial);
bool HayElec5(Database &db, qint16 numProyecto);
bool HayEmpresaMantenimiento(Database &db, qint16 numProyecto);
bool HayIcpm(Database &db, qint16 numProyecto);
bool HayIga(Database &db, qint16 numProyecto);
bool HayKwContractada(Database &db, qint16 numProyecto);
bool HayObservaciones(Database &db, qint16 numProyecto);
bool HaySpd(Database &db, qint16 numProyecto);
bool HaySubcuadros(Database &db, qint16 numProyecto);
bool HayTerra(Database &db, qint16 numProyecto);

// Whether optional sub-board `subcuadro` exists: from the stored project
// while `modoDocumentos` is set, else from memory (DisjuntorSubIga not 0).
bool HaySubcuadrosIga(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro,
                      bool modoDocumentos);
// The same, with ModoDocumentos of the printing state.
bool HaySubcuadrosIga(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro);
