#pragma once

#include <QString>
#include <QtGlobal>

class Database;

// Runs a saver's delete of the project's rows; a failure throws
// FalloGrabacion with the saver's title.
void BorrarFilas(Database &db, const QString &sql, qint16 numProyecto, const QString &procedimiento);
