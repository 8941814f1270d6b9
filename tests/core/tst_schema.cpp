#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"
#include "support/TempProgramFolder.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QtTest>
#include <sqlite3.h>

namespace {

QStringList words(const QString &text)
{
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList numbered(const QString &prefix, int last)
{
    QStringList out;
    for (int n = 1; n <= last; ++n)
        out.append(prefix + QString::number(n));
    return out;
}

QStringList lines()
{
    return numbered(QStringLiteral("Pia"), 7) + numbered(QStringLiteral("Seccion"), 7)
           + numbered(QStringLiteral("Receptor"), 7) + numbered(QStringLiteral("Potencia"), 7)
           + numbered(QStringLiteral("TipoCable"), 7);
}

QStringList lowerSorted(QStringList l)
{
    for (QString &s : l)
        s = s.toLower();
    l.sort();
    return l;
}

// Every table with its columns in the current layout. Ordered: the columns
// must stand in this order (catalogues written by position, tables that the
// upgrade creates); otherwise only the set is compared.
struct Expected
{
    QString table;
    QStringList columns;
    bool ordered;
};

QList<Expected> expectedTables()
{
    const QString feeder = QStringLiteral(
        "TensionSubcuadro CosDisjuntor SeccionDisjuntor ReceptorDisjuntor KwDisjuntor TipoCableDisjuntor "
        "TensionNominalDisjuntor AislamientoDisjuntor LongitudDisjuntor TuboProtectorDisjuntor EncastadoDisjuntor "
        "SinEncastarDisjuntor ConductoEnterradoDisjuntor CaidaParcialDisjuntor CaidaTotalDisjuntor "
        "ConductoNeutroDisjuntor ConductoProteccionDisjuntor");
    const QString subLines = QStringLiteral(
        "CosSub D133a230TriSub D230a230TriSub MonoA400Sub PiaSub SeccionSub ReceptorSub KwLineaSub TipoCableSub "
        "TensionNominalSub AislamientoSub LongitudSub TuboProtectorSub EncastadoSub SinEncastarSub "
        "ConductoEnterradoSub ConductoNeutroSub ConductoProteccionSub CaidaParcialSub CaidaTotalSub EstadoDifSub");
    return {
        {QStringLiteral("CabeceraProyecto"),
         words(QString::fromUtf8(
             "IdProyecto IdEmpresa NombreEmpresa ReicEmpresa IdTecnico NombreTecnico CarnetTecnico NIFTecnico "
             "IdCliente NombreCliente DniCliente DireccionCliente PoblacionCliente CodigoPostalCliente "
             "DireccionEmplazamiento PoblacionEmplazamiento CPEmplazamiento ProvinciaEmplazamiento TipoTramite "
             "EmpresaMantenimiento ReicMantenimiento CategoriaMantenimiento UsoDestino CodigoUso Superficie "
             "ConProyecto ConMemoria TensionPrincipal InterruptorGeneralAutomatico SeccionDerivacionIndividual "
             "ResistenciaTierra PotenciaMaxima PotenciaInstalar Icpm PotenciaContractar ImpresoElec1 "
             "CertificatBaixaTensio FotocopiaDni Proyecto CertificatDireccio ContracteManteniment "
             "CertificatInspeccio EsquemaMemoria CroquisEmplaçament CroquisTraçat FotocopiaInstalacioExistent "
             "FechaProyecto Ip CapacidadCorte ObservacionesCertificado ObsProyecto ObsDireccionObra NumPeticion "
             "CaracteristicasEdificio ComentariosMemoria IntensidadDifOpcional SensibilidadDifOpcional Circuito1 "
             "Circuito2 Circuito3 Numero1 Numero2 Numero3 campo8 campo9 campo10 Intensidad1 Intensidad2 "
             "Intensidad3 Sensibilidad1 Sensibilidad2 Sensibilidad3 TipoCableIga TensionNominalIga AislamientoIga "
             "LongitudIga TuboProtectorIga EncastadoIga SinEncastarIga ConductoEnterradoIga CaidaParcialIga "
             "ConductoNeutroIga ConductoProteccionIga campo1 TipoSPD campo2 campo5 campo6 campo7 TipoCGP "
             "InBaseCGP InCartutxCGP TipoTerra EnlaceTerra ValorTerra ElectroTerra UbicaDI ColeIngeniero "
             "NumIngeniero NomSolicitant NifSolicitant")),
         false},
        {QStringLiteral("CabeceraProyecto2"),
         words(QStringLiteral(
             "IdProyecto ProvinciaCliente ViaCliente NumeroCliente PisoCliente PuertaCliente IdPobCliente "
             "ViaEmplazamiento NumeroEmplazamiento PisoEmplazamiento PuertaEmplazamiento IdPobEmplazamiento "
             "NumReforma RutaCroquis RutaEmplaza SeccionDImm Especificas Contratar PrevioSubDifOpcional "
             "NifIngeniero LocalidadCliente LocalidadEmplazamiento Contractada Nexpedient Polissa")),
         false},
        {QStringLiteral("DetalleProyecto"),
         words(QStringLiteral(
             "IdProyecto IdDiferencial IdPia Intensidad Sensibilidad ValorPia SeccionPia ReceptorPia TensionDif "
             "DifSinDiferencial DifClasse TipoTensionPia PotenciaPia CosPia LongitudPia MomentPia CparcialPia "
             "CtotalPia TipoConductoPia TensionNominalAillPia AislamientoPia ConTuboPia EncastadoPia "
             "SinEncastarPia ConductoEnterradoPia ConductoNeutroPia ConductoProteccionPia D133a230Tri "
             "D230a230Tri MonoA400")),
         false},
        {QStringLiteral("Elec5"), QStringList{QStringLiteral("IdProyecto")} + numbered(QStringLiteral("Texto"), 70),
         false},
        {QStringLiteral("CabeceraSubcuadro"),
         words(QStringLiteral("IdProyecto IdDiferencial Disjuntor InterruptorSub ") + feeder), false},
        {QStringLiteral("CabeceraSubcuadroIga"),
         words(QStringLiteral("IdProyecto SubCuadro Disjuntor InterruptorSub DirectoReceptor ") + feeder), false},
        {QStringLiteral("Subcuadro"),
         words(QStringLiteral("IdProyecto IdDiferencialSub IdPia Intensidad Sensibilidad IdDiferencial Disjuntor "
                              "DescripcioPia InterruptorSub TensionDiferencialSub SubSinDiferencial "
                              "DifClasseSubPia DirectoReceptor ")
               + subLines),
         false},
        {QStringLiteral("SubcuadroIga"),
         words(QStringLiteral("IdProyecto SubCuadro IdDiferencial IdPia Intensidad Sensibilidad Disjuntor "
                              "DescripcioIga InterruptorSub DirectoReceptor TensionDiferencialSub "
                              "DifClasseSubIga SubSinDiferencial ")
               + subLines),
         false},
        {QStringLiteral("Contador"), words(QStringLiteral("Id ultimo")), false},
        {QStringLiteral("Destinos"), words(QStringLiteral("IdDestino Descripcion Indicador Codigo")), true},
        {QStringLiteral("Igas"), words(QStringLiteral("IdIga Descripcion Tension Tipo Seccion Indicador")), true},
        {QStringLiteral("LineasInteriores"),
         words(QStringLiteral("IdLineaInterior Descripcion Seccion Tension Indicador")), true},
        {QStringLiteral("Receptores"), words(QStringLiteral("IdReceptor Descripcion Indicador")), true},
        {QStringLiteral("Clientes"),
         words(QStringLiteral("IdCliente Titular Dni Via Direccion Numero Piso Puerta Poblacion Localidad "
                              "CodigoPostal Provincia Telefono Fax Movil Email")),
         false},
        {QStringLiteral("Empresa"),
         words(QString::fromUtf8("IdEmpresa Nombre Dni DireccionCompleta calle Numero Piso Puerta Poblacion "
                                 "CodigoPostal Provincia Telefono Fax Movil Email Registro Compañia campo1 campo2 "
                                 "campo3 campo4 campo5")),
         false},
        {QStringLiteral("Tecnicos"), words(QStringLiteral("IdTecnico Nombre Apellidos Dni Carnet Categoria")), false},
        {QStringLiteral("Poblaciones"), words(QStringLiteral("Poblacion Provincia IdPoblacion Nombre IdCodigoPostal")),
         true},
        {QStringLiteral("Vias"), words(QStringLiteral("Id Nombre")), true},
        {QStringLiteral("tempEsquema"),
         words(QStringLiteral("IdDif IdProyecto Intensidad Sensibilidad DifSinDiferencial DifClasse")) + lines(),
         false},
        {QStringLiteral("tempEsquemaSub"),
         words(QStringLiteral("IdDif IdDifSub IdProyecto Intensidad Sensibilidad Disjuntor DescripcioPia IntSub "
                              "SubSinDiferencial DifClasseSubPia"))
             + lines(),
         false},
        {QStringLiteral("tempEsquemaSubIga"),
         words(QStringLiteral("SubCuadro IdDif IdProyecto Intensidad Sensibilidad Disjuntor DescripcioIga "
                              "intdifsubcuadro DirectoReceptor SubSinDiferencial DifClasseSubIga"))
             + lines(),
         false},
        {QStringLiteral("tempDetalleProyecto"),
         words(QStringLiteral(
             "IdDiferencial IdPia IdProyecto ValorPia SeccionPia ReceptorPia TensionDif TipoTensionPia PotenciaPia "
             "CosPia LongitudPia MomentPia CparcialPia CtotalPia TipoConductoPia TensionNominalAillPia "
             "AislamientoPia ConTuboPia EncastadoPia SinEncastarPia ConductoEnterradoPia ConductoProteccionPia "
             "ConductoNeutroPia D133a230Tri D230a230Tri MonoA400")),
         false},
        {QStringLiteral("tempSubcuadroIga"),
         words(QStringLiteral(
             "SubCuadro IdDiferencial IdPia IdProyecto Disjuntor DescripcioIga InterruptorSub DirectoReceptor "
             "TensionDiferencialSub D133a230TriSub D230a230TriSub MonoA400Sub PiaSub SeccionSub CosSub ReceptorSub "
             "KwLineaSub TipoCableSub TensionNominalSub AislamientoSub LongitudSub TuboProtectorSub EncastadoSub "
             "SinEncastarSub ConductoEnterradoSub CaidaParcialSub CaidaTotalSub EstadoDifSub ConductoNeutroSub "
             "ConductoProteccionSub")),
         false},
        {QStringLiteral("tempSubcuadro"),
         words(QStringLiteral(
             "IdDiferencialSub IdDiferencial IdPia IdProyecto Disjuntor DescripcioPia InterruptorSub DirectoReceptor "
             "TensionDiferencialSub D133a230TriSub D230a230TriSub MonoA400Sub PiaSub SeccionSub CosSub ReceptorSub "
             "KwLineaSub TipoCableSub TensionNominalSub AislamientoSub LongitudSub TuboProtectorSub EncastadoSub "
             "SinEncastarSub ConductoEnterradoSub CaidaParcialSub CaidaTotalSub EstadoDifSub ConductoNeutroSub "
             "ConductoProteccionSub")),
         false},
        {QStringLiteral("tempCalcFotovoltaica"),
         words(QStringLiteral("IdProyectoFV Titular DataProjecte EnergiaPonderada CapBateriaWh CapBateriaAh "
                              "CoeficientZona FactorPanel ReguCarNomEstiu ReguCarNomHivern NomPanelsEstiu "
                              "NomPanelsHivern")),
         true},
    };
}

QStringList names(Database &db, const QString &type)
{
    QStringList out;
    const RecordSet rs = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"), {type});
    for (int r = 0; r < rs.count(); ++r)
        out.append(rs.value(r, 0).toString());
    return out;
}

// The schema and every row of every table, as one digest.
QByteArray snapshot(Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const RecordSet schema = db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    for (int r = 0; r < schema.count(); ++r) {
        hash.addData(schema.value(r, 2).toString().toUtf8());
        if (schema.value(r, 0).toString() != QLatin1String("table"))
            continue;
        const RecordSet rows = db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(schema.value(r, 1).toString()));
        for (int i = 0; i < rows.count(); ++i)
            for (const QVariant &v : rows.row(i))
                hash.addData((v.isValid() ? v.toString() + QLatin1Char('|') : QStringLiteral("<null>|")).toUtf8());
    }
    return hash.result();
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDatabaseHasEveryTableAndColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("ordered");
        for (const Expected &e : expectedTables())
            QTest::newRow(qPrintable(e.table)) << e.table << e.columns << e.ordered;
    }
    void newDatabaseHasEveryTableAndColumn()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(bool, ordered);
        TestDatabase t;
        const QStringList actual = t.db().tableColumns(table);
        if (ordered)
            QCOMPARE(actual, columns);
        else
            QCOMPARE(lowerSorted(actual), lowerSorted(columns));
    }

    void newDatabaseHasNoOtherTableAndTheViews()
    {
        TestDatabase t;
        QStringList tables;
        for (const Expected &e : expectedTables())
            tables.append(e.table);
        QCOMPARE(lowerSorted(names(t.db(), QStringLiteral("table"))), lowerSorted(tables));
        QCOMPARE(lowerSorted(names(t.db(), QStringLiteral("view"))),
                 lowerSorted(words(QStringLiteral(
                     "ConsultaA ConsultaASubcuadro ConsultaASubcuadroIga ConsultaBMemoria ConsultaBMemSubcuadro "
                     "ConsultaBMemSubcuadroIga ConsultaCabeceraMemoriaSubcuadroIga"))));
        // Every view compiles and offers each column under one flat name.
        for (const QString &view : names(t.db(), QStringLiteral("view"))) {
            const QStringList cols = t.db().query(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(view)).columns();
            QVERIFY2(!cols.isEmpty(), qPrintable(view));
            QCOMPARE(lowerSorted(cols).removeDuplicates(), 0);
            for (const QString &c : cols)
                QVERIFY2(!c.contains(QLatin1Char(':')) && !c.contains(QLatin1Char('.')), qPrintable(view + c));
        }
    }

    void secondStartChangesNothing()
    {
        TestDatabase t;
        const QByteArray before = snapshot(t.db());
        ActualizarEsquema(t.db());
        QCOMPARE(snapshot(t.db()), before);
        const QString path = t.path();
        t.db().close();
        AbrirBaseDatos(t.db(), path);
        ActualizarEsquema(t.db());
        QCOMPARE(snapshot(t.db()), before);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
