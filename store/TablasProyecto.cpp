#include "platform/Database.h"
#include "store/ColumnasCuadro.h"
#include "store/EsquemaBase.h"

// The project tables as they ship. The columns that the upgrade steps add
// (CodigoUso, NIFTecnico, TipoSPD, ColeIngeniero, SubCuadro, DirectoReceptor,
// the class and description columns...) and the table CabeceraProyecto2 come
// with the steps. Types are the final ones: changing a column's type is a
// no-op of the upgrade.

namespace {

const QString T = QStringLiteral(" TEXT(255)");

QStringList texts(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out.append(QLatin1String(n) + T);
    return out;
}

void cabeceraProyecto(Database &db)
{
    QStringList c;
    c << QStringLiteral("IdProyecto SHORT") << QStringLiteral("IdEmpresa SHORT")
      << texts({"NombreEmpresa", "ReicEmpresa"}) << QStringLiteral("IdTecnico SHORT")
      << texts({"NombreTecnico", "CarnetTecnico"}) << QStringLiteral("IdCliente SHORT")
      << texts({"NombreCliente", "DniCliente", "DireccionCliente", "PoblacionCliente", "CodigoPostalCliente",
                "DireccionEmplazamiento", "PoblacionEmplazamiento", "CPEmplazamiento",
                "ProvinciaEmplazamiento"})
      << QStringLiteral("TipoTramite SHORT") << texts({"EmpresaMantenimiento", "ReicMantenimiento"})
      << QStringLiteral("CategoriaMantenimiento SHORT") << texts({"UsoDestino"})
      << QStringLiteral("Superficie SHORT") << QStringLiteral("ConProyecto LOGICAL")
      << QStringLiteral("ConMemoria LOGICAL") << texts({"TensionPrincipal"})
      << QStringLiteral("InterruptorGeneralAutomatico DOUBLE") << texts({"SeccionDerivacionIndividual"})
      << QStringLiteral("ResistenciaTierra DOUBLE") << QStringLiteral("PotenciaMaxima DOUBLE")
      << QStringLiteral("PotenciaInstalar DOUBLE") << QStringLiteral("Icpm DOUBLE")
      << QStringLiteral("PotenciaContractar DOUBLE");
    for (const char *flag : {"ImpresoElec1", "CertificatBaixaTensio", "FotocopiaDni", "Proyecto",
                             "CertificatDireccio", "ContracteManteniment", "CertificatInspeccio",
                             "EsquemaMemoria", "CroquisEmplaçament", "CroquisTraçat",
                             "FotocopiaInstalacioExistent"})
        c << QString::fromUtf8(flag) + QStringLiteral(" LOGICAL");
    c << QStringLiteral("FechaProyecto TEXT(10)") << texts({"Ip"}) << QStringLiteral("CapacidadCorte DOUBLE")
      << QStringLiteral("ObservacionesCertificado MEMO") << QStringLiteral("ObsProyecto MEMO")
      << QStringLiteral("ObsDireccionObra MEMO") << texts({"NumPeticion", "CaracteristicasEdificio"})
      << QStringLiteral("ComentariosMemoria MEMO")
      << texts({"IntensidadDifOpcional", "SensibilidadDifOpcional", "Circuito1", "Circuito2", "Circuito3",
                "Numero1", "Numero2", "Numero3", "campo8", "campo9", "campo10", "Intensidad1",
                "Intensidad2", "Intensidad3", "Sensibilidad1", "Sensibilidad2", "Sensibilidad3"})
      << QStringLiteral("TipoCableIga TEXT(100)") << texts({"TensionNominalIga", "AislamientoIga"})
      << QStringLiteral("LongitudIga SHORT")
      << texts({"TuboProtectorIga", "EncastadoIga", "SinEncastarIga", "ConductoEnterradoIga"})
      << QStringLiteral("CaidaParcialIga DOUBLE")
      << texts({"ConductoNeutroIga", "ConductoProteccionIga", "campo1", "campo2", "campo5", "campo6",
                "campo7", "TipoCGP"})
      << QStringLiteral("InBaseCGP SHORT") << QStringLiteral("InCartutxCGP SHORT") << texts({"TipoTerra"})
      << QStringLiteral("EnlaceTerra SHORT") << QStringLiteral("ValorTerra DOUBLE")
      << QStringLiteral("ElectroTerra SHORT") << QStringLiteral("UbicaDI SHORT")
      // Obsolete; the upgrade drops it.
      << QStringLiteral("ImpresoElec12 LOGICAL");
    CrearTablaBase(db, QStringLiteral("CabeceraProyecto"), c, {QStringLiteral("IdProyecto")});
}

void detalleProyecto(Database &db)
{
    QStringList c;
    c << QStringLiteral("IdProyecto SHORT") << QStringLiteral("IdDiferencial SHORT") << QStringLiteral("IdPia SHORT");
    for (const auto &col : ColumnasCuadro::detalleProyecto())
        if (col.tipo)
            c << QLatin1String(col.nombre) + QLatin1Char(' ') + QLatin1String(col.tipo);
    CrearTablaBase(db, QStringLiteral("DetalleProyecto"), c,
                   {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")});
}

void elec5(Database &db)
{
    QStringList c{QStringLiteral("IdProyecto SHORT")};
    c << ColumnasNumeradas(QStringLiteral("Texto%1") + T, 1, 70);
    CrearTablaBase(db, QStringLiteral("Elec5"), c, {QStringLiteral("IdProyecto")});
}

// The columns of a sub-board list that the shipped tables have.
QStringList columnasLista(const QList<ColumnasCuadro::ColumnaSubcuadro> &lista, bool soloLineas)
{
    QStringList c;
    for (const auto &col : lista)
        if (col.tipo && (!soloLineas || col.ambito == ColumnasCuadro::Ambito::Linea))
            c << QLatin1String(col.pia) + QLatin1Char(' ') + QLatin1String(col.tipo);
    return c;
}

void cabecerasSubcuadro(Database &db)
{
    const QStringList alimentacion = columnasLista(ColumnasCuadro::alimentacionSubcuadro(), false);
    CrearTablaBase(db, QStringLiteral("CabeceraSubcuadro"),
                   QStringList{QStringLiteral("IdProyecto SHORT"), QStringLiteral("IdDiferencial SHORT")} + alimentacion,
                   {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial")});
    // One optional sub-board per project until the upgrade numbers them.
    CrearTablaBase(db, QStringLiteral("CabeceraSubcuadroIga"), QStringList{QStringLiteral("IdProyecto SHORT")} + alimentacion,
                   {QStringLiteral("IdProyecto")});
}

// The line columns shared by both sub-board line tables, after TensionDiferencialSub.
QStringList lineColumns()
{
    return columnasLista(ColumnasCuadro::circuitoSubcuadro(), true);
}

void lineasSubcuadro(Database &db)
{
    QStringList c;
    c << QStringLiteral("IdProyecto SHORT") << QStringLiteral("IdDiferencialSub SHORT") << QStringLiteral("IdPia SHORT")
      << QStringLiteral("Intensidad SHORT") << QStringLiteral("Sensibilidad SHORT")
      << QStringLiteral("IdDiferencial SHORT") << QStringLiteral("Disjuntor SHORT")
      << QStringLiteral("InterruptorSub SHORT") << QStringLiteral("TensionDiferencialSub SHORT") << lineColumns();
    CrearTablaBase(db, QStringLiteral("Subcuadro"), c,
                   {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdDiferencialSub"),
                    QStringLiteral("IdPia")});

    QStringList i;
    i << QStringLiteral("IdProyecto SHORT") << QStringLiteral("IdDiferencial SHORT") << QStringLiteral("IdPia SHORT")
      << QStringLiteral("Intensidad SHORT") << QStringLiteral("Sensibilidad SHORT") << QStringLiteral("Disjuntor SHORT")
      << QStringLiteral("InterruptorSub SHORT") << QStringLiteral("TensionDiferencialSub SHORT") << lineColumns();
    CrearTablaBase(db, QStringLiteral("SubcuadroIga"), i,
                   {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")});
}

} // namespace

void CrearTablasProyecto(Database &db)
{
    cabeceraProyecto(db);
    detalleProyecto(db);
    elec5(db);
    cabecerasSubcuadro(db);
    lineasSubcuadro(db);
    CrearTablaBase(db, QStringLiteral("Contador"), {QStringLiteral("Id LONG"), QStringLiteral("ultimo LONG")},
                   {QStringLiteral("Id")});
}
