/*
 * Creates the shipped database from column texts. The steps run in one transaction, tables before
 * the saved queries that read them and the rows inserted into them.
 */
#include "store/EsquemaBase.h"

#include "platform/Database.h"
#include "store/SchemaEditor.h"

void CrearTablaBase(Database &db, const QString &table, const QStringList &columns,
                    const QStringList &primaryKey)
{
    QStringList defs;
    for (const QString &c : columns) {
        // The first space splits name from type: "Pia1 TEXT(255)" gives Pia1 and TEXT(255).
        const qsizetype space = c.indexOf(QLatin1Char(' '));
        defs.append(SchemaEditor::quoted(c.left(space)) + QLatin1Char(' ')
                    + SchemaEditor::declaration(c.mid(space + 1)));
    }
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(SchemaEditor::quoted(table), defs.join(QStringLiteral(", "))));
    // The connection caches column lists, which must be reread after the direct CREATE.
    db.forgetSchema();
    if (!primaryKey.isEmpty())
        SchemaEditor(db).addPrimaryKey(table, primaryKey);
}

QStringList ColumnasNumeradas(const QString &pattern, int first, int last)
{
    // An empty list results when first exceeds last.
    QStringList out;
    for (int n = first; n <= last; ++n)
        out.append(pattern.arg(n));
    return out;
}

void CrearEsquemaBase(Database &db)
{
    Transaction t(db);
    CrearTablasProyecto(db);
    CrearTablasCatalogo(db);
    CrearTablasTrabajo(db);
    CrearConsultasGuardadas(db);
    InsertarFilasIniciales(db);
    t.commit();
}
