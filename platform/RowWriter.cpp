/*
 * Gathers column assignments for one table and writes them as a single INSERT or UPDATE with bound
 * values. addNew() or edit() must come first; set() then fills two parallel lists, and update()
 * builds the statement from them. Names are matched against the table's own columns, so the SQL
 * carries the table's spelling.
 */
#include "platform/RowWriter.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"

RowWriter::RowWriter(Database &db, QString table) : m_db(db), m_table(std::move(table))
{
    m_tableColumns = m_db.tableColumns(m_table);
    if (m_tableColumns.isEmpty())
        throw KarvoError(-2147217865, QStringLiteral("No se encuentra la tabla '%1'.").arg(m_table));
}

void RowWriter::addNew()
{
    cancel();
    m_mode = Mode::Add;
}

void RowWriter::edit(QString whereClause, QVariantList whereParams)
{
    cancel();
    m_mode = Mode::Edit;
    m_where = std::move(whereClause);
    m_whereParams = std::move(whereParams);
}

void RowWriter::set(const QString &column, const QVariant &value)
{
    if (m_mode == Mode::None)
        throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
    QString name;
    for (const QString &c : std::as_const(m_tableColumns)) {
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            name = c;
            break;
        }
    }
    if (name.isEmpty())
        throw KarvoError::itemNotFound();
    // A column assigned twice keeps its place and takes the last value.
    const int existing = int(m_names.indexOf(name));
    if (existing >= 0) {
        m_values[existing] = value;
    } else {
        m_names.append(name);
        m_values.append(value);
    }
}

void RowWriter::update()
{
    const Mode mode = m_mode;
    const QStringList names = m_names;
    QVariantList values = m_values;
    // The writer is closed before the statement runs, so after a failure the row must be started
    // again. The condition survives cancel() and is still there for the UPDATE below.
    cancel();
    if (mode == Mode::None)
        throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
    QString sql;
    if (mode == Mode::Add) {
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_table);
        } else {
            QStringList quoted;
            QStringList marks;
            for (const QString &n : names) {
                quoted.append(QLatin1Char('"') + n + QLatin1Char('"'));
                marks.append(QStringLiteral("?"));
            }
            sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(m_table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
    } else {
        // An edit without assignments does nothing, whereas an empty new row is still inserted.
        if (names.isEmpty())
            return;
        QStringList sets;
        for (const QString &n : names)
            sets.append(QLatin1Char('"') + n + QStringLiteral("\"=?"));
        sql = QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(m_table, sets.join(QLatin1Char(',')), m_where);
        // Marks are bound by position: SET "A"=?,"B"=? WHERE Id=? needs the values of A and B
        // first, then the Id.
        values += m_whereParams;
    }
    m_db.execute(sql, values);
}

void RowWriter::cancel()
{
    m_mode = Mode::None;
    m_names.clear();
    m_values.clear();
}
