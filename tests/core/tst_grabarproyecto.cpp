/*
 * Saves in-memory projects to a test database and reads the rows back to check row counts, derived
 * columns and error handling. A project comes from FixtureProject, filled by llenar or empty from
 * vacio, and goes through GuardarProyecto as a whole or through single Grabar functions. When the
 * header and board writers are called singly, CalcularCamposDerivados runs first, and again after
 * a change to the project, so the derived fields match what is stored. Messages raised on the way
 * are collected by a ScriptedPrompts object that lives in the same slot.
 */
#include "circuits/CalcularCamposDerivados.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/GrabarCabeceraProyecto.h"
#include "store/GrabarDetalleProyecto.h"
#include "store/GrabarSubcuadros.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Several SQL texts below spell the project number as a literal 12 instead of binding this
// constant, so a change here has to be made in them too.
const qint16 kNum = 12;

// The table name is pasted into the text because SQL cannot bind identifiers, so callers pass
// fixed names; the project number is bound.
int filas(Database &db, const QString &tabla, qint16 num = kNum)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdProyecto=?").arg(tabla), {num}).toInt();
}

using FixtureProject::vacio;

QVariant valor(Database &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params);
}

} // namespace

class TestGrabarProyecto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureSavesTheFullGridOfRows()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        // The header save looks up the technician in the database. Without this row the lookup
        // would fail and raise a message, and the check for zero prompts below would not hold.
        FixtureProject::prepararTecnico(db);
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);

        for (int vez = 0; vez < 2; ++vez) { // saving twice gives the same rows
            QVERIFY(GuardarProyecto(db, *p, kNum, true));
            QCOMPARE(filas(db, QStringLiteral("CabeceraProyecto")), 1);
            QCOMPARE(filas(db, QStringLiteral("CabeceraProyecto2")), 1);
            // The grid is fixed, whatever is filled in: 36 differentials by 7 lines are 252 rows.
            // Each differential also has one sub-board header and 4·7 = 28 sub-board lines, so
            // 36·28 = 1008. The two optional sub-boards present in the fixture add 2·28 = 56.
            QCOMPARE(filas(db, QStringLiteral("DetalleProyecto")), 252);
            QCOMPARE(filas(db, QStringLiteral("Elec5")), 1);
            QCOMPARE(filas(db, QStringLiteral("CabeceraSubcuadro")), 36);
            QCOMPARE(filas(db, QStringLiteral("Subcuadro")), 1008);
            QCOMPARE(filas(db, QStringLiteral("CabeceraSubcuadroIga")), 2);
            QCOMPARE(filas(db, QStringLiteral("SubcuadroIga")), 56);
        }
        QCOMPARE(prompts.shown().size(), 0);
        // The counter must hold the number of the saved project itself. Two saves of number 12
        // leave it at 12 and do not count upwards.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), int(kNum));
        const RecordSet subs = db.query(
            QStringLiteral("SELECT SubCuadro, COUNT(*) FROM SubcuadroIga WHERE IdProyecto=? GROUP BY SubCuadro ORDER BY 1"),
            {kNum});
        // The optional sub-boards keep their own index, 0 and 3, with a gap between them. They are
        // not renumbered by their order in the table.
        QCOMPARE(subs.count(), 2);
        QCOMPARE(subs.value(0, 0).toInt(), 0);
        QCOMPARE(subs.value(1, 0).toInt(), 3);
        QCOMPARE(subs.value(1, 1).toInt(), 28);

        // Removing optional sub-board 3 in memory removes its rows.
        p->subcuadrosIga.SubcuadroIga(3).DisjuntorSub = 0;
        // A breaker value of 0 marks the optional sub-board as absent. The save therefore has to
        // delete what an earlier save stored for it, which takes the headers from 2 to 1 and the
        // lines from 56 to 28.
        QVERIFY(GuardarProyecto(db, *p, kNum, false));
        QCOMPARE(filas(db, QStringLiteral("CabeceraSubcuadroIga")), 1);
        QCOMPARE(filas(db, QStringLiteral("SubcuadroIga")), 28);
    }

    void headerColumnsComputedOnSave()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        FixtureProject::prepararTecnico(db);
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        // These fields are changed after llenar, which would otherwise overwrite them. The old
        // name must give way to the one read from the technician's row, the blank number must be
        // stored as 0, and the one-digit day and month must be padded to two digits.
        p->cabecera.NombreTecnico = QStringLiteral("stale name");
        p->cabecera.Numero3 = QStringLiteral("  ");
        p->cabecera.FechaProyecto = QStringLiteral("5/7/2019");
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        QCOMPARE(prompts.shown().size(), 0);

        RecordSet rs = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto WHERE IdProyecto=?"), {kNum});
        QCOMPARE(rs.field(QStringLiteral("IdEmpresa")).toInt(), 1);
        QCOMPARE(rs.field(QStringLiteral("NombreTecnico")).toString(), FixtureProject::nombreTecnico());
        QCOMPARE(rs.field(QStringLiteral("ConProyecto")).toInt(), 0);
        // Yes/no columns hold -1 for yes and 0 for no, so a comparison with 1 would never match.
        QCOMPARE(rs.field(QStringLiteral("ConMemoria")).toInt(), -1);
        QCOMPARE(rs.field(QStringLiteral("Icpm")).toDouble(), 25.0);
        // The expected figure is 25·√3·0,4 = 17,3205, a three-phase supply at 400 V. The literal
        // has four decimals, hence the tolerance.
        QVERIFY(std::abs(rs.field(QStringLiteral("PotenciaContractar")).toDouble() - 17.3205) < 1e-4);
        QCOMPARE(rs.field(QStringLiteral("ResistenciaTierra")).toDouble(), 2.5);
        QCOMPARE(rs.field(QStringLiteral("FechaProyecto")).toString(), QStringLiteral("05/07/2019"));
        QCOMPARE(rs.field(QStringLiteral("Numero3")).toString(), QStringLiteral("0"));
        QCOMPARE(rs.field(QStringLiteral("campo2")).toString(), QStringLiteral("1,5"));
        QCOMPARE(rs.field(QStringLiteral("campo6")).toString(), QStringLiteral("5"));
        QCOMPARE(rs.field(QStringLiteral("campo9")).toString(), QStringLiteral("0"));
        QCOMPARE(rs.field(QStringLiteral("ConductoNeutroIga")).toString(), QStringLiteral("16"));
        QCOMPARE(rs.field(QStringLiteral("ConductoProteccionIga")).toString(), QStringLiteral("16"));
        QCOMPARE(rs.field(QStringLiteral("FotocopiaDni")).toInt(), 0);
        QCOMPARE(rs.field(QStringLiteral("ImpresoElec1")).toInt(), -1);
        QCOMPARE(rs.field(QStringLiteral("CroquisEmplaçament")).toInt(), -1);
        // The line break and the accented letters must come back unchanged.
        QCOMPARE(rs.field(QStringLiteral("ComentariosMemoria")).toString(),
                 QStringLiteral("Comentaris de la memòria;\namb dues línies"));
        // The header is split over two tables joined by the project number, so one save has to
        // write a row in both.
        RecordSet rs2 = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto2 WHERE IdProyecto=?"), {kNum});
        QCOMPARE(rs2.field(QStringLiteral("SeccionDImm")).toString(), QStringLiteral("16"));
        QCOMPARE(rs2.field(QStringLiteral("Contratar")).toInt(), -1);
        QCOMPARE(rs2.field(QStringLiteral("Contractada")).toDouble(), 3.45);
    }

    void documentKindWritesBothColumns_data()
    {
        QTest::addColumn<int>("proyectoMemoria");
        QTest::addColumn<int>("conProyecto");
        QTest::addColumn<int>("conMemoria");
        QTest::newRow("project") << 1 << -1 << 0;
        QTest::newRow("technical report") << 2 << 0 << -1;
        QTest::newRow("neither clears both") << 0 << 0 << 0;
    }
    void documentKindWritesBothColumns()
    {
        QFETCH(int, proyectoMemoria);
        QFETCH(int, conProyecto);
        QFETCH(int, conMemoria);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        // A stored project that had a project and a report marked.
        p->cabecera.ProyectoMemoria = 1;
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        // Forces a state with both marks set, which a normal save of kind 1 does not produce.
        // Without it ConMemoria would already be 0, and a save that forgot to clear the column
        // would go unnoticed.
        db.execute(QStringLiteral("UPDATE CabeceraProyecto SET ConMemoria=-1"));
        p->cabecera.ProyectoMemoria = qint16(proyectoMemoria);
        // The kind has changed since the last calculation, so the derived fields are worked out
        // again before the second save.
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        // The second save must replace the stored header and not add another one.
        QCOMPARE(filas(db, QStringLiteral("CabeceraProyecto")), 1);
        QCOMPARE(valor(db, QStringLiteral("SELECT ConProyecto FROM CabeceraProyecto WHERE IdProyecto=?"), {kNum}).toInt(),
                 conProyecto);
        QCOMPARE(valor(db, QStringLiteral("SELECT ConMemoria FROM CabeceraProyecto WHERE IdProyecto=?"), {kNum}).toInt(),
                 conMemoria);
    }

    void powerToContract_data()
    {
        QTest::addColumn<QString>("icpm");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<int>("tension");
        QTest::addColumn<double>("potencia");
        QTest::newRow("single-phase 230") << "25" << "2x6+6TT" << 230 << 5.75;
        QTest::newRow("two wires at 400 is three-phase") << "25" << "2x6+6TT" << 400 << 25 * std::sqrt(3.0) * 0.4;
        // The leading digit of the section is the number of wires. Four wires at 230 V mean
        // three-phase, 25·√3·0,23 = 9,959, whereas two wires at 230 V give 25·0,23 = 5,75. At 400
        // V the result is three-phase whatever the text says, even when it is empty.
        QTest::newRow("four wires at 230") << "25" << "4x10+10TT" << 230 << 25 * std::sqrt(3.0) * 0.23;
        // 7,5·230/1000 = 1,725 keeps its third decimal; a result rounded to two decimals would
        // fail here.
        QTest::newRow("not rounded") << "7,5" << "2x6+6TT" << 230 << 1.725;
        QTest::newRow("letter first at 230: single-phase") << "25" << "x6+6TT" << 230 << 5.75;
        QTest::newRow("letter first at 400: three-phase") << "25" << "x6+6TT" << 400 << 25 * std::sqrt(3.0) * 0.4;
        QTest::newRow("empty section at 400: three-phase") << "25" << "" << 400 << 25 * std::sqrt(3.0) * 0.4;
        QTest::newRow("empty Icpm") << "" << "4x16+16TT" << 400 << 0.0;
    }
    void powerToContract()
    {
        QFETCH(QString, icpm);
        QFETCH(QString, seccion);
        QFETCH(int, tension);
        QFETCH(double, potencia);
        TestDatabase t;
        Database &db = t.db();
        // The empty project has no technician to find, so the save raises a message. It is caught
        // here and not checked, because these rows are about the stored power.
        ScriptedPrompts prompts;
        auto p = vacio();
        p->cabecera.Icpm = icpm;
        p->cabecera.SeccionDerivacionIndividual = seccion;
        p->cabecera.TensionInstalacion = qint16(tension);
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        const double stored =
            valor(db, QStringLiteral("SELECT PotenciaContractar FROM CabeceraProyecto WHERE IdProyecto=?"), {kNum}).toDouble();
        // The tolerance is far below any rounding of the result: 17,3205 in place of 17,320508
        // would already be off by about 8e-6. Being absolute, it also works for the expected 0.
        QVERIFY2(std::abs(stored - potencia) < 1e-9, qPrintable(QString::number(stored)));
    }

    void headerFailuresSkipOneColumnAndReport()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        // The first save stores good values. They are what the second save must leave in place for
        // the columns it cannot compute.
        p->cabecera.Icpm = QStringLiteral("30");
        p->cabecera.NombreCliente = QStringLiteral("ANNA");
        p->cabecera.SeccionDerivacionIndividual = QStringLiteral("2x10+10TT");
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        QCOMPARE(prompts.shown().size(), 1); // no technician 0

        p->cabecera.Icpm = QStringLiteral("abc");
        p->cabecera.NombreCliente = QStringLiteral("BERTA");
        p->cabecera.SeccionDerivacionIndividual = QStringLiteral("2x10TT"); // no "+": SeccionDImm keeps its value
        // Drops the message of the first save, so the count below belongs to the second save
        // alone.
        prompts.clear();
        CalcularCamposDerivados(db, *p);
        GrabarCabeceraProyecto(db, *p, kNum);
        // The unreadable current, the section without a plus sign and the still missing technician
        // all fall into this save, yet one message is expected and not one per cause.
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - GrabarCabeceraProyecto"));
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:\n")));
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto WHERE IdProyecto=?"), {kNum});
        // A failed column is left out of the write and keeps its earlier value, 30, while the
        // client name in the same row does change.
        QCOMPARE(rs.field(QStringLiteral("Icpm")).toDouble(), 30.0);
        QCOMPARE(rs.field(QStringLiteral("NombreCliente")).toString(), QStringLiteral("BERTA"));
        QCOMPARE(valor(db, QStringLiteral("SELECT SeccionDImm FROM CabeceraProyecto2 WHERE IdProyecto=?"), {kNum}).toString(),
                 QStringLiteral("10"));
    }

    void seccionDImm_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("esperada"); // "fails" when it cannot be taken
        // The result is the trimmed text between the x, in either case, and the plus sign: 2x6+6TT
        // gives 6. Without an x the text starts at the beginning. The plus sign is required and
        // has to come after the x, otherwise the call throws.
        QTest::newRow("2x6") << "2x6+6TT" << "6";
        QTest::newRow("upper-case X") << "4X10+10TT" << "10";
        QTest::newRow("decimal") << "2x2,5+2,5TT" << "2,5";
        QTest::newRow("blank before +") << "4x16 +16TT" << "16";
        QTest::newRow("no x: text before +") << "16+16TT" << "16";
        QTest::newRow("no +") << "2x10TT" << "fails";
        QTest::newRow("+ before x") << "+2x6" << "fails";
    }
    void seccionDImm()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, esperada);
        // Both outcomes are tested: a row marked fails whose call returns a value fails in the
        // first comparison, and a good row whose call throws fails in the second.
        try {
            QCOMPARE(SeccionDImm(seccion), esperada);
        } catch (const KarvoError &) {
            QCOMPARE(QStringLiteral("fails"), esperada);
        }
    }

    void mainBoardRowsOfAnEmptyProject()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        p->cabecera.CaidaParcialIga = 0.5;
        p->cuadroGeneral.Linea(1, 36).Pia = QStringLiteral("16"); // spare slots are never written
        p->cuadroGeneral.Linea(0, 0).Pia = QStringLiteral("16");
        CalcularCamposDerivados(db, *p);
        GrabarDetalleProyecto(db, *p, kNum);
        GrabarSubcuadros(db, *p, kNum);
        GrabarCabeceraSubcuadro(db, *p, kNum);
        QCOMPARE(prompts.shown().size(), 0);
        QCOMPARE(filas(db, QStringLiteral("DetalleProyecto")), 252);
        // All conditions sit in one count, so a single wrong value in any row lowers the result
        // below 252. An empty line stores its power as NULL, and its total drop is the header's
        // 0,5 plus 0. TipoConductoPia joins the cable type and the switch current with a
        // semicolon, here empty and 0.
        const QString detalle = QStringLiteral(
            "SELECT COUNT(*) FROM DetalleProyecto WHERE IdProyecto=12 AND ValorPia='' AND PotenciaPia IS NULL "
            "AND TipoTensionPia='M' AND CosPia=1 AND MomentPia=0 AND CtotalPia=0.5 AND TipoConductoPia=';0' "
            "AND TensionNominalAillPia='0' AND ConductoNeutroPia='0' AND ConductoProteccionPia='0' "
            "AND IdDiferencial BETWEEN 0 AND 35 AND IdPia BETWEEN 1 AND 7");
        QCOMPARE(db.scalar(detalle).toInt(), 252);
        // With no voltage chosen a sub-board gets cos 0,85, unlike the 1 of an empty main board
        // line. The neutral and protection sections are compared as numbers in this table and as
        // text in the line tables.
        const QString cabeceras = QStringLiteral(
            "SELECT COUNT(*) FROM CabeceraSubcuadro WHERE IdProyecto=12 AND CosDisjuntor=0.85 "
            "AND ReceptorDisjuntor='Tram Disjuntor' AND KwDisjuntor IS NULL AND ConductoEnterradoDisjuntor='0' "
            "AND ConductoNeutroDisjuntor=0 AND ConductoProteccionDisjuntor=0");
        QCOMPARE(db.scalar(cabeceras).toInt(), 36);
        // The total drop adds the header's 0,5, the feeder's 0 and the line's 0, so every line of
        // an empty sub-board shows 0,5.
        const QString lineas = QStringLiteral(
            "SELECT COUNT(*) FROM Subcuadro WHERE IdProyecto=12 AND CosSub=0.85 AND KwLineaSub IS NULL "
            "AND ConductoNeutroSub='0' AND ConductoProteccionSub='0' AND CaidaTotalSub=0.5 AND PiaSub='' "
            "AND EstadoDifSub='' AND DirectoReceptor=0");
        QCOMPARE(db.scalar(lineas).toInt(), 1008);
    }

    void mainBoardComputedColumns_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("l");
        QTest::addColumn<QString>("tipoTension");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("momento");
        QTest::addColumn<QString>("tipoConducto");
        QTest::addColumn<QString>("neutro");
        // Fixture: differentials 0 230, 1 400, 2 "230 IV", 3 "230 III", 4 behind 40 A.
        QTest::newRow("230: M, cos 1, unrounded moment") << 0 << 1 << "M" << 1.0 << 25 * 2.3 << "H07V-K;0" << "1,5";
        // TipoTensionPia follows the differential and CosPia follows the line. A line marked
        // single-phase under a 400 V differential therefore still stores T, but with cos 1 instead
        // of 0,85.
        QTest::newRow("400 three-phase line") << 1 << 1 << "T" << 0.85 << 50.0 << "H07V-K;0" << "2,5";
        QTest::newRow("400 line marked single-phase") << 1 << 2 << "T" << 1.0 << 36.0 << "H07V-K;0" << "1,5";
        QTest::newRow("230 IV line at 133 V") << 2 << 2 << "T" << 1.0 << 5.0 << "H07V-K;0" << "1,5";
        QTest::newRow("230 IV three-phase line") << 2 << 1 << "T" << 0.85 << 60.0 << "H07V-K;0" << "2,5";
        QTest::newRow("230 III single-phase line") << 3 << 2 << "T" << 1.0 << 36.0 << "H07V-K;0" << "2,5";
        // The moment is length times power, as in 25·2,3 = 57,5 in the first row, so a power of 0
        // makes it 0 whatever the length. The 40 after the semicolon is the current of the switch,
        // and the next row shows that it is written for an empty line too.
        QTest::newRow("power 0: moment 0") << 4 << 1 << "M" << 1.0 << 0.0 << "H07V-K;40" << "4";
        QTest::newRow("empty line behind the switch") << 4 << 5 << "M" << 1.0 << 0.0 << ";40" << "0";
    }
    void mainBoardComputedColumns()
    {
        QFETCH(int, d);
        QFETCH(int, l);
        QFETCH(QString, tipoTension);
        QFETCH(double, cos);
        QFETCH(double, momento);
        QFETCH(QString, tipoConducto);
        QFETCH(QString, neutro);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        CalcularCamposDerivados(db, *p);
        GrabarDetalleProyecto(db, *p, kNum);
        // Here the differential comes before the line, the reverse of the argument order of Linea
        // used below.
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM DetalleProyecto WHERE IdProyecto=? AND IdDiferencial=? AND IdPia=?"),
                                {kNum, d, l});
        QCOMPARE(rs.count(), 1);
        QCOMPARE(rs.field(QStringLiteral("TipoTensionPia")).toString(), tipoTension);
        QCOMPARE(rs.field(QStringLiteral("CosPia")).toDouble(), cos);
        QCOMPARE(rs.field(QStringLiteral("MomentPia")).toDouble(), momento);
        QCOMPARE(rs.field(QStringLiteral("TipoConductoPia")).toString(), tipoConducto);
        QCOMPARE(rs.field(QStringLiteral("ConductoNeutroPia")).toString(), neutro);
        // 0,5 is the drop the fixture gives the general supply; the line's own partial drop is
        // added to it.
        QCOMPARE(rs.field(QStringLiteral("CtotalPia")).toDouble(), 0.5 + p->cuadroGeneral.Linea(l, d).CaidaParcial);
        // A power of 0 is stored as NULL, not as 0, so readers of the column have to expect
        // missing values.
        if (p->cuadroGeneral.Linea(l, d).Kw == 0)
            QVERIFY(rs.field(QStringLiteral("PotenciaPia")).isNull());
    }

    void subBoardComputedColumns()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        QVERIFY(GuardarProyecto(db, *p, kNum, false));

        // Feeders.
        RecordSet f = db.query(QStringLiteral("SELECT * FROM CabeceraSubcuadroIga WHERE IdProyecto=? ORDER BY SubCuadro"), {kNum});
        // Rows are read by position and ordered by sub-board: row 0 is sub-board 0, and row 1 is
        // sub-board 3, because 1 and 2 have no rows.
        QCOMPARE(f.count(), 2);
        QCOMPARE(f.value(0, QStringLiteral("CosDisjuntor")).toDouble(), 1.0); // 230 V
        QCOMPARE(f.value(1, QStringLiteral("CosDisjuntor")).toDouble(), 0.85);
        QCOMPARE(f.value(0, QStringLiteral("ConductoEnterradoDisjuntor")).toString(), QStringLiteral("0"));
        // This factor is stored as text with a decimal comma, so it is compared as a string, while
        // the conductor sections below are numeric.
        QCOMPARE(f.value(1, QStringLiteral("ConductoEnterradoDisjuntor")).toString(), QStringLiteral("0,7"));
        QCOMPARE(f.value(1, QStringLiteral("ConductoNeutroDisjuntor")).toDouble(), 16.0);
        QCOMPARE(f.value(1, QStringLiteral("ConductoProteccionDisjuntor")).toDouble(), 16.0);
        QCOMPARE(f.value(1, QStringLiteral("DirectoReceptor")).toInt(), -1);
        // The fixed text stands in the feeder's receptor column, the same one that the headers of
        // an empty project get.
        QCOMPARE(f.value(0, QStringLiteral("ReceptorDisjuntor")).toString(), QStringLiteral("Tram Disjuntor"));

        // Optional sub-board 0, differential 0, line 1: 0,5 + 0,3 + 1,2.
        RecordSet l = db.query(QStringLiteral("SELECT * FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=0 AND IdDiferencial=? AND IdPia=?"),
                               {kNum, 0, 1});
        // The three parts are the drop of the general supply, that of the feeder and that of the
        // line itself.
        QCOMPARE(l.field(QStringLiteral("CaidaTotalSub")).toDouble(), 0.5 + 0.3 + 1.2);
        QCOMPARE(l.field(QStringLiteral("CosSub")).toDouble(), 1.0);
        QCOMPARE(l.field(QStringLiteral("ConductoNeutroSub")).toString(), QStringLiteral("2,5"));
        QCOMPARE(l.field(QStringLiteral("EstadoDifSub")).toString(), QStringLiteral("65280"));
        QCOMPARE(l.field(QStringLiteral("DescripcioIga")).toString(), QStringLiteral("Garatge"));
        l = db.query(QStringLiteral("SELECT KwLineaSub FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=0 AND IdDiferencial=0 AND IdPia=3"), {kNum});
        // A very small power has to survive as 0,01 and must not become NULL the way a power of 0
        // does.
        QCOMPARE(l.value(0, 0).toDouble(), 0.01);
        // The seven rows of a differential of an optional sub-board share its state.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT EstadoDifSub) FROM SubcuadroIga WHERE IdProyecto=12 AND SubCuadro=0 AND IdDiferencial=0")).toInt(), 1);

        // The sub-board hung on differential 2: 400 V differential 0.
        RecordSet h = db.query(QStringLiteral("SELECT * FROM Subcuadro WHERE IdProyecto=? AND IdDiferencial=2 AND IdDiferencialSub=0 ORDER BY IdPia"), {kNum});
        QCOMPARE(h.count(), 7);
        QCOMPARE(h.value(0, QStringLiteral("CosSub")).toDouble(), 0.85);
        QCOMPARE(h.value(1, QStringLiteral("CosSub")).toDouble(), 1.0); // marked single-phase
        // The middle part is this sub-board's own feeder drop, 0,6, so the total is 2,3 where the
        // optional sub-board 0 above reached 2,0.
        QCOMPARE(h.value(0, QStringLiteral("CaidaTotalSub")).toDouble(), 0.5 + 0.6 + 1.2);
        QCOMPARE(h.value(0, QStringLiteral("TipoCableSub")).toString(), QStringLiteral("H07V-K; flexible"));
        QCOMPARE(h.value(0, QStringLiteral("Disjuntor")).toInt(), 32);
        QCOMPARE(h.value(6, QStringLiteral("DescripcioPia")).toString(), QStringLiteral("Subquadre taller"));
        RecordSet hc = db.query(QStringLiteral("SELECT * FROM CabeceraSubcuadro WHERE IdProyecto=? AND IdDiferencial=2"), {kNum});
        QCOMPARE(hc.field(QStringLiteral("KwDisjuntor")).toDouble(), 9.2);
        QCOMPARE(hc.field(QStringLiteral("ConductoNeutroDisjuntor")).toDouble(), 6.0);
        QCOMPARE(hc.field(QStringLiteral("CosDisjuntor")).toDouble(), 0.85);
    }

    void unreadableSectionLeavesOneColumnAndReports()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        p->cuadroGeneral.SubcuadroPia(5).Linea(3, 1).Seccion = QStringLiteral("2,5+2,5TT"); // no "x"
        p->cuadroGeneral.SubcuadroPia(5).Linea(3, 1).Pia = QStringLiteral("16");
        CalcularCamposDerivados(db, *p);
        GrabarSubcuadros(db, *p, kNum);
        // One unreadable section does not stop the save: the full grid is still written and a
        // single message names the writer.
        QCOMPARE(filas(db, QStringLiteral("Subcuadro")), 1008);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - GrabarSubcuadros"));
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM Subcuadro WHERE IdProyecto=12 AND IdDiferencial=5 AND IdDiferencialSub=1 AND IdPia=3"));
        // The neutral section needs the x, unlike SeccionDImm, which accepts text without one. The
        // column stays NULL because this row has no earlier value to keep. The protection section
        // is taken from the text after the plus sign, so it can still be read.
        QVERIFY(rs.field(QStringLiteral("ConductoNeutroSub")).isNull());
        QCOMPARE(rs.field(QStringLiteral("ConductoProteccionSub")).toString(), QStringLiteral("2,5"));
        QCOMPARE(rs.field(QStringLiteral("PiaSub")).toString(), QStringLiteral("16"));
    }

    void checklistRowHoldsTheSeventyAnswers()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        // The answers count from 1, and 70 is the last one stored. Entry 71 is filled to show that
        // an entry past the range does not disturb the save.
        p->respuestasElec5.TextoElec5(70) = QStringLiteral("70");
        p->respuestasElec5.TextoElec5(71) = QStringLiteral("spare");
        GrabarElec5(db, *p, kNum);
        // Repeating the save must leave one row for the project, not two.
        GrabarElec5(db, *p, kNum);
        QCOMPARE(filas(db, QStringLiteral("Elec5")), 1);
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM Elec5 WHERE IdProyecto=12"));
        QCOMPARE(rs.field(QStringLiteral("Texto70")).toString(), QStringLiteral("70"));
        QCOMPARE(rs.field(QStringLiteral("Texto1")).toString(), QString());
        // Comparing with an empty QString cannot tell empty text from NULL, since both read back
        // as an empty string. This check adds that an unanswered question is stored as empty text.
        QVERIFY(!rs.field(QStringLiteral("Texto1")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestGrabarProyecto)
#include "tst_grabarproyecto.moc"
