#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The project search list shared by the windows that pick one stored
// project: one 68-character line per project, in three left-aligned,
// blank-padded and cut columns: number (8), client name (30) and site
// address (30). Shown in a fixed-pitch font so that the columns line up.

// The site address column: "direction number floor-door" when floor and door
// both hold non-empty values; "direction number" when both hold a value but
// one is empty; blank when floor or door holds no value at all.
QString DireccionListaProyecto(const QVariant &direccion, const QVariant &numero,
                               const QVariant &piso, const QVariant &puerta);

QString LineaListaProyecto(const QVariant &idProyecto, const QVariant &nombreCliente,
                           const QString &direccion);

// The lines of the stored projects whose client name contains `texto`
// (case and accents ignored), by ascending project number. A project whose
// client name holds no value is never listed.
QStringList BuscarProyectos(Database &db, const QString &texto);
