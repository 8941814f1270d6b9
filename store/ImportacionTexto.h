#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The town and street-type lists of the program folder (Poblacions.txt,
// TipusVia.txt): UTF-8 or Windows-1252 text, lines ended by CR LF, CR or LF,
// no header. Every double quote of a line is removed, then the line is cut
// at every ";"; fields are taken by position, as they stand.

// The records of a file; false when it cannot be read.
bool LeerRegistrosTexto(const QString &path, QList<QStringList> *records);

// Adds one row per record to the table, fields 1..n into the columns in
// their order (Null for a missing field; further fields ignored), in one
// transaction. A record with an empty first field, or whose row the table
// refuses (a repeated key), is dropped and the next one goes on. Returns the
// number of rows added; a file that cannot be read adds none.
int ImportarTexto(Database &db, const QString &table, const QStringList &columns, const QString &path);
