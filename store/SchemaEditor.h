#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The data-definition statements of the schema upgrade, written for SQLite
// with the effect of their Access counterparts:
// - a column is added only when the table lacks it; rows that exist read
//   Null in it (false in a yes/no column) unless a fill value is given, which
//   only those rows receive;
// - changing a column's type or width changes nothing (SQLite stores any
//   width, and the declared types are already the final ones);
// - index names are global in SQLite, so every index is named after its
//   table ("Vias_Id"); a table's primary key is the unique index
//   "<table>_PrimaryKey";
// - a table is never created without columns: it gets its key column.
// Each statement throws KarvoError when the database refuses it.
class SchemaEditor
{
public:
    explicit SchemaEditor(Database &db) : m_db(db) {}

    // "CREATE TABLE t" followed by the addition of its first column.
    void createTable(const QString &table, const QString &keyColumn, const QString &type);
    // Adds a column; returns whether it was added.
    bool addColumn(const QString &table, const QString &column, const QString &type,
                   const QVariant &fillExistingRows = QVariant());
    // "ALTER TABLE t ALTER COLUMN c <type>": re-typing or widening, a no-op.
    void changeColumn(const QString &table, const QString &column, const QString &type);
    void dropColumn(const QString &table, const QString &column);
    // Every row of the table gets the value.
    void fillColumn(const QString &table, const QString &column, const QVariant &value);
    void createIndex(const QString &table, const QString &name, const QStringList &columns);
    void dropPrimaryKey(const QString &table);
    void addPrimaryKey(const QString &table, const QStringList &columns);
    void dropView(const QString &view);
    void createView(const QString &view, const QString &select);

    // "TEXT(50)" -> "TEXT(50) COLLATE NOCASE"; "MEMO" -> "TEXT COLLATE
    // NOCASE"; "LOGICAL" -> "LOGICAL DEFAULT 0"; the rest as given. Text
    // columns compare without regard to case through SQLite's own NOCASE,
    // so that any SQLite tool reads the file.
    static QString declaration(const QString &type);
    static QString quoted(const QString &identifier);
    // The name of the table's index `name` in the file ("Vias_Id").
    static QString indexName(const QString &table, const QString &name);

private:
    void run(const QString &sql);
    void requireTable(const QString &table);

    Database &m_db;
};
