#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The declared type of every column of a newly created and upgraded
// database. Each row names a table's columns that are not texts, with their
// kind: I an integer (SHORT or LONG), D a double, L yes/no, T a date, and
// "=0" where the column has the default 0; every other column of the table
// must be a text.

namespace {

// Reduces a declared type to its kind, ignoring case. Numbers, yes/no and dates must match a whole
// name, so INTEGER is not taken for LONG, while texts match by prefix, which lets a length follow,
// as in TEXT(50).
QString kindOf(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t == QLatin1String("SHORT") || t == QLatin1String("LONG"))
        return QStringLiteral("I");
    if (t == QLatin1String("DOUBLE"))
        return QStringLiteral("D");
    if (t == QLatin1String("LOGICAL"))
        return QStringLiteral("L");
    if (t == QLatin1String("DATE"))
        return QStringLiteral("T");
    if (t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("CHAR")))
        return QStringLiteral("text");
    // An unrecognised type keeps its own spelling, so it equals no wanted kind and the failure
    // message shows what was declared.
    return QStringLiteral("unknown ") + declared;
}

// Builds the items for seven numbered columns: Potencia with D gives "Potencia1:D Potencia2:D" and
// so on up to "Potencia7:D". There is no blank at either end, so the caller supplies the
// separator.
QString numbered(const QString &prefix, const QString &kind)
{
    QStringList out;
    for (int n = 1; n <= 7; ++n)
        out.append(prefix + QString::number(n) + QLatin1Char(':') + kind);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Qt Test pairs columnTypes with columnTypes_data by name and runs it once per row, so a failing
// table does not keep the others from being checked.
class TestSchemaTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnTypes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nonText");
        // The yes/no columns that close the CabeceraProyecto list. The literal they are added to
        // must end in a blank; without it UbicaDI would run into the first flag and get the kind
        // "IImpresoElec1:L".
        const QString flags = QStringLiteral(
            "ImpresoElec1:L CertificatBaixaTensio:L FotocopiaDni:L Proyecto:L CertificatDireccio:L "
            "ContracteManteniment:L CertificatInspeccio:L EsquemaMemoria:L CroquisEmplaçament:L CroquisTraçat:L "
            "FotocopiaInstalacioExistent:L");
        QTest::newRow("CabeceraProyecto") << "CabeceraProyecto"
            << QStringLiteral("IdProyecto:I IdEmpresa:I IdTecnico:I IdCliente:I TipoTramite:I CategoriaMantenimiento:I "
                              "Superficie:I ConProyecto:L ConMemoria:L InterruptorGeneralAutomatico:D "
                              "ResistenciaTierra:D PotenciaMaxima:D PotenciaInstalar:D Icpm:D PotenciaContractar:D "
                              "CapacidadCorte:D LongitudIga:I CaidaParcialIga:D TipoSPD:I InBaseCGP:I "
                              "InCartutxCGP:I EnlaceTerra:I ValorTerra:D ElectroTerra:I UbicaDI:I ")
                   + flags;
        // Contractada:D=0 demands a double with the default 0. Contratar:L has no suffix because
        // the test checks the default of yes/no columns apart; writing L=0 here would never match.
        QTest::newRow("CabeceraProyecto2") << "CabeceraProyecto2"
            << "IdProyecto:I=0 Contratar:L PrevioSubDifOpcional:I=0 Contractada:D=0";
        QTest::newRow("DetalleProyecto") << "DetalleProyecto"
            << "IdProyecto:I IdDiferencial:I IdPia:I Intensidad:I Sensibilidad:I TensionDif:I DifSinDiferencial:L "
               "PotenciaPia:D CosPia:D LongitudPia:I MomentPia:D CparcialPia:D CtotalPia:D D133a230Tri:L "
               "D230a230Tri:L MonoA400:L";
        QTest::newRow("Elec5") << "Elec5" << "IdProyecto:I";
        // Shared by the two sub-board header tables. CabeceraSubcuadro adds a differential number,
        // CabeceraSubcuadroIga adds SubCuadro with default 0 and a yes/no column.
        const QString feeder = QStringLiteral(
            "IdProyecto:I Disjuntor:I InterruptorSub:I TensionSubcuadro:I CosDisjuntor:D KwDisjuntor:D "
            "LongitudDisjuntor:I CaidaParcialDisjuntor:D CaidaTotalDisjuntor:D ConductoNeutroDisjuntor:D "
            "ConductoProteccionDisjuntor:D");
        QTest::newRow("CabeceraSubcuadro") << "CabeceraSubcuadro" << feeder + QStringLiteral(" IdDiferencial:I");
        QTest::newRow("CabeceraSubcuadroIga") << "CabeceraSubcuadroIga"
                                              << feeder + QStringLiteral(" SubCuadro:I=0 DirectoReceptor:L");
        // Shared by Subcuadro and SubcuadroIga, whose other non-text column differs:
        // IdDiferencialSub without a default in the first, SubCuadro with default 0 in the second.
        const QString lines = QStringLiteral(
            "IdProyecto:I IdDiferencial:I IdPia:I Intensidad:I Sensibilidad:I Disjuntor:I InterruptorSub:I "
            "TensionDiferencialSub:I SubSinDiferencial:L CosSub:D D133a230TriSub:L D230a230TriSub:L MonoA400Sub:L "
            "KwLineaSub:D LongitudSub:I ConductoEnterradoSub:I CaidaParcialSub:D CaidaTotalSub:D DirectoReceptor:L");
        QTest::newRow("Subcuadro") << "Subcuadro" << lines + QStringLiteral(" IdDiferencialSub:I");
        QTest::newRow("SubcuadroIga") << "SubcuadroIga" << lines + QStringLiteral(" SubCuadro:I=0");
        QTest::newRow("Contador") << "Contador" << "Id:I ultimo:I";
        QTest::newRow("Destinos") << "Destinos" << "IdDestino:I Indicador:L";
        // Descripcion is numeric in this table and the next, a double here and an integer in
        // LineasInteriores. Leaving it out of the list would demand a text.
        QTest::newRow("Igas") << "Igas" << "IdIga:I Descripcion:D Tension:I Indicador:L";
        QTest::newRow("LineasInteriores") << "LineasInteriores" << "IdLineaInterior:I Descripcion:I Tension:I Indicador:L";
        QTest::newRow("Receptores") << "Receptores" << "IdReceptor:I Indicador:L";
        QTest::newRow("Clientes") << "Clientes" << "IdCliente:I";
        QTest::newRow("Empresa") << "Empresa" << "IdEmpresa:I";
        QTest::newRow("Tecnicos") << "Tecnicos" << "IdTecnico:I";
        // An empty list demands that every column of the table be a text without a default.
        QTest::newRow("Poblaciones") << "Poblaciones" << "";
        QTest::newRow("Vias") << "Vias" << "";
        const QString powers = numbered(QStringLiteral("Potencia"), QStringLiteral("D"));
        QTest::newRow("tempEsquema") << "tempEsquema"
            << QStringLiteral("IdDif:I IdProyecto:I Intensidad:I Sensibilidad:I DifSinDiferencial:L ") + powers;
        QTest::newRow("tempEsquemaSub") << "tempEsquemaSub"
            << QStringLiteral("IdDif:I IdDifSub:I IdProyecto:I Intensidad:I Sensibilidad:I Disjuntor:I IntSub:I "
                              "SubSinDiferencial:L ") + powers;
        QTest::newRow("tempEsquemaSubIga") << "tempEsquemaSubIga"
            << QStringLiteral("SubCuadro:I=0 IdDif:I IdProyecto:I Intensidad:I Sensibilidad:I Disjuntor:I "
                              "intdifsubcuadro:I DirectoReceptor:L SubSinDiferencial:L ") + powers;
        QTest::newRow("tempDetalleProyecto") << "tempDetalleProyecto"
            << "IdDiferencial:I IdPia:I IdProyecto:I TensionDif:I PotenciaPia:D CosPia:D LongitudPia:I MomentPia:D "
               "CparcialPia:D CtotalPia:D D133a230Tri:L D230a230Tri:L MonoA400:L";
        const QString calculation = QStringLiteral(
            "IdDiferencial:I IdPia:I IdProyecto:I Disjuntor:I InterruptorSub:I DirectoReceptor:L "
            "TensionDiferencialSub:I D133a230TriSub:L D230a230TriSub:L MonoA400Sub:L CosSub:D KwLineaSub:D "
            "LongitudSub:I ConductoEnterradoSub:I CaidaParcialSub:D CaidaTotalSub:D");
        QTest::newRow("tempSubcuadroIga") << "tempSubcuadroIga" << calculation + QStringLiteral(" SubCuadro:I=0");
        QTest::newRow("tempSubcuadro") << "tempSubcuadro" << calculation + QStringLiteral(" IdDiferencialSub:I");
        QTest::newRow("tempCalcFotovoltaica") << "tempCalcFotovoltaica"
            << "IdProyectoFV:I DataProjecte:T EnergiaPonderada:D CapBateriaWh:D CapBateriaAh:D CoeficientZona:D "
               "FactorPanel:D ReguCarNomEstiu:D ReguCarNomHivern:D NomPanelsEstiu:I NomPanelsHivern:I";
    }
    void columnTypes()
    {
        QFETCH(QString, table);
        QFETCH(QString, nonText);
        QHash<QString, QString> expected; // lower-cased column -> kind[=default]
        // Splits each item at its first colon: SubCuadro:I=0 gives the key subcuadro and the value
        // I=0. Lower-casing makes the spelling of names irrelevant, as for intdifsubcuadro.
        // SkipEmptyParts keeps an empty list from yielding an item with an empty key, which the
        // last loop would look for in vain.
        for (const QString &item : nonText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            expected.insert(item.section(QLatin1Char(':'), 0, 0).toLower(), item.section(QLatin1Char(':'), 1));

        TestDatabase t;
        const RecordSet info = t.db().query(
            QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"), {table});
        // SQLite returns no rows for a table that does not exist. Without this check a missing
        // Poblaciones or Vias, whose lists are empty, would pass with nothing compared.
        QVERIFY2(!info.isEmpty(), qPrintable(table));
        QStringList seen;
        for (int r = 0; r < info.count(); ++r) {
            const QString column = info.value(r, 0).toString();
            QString actual = kindOf(info.value(r, 1).toString());
            // The default comes as the text of its SQL expression, and as NULL where none is
            // declared.
            const QVariant dflt = info.value(r, 2);
            // A text column that has a default fails as well: the default is appended to actual,
            // which then no longer equals plain "text".
            const QString want = expected.value(column.toLower(), QStringLiteral("text"));
            // Yes/no columns read false in rows that do not set them.
            if (actual == QLatin1String("L"))
                QCOMPARE(dflt.toString(), QStringLiteral("0"));
            else if (!dflt.isNull())
                actual += QLatin1Char('=') + dflt.toString();
            QVERIFY2(actual == want, qPrintable(table + QLatin1Char('.') + column + QStringLiteral(": ") + actual
                                                + QStringLiteral(" instead of ") + want));
            seen.append(column.toLower());
        }
        // The loop above visits only the columns the table has, so a listed column that is absent
        // goes unnoticed there; it is found here because seen lacks it.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QVERIFY2(seen.contains(it.key()), qPrintable(table + QLatin1Char('.') + it.key()));
    }
};

// The tests run without a GUI application object. The moc include that follows is required because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSchemaTypes)
#include "tst_schematypes.moc"
