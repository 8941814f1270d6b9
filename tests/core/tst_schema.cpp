#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "platform/RecordSet.h"
#include "catalogues/RegistroClientes.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"
#include "support/TempProgramFolder.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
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

    void keysAndIndexes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("columns");
        const QList<QPair<const char *, const char *>> rows{
            {"CabeceraProyecto2_PrimaryKey", "IdProyecto"},
            {"CabeceraSubcuadroIga_PrimaryKey", "IdProyecto SubCuadro"},
            {"CabeceraSubcuadroIga_Subcuadro", "SubCuadro"},
            {"SubcuadroIga_PrimaryKey", "IdProyecto SubCuadro IdDiferencial IdPia"},
            {"SubcuadroIga_SubCuadro", "SubCuadro"},
            {"tempEsquemaSubIga_PrimaryKey", "SubCuadro IdDif"},
            {"tempEsquemaSubIga_SubCuadro", "SubCuadro"},
            {"tempSubcuadroIga_PrimaryKey", "SubCuadro IdDiferencial IdPia"},
            {"tempSubcuadroIga_SubCuadro", "SubCuadro"},
            {"Poblaciones_PrimaryKey", "Poblacion"},
            {"Poblaciones_Poblacion", "Poblacion"},
            {"Vias_PrimaryKey", "Id"},
            {"Vias_Id", "Id"},
            {"tempCalcFotovoltaica_PrimaryKey", "IdProyectoFV"},
            {"DetalleProyecto_PrimaryKey", "IdProyecto IdDiferencial IdPia"},
            {"Subcuadro_PrimaryKey", "IdProyecto IdDiferencial IdDiferencialSub IdPia"},
            {"tempEsquema_Orden", "IdProyecto IdDif"},
            {"tempEsquemaSub_Orden", "IdProyecto IdDif IdDifSub"},
            {"tempDetalleProyecto_Orden", "IdProyecto IdDiferencial IdPia"},
            {"tempSubcuadro_Orden", "IdProyecto IdDiferencial IdDiferencialSub IdPia"},
        };
        for (const auto &[index, columns] : rows)
            QTest::newRow(index) << QString::fromLatin1(index) << words(QLatin1String(columns));
    }
    void keysAndIndexes()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, columns);
        TestDatabase t;
        const RecordSet rs = t.db().query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index});
        QStringList actual;
        for (int r = 0; r < rs.count(); ++r)
            actual.append(rs.value(r, 0).toString());
        QCOMPARE(actual, columns);
        const bool unique = t.db().scalar(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"),
                                          {index.section(QLatin1Char('_'), 0, 0), index}).toInt() == 1;
        QCOMPARE(unique, index.endsWith(QLatin1String("_PrimaryKey")));
    }

    // Text columns compare without regard to case through SQLite's own
    // NOCASE, memos have text affinity, yes/no columns start false.
    void declaredTypes()
    {
        TestDatabase t;
        Database &db = t.db();
        int texts = 0;
        for (const QString &table : names(db, QStringLiteral("table"))) {
            const RecordSet info = db.query(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"), {table});
            for (int r = 0; r < info.count(); ++r) {
                const QString column = info.value(r, 0).toString();
                const QString type = info.value(r, 1).toString().toUpper();
                const QString where = table + QLatin1Char('.') + column;
                QVERIFY2(!type.contains(QLatin1String("MEMO")), qPrintable(where));
                if (type.startsWith(QLatin1String("TEXT")) || type.startsWith(QLatin1String("CHAR"))) {
                    const char *collation = nullptr;
                    QCOMPARE(sqlite3_table_column_metadata(db.handle(), nullptr, table.toUtf8().constData(),
                                                           column.toUtf8().constData(), nullptr, &collation,
                                                           nullptr, nullptr, nullptr),
                             SQLITE_OK);
                    QVERIFY2(QByteArray(collation) == "NOCASE", qPrintable(where));
                    ++texts;
                } else if (type == QLatin1String("LOGICAL")) {
                    QVERIFY2(info.value(r, 2).toString() == QLatin1String("0"), qPrintable(where));
                } else {
                    QVERIFY2(QStringList({QStringLiteral("SHORT"), QStringLiteral("LONG"), QStringLiteral("DOUBLE"),
                                          QStringLiteral("DATE")}).contains(type), qPrintable(where + type));
                }
            }
        }
        QVERIFY(texts > 300);
        db.execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, ObsProyecto, NombreCliente) VALUES (1, '123', 'ÀNGEL PUIG')"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT typeof(ObsProyecto) FROM CabeceraProyecto")).toString(), QStringLiteral("text"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto WHERE NombreCliente = 'Àngel puig'")).toInt(), 1);
        // Declared widths are not enforced: a longer text is stored whole.
        const QString path = QStringLiteral("C:\\Karvo\\Butlletins\\") + QString(150, QLatin1Char('a'));
        db.execute(QStringLiteral("INSERT INTO CabeceraProyecto2 (IdProyecto, RutaCroquis, NumeroCliente) VALUES (1, ?, ?)"),
                   {path, QStringLiteral("123456789012345")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT RutaCroquis FROM CabeceraProyecto2")).toString(), path);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NumeroCliente FROM CabeceraProyecto2")).toString(), QStringLiteral("123456789012345"));
    }

    // The file is plain SQLite: the sqlite3 shell counts the rows of every
    // table and view of a new database, adds a row to every table and a
    // customer, and finds the indexes sound; the program then finds that
    // customer without regard to case or accents, and its key lookups still
    // ignore case.
    void plainSqliteFile()
    {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        QVERIFY2(!shell.isEmpty(), "the sqlite3 shell (Debian package sqlite3) is missing");
        TestDatabase t;
        Database &db = t.db();
        const QStringList tables = names(db, QStringLiteral("table"));
        const QStringList views = names(db, QStringLiteral("view"));
        QString script = QStringLiteral(".bail on\n");
        for (const QString &name : tables + views)
            script += QStringLiteral("SELECT 'before', '%1', count(*) FROM \"%1\";\n").arg(name);
        for (const QString &table : tables) {
            QStringList texts;
            const RecordSet info = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
            for (int r = 0; r < info.count(); ++r)
                if (info.value(r, 1).toString().startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
                    texts.append(QLatin1Char('"') + info.value(r, 0).toString() + QLatin1Char('"'));
            if (texts.isEmpty())
                script += QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES;\n").arg(table);
            else
                script += QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3);\n")
                              .arg(table, texts.join(QLatin1Char(',')),
                                   QStringList(texts.size(), QStringLiteral("'sqlite3'")).join(QLatin1Char(',')));
        }
        script += QStringLiteral(
            "INSERT INTO Clientes (IdCliente, Titular, Dni) VALUES (501, 'García Puig, Núria', '12345678Z');\n"
            "SELECT 'key', count(*) FROM Clientes WHERE Titular = 'GARCíA PUIG, NúRIA';\n"
            "SELECT 'town', Nombre FROM Poblaciones WHERE Poblacion = 'sant boi de llobregat-08830';\n"
            "PRAGMA integrity_check;\n");
        db.close();

        QProcess p;
        p.start(shell, {QStringLiteral("-batch"), QStringLiteral("-separator"), QStringLiteral("|"), t.path()});
        QVERIFY(p.waitForStarted());
        p.write(script.toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && err.isEmpty(), qPrintable(err));
        QHash<QString, int> before;
        QStringList other;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char('|'));
            if (f.size() == 3 && f[0] == QLatin1String("before"))
                before.insert(f[1], f[2].toInt());
            else
                other.append(line);
        }
        QCOMPARE(before.size(), tables.size() + views.size());
        QCOMPARE(before.value(QStringLiteral("Poblaciones")), 1397);
        QCOMPARE(other, (QStringList{"key|1", "town|Sant Boi de Llobregat", "ok"}));

        db.open(t.path());
        for (const QString &table : tables)
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt(),
                     before.value(table) + (table == QLatin1String("Clientes") ? 2 : 1));
        for (const QString &typed : {QStringLiteral("garcia"), QStringLiteral("GARCÍA PUIG"), QStringLiteral("nuria")}) {
            const RecordSet found = RegistroClientes::buscarClientes(db, typed);
            QCOMPARE(found.count(), 1);
            QCOMPARE(found.field(QStringLiteral("Titular")).toString(), QStringLiteral("García Puig, Núria"));
        }
        QCOMPARE(RegistroClientes::codigoVia(db, QStringLiteral("carrer")), QStringLiteral("c."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE Poblacion = ?"),
                           {QStringLiteral("sant boi de llobregat-08830")}).toString(),
                 QStringLiteral("Sant Boi de Llobregat"));
    }

    void shippedRows()
    {
        TestDatabase t;
        Database &db = t.db();
        // Every use has its code; row 16 the one older files get.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Destinos WHERE Codigo IS NULL OR Codigo = ''")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Codigo FROM Destinos WHERE IdDestino = 16")).toString(), QStringLiteral("03"));
        // General switches: the 230 V three-phase set and one zero rating per supply.
        const RecordSet tri = db.query(QStringLiteral("SELECT Descripcion, Seccion FROM Igas WHERE Tension = 230 AND Tipo = 'T' ORDER BY Descripcion"));
        QStringList ratings;
        for (int r = 0; r < tri.count(); ++r)
            ratings.append(tri.value(r, 0).toString() + QLatin1Char(' ') + tri.value(r, 1).toString());
        QCOMPARE(ratings, QStringList({"0 0X0+0TT", "25 3X10+10TT", "32 3X10+10TT", "35 3X10+10TT", "40 3X16+16TT",
                                       "45 3X16+16TT", "50 3X25+25TT", "63 3X25+25TT"}));
        for (const char *supply : {"230 M", "400 T"}) {
            const QStringList s = QString::fromLatin1(supply).split(QLatin1Char(' '));
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Igas WHERE Descripcion = 0 AND Tension = ? AND Tipo = ?"),
                               {s[0].toInt(), s[1]}).toInt(), 1);
            QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Igas WHERE Descripcion >= 25 AND Tension = ? AND Tipo = ?"),
                              {s[0].toInt(), s[1]}).toInt() >= 4);
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT IdIga) - COUNT(*) FROM Igas")).toInt(), 0);
        // Dwelling circuits as the regulation sizes them.
        const QList<QPair<int, const char *>> lines{{10, "2x1,5+1,5TT"}, {16, "2x2,5+2,5TT"}, {20, "2x4+4TT"}, {25, "2x6+6TT"}};
        for (const auto &[rating, cable] : lines)
            QCOMPARE(db.scalar(QStringLiteral("SELECT Seccion FROM LineasInteriores WHERE Descripcion = ? AND Tension = 230"), {rating}).toString(),
                     QLatin1String(cable));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LineasInteriores WHERE Tension = 400")).toInt() > 4, true);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Receptores WHERE Descripcion IN ('RENTAVAIXELLES', 'SUBQUADRE')")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Receptores WHERE Indicador <> -1")).toInt(), 0);
        // Towns and street types from the shipped files.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 1397);
        const RecordSet boi = db.query(QStringLiteral("SELECT * FROM Poblaciones WHERE IdCodigoPostal = '08830'"));
        QCOMPARE(boi.count(), 1);
        QCOMPARE(boi.field(QStringLiteral("Poblacion")).toString(), QStringLiteral("SANT BOI DE LLOBREGAT-08830"));
        QCOMPARE(boi.field(QStringLiteral("Nombre")).toString(), QStringLiteral("Sant Boi de Llobregat"));
        QCOMPARE(boi.field(QStringLiteral("Provincia")).toString(), QStringLiteral("Barcelona"));
        QCOMPARE(boi.field(QStringLiteral("IdPoblacion")).toString(), QStringLiteral("08200"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = 'CARRER'")).toString(), QStringLiteral("c."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = 'pl.'")).toString(), QStringLiteral("PLAÇA"));
        // The company row, the counter, no customer or technician.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE IdEmpresa = 1")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT ultimo FROM Contador WHERE Id = 1")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Clientes) + (SELECT COUNT(*) FROM Tecnicos)")).toInt(), 0);
    }

    // The saved queries join each work table with the project header; the
    // view keeps each optional sub-board's head row, with Null query columns
    // when it has no calculation row.
    void viewsOverAFixture()
    {
        TestDatabase t;
        Database &db = t.db();
        for (int p : {5, 6})
            db.execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, IdEmpresa, NombreCliente) VALUES (?, 1, ?)"),
                       {p, QStringLiteral("TITULAR %1").arg(p)});
        for (int d = 0; d < 3; ++d)
            db.execute(QStringLiteral("INSERT INTO tempEsquema (IdDif, IdProyecto, Pia1, TipoCable1) VALUES (?, 5, '10', 'RZ1-K;0')"), {d});
        RecordSet a = db.query(QStringLiteral("SELECT IdProyecto, IdEmpresa, NombreCliente, IdDif, TipoCable1 FROM ConsultaA WHERE IdProyecto = ? ORDER BY IdDif"), {5});
        QCOMPARE(a.count(), 3);
        QCOMPARE(a.value(2, QStringLiteral("IdDif")).toInt(), 2);
        QCOMPARE(a.value(0, QStringLiteral("NombreCliente")).toString(), QStringLiteral("TITULAR 5"));
        QCOMPARE(a.value(0, QStringLiteral("TipoCable1")).toString(), QStringLiteral("RZ1-K;0"));
        QCOMPARE(db.query(QStringLiteral("SELECT * FROM ConsultaA WHERE IdProyecto = 6")).count(), 0);

        db.execute(QStringLiteral("INSERT INTO tempSubcuadro (IdDiferencialSub, IdDiferencial, IdPia, IdProyecto, PiaSub) VALUES (1, 4, 2, 5, '16')"));
        RecordSet b = db.query(QStringLiteral("SELECT IdProyecto, IdEmpresa, IdDiferencial, IdDiferencialSub, IdPia FROM ConsultaBMemSubcuadro WHERE IdProyecto = 5 AND IdDiferencial = 4"));
        QCOMPARE(b.count(), 1);
        QCOMPARE(b.value(0, QStringLiteral("IdDiferencialSub")).toInt(), 1);

        // Optional sub-boards 1 and 3 of project 5; only 1 has calculation rows.
        for (int s : {1, 3})
            db.execute(QStringLiteral("INSERT INTO CabeceraSubcuadroIga (IdProyecto, SubCuadro, Disjuntor, SeccionDisjuntor) VALUES (5, ?, 25, '4x6+6TT')"), {s});
        for (int pia : {1, 2})
            db.execute(QStringLiteral("INSERT INTO tempSubcuadroIga (SubCuadro, IdDiferencial, IdPia, IdProyecto, Disjuntor, PiaSub) VALUES (1, 0, ?, 5, 25, '10')"), {pia});
        const QString sql = QStringLiteral(
            "SELECT IdProyecto, IdEmpresa, IdDiferencial, IdPia, SeccionDisjuntor, CabeceraSubcuadroIga_IdProyecto, "
            "CabeceraSubcuadroIga_SubCuadro, SubCuadro FROM ConsultaCabeceraMemoriaSubcuadroIga "
            "WHERE CabeceraSubcuadroIga_SubCuadro = ? ORDER BY IdDiferencial, IdPia");
        RecordSet one = db.query(sql, {1});
        QCOMPARE(one.count(), 2);
        QCOMPARE(one.value(1, QStringLiteral("IdPia")).toInt(), 2);
        QCOMPARE(one.value(0, QStringLiteral("IdEmpresa")).toInt(), 1);
        QCOMPARE(one.value(0, QStringLiteral("SeccionDisjuntor")).toString(), QStringLiteral("4x6+6TT"));
        RecordSet three = db.query(sql, {3});
        QCOMPARE(three.count(), 1);
        QVERIFY(three.value(0, QStringLiteral("IdProyecto")).isNull());
        QVERIFY(three.value(0, QStringLiteral("SubCuadro")).isNull());
        QCOMPARE(three.value(0, QStringLiteral("CabeceraSubcuadroIga_IdProyecto")).toInt(), 5);
        // Restricted to the project, the head row without calculation rows drops out.
        QCOMPARE(db.query(QStringLiteral("SELECT * FROM ConsultaCabeceraMemoriaSubcuadroIga WHERE IdProyecto = 5 AND CabeceraSubcuadroIga_SubCuadro = 3")).count(), 0);
    }

    // A missing or empty file becomes a new database; a file with tables is
    // opened as it is; a file of another format is refused untouched.
    void openingFiles()
    {
        TempProgramFolder folder(true);
        Database db;
        const QString empty = folder.file(QStringLiteral("empty.mdb"));
        QFile(empty).open(QIODevice::WriteOnly);
        AbrirBaseDatos(db, empty);
        QVERIFY(db.tableExists(QStringLiteral("CabeceraProyecto2")));
        db.close();

        const QString other = folder.file(QStringLiteral("other.mdb"));
        db.open(other);
        db.execute(QStringLiteral("CREATE TABLE Propia (Id LONG)"));
        db.close();
        AbrirBaseDatos(db, other);
        QCOMPARE(names(db, QStringLiteral("table")), QStringList{QStringLiteral("Propia")});
        db.close();

        const QString jet = folder.file(QStringLiteral("jet.mdb"));
        const QByteArray bytes = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, 'x');
        {
            QFile f(jet);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QVERIFY_THROWS_EXCEPTION(KarvoError, AbrirBaseDatos(db, jet));
        QVERIFY(!db.isOpen());
        QFile f(jet);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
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
