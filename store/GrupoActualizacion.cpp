#include "store/GrupoActualizacion.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ExisteCampo.h"
#include "store/SchemaEditor.h"

#include <QtDebug>

bool EjecutarEnTransaccion(Database &db, const QString &what,
                           const std::function<void(SchemaEditor &)> &statements)
{
    try {
        Transaction t(db);
        SchemaEditor editor(db);
        statements(editor);
        t.commit();
        db.forgetSchema();
        return true;
    } catch (const KarvoError &e) {
        qWarning("Upgrade of %s undone: %d, %s", qUtf8Printable(what), e.number(), qUtf8Printable(e.description()));
    } catch (const std::exception &e) {
        qWarning("Upgrade of %s undone: %s", qUtf8Printable(what), e.what());
    }
    db.forgetSchema();
    return false;
}

bool EjecutarGrupo(Database &db, const QString &markerTable, const QString &markerColumn,
                   const std::function<void(SchemaEditor &)> &statements)
{
    if (ExisteCampo(db, markerTable, markerColumn))
        return false;
    return EjecutarEnTransaccion(db, markerTable + QLatin1Char('.') + markerColumn, statements);
}

bool EjecutarGrupoIndice(Database &db, const QString &table, const QString &index,
                         const std::function<void(SchemaEditor &)> &statements)
{
    const QString name = SchemaEditor::indexName(table, index);
    try {
        if (!db.tableExists(table)
            || db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                        {name}).count() > 0)
            return false;
    } catch (...) {
        return false;
    }
    return EjecutarEnTransaccion(db, name, statements);
}
