#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ActualizacionEsquema.h"
#include "store/EsquemaBase.h"
#include "store/ExisteCampo.h"
#include "support/TempProgramFolder.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// A database in the layout that ships, before any upgrade step, in a
// program folder with the shipped town and street-type files.
struct ShippedDatabase
{
    TempProgramFolder folder{true};
    Database db;
    ShippedDatabase()
    {
        db.open(folder.file(QStringLiteral("karvo.mdb")));
        CrearEsquemaBase(db);
    }
    int count(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params).toInt(); }
};

using Row = QVariantList;

QList<Row> rows(Database &db, const QString &sql)
{
    const RecordSet rs = db.query(sql);
    QList<Row> out;
    for (int r = 0; r < rs.count(); ++r) {
        Row row;
        for (const QVariant &v : rs.row(r))
            row.append(v.typeId() == QMetaType::Double && v.toDouble() == qRound(v.toDouble()) ? QVariant(qlonglong(v.toDouble())) : v);
        out.append(row);
    }
    return out;
}

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedLayoutIsUpgradedInPlaceWithItsRows()
    {
        ShippedDatabase s;
        Database &db = s.db;
        db.execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, NombreCliente, ImpresoElec12) VALUES (3, 'MARTA', -1)"));
        for (int pia : {1, 2})
            db.execute(QStringLiteral("INSERT INTO DetalleProyecto (IdProyecto, IdDiferencial, IdPia, ValorPia) VALUES (3, 0, ?, '16')"), {pia});
        db.execute(QStringLiteral("INSERT INTO CabeceraSubcuadroIga (IdProyecto, Disjuntor) VALUES (3, 25)"));
        for (int pia : {1, 2})
            db.execute(QStringLiteral("INSERT INTO SubcuadroIga (IdProyecto, IdDiferencial, IdPia, PiaSub) VALUES (3, 0, ?, '10')"), {pia});
        db.execute(QStringLiteral("INSERT INTO Subcuadro (IdProyecto, IdDiferencial, IdDiferencialSub, IdPia) VALUES (3, 0, 0, 1)"));
        db.execute(QStringLiteral("INSERT INTO tempEsquemaSubIga (IdDif, IdProyecto) VALUES (2, 3)"));
        db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Poblacion) VALUES (1, 'JOAN', 'GAVÀ')"));

        ActualizarEsquema(db);

        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto WHERE IdProyecto = 3 AND NombreCliente = 'MARTA'")), 1);
        QVERIFY(!ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("ImpresoElec12")));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM DetalleProyecto WHERE ValorPia = '16' AND DifSinDiferencial = 0 AND DifClasse IS NULL")), 2);
        // Added columns: Null in the rows already there, unless the step fills them.
        const RecordSet head = db.query(QStringLiteral("SELECT CodigoUso, NomSolicitant, TipoSPD, NIFTecnico FROM CabeceraProyecto"));
        for (int c = 0; c < 4; ++c)
            QVERIFY(head.field(c).isNull());
        const RecordSet igaHead = db.query(QStringLiteral("SELECT SubCuadro, DirectoReceptor, Disjuntor FROM CabeceraSubcuadroIga"));
        QCOMPARE(igaHead.field(0).toInt(), 0);
        QCOMPARE(igaHead.field(1).toInt(), 0);
        QCOMPARE(igaHead.field(2).toInt(), 25);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM SubcuadroIga WHERE SubCuadro = 0 AND DescripcioIga = '' AND SubSinDiferencial = 0 AND DifClasseSubIga IS NULL")), 2);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Subcuadro WHERE DescripcioPia = '' AND DirectoReceptor = 0")), 1);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM tempEsquemaSubIga WHERE SubCuadro = 0 AND IdDif = 2")), 1);
        const RecordSet client = db.query(QStringLiteral("SELECT Localidad, Email, Via, Poblacion FROM Clientes"));
        QCOMPARE(client.field(0), QVariant(QString()));
        QVERIFY(!client.field(0).isNull());
        QCOMPARE(client.field(1), QVariant(QString()));
        QVERIFY(client.field(2).isNull());
        QCOMPARE(client.field(3).toString(), QStringLiteral("GAVÀ"));
        // The keys now number the optional sub-boards.
        db.execute(QStringLiteral("INSERT INTO CabeceraSubcuadroIga (IdProyecto, SubCuadro, Disjuntor) VALUES (3, 1, 32)"));
        QVERIFY_THROWS_EXCEPTION(KarvoError, db.execute(QStringLiteral("INSERT INTO CabeceraSubcuadroIga (IdProyecto, SubCuadro) VALUES (3, 1)")));
        // An older file gets the code of row 16 only.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Codigo FROM Destinos WHERE IdDestino = 16")).toString(), QStringLiteral("03"));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Destinos WHERE Codigo IS NULL")), s.count(QStringLiteral("SELECT COUNT(*) FROM Destinos")) - 1);
    }

    // A column added with a default: the rows already there read Null, the
    // rows added later get the default.
    void defaultsApplyToLaterRowsOnly()
    {
        ShippedDatabase s;
        Database &db = s.db;
        ActualizarBD02Ingeniero(db);
        db.execute(QStringLiteral("INSERT INTO CabeceraProyecto2 (IdProyecto) VALUES (1)"));
        ActualizarEsquema(db);
        db.execute(QStringLiteral("INSERT INTO CabeceraProyecto2 (IdProyecto) VALUES (2)"));
        const RecordSet rs = db.query(QStringLiteral(
            "SELECT Contractada, PrevioSubDifOpcional, Contratar, LocalidadCliente, Nexpedient FROM CabeceraProyecto2 ORDER BY IdProyecto"));
        QVERIFY(rs.value(0, 0).isNull());
        QVERIFY(rs.value(0, 1).isNull());
        QCOMPARE(rs.value(0, 2).toInt(), 0);
        QCOMPARE(rs.value(0, 3), QVariant(QString()));
        QVERIFY(rs.value(0, 4).isNull());
        QCOMPARE(rs.value(1, 0).toDouble(), 0.0);
        QVERIFY(!rs.value(1, 0).isNull());
        QCOMPARE(rs.value(1, 1).toInt(), 0);
        QVERIFY(!rs.value(1, 1).isNull());
    }

    // A group whose statement fails is undone whole, marker included, and
    // runs again at the next start; the other groups and steps go on.
    void failingGroupIsUndoneAndRetried()
    {
        ShippedDatabase s;
        Database &db = s.db;
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Igas BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QList<Row> igasBefore = rows(db, QStringLiteral("SELECT * FROM Igas ORDER BY IdIga"));
        QVERIFY(!igasBefore.isEmpty());

        ActualizarEsquema(db);
        QCOMPARE(rows(db, QStringLiteral("SELECT * FROM Igas ORDER BY IdIga")), igasBefore);
        QVERIFY(!ExisteCampo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("PrevioSubDifOpcional")));
        QVERIFY(!ExisteCampo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("NifIngeniero")));
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("ImpresoElec12")));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Receptores WHERE Descripcion = 'RENTAVAIXELLES'")), 0);
        // Later steps ran.
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("Contractada")));
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("NomSolicitant")));

        db.execute(QStringLiteral("DROP TRIGGER refuse"));
        ActualizarEsquema(db);
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("PrevioSubDifOpcional")));
        QVERIFY(!ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("ImpresoElec12")));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Igas WHERE Descripcion = 0 AND Tension = 230 AND Tipo = 'T'")), 1);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Receptores WHERE Descripcion = 'RENTAVAIXELLES'")), 1);
    }

    // A missing work table fails the groups that touch it; the tables they
    // share with it keep their layout, and the rest of the start completes.
    void missingWorkTableFailsOnlyItsGroups()
    {
        ShippedDatabase s;
        Database &db = s.db;
        db.execute(QStringLiteral("DROP TABLE tempSubcuadroIga"));
        db.forgetSchema();
        ActualizarEsquema(db);
        QVERIFY(!ExisteCampo(db, QStringLiteral("CabeceraSubcuadroIga"), QStringLiteral("DirectoReceptor")));
        QVERIFY(!ExisteCampo(db, QStringLiteral("SubcuadroIga"), QStringLiteral("DirectoReceptor")));
        QVERIFY(!ExisteCampo(db, QStringLiteral("SubcuadroIga"), QStringLiteral("DescripcioIga")));
        QVERIFY(ExisteCampo(db, QStringLiteral("SubcuadroIga"), QStringLiteral("SubCuadro")));
        QVERIFY(ExisteCampo(db, QStringLiteral("Subcuadro"), QStringLiteral("DescripcioPia")));
        QVERIFY(ExisteCampo(db, QStringLiteral("tempCalcFotovoltaica"), QStringLiteral("IdProyectoFV")));
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("NomSolicitant")));
        // The broken saved query keeps the obsolete column from being
        // dropped, not the catalogue corrections.
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto2"), QStringLiteral("PrevioSubDifOpcional")));
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("ImpresoElec12")));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Receptores WHERE Descripcion = 'RENTAVAIXELLES'")), 1);
    }

    // The report work tables get their indexes once; a missing table keeps
    // only its own index from being made, and the start completes.
    void reportWorkTableIndexes_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::newRow("every table") << QString();
        QTest::newRow("no tempEsquema") << "tempEsquema";
        QTest::newRow("no tempSubcuadro") << "tempSubcuadro";
    }
    void reportWorkTableIndexes()
    {
        QFETCH(QString, dropped);
        ShippedDatabase s;
        Database &db = s.db;
        if (!dropped.isEmpty()) {
            db.execute(QStringLiteral("DROP TABLE %1").arg(dropped));
            db.forgetSchema();
        }
        const QString indexes = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
        QCOMPARE(s.count(indexes, {QStringLiteral("tempEsquema_Orden")}), 0);
        ActualizarEsquema(db);
        for (const char *table : {"tempEsquema", "tempEsquemaSub", "tempDetalleProyecto", "tempSubcuadro"})
            QCOMPARE(s.count(indexes, {QLatin1String(table) + QStringLiteral("_Orden")}), dropped == QLatin1String(table) ? 0 : 1);
        QVERIFY(ExisteCampo(db, QStringLiteral("CabeceraProyecto"), QStringLiteral("NomSolicitant")));
        // One lost since is made again at the next start.
        db.execute(QStringLiteral("DROP INDEX tempEsquemaSub_Orden"));
        ActualizarEsquema(db);
        QCOMPARE(s.count(indexes, {QStringLiteral("tempEsquemaSub_Orden")}), 1);
    }

    // Customer localities already present are not blanked by the step that
    // adds the column.
    void existingLocalitiesAreKept()
    {
        ShippedDatabase s;
        Database &db = s.db;
        db.execute(QStringLiteral("ALTER TABLE Clientes ADD COLUMN Localidad TEXT(50) COLLATE NOCASE"));
        db.forgetSchema();
        db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Localidad) VALUES (1, 'JOAN', 'BELLVITGE')"));
        ActualizarEsquema(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Localidad FROM Clientes")).toString(), QStringLiteral("BELLVITGE"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Email FROM Clientes")), QVariant(QString()));
        ActualizarEsquema(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Localidad FROM Clientes")).toString(), QStringLiteral("BELLVITGE"));
    }

    void generalSwitchCorrection_data()
    {
        QTest::addColumn<QList<Row>>("before");
        QTest::addColumn<QList<Row>>("after");
        const Row zeroT{1, 0, 230, "T", "0X0+0TT", -1};
        auto inserted = [](int k) {
            const QList<QPair<int, const char *>> set{{25, "T"}, {40, "T"}, {50, "T"}, {63, "T"}, {32, "T"},
                                                      {35, "T"}, {45, "T"}, {0, "T"}, {0, "M"}};
            const char *sections[] = {"3X10+10TT", "3X16+16TT", "3X25+25TT", "3X25+25TT", "3X10+10TT",
                                      "3X10+10TT", "3X16+16TT", "0X0+0TT", "0X0+0TT"};
            QList<Row> out;
            for (int i = 0; i < set.size(); ++i)
                out.append(Row{k + i, set[i].first, 230, QLatin1String(set[i].second), QLatin1String(sections[i]), -1});
            return out;
        };
        QTest::newRow("set already in place: nothing changes")
            << QList<Row>{zeroT, Row{2, 25, 230, "T", "3X6+6TT", -1}}
            << QList<Row>{zeroT, Row{2, 25, 230, "T", "3X6+6TT", -1}};
        const QList<Row> mixed{Row{1, 25, 230, "T", "A", -1}, Row{2, 25, 230, "T", "B", -1},
                               Row{3, 0, 230, "M", "Z", -1},  Row{4, 10, 230, "M", "Y", -1},
                               Row{5, 25, 400, "T", "W", -1}, Row{40, 20, 230, "T", "C", -1}};
        QTest::newRow("replaced, other ratings and supplies kept")
            << mixed << QList<Row>{mixed[3], mixed[4], mixed[5]} + inserted(41);
        QTest::newRow("empty catalogue") << QList<Row>{} << inserted(1);
    }
    void generalSwitchCorrection()
    {
        QFETCH(QList<Row>, before);
        QFETCH(QList<Row>, after);
        ShippedDatabase s;
        Database &db = s.db;
        db.execute(QStringLiteral("DELETE FROM Igas"));
        for (const Row &r : before)
            db.execute(QStringLiteral("INSERT INTO Igas VALUES (?,?,?,?,?,?)"), r);
        ActualizarBD02Ingeniero(db);
        ActualizarBD06Igas(db);
        QList<Row> expected;
        for (const Row &r : after) {
            Row e;
            for (const QVariant &v : r)
                e.append(v.typeId() == QMetaType::Int ? QVariant(qlonglong(v.toInt())) : QVariant(v.toString()));
            expected.append(e);
        }
        QList<Row> actual;
        for (const Row &r : rows(db, QStringLiteral("SELECT * FROM Igas ORDER BY IdIga"))) {
            Row a;
            for (const QVariant &v : r)
                a.append(v.typeId() == QMetaType::LongLong ? v : QVariant(v.toString()));
            actual.append(a);
        }
        QCOMPARE(actual, expected);
    }

    void useCodeOfRow16_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("row 16 among others") << QList<int>{1, 16, 17} << QStringList{"", "03", ""};
        QTest::newRow("no row 16") << QList<int>{15, 17} << QStringList{"", ""};
    }
    void useCodeOfRow16()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, codes);
        ShippedDatabase s;
        s.db.execute(QStringLiteral("DELETE FROM Destinos"));
        for (int id : ids)
            s.db.execute(QStringLiteral("INSERT INTO Destinos VALUES (?, 'X', -1)"), {id});
        ActualizarBD02Ingeniero(s.db);
        const RecordSet rs = s.db.query(QStringLiteral("SELECT Codigo FROM Destinos ORDER BY IdDestino"));
        QStringList actual;
        for (int r = 0; r < rs.count(); ++r)
            actual.append(rs.value(r, 0).isNull() ? QString() : rs.value(r, 0).toString());
        QCOMPARE(actual, codes);
    }

    void receiverAdded_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("newKey");
        QTest::newRow("empty catalogue") << QStringList{} << 1;
        QTest::newRow("after keys 1, 2 and 7") << QStringList{"1 ENLLUMENAT", "2 FORN", "7 MOTOR"} << 8;
        QTest::newRow("already there") << QStringList{"3 RENTAVAIXELLES"} << 3;
    }
    void receiverAdded()
    {
        QFETCH(QStringList, before);
        QFETCH(int, newKey);
        ShippedDatabase s;
        s.db.execute(QStringLiteral("DELETE FROM Receptores"));
        for (const QString &r : before)
            s.db.execute(QStringLiteral("INSERT INTO Receptores VALUES (?, ?, -1)"), {r.section(' ', 0, 0).toInt(), r.section(' ', 1)});
        ActualizarEsquema(s.db);
        const RecordSet rs = s.db.query(QStringLiteral("SELECT IdReceptor FROM Receptores WHERE Descripcion = 'RENTAVAIXELLES'"));
        QCOMPARE(rs.count(), 1);
        QCOMPARE(rs.field(0).toInt(), newKey);
    }

    void wrongTownRowDeleted()
    {
        ShippedDatabase s;
        Database &db = s.db;
        ActualizarBD02Ingeniero(db);
        ActualizarBD03SubcuadroIga(db);
        ActualizarBD04Poblaciones(db);
        db.execute(QStringLiteral("INSERT INTO Poblaciones VALUES ('SANT BOI DE LLOBREGAT-08330', 'Barcelona', '08200', 'Sant Boi de Llobregat', '08330')"));
        const int towns = s.count(QStringLiteral("SELECT COUNT(*) FROM Poblaciones"));
        ActualizarEsquema(db);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")), towns - 1);
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Poblaciones WHERE Nombre = 'Sant Boi de Llobregat'")), 2);
    }

    void existeCampo_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("expected");
        QTest::newRow("column in any case") << "clientes" << "TITULAR" << true;
        QTest::newRow("missing column") << "Clientes" << "Apodo" << false;
        QTest::newRow("missing table") << "Proveedores" << "Id" << false;
        QTest::newRow("view") << "ConsultaA" << "IdDif" << true;
        QTest::newRow("not an identifier") << "Clientes; DROP TABLE Clientes" << "Titular" << false;
        QTest::newRow("quoted name") << "\"Clientes\"" << "Titular" << false;
        QTest::newRow("empty table") << "" << "Titular" << false;
        QTest::newRow("empty column") << "Clientes" << "" << false;
    }
    void existeCampo()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, expected);
        TestDatabase t;
        QCOMPARE(ExisteCampo(t.db(), table, column), expected);
        QVERIFY(t.db().tableExists(QStringLiteral("Clientes")));
    }

    void existeCampoSeesSchemaChangesAndClosedDatabase()
    {
        TestDatabase t;
        Database &db = t.db();
        QVERIFY(!ExisteCampo(db, QStringLiteral("Clientes"), QStringLiteral("Apodo")));
        db.executeScript(QStringLiteral("ALTER TABLE Clientes ADD COLUMN Apodo TEXT"));
        QVERIFY(ExisteCampo(db, QStringLiteral("Clientes"), QStringLiteral("Apodo")));
        db.close();
        QVERIFY(!ExisteCampo(db, QStringLiteral("Clientes"), QStringLiteral("Titular")));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
