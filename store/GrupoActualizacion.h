#pragma once

#include <QString>
#include <functional>

class Database;
class SchemaEditor;

// Runs one guarded group of the upgrade: when the marker column is missing
// from the marker table (or the table is missing), runs the statements in
// one transaction. A statement that throws undoes the whole group, which
// then runs again at the next start. Returns whether the group ran and
// succeeded; never throws.
bool EjecutarGrupo(Database &db, const QString &markerTable, const QString &markerColumn,
                   const std::function<void(SchemaEditor &)> &statements);

// The same guarded by an index instead of a column, for a group that only
// creates indexes: it runs while the table lacks its index `index` (named
// as SchemaEditor::createIndex names it), and not at all while the table
// is missing.
bool EjecutarGrupoIndice(Database &db, const QString &table, const QString &index,
                         const std::function<void(SchemaEditor &)> &statements);

// The same without a marker: the statements always run, in one transaction.
bool EjecutarEnTransaccion(Database &db, const QString &what,
                           const std::function<void(SchemaEditor &)> &statements);
