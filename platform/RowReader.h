#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class Database;
class RowReader;
struct sqlite3_stmt;

// One value of the row a RowReader stands on, read straight from the
// statement: its kind, and the value as a number or a text, with no
// QVariant in between.
class Cell
{
public:
    enum class Kind {
        Null,
        Integer,
        Real,
        Text,  // a text of a column not declared DATE
        Other, // a blob, or a text of a DATE column: read through value()
    };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    qint64 integer() const; // of an Integer cell
    double real() const;    // of a Real cell
    QString text() const;   // of a Text cell
    // The value as a RecordSet holds it (a DATE column's text a QDate).
    QVariant value() const;

private:
    friend class RowReader;
    Cell(const RowReader &reader, int column) : m_reader(reader), m_column(column) {}

    const RowReader &m_reader;
    int m_column;
};

// The rows of a query read one at a time from the database, for a loader
// that assigns every column of each row to a field: its values are read in
// place instead of being held whole as in a RecordSet. The reader stands on
// the first row once made (atEnd() when there is none) and keeps its
// statement until it goes; the statement's columns are looked up by name,
// without regard to case, in a result whose names are unique (the columns
// of one table).
//
//   RowReader r(db, "SELECT * FROM DetalleProyecto WHERE IdProyecto=?", {12});
//   const int valor = r.indexOf("ValorPia");
//   for (; !r.atEnd(); r.next())
//       use(r.cell(valor));
class RowReader
{
public:
    // Throws the database's failure of preparing or of the first step.
    RowReader(Database &db, const QString &sql, const QVariantList &params = {});
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    bool atEnd() const { return m_atEnd; }
    void next(); // throws the database's failure

    int columnCount() const { return m_columnCount; }
    // The column of that name; -1 when the result has none. Names looked
    // up in the order of the result's columns are found at once.
    int indexOf(const char *name) const;
    // The value of the current row; throws 3265 for a column that is not
    // there (-1) and 3021 past the last row.
    Cell cell(int column) const;

private:
    friend class Cell;
    bool isDateColumn(int column) const;
    QVariant valueAt(int column) const;
    [[noreturn]] void fail();

    Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_own = false; // prepared for this reader alone, finalized with it
    bool m_atEnd = true;
    int m_columnCount = 0;
    mutable int m_hint = 0;
    // Per column: -1 not yet known, 0 or 1 whether its declared type is DATE.
    mutable QVector<signed char> m_date;
};
