/*
 * Answers two yes-or-no questions about a project's sub-boards from its stored head rows, counting
 * only those whose Disjuntor is not 0. The two differ on failure: the first lets a query's error
 * through, the second reports it and goes on with false.
 */
#include "documents/SubcuadrosInforme.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/EstadoImpresion.h"
#include "store/ProyectoActual.h"

bool DiferencialConSubcuadro(Database &db, qint16 numProyecto, qint16 diferencial)
{
    // Counted, not read: the rows' texts may be long.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraSubcuadro WHERE IdProyecto=? AND IdDiferencial=? "
                                    "AND Disjuntor<>0"),
                     {int(numProyecto), int(diferencial)})
               .toLongLong()
        == 1;
}

bool SubcuadroDirReceptor(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro,
                          bool modoDocumentos)
{
    // The answer starts as false and is set only after the row has been read, so a failed attempt
    // leaves it false.
    FailureReport report(QStringLiteral("Funciones - SubcuadroDirReceptor"));
    bool directo = false;
    report.attempt([&] {
        const RecordSet rs = db.query(QStringLiteral("SELECT DirectoReceptor FROM CabeceraSubcuadroIga WHERE IdProyecto=? "
                                                     "AND SubCuadro=? AND Disjuntor<>0"),
                                      {int(numProyecto), int(subcuadro)});
        if (!rs.isEmpty()) {
            const QVariant &v = rs.field(QStringLiteral("DirectoReceptor"));
            // A null DirectoReceptor counts as false, like 0.
            directo = !v.isNull() && v.toInt() != 0;
        }
    });
    report.showIfFailed();
    // The query has run by now in either mode, so its failure is shown even when the in-memory
    // flag is what gets returned.
    if (modoDocumentos)
        return directo;
    return p.subcuadrosIga.SubcuadroIga(subcuadro).DirectoReceptor;
}

bool SubcuadroDirReceptor(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro)
{
    return SubcuadroDirReceptor(db, p, numProyecto, subcuadro, estadoImpresion().ModoDocumentos);
}
