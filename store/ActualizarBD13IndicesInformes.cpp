#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/GrupoActualizacion.h"
#include "store/SchemaEditor.h"

// The documents read the report work tables of one project in the order of
// their numbers: an index "Orden" on each table hands SQLite the rows in
// that order, so that it never sorts whole rows, the project's header joined
// to each of them included. One group per table, guarded by its index.
void ActualizarBD13IndicesInformes(Database &db)
{
    const QString orden = QStringLiteral("Orden");
    const QList<QPair<QString, QStringList>> indices{
        {QStringLiteral("tempEsquema"), {QStringLiteral("IdProyecto"), QStringLiteral("IdDif")}},
        {QStringLiteral("tempEsquemaSub"),
         {QStringLiteral("IdProyecto"), QStringLiteral("IdDif"), QStringLiteral("IdDifSub")}},
        {QStringLiteral("tempDetalleProyecto"),
         {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")}},
        {QStringLiteral("tempSubcuadro"),
         {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdDiferencialSub"),
          QStringLiteral("IdPia")}},
    };
    for (const auto &[tabla, columnas] : indices)
        EjecutarGrupoIndice(db, tabla, orden, [&](SchemaEditor &e) { e.createIndex(tabla, orden, columnas); });
}
