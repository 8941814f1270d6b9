#pragma once

#include "platform/RecordSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// The database connection: SQLite behind the few operations the program
// uses. Every value travels as a bound parameter. Failures throw KarvoError
// with SQLite's code and message.
//
// Values: Null is an invalid QVariant; booleans are written as -1 and 0;
// dates as "yyyy-MM-dd" texts, read back as QDate from DATE columns.
// The file is plain SQLite: the schema names only SQLite's own collations
// (text columns are COLLATE NOCASE, so text keys ignore case), and any
// SQLite tool reads and writes it. The connection adds, for statements only:
// - the collation CATALAN, which sorts and compares without regard to case
//   or accents ("ORDER BY Nombre COLLATE CATALAN");
// - catalan_contains(text, typed), true when the text holds the typed text
//   without regard to case or accents, Null when either is Null: the
//   searches of typed text ("WHERE catalan_contains(Titular, ?)").
// Schema elements (columns, indexes, views, triggers) never use them.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The one shared connection of the run.
    static Database &shared();

    // Creates the file when missing, readable and writable by its owner
    // only. The connection is defensive: the schema cannot be written
    // through it (writable_schema is refused) and the schema is not trusted
    // (views and triggers call only functions free of side effects).
    void open(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    void execute(const QString &sql, const QVariantList &params = {});
    RecordSet query(const QString &sql, const QVariantList &params = {});
    // The same holding of a text longer than `maxText` characters only its
    // first `maxText` (a surrogate pair may be cut): what a reader that can
    // never use more of a text keeps of it. Shorter texts are read whole.
    RecordSet query(const QString &sql, const QVariantList &params, qsizetype maxText);
    // First column of the first row; Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Several statements in one text, without parameters (schema scripts).
    void executeScript(const QString &sql);

    int changes() const;
    qint64 lastInsertRowId() const;

    // Column names of a table in their order; empty for a missing table.
    QStringList tableColumns(const QString &table);
    bool tableExists(const QString &table);
    // The column lists are read again after a CREATE, ALTER or DROP run
    // through execute() or executeScript(); other schema changes call this.
    void forgetSchema();

    // How long a statement waits for a lock that another connection holds
    // before it fails with "database is locked" (5); 2 s unless set.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeout; }

    // Transactions; nested calls become savepoints. A transaction takes the
    // write lock when it begins (BEGIN IMMEDIATE): it waits for the busy
    // timeout there, instead of failing at once when its first write finds
    // the lock taken after it has read.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

private:
    friend class RowReader;

    sqlite3_stmt *prepare(const QString &sql);
    // The statement of a RowReader, bound: the cached one, or one of its
    // own (`own`) while another reader steps through the cached one.
    sqlite3_stmt *prepareReader(const QString &sql, const QVariantList &params, bool &own);
    void releaseReader(sqlite3_stmt *stmt, bool own);
    // A column's value as a RecordSet holds it.
    static QVariant columnValue(sqlite3_stmt *stmt, int i);
    void bind(sqlite3_stmt *stmt, const QVariantList &params);
    [[noreturn]] void fail() const;
    void finalizeAll();

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_statements;
    QSet<sqlite3_stmt *> m_reading; // cached statements a RowReader steps through
    QHash<QString, QStringList> m_columns; // lower-cased table name
    int m_depth = 0;
    int m_busyTimeout = 2000;
};

// A transaction that rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
