#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/ConsultasInforme.h"
#include "store/GrupoActualizacion.h"
#include "store/SchemaEditor.h"

// The optional sub-boards fed from the general switch become numbered 0 to 7
// by a column SubCuadro; direct-receiver flags, e-mail and street types.
void ActualizarBD03SubcuadroIga(Database &db)
{
    const QString subCuadro = QStringLiteral("SubCuadro");
    const QString longDefault = QStringLiteral("LONG DEFAULT 0");

    EjecutarGrupo(db, QStringLiteral("CabeceraSubcuadroIga"), subCuadro, [&](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraSubcuadroIga");
        e.addColumn(t, subCuadro, longDefault);
        e.fillColumn(t, subCuadro, 0);
        e.createIndex(t, QStringLiteral("Subcuadro"), {subCuadro});
        e.dropPrimaryKey(t);
        e.addPrimaryKey(t, {QStringLiteral("IdProyecto"), subCuadro});
        CrearVistaCabeceraMemoriaSubcuadroIga(db);
    });

    EjecutarGrupo(db, QStringLiteral("SubcuadroIga"), subCuadro, [&](SchemaEditor &e) {
        const QString t = QStringLiteral("SubcuadroIga");
        e.addColumn(t, subCuadro, longDefault);
        e.fillColumn(t, subCuadro, 0);
        e.createIndex(t, subCuadro, {subCuadro});
        e.dropPrimaryKey(t);
        e.addPrimaryKey(t, {QStringLiteral("IdProyecto"), subCuadro, QStringLiteral("IdDiferencial"),
                            QStringLiteral("IdPia")});
    });

    EjecutarGrupo(db, QStringLiteral("tempEsquemaSubIga"), subCuadro, [&](SchemaEditor &e) {
        const QString t = QStringLiteral("tempEsquemaSubIga");
        e.addColumn(t, subCuadro, longDefault);
        e.fillColumn(t, subCuadro, 0);
        e.dropPrimaryKey(t);
        e.createIndex(t, subCuadro, {subCuadro});
        e.addPrimaryKey(t, {subCuadro, QStringLiteral("IdDif")});
    });

    EjecutarGrupo(db, QStringLiteral("tempSubcuadroIga"), subCuadro, [&](SchemaEditor &e) {
        const QString t = QStringLiteral("tempSubcuadroIga");
        e.addColumn(t, subCuadro, longDefault);
        e.fillColumn(t, subCuadro, 0);
        e.dropPrimaryKey(t);
        e.createIndex(t, subCuadro, {subCuadro});
        e.addPrimaryKey(t, {subCuadro, QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")});
    });

    EjecutarGrupo(db, QStringLiteral("CabeceraSubcuadroIga"), QStringLiteral("DirectoReceptor"), [&](SchemaEditor &e) {
        for (const char *t : {"CabeceraSubcuadroIga", "SubcuadroIga", "Subcuadro", "tempSubcuadroIga",
                              "tempSubcuadro", "tempEsquemaSubIga"})
            e.addColumn(QLatin1String(t), QStringLiteral("DirectoReceptor"), QStringLiteral("LOGICAL"));
        // The view lists the head's columns by name: it takes the new one.
        if (db.tableExists(QStringLiteral("ConsultaCabeceraMemoriaSubcuadroIga")))
            CrearVistaCabeceraMemoriaSubcuadroIga(db);
    });

    EjecutarGrupo(db, QStringLiteral("Empresa"), QStringLiteral("Email"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("Empresa"), QStringLiteral("Email"), QStringLiteral("TEXT(50)"));
    });

    EjecutarGrupo(db, QStringLiteral("Clientes"), QStringLiteral("Via"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("Clientes"), QStringLiteral("Via"), QStringLiteral("TEXT(50)"));
    });

    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("ViaCliente"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraProyecto2");
        for (const char *c : {"ViaCliente", "ViaEmplazamiento", "IdPobCliente", "IdPobEmplazamiento"})
            e.addColumn(t, QLatin1String(c), QStringLiteral("TEXT(50)"));
        e.addColumn(t, QStringLiteral("RutaCroquis"), QStringLiteral("CHAR(100)"));
        e.addColumn(t, QStringLiteral("RutaEmplaza"), QStringLiteral("CHAR(100)"));
    });
}
