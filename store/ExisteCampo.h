#pragma once

#include <QString>

class Database;

// Whether the table (or view) has the column, names compared without regard
// to case. False for a missing table or column, a name that is not a plain
// identifier or a closed database; never throws. Reads the table's column
// list (cached by the connection until the schema changes), not its rows.
bool ExisteCampo(Database &db, const QString &table, const QString &column);
