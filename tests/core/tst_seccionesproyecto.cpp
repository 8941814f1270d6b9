/*
 * Tests the queries that tell whether a section of a stored project holds anything. The
 * table-driven test stores an empty project, applies at most one SQL statement and checks one
 * query's answer, so each row shows what turns a section on or leaves it off. Two further tests
 * cover a project number without rows and the optional sub-boards, whose answer comes from memory
 * or from the store. Blanks, NULL and 0 are not treated alike in all sections, so a rule seen for
 * one query must not be carried over to another.
 */
#include "circuits/CalcularCamposDerivados.h"
#include "platform/Database.h"
#include "store/EstadoImpresion.h"
#include "store/GrabarCabeceraProyecto.h"
#include "store/GrabarDetalleProyecto.h"
#include "store/GrabarSubcuadros.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The number guardarVacio saves under and the data rows' queries ask about; the later tests use
// 999 for a project that was not saved.
const qint16 kNum = 5;

using Consulta = std::function<bool(Database &)>;

// A stored project whose header and checklist hold nothing.
void guardarVacio(Database &db)
{
    // The variables are initialised and the derived fields calculated before any part is written,
    // and every part goes under the same number. The data rows depend on these stored rows, since
    // an UPDATE that matches no row changes nothing.
    auto p = std::make_unique<ProyectoActual>();
    Sesion s;
    InicializarVariables(*p, s);
    CalcularCamposDerivados(db, *p);
    GrabarCabeceraProyecto(db, *p, kNum);
    GrabarDetalleProyecto(db, *p, kNum);
    GrabarElec5(db, *p, kNum);
    GrabarSubcuadros(db, *p, kNum);
}

} // namespace

// Lets a Consulta travel through the data table as a QVariant, which addColumn and QFETCH need.
// The macro has to stand at global scope, outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Consulta)

class TestSeccionesProyecto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and again before each data row, so a change one
    // case makes to the state reset here does not reach the next.
    void init() { TestState::reset(); }
    void sectionQueries_data()
    {
        QTest::addColumn<QString>("actualizacion"); // run on the stored empty project
        // An empty list goes with an empty statement, while a list holding QVariant() binds one
        // NULL. The UPDATE statements name no project, so they would also reach the rows of any
        // other project in the table.
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<Consulta>("consulta");
        QTest::addColumn<bool>("esperado");

        // The cartridge value alone is enough: 63 gives true although no type is set. A type made
        // of blanks counts as nothing, and so does a NULL base with an empty type.
        const Consulta cgp = [](Database &db) { return HayCGP(db, kNum); };
        QTest::newRow("CGP: nothing") << "" << QVariantList{} << cgp << false;
        QTest::newRow("CGP: type of blanks") << "UPDATE CabeceraProyecto SET TipoCGP=?" << QVariantList{"   "} << cgp << false;
        QTest::newRow("CGP: cartridge alone") << "UPDATE CabeceraProyecto SET InCartutxCGP=?" << QVariantList{63} << cgp << true;
        QTest::newRow("CGP: base Null") << "UPDATE CabeceraProyecto SET InBaseCGP=?, TipoCGP=''" << QVariantList{QVariant()} << cgp << false;

        // A length is required, and the cable text "0" means no cable. An empty text does not:
        // with length 25 it still gives true, whereas RZ1-K with length 0 gives false.
        const Consulta iga = [](Database &db) { return HayIga(db, kNum); };
        QTest::newRow("IGA: cable \"0\" with length") << "UPDATE CabeceraProyecto SET TipoCableIga=?, LongitudIga=25" << QVariantList{"0"} << iga << false;
        QTest::newRow("IGA: empty cable with length") << "UPDATE CabeceraProyecto SET TipoCableIga=?, LongitudIga=25" << QVariantList{""} << iga << true;
        QTest::newRow("IGA: cable without length") << "UPDATE CabeceraProyecto SET TipoCableIga=?, LongitudIga=0" << QVariantList{"RZ1-K"} << iga << false;

        // The answer hangs on the exact spelling of a text: Verdadero and True count, while true,
        // 1 and -1 do not. Code that writes these columns has to keep to the accepted words.
        const Consulta elec5 = [](Database &db) { return HayElec5(db, kNum); };
        QTest::newRow("Elec5: Verdadero") << "UPDATE Elec5 SET Texto31=?" << QVariantList{"Verdadero"} << elec5 << true;
        QTest::newRow("Elec5: True in 32") << "UPDATE Elec5 SET Texto32=?" << QVariantList{"True"} << elec5 << true;
        QTest::newRow("Elec5: lower-case true") << "UPDATE Elec5 SET Texto31=?" << QVariantList{"true"} << elec5 << false;
        QTest::newRow("Elec5: 1") << "UPDATE Elec5 SET Texto30=?" << QVariantList{"1"} << elec5 << false;
        QTest::newRow("Elec5: -1") << "UPDATE Elec5 SET Texto30=?" << QVariantList{"-1"} << elec5 << false;
        QTest::newRow("Elec5: Null") << "UPDATE Elec5 SET Texto30=?" << QVariantList{QVariant()} << elec5 << false;

        // Both fields must be filled: 25 with an empty sensitivity gives false, and so does a NULL
        // intensity with sensitivity 30. A single blank in each counts as filled, unlike the
        // blanks in the CGP type.
        const Consulta difOpcional = [](Database &db) { return HayDifOpcional(db, kNum); };
        QTest::newRow("head differential: sensitivity empty") << "UPDATE CabeceraProyecto SET IntensidadDifOpcional=?, SensibilidadDifOpcional=''" << QVariantList{"25"} << difOpcional << false;
        QTest::newRow("head differential: blanks count") << "UPDATE CabeceraProyecto SET IntensidadDifOpcional=?, SensibilidadDifOpcional=' '" << QVariantList{" "} << difOpcional << true;
        QTest::newRow("head differential: Null") << "UPDATE CabeceraProyecto SET IntensidadDifOpcional=?, SensibilidadDifOpcional='30'" << QVariantList{QVariant()} << difOpcional << false;

        // One blank in campo1 is enough, so trimming the text before the test would change the
        // answer.
        const Consulta spd = [](Database &db) { return HaySpd(db, kNum); };
        QTest::newRow("SPD: empty") << "" << QVariantList{} << spd << false;
        QTest::newRow("SPD: one blank") << "UPDATE CabeceraProyecto SET campo1=?" << QVariantList{" "} << spd << true;
        QTest::newRow("SPD: Null") << "UPDATE CabeceraProyecto SET campo1=?" << QVariantList{QVariant()} << spd << false;

        // This value lives in the second header table, where 0, NULL and a missing row all give
        // false. The DELETE bound to -1 removes every row whose number is not -1, project 5's
        // among them.
        const Consulta contractada = [](Database &db) { return HayKwContractada(db, kNum); };
        QTest::newRow("contracted: 0") << "" << QVariantList{} << contractada << false;
        QTest::newRow("contracted: Null") << "UPDATE CabeceraProyecto2 SET Contractada=?" << QVariantList{QVariant()} << contractada << false;
        QTest::newRow("contracted: 3,45") << "UPDATE CabeceraProyecto2 SET Contractada=?" << QVariantList{3.45} << contractada << true;
        QTest::newRow("contracted: no second header") << "DELETE FROM CabeceraProyecto2 WHERE IdProyecto<>?" << QVariantList{-1} << contractada << false;

        const Consulta icpm = [](Database &db) { return HayIcpm(db, kNum); };
        QTest::newRow("Icpm 0") << "" << QVariantList{} << icpm << false;
        QTest::newRow("Icpm 7,5") << "UPDATE CabeceraProyecto SET Icpm=?" << QVariantList{7.5} << icpm << true;

        // An earthing value alone is enough, 12.5 here, while a type made of blanks is not.
        const Consulta terra = [](Database &db) { return HayTerra(db, kNum); };
        QTest::newRow("earthing: nothing") << "" << QVariantList{} << terra << false;
        QTest::newRow("earthing: value") << "UPDATE CabeceraProyecto SET ValorTerra=?" << QVariantList{12.5} << terra << true;
        QTest::newRow("earthing: type of blanks") << "UPDATE CabeceraProyecto SET TipoTerra=?" << QVariantList{"  "} << terra << false;

        // Blanks count as no company here, so one letter gives true and two spaces give false.
        const Consulta mantenimiento = [](Database &db) { return HayEmpresaMantenimiento(db, kNum); };
        QTest::newRow("maintenance: blanks") << "UPDATE CabeceraProyecto SET EmpresaMantenimiento=?" << QVariantList{"  "} << mantenimiento << false;
        QTest::newRow("maintenance: named") << "UPDATE CabeceraProyecto SET EmpresaMantenimiento=?" << QVariantList{"M"} << mantenimiento << true;

        const Consulta observaciones = [](Database &db) { return HayObservaciones(db, kNum); };
        QTest::newRow("observations: Null") << "UPDATE CabeceraProyecto SET ObservacionesCertificado=?" << QVariantList{QVariant()} << observaciones << false;
        QTest::newRow("observations: written") << "UPDATE CabeceraProyecto SET ObservacionesCertificado=?" << QVariantList{" x "} << observaciones << true;

        // The building text alone is enough. Only spaces are disregarded: a tab gives true and
        // three spaces give false, so a trim that removes all white space would change the result.
        const Consulta comentarios = [](Database &db) { return HayComentarios(db, kNum); };
        QTest::newRow("comments: building alone") << "UPDATE CabeceraProyecto SET CaracteristicasEdificio=?" << QVariantList{"E"} << comentarios << true;
        QTest::newRow("comments: blanks") << "UPDATE CabeceraProyecto SET ComentariosMemoria=?" << QVariantList{"\t"} << comentarios << true;
        QTest::newRow("comments: spaces") << "UPDATE CabeceraProyecto SET ComentariosMemoria=?" << QVariantList{"   "} << comentarios << false;

        // Asks about differential 3 alone. One filled breaker among its lines, IdPia 6, is enough,
        // while 16 written to the lines of differential 4 leaves the answer false.
        const Consulta difPias = [](Database &db) { return HayDifPias(db, kNum, 3); };
        QTest::newRow("differential lines: blank breakers") << "UPDATE DetalleProyecto SET ValorPia=? WHERE IdDiferencial=3" << QVariantList{"  "} << difPias << false;
        QTest::newRow("differential lines: one breaker") << "UPDATE DetalleProyecto SET ValorPia=? WHERE IdDiferencial=3 AND IdPia=6" << QVariantList{"16"} << difPias << true;
        QTest::newRow("differential lines: another differential") << "UPDATE DetalleProyecto SET ValorPia=? WHERE IdDiferencial=4" << QVariantList{"16"} << difPias << false;

        // No differential is passed, so the breaker 32 under differential 7 has to be found
        // without naming it.
        const Consulta subcuadros = [](Database &db) { return HaySubcuadros(db, kNum); };
        QTest::newRow("hung sub-boards: none") << "" << QVariantList{} << subcuadros << false;
        QTest::newRow("hung sub-boards: one breaker") << "UPDATE Subcuadro SET Disjuntor=? WHERE IdDiferencial=7" << QVariantList{32} << subcuadros << true;
    }
    void sectionQueries()
    {
        QFETCH(QString, actualizacion);
        QFETCH(QVariantList, valores);
        QFETCH(Consulta, consulta);
        QFETCH(bool, esperado);
        TestDatabase t;
        Database &db = t.db();
        // Has to exist before guardarVacio, because saving the empty project shows a message that
        // is gathered here and counted below.
        ScriptedPrompts prompts;
        guardarVacio(db);
        QCOMPARE(prompts.shown().size(), 1); // the technician 0 of the empty header
        // Rows with an empty statement test the project just as it was saved.
        if (!actualizacion.isEmpty())
            db.execute(actualizacion, valores);
        QCOMPARE(consulta(db), esperado);
    }

    // Asks the queries of the data table about a number without rows: each must answer false and
    // not fail. HaySubcuadrosIga also takes the project in memory, so its case for 999 is in the
    // next test.
    void projectWithoutRowsGivesFalseEverywhere()
    {
        TestDatabase t;
        Database &db = t.db();
        const qint16 n = 999;
        QVERIFY(!HayCGP(db, n));
        QVERIFY(!HayComentarios(db, n));
        QVERIFY(!HayDifOpcional(db, n));
        QVERIFY(!HayDifPias(db, n, 0));
        QVERIFY(!HayElec5(db, n));
        QVERIFY(!HayEmpresaMantenimiento(db, n));
        QVERIFY(!HayIcpm(db, n));
        QVERIFY(!HayIga(db, n));
        QVERIFY(!HayKwContractada(db, n));
        QVERIFY(!HayObservaciones(db, n));
        QVERIFY(!HaySpd(db, n));
        QVERIFY(!HaySubcuadros(db, n));
        QVERIFY(!HayTerra(db, n));
    }

    // Memory and store are made to disagree, so that each answer shows its source: sub-board 2
    // ends with 25 in the store and 0 in memory, sub-board 4 with 40 in memory and no breaker
    // stored.
    void optionalSubBoardFromMemoryOrStore()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        InicializarVariables(*p, s);
        p->subcuadrosIga.SubcuadroIga(2).DisjuntorSub = 25; // stored
        CalcularCamposDerivados(db, *p);
        // Only what was set before this call reaches the store. Moving the two assignments that
        // follow above it would make both sources agree, and the test could no longer tell them
        // apart.
        GrabarSubcuadroIga(db, *p, kNum);
        p->subcuadrosIga.SubcuadroIga(2).DisjuntorSub = 0;  // deleted in memory
        p->subcuadrosIga.SubcuadroIga(4).DisjuntorSub = 40; // created in memory

        // The last argument picks the source: false reads the project in memory, true reads the
        // database.
        QVERIFY(!HaySubcuadrosIga(db, *p, kNum, 2, false));
        QVERIFY(HaySubcuadrosIga(db, *p, kNum, 4, false));
        QVERIFY(HaySubcuadrosIga(db, *p, kNum, 2, true));
        QVERIFY(!HaySubcuadrosIga(db, *p, kNum, 4, true));
        // With the store chosen, a number without rows gives false even though sub-board 4 has a
        // breaker in memory, so there is no falling back to memory.
        QVERIFY(!HaySubcuadrosIga(db, *p, 999, 4, true));

        // When the last argument is left out, ModoDocumentos picks the source: true means the
        // store, false means memory. Sub-board 2 therefore answers true and then false although
        // neither its stored nor its memory value changes between the calls.
        estadoImpresion().ModoDocumentos = true;
        QVERIFY(HaySubcuadrosIga(db, *p, kNum, 2));
        estadoImpresion().ModoDocumentos = false;
        QVERIFY(!HaySubcuadrosIga(db, *p, kNum, 2));
    }
};

QTEST_GUILESS_MAIN(TestSeccionesProyecto)
#include "tst_seccionesproyecto.moc"
