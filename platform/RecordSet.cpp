/*
 * Resolves field names to column numbers through a lower-cased index and reads values of the held
 * rows, at the cursor or at a given row; an unknown name becomes an error rather than a -1.
 */
#include "platform/RecordSet.h"

#include "platform/KarvoError.h"

RecordSet::RecordSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    for (int i = m_columns.size() - 1; i >= 0; --i)
        m_index.insert(m_columns[i].toLower(), i); // the first of equal names wins
}

int RecordSet::indexOf(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

int RecordSet::checkedIndex(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw KarvoError::itemNotFound();
    return i;
}

const QVariant &RecordSet::field(const QString &name) const
{
    return field(checkedIndex(name));
}

const QVariant &RecordSet::field(int column) const
{
    // The row is tested before the column number; by name it is the reverse, since checkedIndex()
    // has already thrown 3265.
    if (eof() || m_pos < 0)
        throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
    if (column < 0 || column >= m_columns.size())
        throw KarvoError::itemNotFound();
    return m_rows.at(m_pos).at(column);
}

const QVariant &RecordSet::value(int row, const QString &name) const
{
    return m_rows.at(row).at(checkedIndex(name));
}
