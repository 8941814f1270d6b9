#include "support/ProyectosInforme.h"

#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"
#include "documents/SubcuadrosInforme.h"
#include "platform/Database.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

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
            valores << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        out << valores.join(QLatin1Char('|'));
    }
    return out;
}

QString lista(int desde, int hasta)
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QString::number(i);
    return l.join(QLatin1Char(','));
}

int cuenta(Database &db, const QString &tabla)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

const QStringList kEsquema{"IdProyecto", "IdDif", "Intensidad", "Sensibilidad", "DifSinDiferencial", "DifClasse",
                           "Pia1", "Seccion1", "Receptor1", "Potencia1", "TipoCable1", "Pia2", "Potencia2",
                           "Pia4", "Potencia4", "TipoCable4", "Pia7", "Receptor7", "TipoCable7"};

} // namespace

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
        QCOMPARE(f.at(0), "12|0|25|30|0||10|2x1,5+1,5TT|Enllumenat|2.3|H07V-K;0|16|3.45||~|;0|||;0");
        QCOMPARE(f.at(1), "12|1|40|30|0||16|4x2,5+2,5TT|Motor|2.5|H07V-K;0|10|1.2||~|;0|||;0");
        QCOMPARE(f.at(3), "12|3|25|30|0|Classe A|16|3x2,5+2,5TT|Bomba|3|H07V-K;0|16|2||~|;0|||;0");
        // Behind a 40 A switch, without a device, a power not given yet (Null).
        QCOMPARE(f.at(4), "12|4|25|30|-1||20|2x4+4TT|Forn|~|H07V-K;40||~||~|;40|16|Rentadora|H07V-K;40");
        QCOMPARE(f.at(35).section('|', 0, 1), "12|35");
        QCOMPARE(prompts.shown().size(), 0);

        // Another project replaces every row; the same project twice gives
        // the same rows.
        QVERIFY(PrepararEsquema(db, kSencillo));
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
        db.execute("CREATE TRIGGER falla BEFORE INSERT ON tempEsquema WHEN NEW.IdDif = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'fila refusada'); END");
        QVERIFY(!PrepararEsquema(db, kCompleto));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - CrearRegistroTemp");
        QVERIFY(prompts.lastText().contains("fila refusada"));
        QCOMPARE(db.scalar("SELECT group_concat(IdDif) FROM (SELECT IdDif FROM tempEsquema ORDER BY IdDif)").toString(),
                 lista(0, 2) + "," + lista(4, 35));
        QCOMPARE(db.transactionDepth(), 0);
    }

    void esquemaSubcuadros()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QVERIFY(PrepararEsquemaSubcuadro(db, kCompleto));
        QCOMPARE(cuenta(db, "tempEsquemaSub"), 144);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSub WHERE Disjuntor=0").toInt(), 140);
        const QStringList cols{"IdProyecto", "IdDif", "IdDifSub", "Intensidad", "Sensibilidad", "Disjuntor",
                               "DescripcioPia", "IntSub", "SubSinDiferencial", "DifClasseSubPia", "Pia1",
                               "Receptor1", "Potencia1", "TipoCable1", "Pia2", "Seccion2", "Receptor2", "Potencia2",
                               "Pia3"};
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
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSub WHERE IdProyecto=15 AND Disjuntor=0").toInt(), 144);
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
        QCOMPARE(filas(db, "SELECT * FROM tempSubcuadroIga ORDER BY SubCuadro, IdDiferencial, IdPia", iga),
                 (QStringList{
                     "12|0|0|1|Garatge|40|0|16|2.2|H07V-K", "12|0|0|2|Garatge|40|0|16|2.2|H07V-K",
                     "12|0|0|3|Garatge|40|0|16|0.01|H07V-K", "12|0|1|1|Garatge|40|0|16|2.2|H07V-K",
                     "12|0|1|2|Garatge|40|0|16|2.2|H07V-K", "12|0|1|3|Garatge|40|0|16|0.01|H07V-K",
                     "12|3|0|1|Bomba de calor|25|-1|25|11|",
                 }));
        const QStringList sub{"IdProyecto", "IdDiferencialSub", "IdDiferencial", "IdPia", "DescripcioPia",
                              "Disjuntor", "InterruptorSub", "PiaSub", "ReceptorSub", "KwLineaSub", "TipoCableSub"};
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
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - PrepararMemoria");
        QVERIFY(prompts.lastText().startsWith("Se ha producido el siguiente error:\n"));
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
        QCOMPARE(conSubcuadro, QList<int>{2});
        QVERIFY(!DiferencialConSubcuadro(db, kSencillo, 2));
        QVERIFY(!DiferencialConSubcuadro(db, 99, 2));

        auto memoriaPtr = std::make_unique<ProyectoActual>(); // an edited project that says otherwise
        ProyectoActual &memoria = *memoriaPtr;
        memoria.subcuadrosIga.SubcuadroIga(0).DirectoReceptor = true;
        QVERIFY(SubcuadroDirReceptor(db, memoria, kCompleto, 3, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 0, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 5, true));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kSencillo, 3, true));
        QVERIFY(SubcuadroDirReceptor(db, memoria, kCompleto, 0, false));
        QVERIFY(!SubcuadroDirReceptor(db, memoria, kCompleto, 3, false));
        QCOMPARE(prompts.shown().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPrepararInformes)
#include "tst_prepararinformes.moc"
