/*
 * Steps an SQLite statement row by row and hands out cells that read from the row it stands on.
 * The constructor already makes the first step, so a loop tests atEnd() before it calls next(). A
 * Cell holds just a reference to the reader and a column number: after next() it shows the new
 * row, and it must not outlive the reader.
 */
#include "platform/RowReader.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"

#include <sqlite3.h>

namespace {

// Column names are compared without regard to the case of ASCII letters;
// others must match exactly here (see RowReader::indexOf).
bool mismoNombreAscii(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + ('a' - 'A'));
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
}

} // namespace

Cell::Kind Cell::kind() const
{
    switch (sqlite3_column_type(m_reader.m_stmt, m_column)) {
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return m_reader.isDateColumn(m_column) ? Kind::Other : Kind::Text;
    default:
        return Kind::Other;
    }
}

qint64 Cell::integer() const
{
    return sqlite3_column_int64(m_reader.m_stmt, m_column);
}

double Cell::real() const
{
    return sqlite3_column_double(m_reader.m_stmt, m_column);
}

QString Cell::text() const
{
    // The text is fetched before its size, so that the byte count is that of the UTF-16 form; 10
    // bytes make 5 units.
    const auto *p = static_cast<const char16_t *>(sqlite3_column_text16(m_reader.m_stmt, m_column));
    const int bytes = sqlite3_column_bytes16(m_reader.m_stmt, m_column);
    return QString::fromUtf16(p, bytes / 2);
}

QVariant Cell::value() const
{
    return m_reader.valueAt(m_column);
}

RowReader::RowReader(Database &db, const QString &sql, const QVariantList &params) : m_db(db)
{
    m_stmt = m_db.prepareReader(sql, params, m_own);
    try {
        // A destructor does not run for an object whose constructor throws, so a failing first
        // step must give the statement back here.
        next();
    } catch (...) {
        m_db.releaseReader(m_stmt, m_own);
        throw;
    }
    // Read after the first step: a cached statement whose tables changed
    // since it was prepared is prepared again by that step.
    m_columnCount = sqlite3_column_count(m_stmt);
    m_date.fill(-1, m_columnCount);
}

RowReader::~RowReader()
{
    m_db.releaseReader(m_stmt, m_own);
}

void RowReader::next()
{
    const int rc = sqlite3_step(m_stmt);
    m_atEnd = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail();
}

void RowReader::fail()
{
    sqlite3 *db = sqlite3_db_handle(m_stmt);
    // Code and message are copied before the reset, as a later call on the connection may replace
    // them.
    const KarvoError error(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(m_stmt);
    m_atEnd = true;
    throw error;
}

int RowReader::indexOf(const char *name) const
{
    // From the column after the last one found, round the result.
    for (int k = 0; k < m_columnCount; ++k) {
        // After a match on the last column the hint equals the column count, and the remainder
        // brings it back to 0. With 4 columns and a hint of 3 the order is 3, 0, 1, 2.
        const int i = (m_hint + k) % m_columnCount;
        if (mismoNombreAscii(sqlite3_column_name(m_stmt, i), name)) {
            m_hint = i + 1;
            return i;
        }
    }
    // Names with letters beyond ASCII in another case.
    const QString buscado = QString::fromUtf8(name).toLower();
    for (int i = 0; i < m_columnCount; ++i)
        if (QString::fromUtf8(sqlite3_column_name(m_stmt, i)).toLower() == buscado)
            return i;
    return -1;
}

Cell RowReader::cell(int column) const
{
    if (m_atEnd)
        throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
    // A -1 from indexOf() ends here, so a missing column shows up when its cell is first read, not
    // when it is looked up.
    if (column < 0 || column >= m_columnCount)
        throw KarvoError::itemNotFound();
    return Cell(*this, column);
}

QVariant RowReader::valueAt(int column) const
{
    return Database::columnValue(m_stmt, column);
}

bool RowReader::isDateColumn(int column) const
{
    signed char &d = m_date[column];
    if (d < 0) {
        const char *decl = sqlite3_column_decltype(m_stmt, column);
        // Just the first four letters count, so DATETIME is a date column too; an expression has
        // no declared type and gives 0.
        d = decl && qstrnicmp(decl, "DATE", 4) == 0 ? 1 : 0;
    }
    return d == 1;
}
