/*
 * Runs the four report preparations against a database holding both sample projects and reads back
 * the work tables they fill. A test saves the projects, calls a preparation and compares the rows,
 * either as joined text, which shows the fields directly, or as one digest over names, storage
 * classes and bytes. Messages shown on the way land in ScriptedPrompts, so a test can check their
 * number, title and text; a run that succeeds must leave none. Failures are provoked inside the
 * database, by triggers that refuse inserts or by dropping a column.
 */
#include "support/ProyectosInforme.h"

#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"
#include "documents/SubcuadrosInforme.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QtTest>

// The report work tables prepared from the two stored projects, row by row.

using namespace ProyectosInforme;

namespace {

// The columns of every row of a query, "|"-joined; a Null shows as "~".
QStringList filas(Database &db, const QString &sql, const QStringList &columnas)
{
    const RecordSet rs = db.query(sql);
    QStringList out;
    for (int r = 0; r < rs.count(); ++r) {
        QStringList valores;
        for (const QString &c : columnas) {
            const QVariant &v = rs.value(r, c);
            // toString turns a Null into an empty string, so without the mark the two would look
            // alike. In "16|3.45||~|;0" the third field is empty text and the fourth is Null.
            valores << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        out << valores.join(QLatin1Char('|'));
    }
    return out;
}

// Both ends are included: lista(0, 2) gives "0,1,2", the form in which group_concat joins values
// by default. With desde above hasta the result is empty.
QString lista(int desde, int hasta)
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QString::number(i);
    return l.join(QLatin1Char(','));
}

// The table name is joined into the statement because SQL cannot bind an identifier as a
// parameter; callers pass names written out in this file.
int cuenta(Database &db, const QString &tabla)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

// Every row of a work table in the order it was written, each column by
// name, storage class and bytes: the SHA-256 in hex.
QString huella(Database &db, const QString &tabla)
{
    // The columns are asked of the table itself, so the digest also covers those that no list in
    // this file names. Adding or renaming a column therefore changes it.
    const QStringList columnas = db.tableColumns(tabla);
    // Two result columns for each table column: 2 * c holds the storage class, 2 * c + 1 the
    // bytes. The class is needed because the cast to BLOB goes through text: the integer 5 and the
    // text '5' give the same byte, and Null and empty text both give none.
    QStringList expr;
    for (const QString &c : columnas)
        expr << QStringLiteral("typeof(%1),CAST(%1 AS BLOB)").arg(c);
    // The digest depends on row order, which SQL leaves open without ORDER BY. The rowid only
    // sorts here, so gaps left by deleted rows make no difference.
    const RecordSet rs = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(expr.join(','), tabla));
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int r = 0; r < rs.count(); ++r) {
        for (int c = 0; c < columnas.size(); ++c) {
            const QByteArray bytes = rs.value(r, 2 * c + 1).toByteArray();
            // Name, class and length each end in a zero byte, and the length comes before the
            // bytes, so two different rows cannot run together into the same input. An integer 12
            // in IdDif is fed as "IdDif", "integer", "2" and then the bytes "12".
            h.addData(columnas.at(c).toUtf8() + '\0' + rs.value(r, 2 * c).toByteArray() + '\0'
                      + QByteArray::number(bytes.size()) + '\0');
            h.addData(bytes);
        }
        h.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(h.result().toHex());
}

// Each line's receiver a long text of its own and the sub-boards'
// descriptions long, as a user may paste them.
void textosLargos(Database &db, qint16 numProyecto)
{
    const QString largo(300000, QLatin1Char('y'));
    // Bound by number: ?1 is the long text and ?2 the project, which is why one list serves all
    // three statements although ?1 occurs twice in two of them.
    const QVariantList p{largo, int(numProyecto)};
    // Only lines with a breaker rating are changed. A Null rating fails the comparison just as an
    // empty one does, so unused lines keep their receiver.
    db.execute("UPDATE DetalleProyecto SET ReceptorPia=IdDiferencial||'.'||IdPia||?1 "
               "WHERE ValorPia<>'' AND IdProyecto=?2",
               p);
    // The key has three parts here, differential, sub-board differential and line, since the same
    // line number recurs under each sub-board differential.
    db.execute("UPDATE Subcuadro SET ReceptorSub=IdDiferencial||'.'||IdDiferencialSub||'.'||IdPia||?1, "
               "DescripcioPia=?1 WHERE PiaSub<>'' AND IdProyecto=?2",
               p);
    db.execute("UPDATE SubcuadroIga SET ReceptorSub=SubCuadro||'.'||IdDiferencial||'.'||IdPia||?1, "
               "DescripcioIga=?1 WHERE PiaSub<>'' AND IdProyecto=?2",
               p);
}

// The order of these names is the order of the fields in the expected strings below. They are a
// selection of the table's columns; the digests in filasPreparadas cover the whole row.
const QStringList kEsquema{"IdProyecto", "IdDif", "Intensidad", "Sensibilidad", "DifSinDiferencial", "DifClasse",
                           "Pia1", "Seccion1", "Receptor1", "Potencia1", "TipoCable1", "Pia2", "Potencia2",
                           "Pia4", "Potencia4", "TipoCable4", "Pia7", "Receptor7", "TipoCable7"};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its own database, so none depends on what another left
// behind. A failed QVERIFY or QCOMPARE returns from the slot at once, and the checks after it do
// not run.
class TestPrepararInformes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void esquemaPrincipal()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QVERIFY(PrepararEsquema(db, kCompleto));
        const QStringList f = filas(db, "SELECT * FROM tempEsquema ORDER BY rowid", kEsquema);
        QCOMPARE(f.size(), 36); // every differential of a saved project, in order
        // A cable field joins the type, a semicolon and the rating of the switch ahead, 0 for no
        // switch: "H07V-K;0". An unused line still gets its field, with the type empty, as ";0";
        // its breaker is empty text and its power Null.
        QCOMPARE(f.at(0), "12|0|25|30|0||10|2x1,5+1,5TT|Enllumenat|2.3|H07V-K;0|16|3.45||~|;0|||;0");
        QCOMPARE(f.at(1), "12|1|40|30|0||16|4x2,5+2,5TT|Motor|2.5|H07V-K;0|10|1.2||~|;0|||;0");
        QCOMPARE(f.at(3), "12|3|25|30|0|Classe A|16|3x2,5+2,5TT|Bomba|3|H07V-K;0|16|2||~|;0|||;0");
        // Behind a 40 A switch, without a device, a power not given yet (Null).
        QCOMPARE(f.at(4), "12|4|25|30|-1||20|2x4+4TT|Forn|~|H07V-K;40||~||~|;40|16|Rentadora|H07V-K;40");
        // The first two fields are enough to show that the last row is differential 35, so
        // numbering runs from 0 to 35.
        QCOMPARE(f.at(35).section('|', 0, 1), "12|35");
        QCOMPARE(prompts.shown().size(), 0);

        // Another project replaces every row; the same project twice gives
        // the same rows.
        QVERIFY(PrepararEsquema(db, kSencillo));
        // Both counts are needed: 36 rows of project 15 and 36 in total mean that no row of
        // project 12 was left.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquema WHERE IdProyecto=15").toInt(), 36);
        QCOMPARE(cuenta(db, "tempEsquema"), 36);
        QVERIFY(PrepararEsquema(db, kCompleto));
        QCOMPARE(filas(db, "SELECT * FROM tempEsquema ORDER BY rowid", kEsquema), f);

        // A project without rows leaves the table empty.
        QVERIFY(PrepararEsquema(db, 99));
        QCOMPARE(cuenta(db, "tempEsquema"), 0);
    }

    void rowThatFailsIsLeftOutAndReported()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        // RAISE(ABORT) fails the insert that fired the trigger and undoes that statement alone, so
        // an enclosing transaction stays open and the preparation can go on with the other rows.
        db.execute("CREATE TRIGGER falla BEFORE INSERT ON tempEsquema WHEN NEW.IdDif = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'fila refusada'); END");
        // False tells that something was refused, not that the table is empty: the 35 other rows
        // are kept, as the list of ids below shows.
        QVERIFY(!PrepararEsquema(db, kCompleto));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - CrearRegistroTemp");
        QVERIFY(prompts.lastText().contains("fila refusada"));
        // The inner SELECT sorts before group_concat joins; the expected text is 0 to 2 followed
        // by 4 to 35.
        QCOMPARE(db.scalar("SELECT group_concat(IdDif) FROM (SELECT IdDif FROM tempEsquema ORDER BY IdDif)").toString(),
                 lista(0, 2) + "," + lista(4, 35));
        // Depth 0 shows that the failing path closed every transaction it opened.
        QCOMPARE(db.transactionDepth(), 0);
    }

    // When a row is refused, the others are written row by row: the same
    // bytes as those of a preparation that went through, long texts too.
    void filasTrasFallo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("rechazadas");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("tempEsquema") << "tempEsquema" << 1 << "Funciones - CrearRegistroTemp";
        // Differential 1 has one row for each of its four sub-board differentials, 0 to 3, so four
        // inserts are refused and four messages follow. In tempEsquemaSubIga it occurs once under
        // sub-board 0 and once under 3, which makes two.
        QTest::newRow("tempEsquemaSub") << "tempEsquemaSub" << 4 << "Funciones - CrearRegistroTempSub";
        QTest::newRow("tempEsquemaSubIga")
            << "tempEsquemaSubIga" << 2 << "Funciones - CrearRegistroTempSubIga";
    }

    // The reference is made first: an undisturbed preparation, from which the rows of differential
    // 1 are then deleted. The same preparation is repeated with a trigger refusing just those
    // rows, and both tables must have the same digest.
    void filasTrasFallo()
    {
        QFETCH(QString, tabla);
        QFETCH(int, rechazadas);
        QFETCH(QString, titulo);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        textosLargos(db, kCompleto);
        // Picks the preparation that fills the table under test. The last return serves the one
        // name left, tempEsquemaSubIga.
        const auto preparar = [&] {
            if (tabla == "tempEsquema")
                return PrepararEsquema(db, kCompleto);
            if (tabla == "tempEsquemaSub")
                return PrepararEsquemaSubcuadro(db, kCompleto);
            return PrepararEsquemaSubcuadroIga(db, kCompleto);
        };
        QVERIFY(preparar());
        const int todas = cuenta(db, tabla);
        // This has to come before the trigger and the second run: the digest taken next describes
        // the table that the disturbed run must reproduce.
        db.execute("DELETE FROM " + tabla + " WHERE IdDif=1");
        const QString sinRechazadas = huella(db, tabla);

        db.execute("CREATE TRIGGER falla BEFORE INSERT ON " + tabla
                   + " WHEN NEW.IdDif = 1 BEGIN SELECT RAISE(ABORT, 'fila refusada'); END");
        QVERIFY(!preparar());
        QCOMPARE(prompts.shown().size(), rechazadas);
        for (const auto &p : prompts.shown())
            QCOMPARE(p.title, titulo);
        // Follows from the digest as well, but fails with readable numbers: for tempEsquemaSub 144
        // - 4 = 140.
        QCOMPARE(cuenta(db, tabla), todas - rechazadas);
        QCOMPARE(huella(db, tabla), sinRechazadas);
        QCOMPARE(db.transactionDepth(), 0);
    }

    // A stored table without a column a row is made of: each differential
    // with stored rows fails on its own, one without stored rows does not.
    void columnaGuardadaQueFalta()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        // Leaves stored lines for differentials 0 to 29 and none for 30 to 35.
        db.execute("DELETE FROM DetalleProyecto WHERE IdProyecto=12 AND IdDiferencial>=30");
        db.execute("ALTER TABLE DetalleProyecto DROP COLUMN DifClasse");
        QVERIFY(!PrepararEsquema(db, kCompleto));
        // One message for each of the 30 differentials that still have lines. The other six never
        // need the missing column and are passed over in silence, without a row either, as the
        // count of 0 below shows.
        QCOMPARE(prompts.shown().size(), 30);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - CrearRegistroTemp");
        QCOMPARE(prompts.lastText(), FailureReport::message(KarvoError::itemNotFound()));
        QCOMPARE(cuenta(db, "tempEsquema"), 0);
        QCOMPARE(db.transactionDepth(), 0);
    }

    void esquemaSubcuadros()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QVERIFY(PrepararEsquemaSubcuadro(db, kCompleto));
        // 36 differentials with four sub-board differentials each, 36 * 4 = 144. The rows are
        // written whether or not a sub-board exists.
        QCOMPARE(cuenta(db, "tempEsquemaSub"), 144);
        // Only differential 2 has a sub-board. Its four rows carry the breaker rating 32, which
        // leaves 144 - 4 = 140 rows with 0.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSub WHERE Disjuntor=0").toInt(), 140);
        const QStringList cols{"IdProyecto", "IdDif", "IdDifSub", "Intensidad", "Sensibilidad", "Disjuntor",
                               "DescripcioPia", "IntSub", "SubSinDiferencial", "DifClasseSubPia", "Pia1",
                               "Receptor1", "Potencia1", "TipoCable1", "Pia2", "Seccion2", "Receptor2", "Potencia2",
                               "Pia3"};
        // The sub-board's own fields, 32, its description and 40, repeat in all four rows, while
        // sub-board differentials 2 and 3 have no lines and show empty or Null ones. The
        // parentheses around the expected list keep the macro from splitting it at its commas.
        QCOMPARE(filas(db, "SELECT * FROM tempEsquemaSub WHERE IdDif=2 ORDER BY rowid", cols),
                 (QStringList{
                     "12|2|0|25|30|32|Subquadre taller|40|0|Classe F|16|Serra|1.5|H07V-K; flexible|16|4x2,5+2,5TT|"
                     "Endolls taller|3|",
                     "12|2|1|25|30|32|Subquadre taller|40|-1||16|Serra|1.5|H07V-K; flexible|16|2x2,5+2,5TT|"
                     "Endolls taller|3|",
                     "12|2|2|0|0|32|Subquadre taller|40|0||||~|||||~|",
                     "12|2|3|0|0|32|Subquadre taller|40|0||||~|||||~|",
                 }));
        // Rows in ascending differential, then sub-board differential.
        QCOMPARE(filas(db, "SELECT * FROM tempEsquemaSub ORDER BY rowid LIMIT 6", {"IdDif", "IdDifSub"}),
                 (QStringList{"0|0", "0|1", "0|2", "0|3", "1|0", "1|1"}));

        QVERIFY(PrepararEsquemaSubcuadroIga(db, kCompleto));
        const QStringList iga{"IdProyecto", "SubCuadro", "IdDif", "Intensidad", "Disjuntor", "DescripcioIga",
                              "intdifsubcuadro", "DirectoReceptor", "SubSinDiferencial", "DifClasseSubIga", "Pia1",
                              "Seccion1", "Receptor1", "Potencia1", "Pia3", "Potencia3"};
        // Only the optional sub-boards in use, 0 and 3, give rows, four each. Sub-board 3 feeds
        // its receiver directly, stored as -1 in DirectoReceptor, and has a line in its first row
        // only.
        QCOMPARE(filas(db, "SELECT * FROM tempEsquemaSubIga ORDER BY rowid", iga),
                 (QStringList{
                     "12|0|0|40|40|Garatge|40|0|0||16|2x2,5+2,5TT|Endolls|2.2|16|0.01",
                     "12|0|1|40|40|Garatge|40|0|0|Classe B|16|2x2,5+2,5TT|Endolls|2.2|16|0.01",
                     "12|0|2|0|40|Garatge|40|0|0|||||~||~",
                     "12|0|3|0|40|Garatge|40|0|0|||||~||~",
                     "12|3|0|0|25|Bomba de calor|0|-1|0||25|4x6+6TT|Bomba de calor|11||~",
                     "12|3|1|0|25|Bomba de calor|0|-1|0|||||~||~",
                     "12|3|2|0|25|Bomba de calor|0|-1|0|||||~||~",
                     "12|3|3|0|25|Bomba de calor|0|-1|0|||||~||~",
                 }));

        // The plain project has no optional sub-board: the table is emptied.
        QVERIFY(PrepararEsquemaSubcuadroIga(db, kSencillo));
        QCOMPARE(cuenta(db, "tempEsquemaSubIga"), 0);
        QVERIFY(PrepararEsquemaSubcuadro(db, kSencillo));
        // Unlike the optional sub-boards, these rows exist without any sub-board: all 144 are
        // there, each with a breaker rating of 0.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSub WHERE IdProyecto=15 AND Disjuntor=0").toInt(), 144);
        QCOMPARE(prompts.shown().size(), 0);
    }

    // The rows each preparation writes, stored class and bytes of every
    // column, as the row-by-row preparation wrote them.
    void filasPreparadas_data()
    {
        QTest::addColumn<int>("proyecto");
        QTest::addColumn<bool>("largos");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("esperada");
        struct Caso
        {
            const char *nombre;
            int proyecto;
            // When set, textosLargos runs on the project before it is prepared.
            bool largos;
            const char *tabla;
            int filas;
            // The expected result of the function huella for the whole table. It tells that
            // something changed but not what; to find the difference, list the rows with filas.
            const char *huella;
        };
        // The three tables of PrepararMemoria have a row each although one call fills them all. A
        // changed value in the sample projects that reaches a work table changes its digest too.
        const Caso casos[] = {
            {"completo tempEsquema", kCompleto, false, "tempEsquema", 36,
             "a86c700c73fe60414d0ec98f1a0d12deed9dc10978a292b1b6453cb2e3648f99"},
            {"completo tempEsquemaSub", kCompleto, false, "tempEsquemaSub", 144,
             "4c63194c68331fa3acc65ede2714789d279f4bd7484cb0761a02a63c23272620"},
            {"completo tempEsquemaSubIga", kCompleto, false, "tempEsquemaSubIga", 8,
             "09b28c9b6e43fa45217532f5052a68d89f9bda26e6729e11c5d6bdb287335b43"},
            {"completo tempDetalleProyecto", kCompleto, false, "tempDetalleProyecto", 12,
             "b058e8a3f4ccba79e5c100d1eae7ec49be88589c5bdfb5d1611afff92cbcbc3c"},
            {"completo tempSubcuadroIga", kCompleto, false, "tempSubcuadroIga", 7,
             "597b7148502913e475e2f5452bab71c78bdaf0f8699fb2683d364e3b050e3b4d"},
            {"completo tempSubcuadro", kCompleto, false, "tempSubcuadro", 4,
             "259d6b00428e359a22eacc689e02f3d4c16a06248d45ad5b9a83fd9018c08ace"},
            {"sencillo tempEsquema", kSencillo, false, "tempEsquema", 36,
             "b696fd3594bb3952e2d52182caca1547f241f503b9b3576e3e8532a85dc363ac"},
            {"sencillo tempEsquemaSub", kSencillo, false, "tempEsquemaSub", 144,
             "a160a0312dedd507e2fe041c08e777b3f1492a358e51a4838183559ac243cc53"},
            {"largos tempEsquema", kCompleto, true, "tempEsquema", 36,
             "381f0caf5ec2b86ec2f231b52cbb68c2c9ef1a37089173f9929485745d612937"},
            {"largos tempEsquemaSub", kCompleto, true, "tempEsquemaSub", 144,
             "67266db085c8bfa2a62f63aff1a85bed6a3941a32617da8878991fad838881af"},
            {"largos tempEsquemaSubIga", kCompleto, true, "tempEsquemaSubIga", 8,
             "53ddb824654aa5fa2575b14b461ffa4cdf8a764ce5a9850a7fd13e263b955e5e"},
            {"largos tempDetalleProyecto", kCompleto, true, "tempDetalleProyecto", 12,
             "52ac28c9549c332fff2ee83c5f856eb9e37926a8890aa074e10be86aefaa16ce"},
            {"largos tempSubcuadroIga", kCompleto, true, "tempSubcuadroIga", 7,
             "7a012ed11083b28de6ad8351b1c38ff5a56d8dc891b485ec078dbb48a51aa6af"},
            {"largos tempSubcuadro", kCompleto, true, "tempSubcuadro", 4,
             "4bc355df4455d0375e3364e418f6e8b0f06800d1a76e9bd622879ae0b07fa9f6"},
        };
        for (const Caso &c : casos)
            QTest::newRow(c.nombre) << c.proyecto << c.largos << QString::fromLatin1(c.tabla) << c.filas
                                    << QString::fromLatin1(c.huella);
    }

    void filasPreparadas()
    {
        QFETCH(int, proyecto);
        QFETCH(bool, largos);
        QFETCH(QString, tabla);
        // This local hides the function filas for the rest of the test.
        QFETCH(int, filas);
        QFETCH(QString, esperada);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        if (largos)
            textosLargos(db, qint16(proyecto));
        const qint16 num = qint16(proyecto);
        // The three names not listed here, tempDetalleProyecto, tempSubcuadroIga and
        // tempSubcuadro, fall through to PrepararMemoria.
        if (tabla == "tempEsquema")
            QVERIFY(PrepararEsquema(db, num));
        else if (tabla == "tempEsquemaSub")
            QVERIFY(PrepararEsquemaSubcuadro(db, num));
        else if (tabla == "tempEsquemaSubIga")
            QVERIFY(PrepararEsquemaSubcuadroIga(db, num));
        else
            QVERIFY(PrepararMemoria(db, num));
        // The count is compared first, so that a lost or extra row is reported as a number and not
        // just as a different digest.
        QCOMPARE(cuenta(db, tabla), filas);
        QCOMPARE(huella(db, tabla), esperada);
        QCOMPARE(prompts.shown().size(), 0);
    }

    void memoria()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        // A Null breaker rating is copied, an empty one is not.
        db.execute("UPDATE DetalleProyecto SET ValorPia=NULL WHERE IdProyecto=12 AND IdDiferencial=1 AND IdPia=5");
        // Four forms of cable type to be cut at the first semicolon: ";25" gives empty text,
        // "RV-K;0;1" gives "RV-K", "RZ1-K" has no semicolon and stays whole, and Null stays Null.
        db.execute("UPDATE DetalleProyecto SET TipoConductoPia=';25' WHERE IdProyecto=12 AND IdDiferencial=1 AND IdPia=1");
        db.execute("UPDATE DetalleProyecto SET TipoConductoPia='RV-K;0;1' WHERE IdProyecto=12 AND IdDiferencial=1 AND IdPia=2");
        db.execute("UPDATE DetalleProyecto SET TipoConductoPia='RZ1-K' WHERE IdProyecto=12 AND IdDiferencial=0 AND IdPia=2");
        db.execute("UPDATE DetalleProyecto SET TipoConductoPia=NULL WHERE IdProyecto=12 AND IdDiferencial=0 AND IdPia=3");
        QVERIFY(PrepararMemoria(db, kCompleto));
        const QStringList det{"IdProyecto", "IdDiferencial", "IdPia", "ValorPia", "ReceptorPia", "TensionDif",
                              "PotenciaPia", "LongitudPia", "TipoConductoPia", "MonoA400"};
        QCOMPARE(filas(db, "SELECT * FROM tempDetalleProyecto ORDER BY rowid", det),
                 (QStringList{
                     "12|0|1|10|Enllumenat|230|2.3|25|H07V-K|0",
                     "12|0|2|16|Endolls|230|3.45|20|RZ1-K|0",
                     "12|0|3|25|Cuina|230|5.75|12|~|0",
                     "12|1|1|16|Motor|400|2.5|20||0",
                     "12|1|2|10|Enllumenat|400|1.2|30|RV-K|-1",
                     "12|1|5|~||400|~|0||0",
                     "12|2|1|16|Força|231|4|15|H07V-K|0",
                     "12|2|2|10|Enllumenat|231|0.5|10|H07V-K|0",
                     "12|2|3|32|SUBQUADRE|231|9.2|35|H07V-K|0",
                     "12|3|1|16|Bomba|232|3|40|H07V-K|0",
                     "12|3|2|16|Endolls|232|2|18|H07V-K|0",
                     "12|4|1|20|Forn|230|~|20|H07V-K|0",
                     "12|4|7|16|Rentadora|230|2.2|15|H07V-K|0",
                 }));
        const QStringList iga{"IdProyecto", "SubCuadro", "IdDiferencial", "IdPia", "DescripcioIga", "Disjuntor",
                              "DirectoReceptor", "PiaSub", "KwLineaSub", "TipoCableSub"};
        // Sorted by key, so this does not check the order of writing. Lines not in use are left
        // out: six rows for sub-board 0 and one for sub-board 3, seven in all.
        QCOMPARE(filas(db, "SELECT * FROM tempSubcuadroIga ORDER BY SubCuadro, IdDiferencial, IdPia", iga),
                 (QStringList{
                     "12|0|0|1|Garatge|40|0|16|2.2|H07V-K", "12|0|0|2|Garatge|40|0|16|2.2|H07V-K",
                     "12|0|0|3|Garatge|40|0|16|0.01|H07V-K", "12|0|1|1|Garatge|40|0|16|2.2|H07V-K",
                     "12|0|1|2|Garatge|40|0|16|2.2|H07V-K", "12|0|1|3|Garatge|40|0|16|0.01|H07V-K",
                     "12|3|0|1|Bomba de calor|25|-1|25|11|",
                 }));
        const QStringList sub{"IdProyecto", "IdDiferencialSub", "IdDiferencial", "IdPia", "DescripcioPia",
                              "Disjuntor", "InterruptorSub", "PiaSub", "ReceptorSub", "KwLineaSub", "TipoCableSub"};
        // The rows come by sub-board differential, then line. Here the cable type keeps its
        // semicolon and what follows, "H07V-K; flexible", unlike the one in tempDetalleProyecto.
        QCOMPARE(filas(db, "SELECT * FROM tempSubcuadro ORDER BY rowid", sub),
                 (QStringList{
                     "12|0|2|1|Subquadre taller|32|40|16|Serra|1.5|H07V-K; flexible",
                     "12|0|2|2|Subquadre taller|32|40|16|Endolls taller|3|H07V-K; flexible",
                     "12|1|2|1|Subquadre taller|32|40|16|Serra|1.5|H07V-K; flexible",
                     "12|1|2|2|Subquadre taller|32|40|16|Endolls taller|3|H07V-K; flexible",
                 }));

        // The plain project replaces all three tables.
        QVERIFY(PrepararMemoria(db, kSencillo));
        QCOMPARE(cuenta(db, "tempDetalleProyecto"), 12);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempDetalleProyecto WHERE IdProyecto=15").toInt(), 12);
        QCOMPARE(cuenta(db, "tempSubcuadroIga"), 0);
        QCOMPARE(cuenta(db, "tempSubcuadro"), 0);
        QCOMPARE(prompts.shown().size(), 0);

        // A failure part-way rolls the whole preparation back.
        db.execute("CREATE TRIGGER falla BEFORE INSERT ON tempSubcuadro BEGIN SELECT RAISE(ABORT, 'sense lloc'); END");
        QVERIFY(!PrepararMemoria(db, kCompleto));
        // One message for the whole preparation, where the diagram tables report each refused row
        // by itself.
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - PrepararMemoria");
        QVERIFY(prompts.lastText().startsWith("Se ha producido el siguiente error:\n"));
        // The 12 rows of the plain project are still there, so the rollback also took back the
        // removal of the earlier contents.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempDetalleProyecto WHERE IdProyecto=15").toInt(), 12);
        QCOMPARE(cuenta(db, "tempDetalleProyecto"), 12);
        QCOMPARE(cuenta(db, "tempSubcuadroIga"), 0);
        QCOMPARE(db.transactionDepth(), 0);
    }

    void subboardTests()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QList<int> conSubcuadro;
        for (qint16 d = 0; d < 36; ++d)
            if (DiferencialConSubcuadro(db, kCompleto, d))
                conSubcuadro << d;
        // Braces make a list holding the number 2; parentheses would make a list of two zeros.
        QCOMPARE(conSubcuadro, QList<int>{2});
        QVERIFY(!DiferencialConSubcuadro(db, kSencillo, 2));
        QVERIFY(!DiferencialConSubcuadro(db, 99, 2));

        auto memoriaPtr = std::make_unique<ProyectoActual>(); // an edited project that says otherwise
        ProyectoActual &memoria = *memoriaPtr;
        // Set against the stored project on purpose: there sub-board 3 feeds its receiver directly
        // and sub-board 0 does not.
        memoria.subcuadrosIga.SubcuadroIga(0).DirectoReceptor = true;
        // With true as last argument the answer comes from the stored project, whatever memoria
        // says. A sub-board that is not stored, 5 here or 3 in the plain project, gives false.
        QVERIFY(SubcuadroDirReceptor(db, memoria, kCompleto, 3, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 0, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 5, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kSencillo, 3, true));
        // With false the answer comes from memoria, so the results for 0 and 3 are reversed.
        QVERIFY(SubcuadroDirReceptor(db, memoria, kCompleto, 0, false));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 3, false));
        QCOMPARE(prompts.shown().size(), 0);
    }
};

// Starts a QCoreApplication without a GUI, which is enough for database work. The include below
// brings in moc's output, needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPrepararInformes)
#include "tst_prepararinformes.moc"
