/*
 * Drives EditorDiferencial without a window and checks the rows it shows, the messages it raises
 * and what it stores in the project. The project, session and section state are shared globals, so
 * init() resets them before each test function and each data row, and a test prepares stored data
 * or flags after that and before it calls abrir(). abrir() points the session at one differential,
 * builds the editor and loads it; vista() gives the test its own way into the same record.
 * ScriptedPrompts collects the messages and supplies answers, which have to be queued before the
 * call that asks. Numbers in boxes are texts with a decimal comma, while the record holds real
 * numbers.
 */
#include "circuits/EditorDiferencial.h"
#include "circuits/OrigenDiferencial.h"
#include "circuits/VistaDiferencial.h"
#include "platform/Database.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>

using N = NivelDiferencial;
// The level is a column type in the test tables, and addColumn and QFETCH handle values through
// their metatype. The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(NivelDiferencial)

namespace {

// Takes the place of whoever opened the editor. It keeps the index passed with each notification,
// so a test can tell both how often it was called and for which differential.
struct OrigenDoble : OrigenDiferencial
{
    QList<int> aceptados, cancelados;
    // Expected to rise on accepting at the main board and to stay 0 for both kinds of sub-board.
    int configurados = 0;
    void diferencialAceptado(int i) override { aceptados.append(i); }
    void diferencialCancelado(int i) override { cancelados.append(i); }
    void configurarDiferenciales() override { ++configurados; }
};

// The level's differential under test: main-board 3, differential 2 of
// optional sub-board 1, differential 1 of the sub-board hung on 3.
void situar(N nivel)
{
    // The indices are set together whatever the level. The three differential indices differ (3, 2
    // and 1), so the number reported on accept shows which one the editor used. DifActual also
    // matters to the hung sub-board, as the differential it hangs on.
    Sesion &s = sesion();
    s.DifActual = 3;
    s.SubcuadroIgaActual = 1;
    s.DifSubActual = 2;
    s.DifSubPiaActual = 1;
    Q_UNUSED(nivel);
}

// Reaches the record that situar() selects, so the indices here must be kept equal to those there.
// The view points into the project: writing through it changes the stored data, and a view taken
// before an accept shows the new values afterwards.
VistaDiferencial vista(N nivel)
{
    ProyectoActual &p = proyectoActual();
    switch (nivel) {
    case N::SubcuadroIga:
        return VistaDiferencial::subcuadroIga(p, 1, 2);
    case N::SubcuadroPia:
        return VistaDiferencial::subcuadroPia(p, 3, 1);
    default:
        return VistaDiferencial::principal(p, 3);
    }
}

void niveles()
{
    // Shared table for tests that run once per level. The tests fetch the column by the name
    // "nivel", so a rename has to reach them too.
    QTest::addColumn<NivelDiferencial>("nivel");
    QTest::newRow("main board") << N::Principal;
    QTest::newRow("optional sub-board") << N::SubcuadroIga;
    QTest::newRow("hung sub-board") << N::SubcuadroPia;
}

} // namespace

class TestEditorDiferencial : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;
    // The editor receives the address of this member, so it has to outlive the editors that
    // abrir() hands out.
    OrigenDoble m_origen;
    // Counts the drop warnings of the editors opened within one test, those raised while loading
    // included.
    int m_avisos = 0;

    // Opens the editor for one level. The session indices come first because they choose the
    // record, and the warning callback is hooked up before cargar() because loading can already
    // warn, as storedDifferentialLoads expects.
    std::unique_ptr<EditorDiferencial> abrir(N nivel)
    {
        situar(nivel);
        auto e = std::make_unique<EditorDiferencial>(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), nivel,
                                                     &m_origen);
        e->avisoCaida = [this] { ++m_avisos; };
        e->cargar();
        return e;
    }

    // A differential at 400 V with two lines: 16 A (50 m) and 10 A (20 m).
    void escribirDosLineas(N nivel)
    {
        // Fills the record directly, with no editor involved. A test that wants it shown must also
        // clear NuevoProyecto or set the Modificando flags before abrir().
        const VistaDiferencial v = vista(nivel);
        *v.Tension = 400;
        *v.Intensidad = 40;
        *v.Sensibilidad = 30;
        *v.Classe = QStringLiteral("Classe A");
        const char *pias[] = {"16", "10"};
        for (int r = 0; r < 2; ++r) {
            LineaCircuito &l = *v.filas[r];
            l.Pia = QString::fromLatin1(pias[r]);
            l.Seccion = r == 0 ? QStringLiteral("4x2,5+2,5TT") : QStringLiteral("4x1,5+1,5TT");
            l.Receptor = QStringLiteral("MOTOR");
            l.Kw = r == 0 ? 9.42 : 5.89;
            l.TensionNominal = QStringLiteral("750");
            l.Aislamiento = QStringLiteral("500");
            l.Longitud = qint16(r == 0 ? 50 : 20);
            // Deliberately not the drop that follows from the other values, so a load that showed
            // the stored figure could be told from one that recomputes it.
            l.CaidaParcial = 1;
        }
    }

private Q_SLOTS:
    // QtTest calls this before each test function and, for data-driven ones, before each row, so
    // no row sees what the previous one stored.
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        sesion() = Sesion();
        estadoSecciones() = EstadoSecciones();
        // The installation voltage decides whether the 400 option is offered;
        // newDifferentialDefaults lowers it to 230 to see the option go.
        proyectoActual().cabecera.TensionInstalacion = 400;
        // The starting case is a blank differential. Tests that load a stored one set this to
        // false or raise the matching Modificando flag.
        sesion().NuevoProyecto = true;
        // Assigns a fresh value to the same object, so its address stays the same.
        m_origen = OrigenDoble();
        m_avisos = 0;
    }
    // Releases the database before the next init(). Otherwise the assignment there would build the
    // new one while the old one still existed.
    void cleanup() { m_t.reset(); }

    void newDifferentialDefaults_data() { niveles(); }
    void newDifferentialDefaults()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        // A full copy of the project, compared after loading to prove that opening the editor
        // writes nothing, not even the defaults it displays.
        const ProyectoActual antes = proyectoActual();
        auto e = abrir(nivel);
        QCOMPARE(e->opcion(), 0);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(e->fila(i).tensionNominal, QStringLiteral("750"));
            QCOMPARE(e->fila(i).aillament, QStringLiteral("500"));
            // Seven rows exist but five are shown at first. Rows 5 and 6 appear once the split
            // question on line five is answered with yes.
            QCOMPARE(e->fila(i).enVista, i < 5);
            QVERIFY(!e->fila(i).eliminarVisible);
            QVERIFY(!e->fila(i).chk230Visible && !e->fila(i).frameVisible);
        }
        QVERIFY(e->opt400Visible());
        QVERIFY(e->intensidad.isEmpty());
        // The caption counts one above the session indices: DifSubActual 2 and SubcuadroIgaActual
        // 1 read as "Diferencial 3 del Subquadre 2". The other two levels have fixed captions.
        QCOMPARE(e->caption(), nivel == N::SubcuadroIga ? QStringLiteral("Circuit Diferencial 3 del Subquadre 2")
                               : nivel == N::Principal  ? QStringLiteral("Circuit Diferencial")
                                                        : QStringLiteral("Circuit Diferencial de Subquadre PIA"));
        QVERIFY(prompts.shown().isEmpty());
        QVERIFY(proyectoActual() == antes);

        // At 230 V the "400" option is not offered.
        proyectoActual().cabecera.TensionInstalacion = 230;
        QVERIFY(!abrir(nivel)->opt400Visible());
    }

    void breakerPickLooksUpSectionAndPower_data()
    {
        QTest::addColumn<NivelDiferencial>("nivel");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("kw");
        const N ns[] = {N::Principal, N::SubcuadroIga, N::SubcuadroPia};
        const char *nombres[] = {"main", "iga", "pia"};
        for (int k = 0; k < 3; ++k) {
            // Builds a row tag from level and case, such as "iga 230 IV", so a failure names both.
            // The temporary text may go at the end of the statement because newRow copies the tag.
            auto fila = [&](const char *caso) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(nombres[k], caso))); };
            // Expected power of a 16 A breaker in kW. At 400 V three-phase, √3 · 400 · 16 · 0,85 /
            // 1000 gives 9,42, and the same with 230 V gives 5,42. Single-phase, 230 · 16 / 1000
            // gives 3,68 and 133 · 16 / 1000 gives 2,13. The section follows the phases too: 4x
            // for 400, 3x for three-phase 230 and 2x for single-phase.
            fila("400") << ns[k] << 400 << "" << "4x2,5+2,5TT" << "9,42";
            fila("400 single-phase") << ns[k] << 400 << "chk230" << "2x2,5+2,5TT" << "3,68";
            fila("230") << ns[k] << 230 << "" << "2x2,5+2,5TT" << "3,68";
            fila("230 IV") << ns[k] << 231 << "" << "3x2,5+2,5TT" << "5,42";
            fila("230 III") << ns[k] << 232 << "" << "3x2,5+2,5TT" << "5,42";
            fila("230 IV at 133") << ns[k] << 231 << "opt133" << "2x2,5+2,5TT" << "2,13";
            fila("230 III at 230") << ns[k] << 232 << "opt230Mono" << "2x2,5+2,5TT" << "3,68";
        }
    }
    void breakerPickLooksUpSectionAndPower()
    {
        QFETCH(NivelDiferencial, nivel);
        QFETCH(int, opcion);
        QFETCH(QString, marca);
        QFETCH(QString, seccion);
        QFETCH(QString, kw);
        ScriptedPrompts prompts;
        auto e = abrir(nivel);
        e->elegirOpcion(opcion);
        // The mark is set before the breaker is picked, so the lookup already has to take the
        // row's phase into account. The opposite order is checked at the end of the test.
        if (marca == QLatin1String("chk230"))
            e->marcarChk230(0, true);
        else if (marca == QLatin1String("opt133"))
            e->elegirOpt133(0);
        else if (marca == QLatin1String("opt230Mono"))
            e->elegirOpt230Mono(0);
        e->elegirPia(0, QStringLiteral("16"));
        QCOMPARE(e->fila(0).seccion, seccion);
        QCOMPARE(e->fila(0).kw, kw);
        QVERIFY(e->fila(0).eliminarVisible);
        QVERIFY(prompts.shown().isEmpty());

        // A mark changed afterwards recomputes the row in its new phase.
        if (opcion == 400 && marca.isEmpty()) {
            // The row held 9,42 kW and a 4x section. Ticking it must look the 16 A breaker up
            // again as single-phase 230 V, without a new pick.
            e->marcarChk230(0, true);
            QCOMPARE(e->fila(0).kw, QStringLiteral("3,68"));
            QCOMPARE(e->fila(0).seccion, QStringLiteral("2x2,5+2,5TT"));
        }
    }

    void noVoltageChosenReportsAndGivesZero()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::Principal);
        // Option 0 is still in force, as no voltage was chosen. The pick is not refused: it gives
        // one message, a power of "0" and an empty section.
        e->elegirPia(0, QStringLiteral("16"));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Falta seleccionar la Tensió del Diferencial")});
        QCOMPARE(e->fila(0).kw, QStringLiteral("0"));
        QVERIFY(e->fila(0).seccion.isEmpty());
    }

    void everyChangeRecomputesTheDrop_data() { niveles(); }
    void everyChangeRecomputesTheDrop()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        auto e = abrir(nivel);
        e->elegirOpcion(400);
        e->elegirPia(0, QStringLiteral("16"));
        e->escribirLongitud(0, QStringLiteral("50"));
        // 9,42 kW · 1000 · 50 · 100 / (56 · 2,5 · 400²), three-phase
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("2,1027"));
        QVERIFY(!e->fila(0).rojo);
        // Half the power gives half the drop: 2,1027 becomes 1,0513.
        e->escribirKw(0, QStringLiteral("4,71"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("1,0513"));
        // The cross-section is read out of the text: "4x6+6TT" counts as 6, so 4,71 · 1000 · 50 ·
        // 100 / (56 · 6 · 400²) = 0,4381.
        e->escribirSeccion(0, QStringLiteral("4x6+6TT"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("0,4381"));
        // The tick replaces the typed power and section with the breaker's own values.
        // Single-phase doubles the path: 2 · 3,68 · 1000 · 50 · 100 / (56 · 2,5 · 230²) = 4,9689,
        // above the limit of 3.
        e->marcarChk230(0, true); // single-phase 230 V: 3,68 kW, 2x2,5
        QCOMPARE(e->fila(0).kw, QStringLiteral("3,68"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("4,9689"));
        QVERIFY(e->fila(0).rojo);
        // Section, power and drop all change in this one step, yet the user must see a single
        // warning rather than one per box.
        QCOMPARE(m_avisos, 1); // one warning for the whole pick
        // Typed by hand: every change above the limit warns.
        e->escribirLongitud(0, QStringLiteral("60"));
        e->escribirLongitud(0, QStringLiteral("70"));
        // Lengths of 60 and 70 give about 5,96 and 6,96, both above 3. Each adds a warning even
        // though the row was already red.
        QCOMPARE(m_avisos, 3);
        e->escribirLongitud(0, QStringLiteral("10"));
        QVERIFY(!e->fila(0).rojo);
        // Clearing the length keeps the drop; a length without power goes.
        e->escribirLongitud(0, QString());
        // This is the drop for the last valid length, 10: a fifth of the 4,9689 found at 50.
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("0,9938"));
        // Row 1 has no power at this point, so the length typed next is dropped from its box.
        e->escribirKw(1, QString());
        e->escribirLongitud(1, QStringLiteral("12"));
        QVERIFY(e->fila(1).longitud.isEmpty());
        // Texts that are no numbers.
        e->escribirKw(0, QStringLiteral("3,5"));
        e->escribirLongitud(0, QStringLiteral("1,2,3"));
        QVERIFY(e->fila(0).longitud.isEmpty());
        QCOMPARE(prompts.lastText(), QStringLiteral("Error en la longitud"));
        QVERIFY(prompts.pendingAnswers() == 0);
    }

    void dropOfExactlyThreeIsNotRed()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::Principal);
        e->elegirOpcion(230);
        e->escribirSeccion(0, QStringLiteral("2x1+1TT"));
        e->escribirKw(0, QStringLiteral("0,9522"));
        // 2 · 0,9522 · 1000 · L · 100 / (56 · 1 · 230²) = 0,0643... · L
        e->escribirLongitud(0, QStringLiteral("1"));
        e->escribirCparcial(0, QStringLiteral("3"));
        QVERIFY(!e->fila(0).rojo);
        // The limit is strict: 3 stays normal, while 3,0001 turns the row red and brings the one
        // warning.
        e->escribirCparcial(0, QStringLiteral("3,0001"));
        QVERIFY(e->fila(0).rojo);
        QCOMPARE(m_avisos, 1);
    }

    void unreadableSectionReportsAndGoesOnWithZero()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::SubcuadroPia);
        e->elegirOpcion(230);
        e->escribirSeccion(0, QStringLiteral("2x2,5+2,5TT"));
        e->escribirKw(0, QStringLiteral("2"));
        // 2 · 2 · 1000 · 10 · 100 / (56 · 2,5 · 230²) = 0,5401, a real drop for the bad section to
        // wipe out.
        e->escribirLongitud(0, QStringLiteral("10"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("0,5401"));
        // No cross-section can be read from this text. The editor reports it once and shows a drop
        // of "0", since a division by a zero section would have no usable result.
        e->escribirSeccion(0, QStringLiteral("sense seccio"));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - ObtenerSeccion"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("0"));
    }

    void splitQuestionOnLineFive()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::SubcuadroIga);
        e->elegirOpcion(231);
        // Replies are queued ahead because the question is asked and answered inside elegirPia().
        prompts.answerNo();
        // Row 4 is line five, the last one shown at first. Answering no keeps rows 5 and 6 hidden
        // and leaves the question open, so the next pick on this row asks again.
        e->elegirPia(4, QStringLiteral("10"));
        QVERIFY(!e->fila(5).enVista);
        prompts.answerYes();
        e->elegirPia(4, QStringLiteral("16"));
        QCOMPARE(prompts.texts().count(QStringLiteral("Vol desdoblar en subcircuits independents?")), 2);
        for (int i = 5; i < 7; ++i) {
            QVERIFY(e->fila(i).enVista);
            // The new rows take the marks of the option in force, 231, which offers the 133 V
            // choice.
            QVERIFY(e->fila(i).frameVisible && e->fila(i).opt133Visible);
            QVERIFY(e->fila(i).eliminarVisible); // sub-board windows show them at once
        }
        e->elegirPia(4, QStringLiteral("10")); // no more question
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void voltageOptionsShowLineMarksAndRecompute()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::Principal);
        e->elegirOpcion(400);
        QVERIFY(e->lb230Visible());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(e->fila(i).chk230Visible, i < 5);
        e->elegirPia(0, QStringLiteral("16"));
        e->elegirPia(1, QStringLiteral("16"));
        // Row 1 becomes single-phase while row 0 stays three-phase, so the switch of voltage below
        // meets one row of each kind.
        e->marcarChk230(1, true);
        e->escribirLongitud(0, QStringLiteral("50"));
        e->escribirLongitud(1, QStringLiteral("50"));
        QCOMPARE(e->fila(1).kw, QStringLiteral("3,68"));

        // 230: the ticked line takes its 230 V values, the other only its drop.
        e->elegirOpcion(230);
        QVERIFY(!e->lb230Visible());
        QVERIFY(!e->fila(1).chk230 && !e->fila(1).chk230Visible);
        QCOMPARE(e->fila(1).kw, QStringLiteral("3,68"));
        QCOMPARE(e->fila(0).kw, QStringLiteral("9,42"));
        QCOMPARE(e->fila(0).seccion, QStringLiteral("4x2,5+2,5TT"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("12,7194")); // 9,42 kW single-phase at 230 V
        // The first warning came with the length of row 1 (4,9689); the switch to 230 adds one
        // more.
        QCOMPARE(m_avisos, 2);

        // Both 230 V three-phase options show the frame of marks on the visible rows, but 232
        // leaves out the 133 V choice that 231 offers.
        e->elegirOpcion(232);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(e->fila(i).frameVisible, i < 5);
            QVERIFY(!e->fila(i).opt133Visible || i >= 5);
        }
        e->elegirOpcion(231);
        for (int i = 0; i < 5; ++i)
            QVERIFY(e->fila(i).frameVisible && e->fila(i).opt133Visible);
    }

    void directReceiverShowsOneLine()
    {
        ScriptedPrompts prompts;
        DatosSubcuadroIga &g = proyectoActual().subcuadrosIga;
        // A sub-board that feeds a receiver directly has a single line. Its breaker is not picked
        // in the editor but taken from InterruptorSub, hence the "16" and its 9,42 kW expected on
        // row 0.
        g.SubcuadroIga(1).DirectoReceptor = true;
        g.SubcuadroIga(1).InterruptorSub = 16;
        // Makes the load read the stored record although NuevoProyecto is still true.
        estadoSecciones().ModificandoDiferencialSub = true;
        // Index 2 is the differential situar() selects. The load needs this voltage to work out
        // the row's power.
        g.SubcuadroIga(1).TensionDiferencialSub(2) = 400;
        auto e = abrir(N::SubcuadroIga);
        QVERIFY(e->fila(0).enVista);
        for (int i = 1; i < 7; ++i)
            QVERIFY(!e->fila(i).enVista);
        QCOMPARE(e->fila(0).pia, QStringLiteral("16"));
        QCOMPARE(e->fila(0).kw, QStringLiteral("9,42"));
        // The option without a differential is set by the editor itself and hidden, so the user
        // cannot change it.
        QVERIFY(e->senseDif && !e->senseDifVisible());
        QVERIFY(e->fila(0).chk230Visible);
        QVERIFY(!e->fila(1).chk230Visible);
        e->elegirOpcion(231);
        // The marks follow the one shown line here, instead of the usual five.
        QVERIFY(e->fila(0).frameVisible);
        QVERIFY(!e->fila(1).frameVisible);
    }

    void storedDifferentialLoads_data() { niveles(); }
    void storedDifferentialLoads()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        escribirDosLineas(nivel);
        const VistaDiferencial v = vista(nivel);
        // A stored 0 shows as an empty power box. Typing a length in such a row would clear it,
        // but loading must keep it, and so must an accept without changes.
        v.filas[1]->Kw = 0; // a stored length without a power stays
        // The stored power and section are the three-phase ones, so the expected drop of 12,7194
        // mixes 9,42 kW with the single-phase formula at 230 V.
        v.filas[0]->MonoA400 = true;
        sesion().NuevoProyecto = false;
        const ProyectoActual antes = proyectoActual();
        auto e = abrir(nivel);
        QCOMPARE(e->opcion(), 400);
        QCOMPARE(e->intensidad, QStringLiteral("40"));
        QCOMPARE(e->classe, QStringLiteral("Classe A"));
        QVERIFY(e->fila(0).chk230);
        QCOMPARE(e->fila(0).kw, QStringLiteral("9,42")); // the stored power, not recomputed
        QCOMPARE(e->fila(0).seccion, QStringLiteral("4x2,5+2,5TT"));
        QCOMPARE(e->fila(0).cparcial, QStringLiteral("12,7194")); // single-phase at 230 V
        QCOMPARE(e->fila(1).longitud, QStringLiteral("20"));
        QVERIFY(e->fila(1).kw.isEmpty());
        QVERIFY(e->fila(0).eliminarVisible && !e->fila(2).eliminarVisible);
        QVERIFY(!e->fila(5).enVista);
        // Raised during cargar() by row 0 alone; row 1 has no power and so no drop to warn about.
        QCOMPARE(m_avisos, 1);
        QVERIFY(proyectoActual() == antes);
        // Accepted unchanged, the length stays stored.
        QVERIFY(e->aceptar());
        // v was taken before the editor was opened and still points at the record, so it reads
        // what the accept stored.
        QCOMPARE(v.filas[1]->Longitud, qint16(20));
    }

    // A buried duct's depth of 0 stays "0" on the main board; a sub-board's
    // line keeps none, as its stored number 0 loads, and its box shows
    // none again.
    void aBurialDepthOfZero_data()
    {
        QTest::addColumn<NivelDiferencial>("nivel");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("main board") << N::Principal << QStringLiteral("0");
        QTest::newRow("optional sub-board") << N::SubcuadroIga << QString();
        QTest::newRow("hung sub-board") << N::SubcuadroPia << QString();
    }
    void aBurialDepthOfZero()
    {
        QFETCH(NivelDiferencial, nivel);
        QFETCH(QString, guardado);
        ScriptedPrompts prompts;
        escribirDosLineas(nivel);
        sesion().NuevoProyecto = false;
        auto e = abrir(nivel);
        // Leading zeros go when the line is stored: "03" becomes "3", and "00" becomes a plain
        // zero, the value on which the levels differ.
        e->escribir(0, EditorDiferencial::Campo::Enterrado, QStringLiteral("00"));
        e->escribir(1, EditorDiferencial::Campo::Enterrado, QStringLiteral("03"));
        QVERIFY(e->aceptar());
        QCOMPARE(vista(nivel).filas[0]->Enterrado, guardado);
        QCOMPARE(vista(nivel).filas[1]->Enterrado, QStringLiteral("3"));
        // A second editor loads what the first one stored, so the box is checked after a full
        // round trip.
        auto otra = abrir(nivel);
        QCOMPARE(otra->fila(0).enterrado, guardado);
        QCOMPARE(otra->fila(1).enterrado, QStringLiteral("3"));
        QCOMPARE(prompts.shown().size(), 0);
    }

    void acceptWritesTheRecord_data() { niveles(); }
    void acceptWritesTheRecord()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        auto e = abrir(nivel);
        // The checks run in order and stop at the first one that fails: intensity, then
        // sensitivity, then breakers. Each refusal leaves the editor usable, so the test repairs
        // one fault at a time.
        QVERIFY(!e->aceptar());
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta la intensitat del circuit diferencial"));
        e->intensidad = QStringLiteral("40");
        QVERIFY(!e->aceptar());
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta la sensibilitat del circuit diferencial"));
        e->sensibilidad = QStringLiteral("30");
        QVERIFY(!e->aceptar());
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta definir pies"));
        e->elegirOpcion(232);
        e->elegirPia(0, QStringLiteral("16"));
        // Marked after the pick, so row 0 must move from the three-phase values to 3,68 kW and a
        // 2x section before it is stored.
        e->elegirOpt230Mono(0);
        e->escribir(0, EditorDiferencial::Campo::Receptor, QStringLiteral("Motor"));
        e->escribirLongitud(0, QStringLiteral("25"));
        e->escribir(0, EditorDiferencial::Campo::Enterrado, QStringLiteral("007"));
        e->escribir(0, EditorDiferencial::Campo::TensionNominal, QString());
        e->classe = QStringLiteral("Classe B");
        // The refused attempts above must not have told the opener anything.
        QVERIFY(m_origen.aceptados.isEmpty());
        QVERIFY(e->aceptar());

        const VistaDiferencial v = vista(nivel);
        QCOMPARE(*v.Tension, qint16(232));
        QCOMPARE(*v.Intensidad, qint16(40));
        QCOMPARE(*v.Classe, QStringLiteral("Classe B"));
        const LineaCircuito &l = *v.filas[0];
        QVERIFY(l.D230a230Tri && !l.D133a230Tri && !l.MonoA400);
        QCOMPARE(l.Pia, QStringLiteral("16"));
        QCOMPARE(l.Seccion, QStringLiteral("2x2,5+2,5TT"));
        // The main board stores the receiver in capitals; the sub-boards keep it as typed.
        QCOMPARE(l.Receptor, nivel == N::Principal ? QStringLiteral("MOTOR") : QStringLiteral("Motor"));
        QCOMPARE(l.Kw, 3.68);
        QCOMPARE(l.Longitud, qint16(25));
        QVERIFY(l.TensionNominal.isEmpty()); // an empty box keeps what was stored
        QCOMPARE(l.Aislamiento, QStringLiteral("500"));
        QCOMPARE(l.Enterrado, QStringLiteral("7"));
        // 2 · 3,68 · 1000 · 25 · 100 / (56 · 2,5 · 230²) = 2,4845, stored with four decimals.
        QCOMPARE(l.CaidaParcial, 2.4845);
        // The opener gets the index within the level concerned: DifActual, DifSubActual or
        // DifSubPiaActual.
        QCOMPARE(m_origen.aceptados, QList<int>{nivel == N::Principal ? 3 : nivel == N::SubcuadroIga ? 2 : 1});
        QCOMPARE(m_origen.configurados, nivel == N::Principal ? 1 : 0);
        // The power came from the breaker pick and was not typed, so no recompute is asked for.
        // typedPowerSetsTheRecomputeFlag covers the other case.
        QVERIFY(!sesion().RecalcularPotencia);
    }

    void typedPowerSetsTheRecomputeFlag_data() { niveles(); }
    void typedPowerSetsTheRecomputeFlag()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        auto e = abrir(nivel);
        e->intensidad = QStringLiteral("40");
        e->sensibilidad = QStringLiteral("30");
        e->elegirOpcion(400);
        e->elegirPia(0, QStringLiteral("16"));
        // Rounded to two decimals this is the 9,42 the pick had already filled in, but a typed
        // power still has to count as a change.
        e->escribirKw(0, QStringLiteral("9,4224"));
        e->escribirLongitud(0, QStringLiteral("10"));
        QVERIFY(e->aceptar());
        const bool principal = sesion().RecalcularPotencia;
        // Index 3 is the differential the sub-board hangs on. The main board raises the session
        // flag, the hung sub-board raises this one, and the optional sub-board neither.
        const bool pia = proyectoActual().cuadroGeneral.PotenciaSubcuadroCambiada(3);
        QCOMPARE(principal, nivel == N::Principal);
        QCOMPARE(pia, nivel == N::SubcuadroPia);
    }

    void mainBoardLengthCheckWritesNothing()
    {
        ScriptedPrompts prompts;
        proyectoActual().cabecera.InterruptorGeneralAutomatico = 40;
        auto e = abrir(N::Principal);
        e->intensidad = QStringLiteral("40");
        e->sensibilidad = QStringLiteral("30");
        e->elegirOpcion(230);
        e->elegirPia(0, QStringLiteral("16"));
        e->elegirPia(3, QStringLiteral("10"));
        e->elegirPia(5, QStringLiteral("10")); // a hidden row's breaker still counts
        const ProyectoActual antes = proyectoActual();
        QVERIFY(!e->aceptar());
        // Unlike the checks on intensity and sensitivity, this one goes through the rows and
        // reports each missing length. Lines are counted from 1, so rows 0, 3 and 5 read as 1, 4
        // and 6.
        QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Falta la longitud en la línia 1"),
                                               QStringLiteral("Falta la longitud en la línia 4"),
                                               QStringLiteral("Falta la longitud en la línia 6")}));
        // Rows with a length problem must stop the accept before the first write, so the record
        // cannot end up half stored.
        QVERIFY(proyectoActual() == antes);
        QVERIFY(m_origen.aceptados.isEmpty());
        e->escribirLongitud(0, QStringLiteral("5"));
        e->escribirLongitud(3, QStringLiteral("5"));
        e->escribirLongitud(5, QStringLiteral("5"));
        QVERIFY(e->aceptar());
    }

    void cancelLeavesTheProjectAsItWas_data() { niveles(); }
    void cancelLeavesTheProjectAsItWas()
    {
        QFETCH(NivelDiferencial, nivel);
        ScriptedPrompts prompts;
        escribirDosLineas(nivel);
        // The three flags are raised together so that the same setup loads the stored record at
        // whichever level the row tests.
        estadoSecciones().ModificandoDiferencial = true;
        estadoSecciones().ModificandoDiferencialSub = true;
        estadoSecciones().ModificandoDiferencialSubPia = true;
        const ProyectoActual antes = proyectoActual();
        auto e = abrir(nivel);
        e->elegirOpcion(230);
        e->elegirPia(2, QStringLiteral("10"));
        e->escribirLongitud(2, QStringLiteral("30"));
        prompts.answerYes();
        QVERIFY(e->eliminarLinea(0));
        e->cancelar();
        // The changes, the deleted line included, live in the editor until aceptar(), so
        // cancelling has nothing to undo in the project.
        QVERIFY(proyectoActual() == antes);
        QCOMPARE(m_origen.cancelados.size(), 1);
        QVERIFY(!estadoSecciones().ModificandoDiferencial || nivel != N::Principal);
    }

    void deletingALineMovesTheOthersUp()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::SubcuadroPia);
        e->elegirOpcion(400);
        const char *pias[] = {"10", "16", "20"};
        for (int i = 0; i < 3; ++i) {
            e->elegirPia(i, QString::fromLatin1(pias[i]));
            e->escribirLongitud(i, QString::number(10 * (i + 1)));
        }
        // The last line gets a mark and single-phase values, which shows that marks travel with
        // their line when it moves up.
        e->marcarChk230(2, true);
        // These are copies on purpose: the editor's own rows are overwritten by the deletion they
        // are compared against.
        const EditorDiferencial::Fila segunda = e->fila(1), tercera = e->fila(2);
        prompts.answerNo();
        QVERIFY(!e->eliminarLinea(0));
        QCOMPARE(e->fila(0).pia, QStringLiteral("10"));
        prompts.answerYes();
        QVERIFY(e->eliminarLinea(0));
        QCOMPARE(prompts.shown().at(0).text, QStringLiteral("Està segur que vol eliminar la línia núm. 1?"));
        for (const auto &[fila, esperada] : {std::pair{0, segunda}, std::pair{1, tercera}}) {
            const EditorDiferencial::Fila &f = e->fila(fila);
            QCOMPARE(f.pia, esperada.pia);
            QCOMPARE(f.seccion, esperada.seccion);
            QCOMPARE(f.kw, esperada.kw);
            QCOMPARE(f.longitud, esperada.longitud);
            QCOMPARE(f.cparcial, esperada.cparcial);
            QCOMPARE(f.chk230, esperada.chk230);
            QVERIFY(f.eliminarVisible);
        }
        QVERIFY(!e->fila(2).eliminarVisible);
        QVERIFY(e->fila(2).pia.isEmpty());
        const EditorDiferencial::Fila &ultima = e->fila(6);
        // The row freed at the bottom gets "0" in these boxes, not the 750 and 500 that a new
        // differential starts with.
        QCOMPARE(ultima.tensionNominal, QStringLiteral("0"));
        QCOMPARE(ultima.aillament, QStringLiteral("0"));
        QCOMPARE(ultima.cparcial, QStringLiteral("0"));
        QVERIFY(!ultima.chk230 && !ultima.opt133 && !ultima.opt230Mono);
    }

    void hungSubBoardAttachAndDelete()
    {
        ScriptedPrompts prompts;
        CuadroGeneral &c = proyectoActual().cuadroGeneral;
        auto e = abrir(N::Principal);
        e->intensidad = QStringLiteral("40");
        e->sensibilidad = QStringLiteral("30");
        e->elegirOpcion(400);
        // Row 0 has no breaker yet, so the sub-board is refused and the receiver box is emptied
        // again.
        QVERIFY(!e->elegirReceptor(0, QStringLiteral("SUBQUADRE")));
        QCOMPARE(prompts.lastText(), QStringLiteral("Falten dades de la Pia"));
        QVERIFY(e->fila(0).receptor.isEmpty());

        e->elegirPia(1, QStringLiteral("16"));
        e->elegirPia(2, QStringLiteral("20"));
        // On success a button takes the place of the receiver box in that row. trasSubcuadro()
        // then has to be called once the sub-board's window has closed, to keep the sub-board or
        // drop it.
        QVERIFY(e->elegirReceptor(2, QStringLiteral("SUBQUADRE")));
        QVERIFY(e->subcuadroVisible() && !e->fila(2).receptorVisible);
        // Closed with nothing in it: abandoned.
        e->trasSubcuadro(2);
        QVERIFY(!e->subcuadroVisible() && e->fila(2).receptorVisible);
        QVERIFY(!c.TieneSubcuadro(3));
        QCOMPARE(e->fila(2).receptor, QStringLiteral("SUBQUADRE"));

        QVERIFY(e->elegirReceptor(2, QStringLiteral("SUBQUADRE")));
        // One breaker on a line is enough for the sub-board to count as filled in, so this time it
        // stays attached.
        c.SubcuadroPia(3).Linea(1, 0).Pia = QStringLiteral("10"); // what its window stored
        e->trasSubcuadro(2);
        QVERIFY(e->subcuadroVisible() && c.TieneSubcuadro(3));
        // Row 1 has a breaker, so the refusal comes from the sub-board already on row 2. The word
        // is recognised in mixed case.
        QVERIFY(!e->elegirReceptor(1, QStringLiteral("Subquadre")));
        QCOMPARE(prompts.lastText(), QStringLiteral("Només pot existir un subquadre per circuit diferencial"));
        QVERIFY(e->fila(1).receptor.isEmpty());

        // The feeder comes back into the host row.
        AlimentacionSubcuadro a{QStringLiteral("RZ1-K"), QStringLiteral("1000"), QStringLiteral("380"),
                                QStringLiteral("15"), QStringLiteral("NO"), QStringLiteral("20"), QString(),
                                QStringLiteral("1"), QStringLiteral("0,75")};
        // The powers lie in two different differentials of the sub-board. The host row must show
        // their sum, 2,5 + 1,25 = 3,75.
        c.SubcuadroPia(3).Linea(1, 0).Kw = 2.5;
        c.SubcuadroPia(3).Linea(2, 1).Kw = 1.25;
        e->subcuadroAceptado(a, true);
        QCOMPARE(e->fila(2).tipo, QStringLiteral("RZ1-K"));
        QCOMPARE(e->fila(2).longitud, QStringLiteral("15"));
        QCOMPARE(e->fila(2).kw, QStringLiteral("3,75"));
        QCOMPARE(e->fila(2).pia, QStringLiteral("20"));

        // Moving the line up moves the button; the project follows on accept.
        prompts.answerYes();
        // Row 0 is the empty one. The 16 A line moves to row 0 and the host line to row 1, while
        // the project still says row 2.
        QVERIFY(e->eliminarLinea(0));
        QCOMPARE(e->filaSubcuadro(), 1);
        QVERIFY(!e->fila(1).receptorVisible && e->fila(2).receptorVisible);
        QCOMPARE(c.FilaSubcuadro(3), qint16(2));
        // Deleting it discards the sub-board, on accept only.
        prompts.answerYes();
        QVERIFY(e->eliminarLinea(1));
        QVERIFY(!e->subcuadroVisible());
        QCOMPARE(c.SubcuadroPia(3).Linea(1, 0).Pia, QStringLiteral("10"));
        // The 16 A line is the one left, and the main board refuses a breaker without a length.
        e->escribirLongitud(0, QStringLiteral("10"));
        QVERIFY(e->aceptar());
        QVERIFY(!c.TieneSubcuadro(3));
        QVERIFY(c.SubcuadroPia(3).Linea(1, 0).Pia.isEmpty());
        // Discarding returns this text to "0" rather than to an empty string.
        QCOMPARE(c.SubcuadroPia(3).ConductoEnterradoDisjuntor, QStringLiteral("0"));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // A stored sub-board on line 3: deleting or moving its line and then
    // cancelling leaves it where it was; a new sub-board hung after its line
    // was deleted starts empty.
    void hostLineDeletedThenCancelledKeepsTheSubBoard()
    {
        ScriptedPrompts prompts;
        CuadroGeneral &c = proyectoActual().cuadroGeneral;
        escribirDosLineas(N::Principal);
        c.Linea(3, 3).Pia = QStringLiteral("20");
        c.Linea(3, 3).Receptor = QStringLiteral("SUBQUADRE");
        c.Linea(3, 3).Kw = 11.78;
        c.Linea(3, 3).Longitud = 15;
        c.TieneSubcuadro(3) = true;
        c.FilaSubcuadro(3) = 2;
        c.SubcuadroPia(3).DisjuntorSub = 20;
        c.SubcuadroPia(3).Linea(1, 0).Pia = QStringLiteral("10");
        sesion().NuevoProyecto = false;
        const ProyectoActual antes = proyectoActual();

        auto e = abrir(N::Principal);
        QVERIFY(e->subcuadroVisible());
        QCOMPARE(e->filaSubcuadro(), 2);
        prompts.answerYes();
        QVERIFY(e->eliminarLinea(0)); // the host line moves up to row 1
        QCOMPARE(e->filaSubcuadro(), 1);
        prompts.answerYes();
        // Row 1 is now the host line, because the first deletion moved it up. The sub-board
        // disappears from the editor but stays in the project.
        QVERIFY(e->eliminarLinea(1)); // and goes
        QVERIFY(!e->subcuadroVisible());
        e->cancelar();
        QVERIFY(proyectoActual() == antes);

        // Hanging a new one after the line went: the old one is discarded first.
        e = abrir(N::Principal);
        prompts.answerYes();
        // Row 2 is the host line again, since the cancelled editor changed nothing.
        QVERIFY(e->eliminarLinea(2));
        // Hanging a sub-board writes to the project at once, without waiting for an accept. The
        // old contents must be cleared here, or the new sub-board would open with the 20 A breaker
        // and the line of the deleted one.
        QVERIFY(e->elegirReceptor(0, QStringLiteral("SUBQUADRE")));
        QCOMPARE(c.SubcuadroPia(3).DisjuntorSub, qint16(0));
        QVERIFY(c.SubcuadroPia(3).Linea(1, 0).Pia.isEmpty());
        QVERIFY(c.TieneSubcuadro(3));
        QCOMPARE(c.FilaSubcuadro(3), qint16(0));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void subquadreInAnyCaseCountsOnAccept()
    {
        ScriptedPrompts prompts;
        auto e = abrir(N::Principal);
        e->intensidad = QStringLiteral("40");
        e->sensibilidad = QStringLiteral("30");
        e->elegirOpcion(230);
        e->elegirPia(0, QStringLiteral("16"));
        e->escribirLongitud(0, QStringLiteral("10"));
        // Written as plain text rather than through elegirReceptor(), so nothing is attached yet.
        // aceptar() has to recognise the word, store it in capitals and attach the sub-board to
        // row 0.
        e->escribir(0, EditorDiferencial::Campo::Receptor, QStringLiteral("subquadre"));
        QVERIFY(e->aceptar());
        QCOMPARE(proyectoActual().cuadroGeneral.Linea(1, 3).Receptor, QStringLiteral("SUBQUADRE"));
        QVERIFY(proyectoActual().cuadroGeneral.TieneSubcuadro(3));
        QCOMPARE(proyectoActual().cuadroGeneral.FilaSubcuadro(3), qint16(0));
    }
};

QTEST_GUILESS_MAIN(TestEditorDiferencial)
#include "tst_editordiferencial.moc"
