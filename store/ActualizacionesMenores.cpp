#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/GrupoActualizacion.h"
#include "store/SchemaEditor.h"

// The upgrade steps that only add or widen columns.

namespace {

const QString kText50 = QStringLiteral("TEXT(50)");

} // namespace

void ActualizarBD05SeccionDImm(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("SeccionDImm"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraProyecto2");
        e.addColumn(t, QStringLiteral("SeccionDImm"), QStringLiteral("TEXT(10)"));
        e.addColumn(t, QStringLiteral("Especificas"), QStringLiteral("TEXT(160)"));
        e.addColumn(t, QStringLiteral("Contratar"), QStringLiteral("LOGICAL"));
    });
}

void ActualizarBD07Localidad(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("LocalidadCliente"), [](SchemaEditor &e) {
        const QString text100 = QStringLiteral("TEXT(100)");
        e.changeColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("TipoCableIga"), text100);
        e.changeColumn(QStringLiteral("CabeceraSubcuadro"), QStringLiteral("TipoCableDisjuntor"), text100);
        e.changeColumn(QStringLiteral("CabeceraSubcuadroIga"), QStringLiteral("TipoCableDisjuntor"), text100);
        e.changeColumn(QStringLiteral("DetalleProyecto"), QStringLiteral("TipoConductoPia"), text100);
        e.changeColumn(QStringLiteral("Subcuadro"), QStringLiteral("TipoCableSub"), text100);
        e.changeColumn(QStringLiteral("SubcuadroIga"), QStringLiteral("TipoCableSub"), text100);
        e.changeColumn(QStringLiteral("tempDetalleProyecto"), QStringLiteral("TipoConductoPia"), text100);
        for (int n = 1; n <= 7; ++n) {
            for (const char *t : {"tempEsquema", "tempEsquemaSub", "tempEsquemaSubIga"})
                e.changeColumn(QLatin1String(t), QStringLiteral("TipoCable%1").arg(n), text100);
        }
        e.changeColumn(QStringLiteral("tempSubcuadro"), QStringLiteral("TipoCableSub"), text100);
        e.changeColumn(QStringLiteral("tempSubcuadroIga"), QStringLiteral("TipoCableSub"), text100);
        // The rows already there get the empty text, only when the column is new.
        const QString empty = QLatin1String("");
        e.addColumn(QStringLiteral("Clientes"), QStringLiteral("Localidad"), kText50, empty);
        e.addColumn(QStringLiteral("CabeceraProyecto2"), QStringLiteral("LocalidadCliente"), kText50, empty);
        e.addColumn(QStringLiteral("CabeceraProyecto2"), QStringLiteral("LocalidadEmplazamiento"), kText50, empty);
        e.addColumn(QStringLiteral("Clientes"), QStringLiteral("Email"), text100, empty);
    });
}

void ActualizarBD08Contractada(Database &db)
{
    const QString empty = QLatin1String("");
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("Contractada"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("CabeceraProyecto2");
        e.addColumn(t, QStringLiteral("Contractada"), QStringLiteral("DOUBLE DEFAULT 0"));
        e.addColumn(t, QStringLiteral("Nexpedient"), kText50);
        e.addColumn(t, QStringLiteral("Polissa"), kText50);
    });
    EjecutarGrupo(db, QStringLiteral("SubcuadroIga"), QStringLiteral("DescripcioIga"), [&](SchemaEditor &e) {
        const QString c = QStringLiteral("DescripcioIga");
        e.addColumn(QStringLiteral("SubcuadroIga"), c, kText50, empty);
        e.addColumn(QStringLiteral("tempSubcuadroIga"), c, kText50);
        e.addColumn(QStringLiteral("tempEsquemaSubIga"), c, kText50);
    });
    EjecutarGrupo(db, QStringLiteral("Subcuadro"), QStringLiteral("DescripcioPia"), [&](SchemaEditor &e) {
        const QString c = QStringLiteral("DescripcioPia");
        e.addColumn(QStringLiteral("Subcuadro"), c, kText50, empty);
        e.addColumn(QStringLiteral("tempSubcuadro"), c, kText50);
        e.addColumn(QStringLiteral("tempEsquemaSub"), c, kText50);
    });
}

void ActualizarBD09TipoSPD(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("TipoSPD"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("TipoSPD"), QStringLiteral("SHORT"));
    });
}

void ActualizarBD10NIFTecnico(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("NIFTecnico"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("NIFTecnico"), kText50);
    });
}

void ActualizarBD11DifClasse(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("DetalleProyecto"), QStringLiteral("DifClasse"), [](SchemaEditor &e) {
        const QString text20 = QStringLiteral("TEXT(20)");
        e.addColumn(QStringLiteral("DetalleProyecto"), QStringLiteral("DifClasse"), text20);
        e.addColumn(QStringLiteral("Subcuadro"), QStringLiteral("DifClasseSubPia"), text20);
        e.addColumn(QStringLiteral("SubcuadroIga"), QStringLiteral("DifClasseSubIga"), text20);
        e.addColumn(QStringLiteral("tempEsquema"), QStringLiteral("DifClasse"), text20);
        e.addColumn(QStringLiteral("tempEsquemaSub"), QStringLiteral("DifClasseSubPia"), text20);
        e.addColumn(QStringLiteral("tempEsquemaSubIga"), QStringLiteral("DifClasseSubIga"), text20);
    });
}

void ActualizarBD12Fotovoltaica(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("tempCalcFotovoltaica"), QStringLiteral("IdProyectoFV"), [](SchemaEditor &e) {
        const QString t = QStringLiteral("tempCalcFotovoltaica");
        e.createTable(t, QStringLiteral("IdProyectoFV"), QStringLiteral("LONG"));
        e.addColumn(t, QStringLiteral("Titular"), kText50);
        e.addColumn(t, QStringLiteral("DataProjecte"), QStringLiteral("DATE"));
        for (const char *c : {"EnergiaPonderada", "CapBateriaWh", "CapBateriaAh", "CoeficientZona", "FactorPanel",
                              "ReguCarNomEstiu", "ReguCarNomHivern"})
            e.addColumn(t, QLatin1String(c), QStringLiteral("DOUBLE"));
        e.addColumn(t, QStringLiteral("NomPanelsEstiu"), QStringLiteral("LONG"));
        e.addColumn(t, QStringLiteral("NomPanelsHivern"), QStringLiteral("LONG"));
        e.addPrimaryKey(t, {QStringLiteral("IdProyectoFV")});
    });
}

void ActualizarBD01Solicitante(Database &db)
{
    EjecutarGrupo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("NomSolicitant"), [](SchemaEditor &e) {
        e.addColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("NomSolicitant"), kText50);
        e.addColumn(QStringLiteral("CabeceraProyecto"), QStringLiteral("NifSolicitant"), kText50);
    });
}
