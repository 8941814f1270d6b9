#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/ExisteCampo.h"
#include "store/GrupoActualizacion.h"
#include "store/ImportacionTexto.h"
#include "store/SchemaEditor.h"

// The town table Poblaciones and the street-type table Vias, each created
// when its key column is missing and filled from its file of the program
// folder while it holds no row (so a file that was missing at one start is
// read at the next).

namespace {

void tablaConImportacion(Database &db, const QString &table, const QStringList &columns, const QString &file)
{
    const QString key = columns.first();
    EjecutarGrupo(db, table, key, [&](SchemaEditor &e) {
        const QString type = QStringLiteral("TEXT(255)");
        e.createTable(table, key, type);
        for (const QString &c : columns)
            e.addColumn(table, c, type);
        e.createIndex(table, key, {key});
        e.addPrimaryKey(table, {key});
    });
    if (!ExisteCampo(db, table, key))
        return;
    try {
        if (db.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(SchemaEditor::quoted(table))).isEmpty())
            ImportarTexto(db, table, columns, ProgramFolder::resolve(file));
    } catch (...) {
        // Tried again at the next start while the table stays empty.
    }
}

} // namespace

void ActualizarBD04Poblaciones(Database &db)
{
    tablaConImportacion(db, QStringLiteral("Poblaciones"),
                        {QStringLiteral("Poblacion"), QStringLiteral("Provincia"), QStringLiteral("IdPoblacion"),
                         QStringLiteral("Nombre"), QStringLiteral("IdCodigoPostal")},
                        QStringLiteral("\\Poblacions.txt"));
    tablaConImportacion(db, QStringLiteral("Vias"), {QStringLiteral("Id"), QStringLiteral("Nombre")},
                        QStringLiteral("\\TipusVia.txt"));
}
