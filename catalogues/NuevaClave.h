#pragma once

#include <QString>

class Database;

// The key of a new catalogue or customer row: the largest key of the table
// plus one, or 1 when the table is empty. Keys are 16-bit; a table whose
// largest key is 32767 has no next key (error 6).
qint16 NuevaClave(Database &db, const QString &tabla, const QString &columnaClave);
