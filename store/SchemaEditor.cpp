#include "store/SchemaEditor.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"

namespace {

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString SchemaEditor::quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString SchemaEditor::declaration(const QString &type)
{
    const QString t = type.trimmed();
    const QString upper = t.toUpper();
    if (upper.startsWith(QLatin1String("MEMO")))
        return QStringLiteral("TEXT COLLATE NOCASE") + t.mid(4);
    if (upper.startsWith(QLatin1String("TEXT")) || upper.startsWith(QLatin1String("CHAR"))) {
        // The collation goes right after the type, before any DEFAULT.
        const qsizetype close = t.indexOf(QLatin1Char(')'));
        const qsizetype end = close >= 0 ? close + 1 : 4;
        return t.left(end) + QStringLiteral(" COLLATE NOCASE") + t.mid(end);
    }
    if (upper.startsWith(QLatin1String("LOGICAL")) && !upper.contains(QLatin1String("DEFAULT")))
        return t + QStringLiteral(" DEFAULT 0");
    return t;
}

void SchemaEditor::run(const QString &sql)
{
    try {
        m_db.execute(sql);
    } catch (...) {
        m_db.forgetSchema();
        throw;
    }
    m_db.forgetSchema();
}

void SchemaEditor::requireTable(const QString &table)
{
    if (m_db.tableColumns(table).isEmpty())
        throw KarvoError(3078, QStringLiteral("No se encuentra la tabla o consulta '%1'.").arg(table));
}

void SchemaEditor::createTable(const QString &table, const QString &keyColumn, const QString &type)
{
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 %3)")
            .arg(quoted(table), quoted(keyColumn), declaration(type)));
    addColumn(table, keyColumn, type);
}

bool SchemaEditor::addColumn(const QString &table, const QString &column, const QString &type,
                             const QVariant &fillExistingRows)
{
    const QStringList columns = m_db.tableColumns(table);
    if (columns.isEmpty())
        requireTable(table);
    if (containsName(columns, column))
        return false;
    const QString decl = declaration(type);
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table), quoted(column), decl));
    if (fillExistingRows.isValid()) {
        fillColumn(table, column, fillExistingRows);
    } else if (decl.contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive)
               && !decl.startsWith(QLatin1String("LOGICAL"), Qt::CaseInsensitive)) {
        // The default is for rows added later; the rows already there read Null.
        m_db.execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(quoted(table), quoted(column)));
    }
    return true;
}

void SchemaEditor::changeColumn(const QString &, const QString &, const QString &)
{
    // SQLite keeps any value whatever the declared width; the declared types
    // are the final ones from the start.
}

void SchemaEditor::dropColumn(const QString &table, const QString &column)
{
    if (!containsName(m_db.tableColumns(table), column))
        return;
    run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table), quoted(column)));
}

void SchemaEditor::fillColumn(const QString &table, const QString &column, const QVariant &value)
{
    m_db.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoted(table), quoted(column)), {value});
}

void SchemaEditor::createIndex(const QString &table, const QString &name, const QStringList &columns)
{
    QStringList cols;
    for (const QString &c : columns)
        cols.append(quoted(c));
    run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
            .arg(quoted(indexName(table, name)), quoted(table), cols.join(QLatin1Char(','))));
}

QString SchemaEditor::indexName(const QString &table, const QString &name)
{
    return table + QLatin1Char('_') + name;
}

void SchemaEditor::dropPrimaryKey(const QString &table)
{
    run(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(table + QStringLiteral("_PrimaryKey"))));
}

void SchemaEditor::addPrimaryKey(const QString &table, const QStringList &columns)
{
    requireTable(table);
    const QString index = table + QStringLiteral("_PrimaryKey");
    const RecordSet existing = m_db.query(
        QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index});
    if (!existing.isEmpty()) {
        QStringList have;
        for (int r = 0; r < existing.count(); ++r)
            have.append(existing.value(r, 0).toString().toLower());
        QStringList want;
        for (const QString &c : columns)
            want.append(c.toLower());
        if (have == want)
            return;
        throw KarvoError(3283, QStringLiteral("La tabla '%1' ya tiene una clave principal.").arg(table));
    }
    QStringList cols;
    for (const QString &c : columns)
        cols.append(quoted(c));
    run(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
            .arg(quoted(index), quoted(table), cols.join(QLatin1Char(','))));
}

void SchemaEditor::dropView(const QString &view)
{
    run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoted(view)));
}

void SchemaEditor::createView(const QString &view, const QString &select)
{
    run(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(view), select));
}
