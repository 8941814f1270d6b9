/*
 * Builds the views that the reports read. The first function pairs each work table with the
 * project header in a view of its own; the second joins the head rows of the optional sub-boards
 * to ConsultaBMemSubcuadroIga, one of those views, so that view must exist before the joined one
 * is read.
 */
#include "store/ConsultasInforme.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/EsquemaBase.h"
#include "store/SchemaEditor.h"

#include <QStringList>

void CrearConsultasGuardadas(Database &db)
{
    SchemaEditor e(db);
    const QList<QPair<const char *, const char *>> queries{
        {"ConsultaA", "tempEsquema"},
        {"ConsultaASubcuadro", "tempEsquemaSub"},
        {"ConsultaASubcuadroIga", "tempEsquemaSubIga"},
        {"ConsultaBMemoria", "tempDetalleProyecto"},
        {"ConsultaBMemSubcuadro", "tempSubcuadro"},
        {"ConsultaBMemSubcuadroIga", "tempSubcuadroIga"},
    };
    // "*" follows the columns that the upgrade adds to either table; USING
    // keeps one project number.
    for (const auto &[view, table] : queries)
        e.createView(QLatin1String(view),
                     QStringLiteral("SELECT * FROM %1 LEFT JOIN CabeceraProyecto USING (IdProyecto)")
                         .arg(QLatin1String(table)));
}

void CrearVistaCabeceraMemoriaSubcuadroIga(Database &db)
{
    // Names found on both sides of the join. The query's columns keep the plain name, so the
    // head's copy is renamed, as SubCuadro becomes CabeceraSubcuadroIga_SubCuadro; another name
    // shared by both sides has to be added here or it appears twice.
    static const QStringList shared{QStringLiteral("IdProyecto"), QStringLiteral("SubCuadro"),
                                    QStringLiteral("Disjuntor"), QStringLiteral("InterruptorSub"),
                                    QStringLiteral("DirectoReceptor")};
    const QString view = QStringLiteral("ConsultaCabeceraMemoriaSubcuadroIga");
    SchemaEditor e(db);
    e.dropView(view);
    QStringList head;
    for (const QString &c : db.tableColumns(QStringLiteral("CabeceraSubcuadroIga"))) {
        QString item = QStringLiteral("CabeceraSubcuadroIga.") + SchemaEditor::quoted(c);
        if (shared.contains(c, Qt::CaseInsensitive))
            item += QStringLiteral(" AS ") + SchemaEditor::quoted(QStringLiteral("CabeceraSubcuadroIga_") + c);
        head.append(item);
    }
    // An empty column list means that the head table is absent, and the SELECT would end in a bare
    // comma. The old view has already been dropped by now.
    if (head.isEmpty())
        throw KarvoError(3078, QStringLiteral("No se encuentra la tabla o consulta 'CabeceraSubcuadroIga'."));
    e.createView(view, QStringLiteral("SELECT ConsultaBMemSubcuadroIga.*, %1 FROM CabeceraSubcuadroIga "
                                      "LEFT JOIN ConsultaBMemSubcuadroIga "
                                      "ON (CabeceraSubcuadroIga.IdProyecto = ConsultaBMemSubcuadroIga.IdProyecto) "
                                      "AND (CabeceraSubcuadroIga.SubCuadro = ConsultaBMemSubcuadroIga.SubCuadro)")
                           .arg(head.join(QStringLiteral(", "))));
}
