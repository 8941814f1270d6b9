#pragma once

#include <QString>

class Database;

// Postcode completion of a town box: while the town, trimmed, is empty, a
// postcode that belongs to exactly one town of Poblaciones gives that
// town's name, trimmed. Returns true when the town was filled; a postcode
// of no town or of several leaves it as it was. Throws the database's
// failure.
bool CompletarPoblacion(Database &db, QString &poblacion, const QString &codigoPostal);
