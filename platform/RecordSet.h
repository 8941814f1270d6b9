#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows of a query, read whole when the query runs, so the exact row
// count is known at once. Fields are looked up by name without regard to
// case; a Null is an invalid QVariant, kept apart from the empty text.
// The cursor starts on the first row (eof() when there is none).
class RecordSet
{
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QVector<QVector<QVariant>> rows);

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList &columns() const { return m_columns; }
    int indexOf(const QString &name) const; // -1 when there is no such field
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }

    // Cursor.
    bool eof() const { return m_pos >= m_rows.size(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    int position() const { return m_pos; }

    // The field of the current row; throws 3265 for an unknown name and
    // 3021 ("no current record") past the last row.
    const QVariant &field(const QString &name) const;
    const QVariant &field(int column) const;
    bool isNull(const QString &name) const { return field(name).isNull(); }

    // Direct access.
    const QVariant &value(int row, const QString &name) const;
    const QVariant &value(int row, int column) const { return m_rows.at(row).at(column); }
    const QVector<QVariant> &row(int row) const { return m_rows.at(row); }

private:
    int checkedIndex(const QString &name) const;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-cased names
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};
