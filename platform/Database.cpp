#include "platform/Database.h"

#include "platform/CatalanText.h"
#include "platform/KarvoError.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char16_t *>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString::fromUtf16(p, bytes / 2) : QString();
}

int collateCatalan(void *, int lenA, const void *a, int lenB, const void *b)
{
    return CatalanText::compare(QStringView(static_cast<const char16_t *>(a), lenA / 2),
                                QStringView(static_cast<const char16_t *>(b), lenB / 2));
}

void freeFolded(void *p)
{
    delete static_cast<QString *>(p);
}

// catalan_contains(text, typed): whether the text holds the typed text,
// without regard to case or accents; Null when either is Null. The typed
// text is folded once per statement run, not once per row.
void containsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *needle = static_cast<QString *>(sqlite3_get_auxdata(ctx, 1));
    if (!needle) {
        needle = new QString(CatalanText::fold(textArg(argv[1])));
        sqlite3_set_auxdata(ctx, 1, needle, freeFolded);
        needle = static_cast<QString *>(sqlite3_get_auxdata(ctx, 1));
        if (!needle) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const auto *p = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    sqlite3_result_int(ctx, CatalanText::containsFolded(QStringView(p, bytes / 2), *needle) ? 1 : 0);
}

// A text column's value: a date from a DATE column, else the text.
QVariant textValue(sqlite3_stmt *stmt, int i, QString text)
{
    const char *decl = sqlite3_column_decltype(stmt, i);
    if (decl && qstrnicmp(decl, "DATE", 4) == 0) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            return QVariant(d);
    }
    return QVariant(text);
}

} // namespace

QVariant Database::columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default: {
        const auto *p = static_cast<const char16_t *>(sqlite3_column_text16(stmt, i));
        const int bytes = sqlite3_column_bytes16(stmt, i);
        return textValue(stmt, i, QString::fromUtf16(p, bytes / 2));
    }
    }
}

namespace {

// The bytes of a text column that can make its first `maxText` characters:
// a character takes at most four bytes.
qsizetype prefixBytes(int bytes, qsizetype maxText)
{
    return maxText < 0 || maxText >= bytes / 4 ? bytes : maxText * 4;
}

// CREATE, ALTER and DROP statements change the tables' columns.
bool changesSchema(const QString &sql)
{
    const QString t = sql.trimmed();
    for (const char *verb : {"CREATE", "ALTER", "DROP"}) {
        const QLatin1String v(verb);
        if (t.startsWith(v, Qt::CaseInsensitive) && (t.size() == v.size() || t.at(v.size()).isSpace()))
            return true;
    }
    return false;
}

// The database holds the customers' personal data: it and the files SQLite
// keeps beside it (which take the database's permissions) are the user's
// alone. A missing file is created readable by its owner only; one left
// readable by others (by an earlier version) is tightened when it is the
// user's.
void reservarAlPropietario(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT)
            return; // SQLite reports what is wrong with it
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            ::close(fd);
        return;
    }
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray file = name + suffix;
        if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            ::chmod(file.constData(), st.st_mode & (S_IRWXU | S_ISUID | S_ISGID | S_ISVTX));
    }
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

Database &Database::shared()
{
    static Database db;
    return db;
}

void Database::open(const QString &path)
{
    close();
    sqlite3 *db = nullptr;
    reservarAlPropietario(path);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        KarvoError error(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw error;
    }
    // A file received from elsewhere is data, never code: its schema cannot
    // be written through the connection, and its views and triggers reach
    // no function with side effects (nor the program's own functions).
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK
        || sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK) {
        KarvoError error(SQLITE_ERROR, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        throw error;
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 0);
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    sqlite3_create_collation(m_db, "CATALAN", SQLITE_UTF16_ALIGNED, nullptr, collateCatalan);
    sqlite3_create_function(m_db, "catalan_contains", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                            containsFunction, nullptr, nullptr);
    // A quick check that the file is a database at all. The page cache
    // holds up to 32 MB (SQLite's own default is 2 MB): a document's rows
    // join the project's header to every line, and long texts of the
    // header (overflow pages) are read again for each row; a cache that
    // holds them reads them from the file once. It grows only as pages are
    // read, so a small file takes no more.
    try {
        executeScript(QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                     "PRAGMA cache_size=-32768;"));
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    if (!m_db)
        return;
    finalizeAll();
    sqlite3_close(m_db);
    m_db = nullptr;
    m_depth = 0;
    m_columns.clear();
}

void Database::finalizeAll()
{
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
    m_reading.clear();
}

void Database::fail() const
{
    if (!m_db)
        throw KarvoError(3704, QStringLiteral("No se permite esta operación si el objeto está cerrado."));
    throw KarvoError(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

sqlite3_stmt *Database::prepare(const QString &sql)
{
    if (!m_db)
        fail();
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd())
        return it.value();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail();
    if (!stmt) // only blanks or comments
        throw KarvoError(3001, QStringLiteral("Los argumentos son incorrectos, están fuera del intervalo permitido o están en conflicto."));
    m_statements.insert(sql, stmt);
    return stmt;
}

sqlite3_stmt *Database::prepareReader(const QString &sql, const QVariantList &params, bool &own)
{
    sqlite3_stmt *stmt = prepare(sql);
    own = m_reading.contains(stmt);
    if (own) {
        stmt = nullptr;
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr) != SQLITE_OK)
            fail();
    } else {
        m_reading.insert(stmt);
    }
    try {
        bind(stmt, params);
    } catch (...) {
        releaseReader(stmt, own);
        throw;
    }
    return stmt;
}

void Database::releaseReader(sqlite3_stmt *stmt, bool own)
{
    if (own) {
        sqlite3_finalize(stmt);
        return;
    }
    if (!m_reading.remove(stmt))
        return; // finalized meanwhile, with the connection's cached statements
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void Database::bind(sqlite3_stmt *stmt, const QVariantList &params)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (params.size() != sqlite3_bind_parameter_count(stmt))
        throw KarvoError(3001, QStringLiteral("Número de parámetros incorrecto."));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, n, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
            case QMetaType::Long:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(stmt, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, n, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QByteArray d = v.toDate().toString(Qt::ISODate).toUtf8();
                rc = sqlite3_bind_text(stmt, n, d.constData(), int(d.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray d = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text(stmt, n, d.constData(), int(d.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString s = v.toString();
                rc = sqlite3_bind_text16(stmt, n, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

void Database::execute(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail();
    if (changesSchema(sql))
        m_columns.clear();
}

RecordSet Database::query(const QString &sql, const QVariantList &params)
{
    return query(sql, params, -1);
}

RecordSet Database::query(const QString &sql, const QVariantList &params, qsizetype maxText)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    // The columns are read after the first step: a cached statement whose
    // tables changed since it was prepared is prepared again by that step,
    // and only then does it name the columns the tables now have.
    int rc = sqlite3_step(stmt);
    const int n = sqlite3_column_count(stmt);
    QStringList columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    QVector<QVector<QVariant>> rows;
    // A long text repeated down a column (a header joined to every row) is
    // held once, shared by the rows. A text cut to maxText characters is
    // compared by the bytes it was made from.
    constexpr int kTextLlarg = 4096;
    QVector<QByteArray> anterior(n);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        QVector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(stmt, i) != SQLITE_TEXT || sqlite3_column_bytes(stmt, i) < kTextLlarg) {
                anterior[i].clear();
                row.append(columnValue(stmt, i));
                continue;
            }
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            const int bytes = sqlite3_column_bytes(stmt, i);
            qsizetype used = prefixBytes(bytes, maxText);
            // A text whose first maxText bytes are ASCII holds its first
            // maxText characters in them: only they are copied and compared.
            if (maxText >= 0 && used > maxText
                && std::all_of(text, text + maxText, [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
                used = maxText;
            if (!rows.isEmpty() && anterior[i].size() == used && std::memcmp(anterior[i].constData(), text, used) == 0) {
                row.append(rows.last().at(i));
                continue;
            }
            anterior[i] = QByteArray(text, used);
            QString cut;
            if (maxText >= 0 && bytes > maxText) {
                cut = QString::fromUtf8(text, used);
                if (cut.size() <= maxText && used == bytes)
                    cut.clear(); // short enough: read whole, as any text
            }
            if (cut.isNull())
                row.append(columnValue(stmt, i));
            else
                row.append(textValue(stmt, i, cut.left(maxText)));
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const KarvoError error(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(stmt);
        throw error;
    }
    sqlite3_reset(stmt);
    return RecordSet(std::move(columns), std::move(rows));
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const RecordSet rs = query(sql, params);
    if (rs.isEmpty() || rs.columns().isEmpty())
        return {};
    return rs.value(0, 0);
}

void Database::executeScript(const QString &sql)
{
    if (!m_db)
        fail();
    // Cached statements may refer to objects the script drops.
    finalizeAll();
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const KarvoError error(sqlite3_errcode(m_db), QString::fromUtf8(err ? err : sqlite3_errmsg(m_db)));
        sqlite3_free(err);
        m_columns.clear();
        throw error;
    }
    m_columns.clear();
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

QStringList Database::tableColumns(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return it.value();
    QStringList names;
    const RecordSet rs = query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (int r = 0; r < rs.count(); ++r)
        names.append(rs.value(r, 0).toString());
    if (!names.isEmpty())
        m_columns.insert(key, names);
    return names;
}

bool Database::tableExists(const QString &table)
{
    return query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"),
                 {table}).count() > 0;
}

void Database::forgetSchema()
{
    m_columns.clear();
}

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, m_busyTimeout);
}

void Database::begin()
{
    if (m_depth == 0)
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth <= 0)
        return;
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollback()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    if (m_depth == 0) {
        if (!sqlite3_get_autocommit(m_db))
            execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
        execute(QStringLiteral("RELEASE sp%1").arg(m_depth));
    }
    m_columns.clear();
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}
