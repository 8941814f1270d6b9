#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class Database;

// The updatable result of the program: rows are added to a table, or the
// rows matching a condition are edited, writing only the columns that were
// assigned; the others keep their stored value or the table's default.
//
//   RowWriter w(db, "DetalleProyecto");
//   w.addNew();
//   w.set("IdProyecto", 12);   // throws 3265 for a column the table lacks
//   w.update();                // throws the database's failure
class RowWriter
{
public:
    RowWriter(Database &db, QString table);

    void addNew();
    // Edits the rows selected by a WHERE clause with bound parameters.
    void edit(QString whereClause, QVariantList whereParams);
    void set(const QString &column, const QVariant &value);
    void update();
    void cancel();

    const QString &table() const { return m_table; }

private:
    enum class Mode { None, Add, Edit };

    Database &m_db;
    QString m_table;
    QStringList m_tableColumns;
    Mode m_mode = Mode::None;
    QString m_where;
    QVariantList m_whereParams;
    QStringList m_names;
    QVariantList m_values;
};
