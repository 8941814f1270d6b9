/*
 * Drives the sub-board editor through a test database, the global project and session, and
 * scripted answers to prompts, without opening a window. A sub-board either hangs from a line of a
 * main-board differential or is one of the optional ones. Both kinds go through the same editor,
 * which writes to the project and reports acceptance or cancellation to the object that opened it.
 * The session's current indices decide which sub-board and differential an editor works on, so
 * they must be set before the editor loads. The last test enters a whole board through nested
 * editors, saves it, reloads it and compares the two.
 */
#include "circuits/ColorBoton.h"
#include "circuits/EditorDiferencial.h"
#include "circuits/EditorSubcuadro.h"
#include "circuits/OrigenSubcuadro.h"
#include "circuits/SubcuadrosIga.h"
#include "circuits/VistaDiferencial.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "shell/FinalizarProyecto.h"
#include "shell/ModificarProyecto.h"
#include "shell/Progreso.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QtTest>
#include <memory>

namespace {

// Records what the sub-board editor reports to its opener. The calls are kept as lists, so
// comparing with a one-element list also proves that the editor reported exactly once; the feeder
// data keeps just the latest call.
struct OrigenDoble : OrigenSubcuadro
{
    QList<int> aceptados, cancelados;
    QList<bool> existia, sumar;
    AlimentacionSubcuadro alimentacion;
    void subcuadroAceptado(int i, const AlimentacionSubcuadro &a, bool s) override
    {
        aceptados << i;
        alimentacion = a;
        sumar << s;
    }
    void subcuadroCancelado(int i, bool e) override
    {
        cancelados << i;
        existia << e;
    }
};

// The main-board editor as the opener of its hung sub-board.
struct OrigenEditor : OrigenSubcuadro
{
    // Borrowed and used without a null check, so it must be set before the sub-board is accepted
    // or cancelled. The index in the callbacks is dropped because this opener stands for a single
    // differential editor.
    EditorDiferencial *editor = nullptr;
    void subcuadroAceptado(int, const AlimentacionSubcuadro &a, bool s) override { editor->subcuadroAceptado(a, s); }
    void subcuadroCancelado(int, bool e) override { editor->subcuadroCancelado(e); }
};

// The list of optional sub-boards as the opener of one of them.
struct OrigenLista : OrigenSubcuadro
{
    // Borrowed like the editor above, and likewise needed before the first callback. Here the
    // index is passed on, since the list has several sub-boards, while the feeder data is not.
    ListaSubcuadrosIga *lista = nullptr;
    void subcuadroAceptado(int i, const AlimentacionSubcuadro &, bool) override { lista->subcuadroAceptado(i); }
    void subcuadroCancelado(int i, bool e) override { lista->subcuadroCancelado(i, e); }
};

// Stands in as opener for main-board differentials, where the tests read the result from the
// project and the editor itself and need no callback.
struct Nulo : OrigenDiferencial
{
    void diferencialAceptado(int) override {}
    void diferencialCancelado(int) override {}
};

// Lets the save run with no visible progress; the steps it announces are discarded.
class ProgresoMudo : public Progreso
{
public:
    void abrir(int, const QString &) override {}
    void paso(const QString &) override {}
    void cerrar() override {}
};

// Fills and accepts the differential the session points at, lines 1..n.
void llenarDiferencial(EditorDiferencial &e, int opcion, int n, int semilla, const QString &receptor)
{
    // Loading comes first, because it points the editor at the session's current differential and
    // would replace values typed earlier. Nothing here accepts the differential: the callers do
    // that with aceptar(), after any changes of their own.
    e.cargar();
    e.intensidad = QStringLiteral("40");
    e.sensibilidad = QStringLiteral("30");
    e.elegirOpcion(opcion);
    const char *pias[] = {"10", "16", "20", "25"};
    for (int i = 0; i < n; ++i) {
        // The seed rotates the breaker ratings so that neighbouring differentials differ. With
        // seed 5, row 1 takes index (1 + 5) % 4 = 2, which is "20", and its length is 5 + (5 + 1)
        // % 20 = 11. Lengths therefore stay between 5 and 24.
        e.elegirPia(i, QString::fromLatin1(pias[(i + semilla) % 4]));
        e.escribir(i, EditorDiferencial::Campo::Receptor, receptor);
        e.escribirLongitud(i, QString::number(5 + (semilla + i) % 20));
    }
}

} // namespace

// The project, session and section state are globals shared by the tests, so init() puts them back
// before each test function and before each data row.
class TestEditorSubcuadro : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;
    // Editors hold the address of this member. init() assigns a fresh value to it instead of
    // replacing the object, so that address stays the same.
    OrigenDoble m_origen;
    // Counts the calls to the editor's voltage-drop warning hook.
    int m_avisos = 0;

    // Opens an editor on the sub-board the session points at: the optional one if iga is true,
    // otherwise the one hung from the current differential. The caller owns the editor, which
    // refers to the globals and to the test database and so must go before cleanup() destroys that
    // database.
    std::unique_ptr<EditorSubcuadro> abrir(bool iga)
    {
        auto e = std::make_unique<EditorSubcuadro>(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), iga,
                                                   &m_origen);
        // The hook is attached before cargar(), so a warning raised while loading would be counted
        // too.
        e->avisoCaida = [this] { ++m_avisos; };
        e->cargar();
        return e;
    }

    void receptorEn(bool iga, int j)
    {
        if (iga)
            proyectoActual().subcuadrosIga.SubcuadroIga(2).Linea(1, j).Receptor = QStringLiteral("MOTOR");
        else
            proyectoActual().cuadroGeneral.SubcuadroPia(4).Linea(1, j).Receptor = QStringLiteral("MOTOR");
    }

private Q_SLOTS:
    void init()
    {
        // The database is created first, and the globals are then reset one by one. The board
        // voltage of 400 V and the drop of 0.5 set below are inputs to results checked later, such
        // as the total drop of 0.5 + 0.5476.
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        sesion() = Sesion();
        estadoSecciones() = EstadoSecciones();
        proyectoActual().cabecera.TensionInstalacion = 400;
        proyectoActual().cabecera.CaidaParcialIga = 0.5;
        sesion().NuevoProyecto = true;
        // The two indices differ on purpose for the checks: a callback or a write that used the
        // wrong one would show up as 2 instead of 4, or the reverse.
        sesion().DifActual = 4;
        sesion().SubcuadroIgaActual = 2;
        m_origen = OrigenDoble();
        m_avisos = 0;
    }
    void cleanup() { m_t.reset(); }

    // Follows the feeder fields of a new hung sub-board as voltage, power and length change. No
    // prompt may appear, because drop warnings go through the hook.
    void newHungSubBoardFeeder()
    {
        ScriptedPrompts prompts;
        auto e = abrir(false);
        QCOMPARE(e->caption(), QStringLiteral("Dades del Subquadre"));
        QVERIFY(e->tension.isEmpty());
        QCOMPARE(e->tensionNominal, QStringLiteral("750"));
        QCOMPARE(e->aillament, QStringLiteral("500"));
        QVERIFY(e->disjuntores().contains(QStringLiteral("16")));
        e->disjuntor = QStringLiteral("16"); // the host line's breaker
        e->elegirTension(QStringLiteral("400"));
        // The power follows from breaker and voltage. For 16 A at three-phase 400 V the result
        // agrees with √3 · 400 · 16 · 0.85 = 9422 W, and at 230 V below with 230 · 16 = 3680 W.
        // The section changes along with it, from four conductors to two.
        QCOMPARE(e->kw, QStringLiteral("9,42"));
        QCOMPARE(e->seccion, QStringLiteral("4x2,5+2,5TT"));
        e->elegirTension(QStringLiteral("230"));
        QCOMPARE(e->kw, QStringLiteral("3,68"));
        QCOMPARE(e->seccion, QStringLiteral("2x2,5+2,5TT"));

        // A section beginning with "2" gives a single-phase drop at 400 V.
        e->tension = QStringLiteral("400");
        // The voltage was assigned directly to the field, not through elegirTension(), so the
        // section is still "2x2,5+2,5TT" from the 230 V choice. That mismatch is what the next
        // check needs; choosing the voltage in the usual way would have brought back the
        // four-conductor section.
        e->escribirKw(QStringLiteral("9,42"));
        e->escribirLongitud(QStringLiteral("10"));
        QCOMPARE(e->cparcial, QStringLiteral("0,8411")); // 2 · 0,4205
        // A length of zero does not recalculate: the drop for 10 m stays on display instead of
        // becoming 0.
        e->escribirLongitud(QStringLiteral("0"));
        QCOMPARE(e->cparcial, QStringLiteral("0,8411"));
        // The drop at 10 m raised no warning, while those at 40 m and 50 m each raise one. The
        // second is not suppressed because the first was already shown, hence a count of 2.
        e->escribirLongitud(QStringLiteral("40"));
        e->escribirLongitud(QStringLiteral("50"));
        QVERIFY(e->rojo());
        QCOMPARE(m_avisos, 2); // every drop above the limit warns
        QVERIFY(prompts.shown().isEmpty());
    }

    // Both kinds of sub-board must pass the same checks in the same order, so the test body is
    // shared and just the indices and the view differ.
    void switchAndAcceptChecks_data()
    {
        QTest::addColumn<bool>("iga");
        QTest::newRow("hung") << false;
        QTest::newRow("optional") << true;
    }
    void switchAndAcceptChecks()
    {
        QFETCH(bool, iga);
        ScriptedPrompts prompts;
        auto e = abrir(iga);
        // QVERIFY and QCOMPARE return from the enclosing function, which here is the lambda. A
        // failure inside it marks the test as failed, but the steps after the call still run.
        auto rechazado = [&](const char *texto) {
            QVERIFY(!e->aceptar());
            QCOMPARE(prompts.lastText(), QString::fromUtf8(texto));
        };
        // The acceptance checks run in a fixed order: breaker, switch, voltage, length,
        // differentials. Each step below fills in one item and expects the message for the next.
        rechazado("Falta el Disjuntor");
        e->elegirDisjuntor(QStringLiteral("25"));
        rechazado("Falta l'Interruptor de Subquadre");
        // A rating of "0" counts as missing as long as the sub-board is not marked as having no
        // switch. Once it is marked, the same "0" is accepted and the field is disabled.
        e->intSub = QStringLiteral("0");
        rechazado("Falta l'Interruptor de Subquadre");
        e->marcarSinInterruptor(true);
        QVERIFY(!e->intSubHabilitado());
        QCOMPARE(e->intSub, QStringLiteral("0"));
        // The field is cleared explicitly because a new optional sub-board opens with 400 already
        // filled in, whereas a hung one opens with it empty.
        e->tension.clear();
        rechazado("Falta la Tensió");
        e->elegirTension(QStringLiteral("400"));
        QCOMPARE(e->kw, QStringLiteral("14,72"));
        rechazado("Falta la longitud");
        e->escribirLongitud(QStringLiteral("20"));
        rechazado("Falta definir Diferencials");
        // One receiver in one differential is enough to pass the last check, even in the fourth
        // differential with the first three empty.
        receptorEn(iga, 3);
        e->descripcion = QStringLiteral("Taller");
        QVERIFY(e->aceptar());

        // The view gives both kinds the same set of pointers into the project, so the values read
        // here are the stored ones and not the editor's text.
        const VistaSubcuadro v = iga ? VistaSubcuadro::deIga(proyectoActual(), 2) : VistaSubcuadro::dePia(proyectoActual(), 4);
        QCOMPARE(*v.Disjuntor, qint16(25));
        QCOMPARE(*v.Interruptor, qint16(0));
        QCOMPARE(*v.Tension, qint16(400));
        QCOMPARE(*v.Seccion, QStringLiteral("4x6+6TT"));
        QCOMPARE(*v.Descripcion, QStringLiteral("Taller"));
        QCOMPARE(*v.Longitud, qint16(20));
        // The stored partial drop is the figure rounded to four decimals, as displayed. The total
        // adds it to the 0.5 in the project header, giving 1.0476.
        QCOMPARE(*v.CaidaParcial, 0.5476);
        QCOMPARE(*v.CaidaTotal, 0.5 + 0.5476);
        // The opener is told the index of the sub-board: the optional sub-board's own index, or
        // the main-board differential that a hung one belongs to.
        QCOMPARE(m_origen.aceptados, QList<int>{iga ? 2 : 4});
        QCOMPARE(m_origen.alimentacion.longitud, QStringLiteral("20"));
        QCOMPARE(m_origen.alimentacion.caida, QStringLiteral("0,5476"));

        // Clearing "Sense Interruptor" brings back the stored rating.
        e->marcarSinInterruptor(false);
        QVERIFY(e->intSubHabilitado());
        QCOMPARE(e->intSub, QStringLiteral("0"));
    }

    // A differential accepted inside a sub-board is written to the project at once. Cancelling the
    // sub-board afterwards does not undo it, and reopening finds it complete.
    void acceptedDifferentialKeepsItsStateWhenTheSubBoardIsCancelled()
    {
        ScriptedPrompts prompts;
        auto e = abrir(false);
        // Opening a differential moves the session index and marks the button as being modified.
        // It must precede the construction of the differential editor, which loads whatever that
        // index points at.
        QVERIFY(e->abrirDif(1));
        QCOMPARE(sesion().DifSubPiaActual, qint16(1));
        QCOMPARE(e->dif(1).estado, EstadoBoton::Modificant);
        {
            // The sub-board editor is itself the opener of this differential editor, and
            // acceptance goes back to it and turns the button to Correcte. The inner scope ends
            // the nested editor before the sub-board is cancelled.
            EditorDiferencial d(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), NivelDiferencial::SubcuadroPia,
                                e.get());
            llenarDiferencial(d, 230, 2, 0, QStringLiteral("FORN"));
            // Row 0 has a 10 A breaker at 230 V, which would give 2.3 kW. Typing 2,5 makes it
            // possible to tell later that the stored power is loaded and not worked out again.
            d.escribirKw(0, QStringLiteral("2,5")); // typed by hand
            QVERIFY(d.aceptar());
        }
        QCOMPARE(e->dif(1).estado, EstadoBoton::Correcte);
        QVERIFY(!e->dif(1).eliminarVisible); // shown when the window next opens
        QVERIFY(proyectoActual().cuadroGeneral.PotenciaSubcuadroCambiada(4));
        e->cancelar();
        // The flag is false because the sub-board was new when it was opened, even though it now
        // holds an accepted differential.
        QCOMPARE(m_origen.existia, QList<bool>{false});

        // Reopened: the differential is complete and loads its lines.
        estadoSecciones().ModificandoSubcuadroPia = true;
        auto otra = abrir(false);
        QCOMPARE(otra->dif(1).estado, EstadoBoton::Correcte);
        QVERIFY(otra->dif(1).eliminarVisible);
        QCOMPARE(otra->dif(0).estado, EstadoBoton::Buit);
        QVERIFY(otra->abrirDif(1));
        QVERIFY(estadoSecciones().ModificandoDiferencialSubPia);
        EditorDiferencial d(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), NivelDiferencial::SubcuadroPia,
                            otra.get());
        d.cargar();
        QCOMPARE(d.fila(0).pia, QStringLiteral("10"));
        QCOMPARE(d.fila(0).kw, QStringLiteral("2,5"));
        // Cancelling a differential that was already complete returns its button to Correcte, not
        // to Buit.
        d.cancelar();
        QCOMPARE(otra->dif(1).estado, EstadoBoton::Correcte);

        // Deleting it asks, empties it and reminds of the count.
        prompts.answerNo();
        QVERIFY(!otra->eliminarDif(1));
        prompts.answerYes();
        QVERIFY(otra->eliminarDif(1));
        // The first text is the question answered with No, so it is skipped. Index 1 is shown to
        // the user as number 2.
        QCOMPARE(prompts.texts().mid(1), (QStringList{QStringLiteral("Vol eliminar el Diferencial núm. 2 ?"),
                                                      QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació")}));
        // Deletion clears the circuit data and the stored line state in the project, as well as
        // the button.
        QVERIFY(proyectoActual().cuadroGeneral.SubcuadroPia(4).Linea(1, 1).Pia.isEmpty());
        QVERIFY(!estadoDeColor(proyectoActual().cuadroGeneral.SubcuadroPia(4).EstadoDifSubLinea(3, 1)));
        QCOMPARE(otra->dif(1).estado, EstadoBoton::Buit);
    }

    // Marking a sub-board as feeding a receiver directly leaves it with its first differential
    // alone, and that takes effect in the project before anything is accepted.
    void optionalSubBoardAndDirectReceiver()
    {
        ScriptedPrompts prompts;
        DatosSubcuadroIga &g = proyectoActual().subcuadrosIga;
        for (int j = 0; j < 4; ++j) {
            // Rows in the view count from 0 and lines in the project from 1, so filas[0] is the
            // same circuit as Linea(1, j). The four ratings 10 to 13 show later which
            // differentials survive.
            VistaDiferencial::subcuadroIga(proyectoActual(), 2, j).filas[0]->Pia = QString::number(10 + j);
            g.SubcuadroIga(2).EstadoDifSub(j) = colorDeEstado(EstadoBoton::Correcte);
        }
        auto e = abrir(true);
        QCOMPARE(e->caption(), QStringLiteral("Dades del Subquadre 3"));
        QCOMPARE(e->tension, QStringLiteral("400"));
        for (int j = 0; j < 4; ++j) {
            QCOMPARE(e->dif(j).estado, EstadoBoton::Buit); // a new sub-board's buttons start empty
            QVERIFY(e->dif(j).visible && !e->dif(j).eliminarVisible);
        }
        // Differentials 1 to 3 are emptied straight away and 0 keeps its "10". Unmarking brings
        // the buttons back but not the data, so they come back as Buit.
        e->marcarDirecto(true);
        QCOMPARE(e->captionDif0(), QStringLiteral("REC"));
        QVERIFY(g.SubcuadroIga(2).DirectoReceptor);
        for (int j = 1; j < 4; ++j) {
            QVERIFY(!e->dif(j).visible);
            QVERIFY(g.SubcuadroIga(2).Linea(1, j).Pia.isEmpty());
        }
        QCOMPARE(g.SubcuadroIga(2).Linea(1, 0).Pia, QStringLiteral("10"));
        e->marcarDirecto(false);
        QCOMPARE(e->captionDif0(), QStringLiteral("DIF"));
        for (int j = 1; j < 4; ++j)
            QVERIFY(e->dif(j).visible && e->dif(j).estado == EstadoBoton::Buit);

        // A stored direct-receiver sub-board reopens with one button.
        g.SubcuadroIga(2).DirectoReceptor = true;
        g.SubcuadroIga(2).DisjuntorSub = 16;
        // With NuevoProyecto cleared, the editor takes its state from the stored sub-board. With
        // it set, as above, the buttons started empty despite the stored states.
        sesion().NuevoProyecto = false;
        auto otra = abrir(true);
        QVERIFY(otra->directo());
        QCOMPARE(otra->captionDif0(), QStringLiteral("REC"));
        QVERIFY(otra->dif(0).visible && !otra->dif(1).visible);
    }

    // Deleting a differential closes the gap. Ratings 10, 11, 12, 13 without index 1 become 10,
    // 12, 13 and an empty last place, with class and state moving along with the lines.
    void deletingDifferentialsOfAnOptionalSubBoardShiftsThem()
    {
        DatosSubcuadroIga &g = proyectoActual().subcuadrosIga;
        for (int j = 0; j < 4; ++j) {
            g.SubcuadroIga(1).Linea(3, j).Pia = QString::number(10 + j);
            g.SubcuadroIga(1).DifClasseSub(j) = QStringLiteral("Classe %1").arg(j);
            g.SubcuadroIga(1).EstadoDifSub(j) = Variante(8454016);
        }
        EliminarLineasSubcuadroIga(proyectoActual(), 1, 1);
        QCOMPARE(g.SubcuadroIga(1).Linea(3, 1).Pia, QStringLiteral("12"));
        QCOMPARE(g.SubcuadroIga(1).DifClasseSub(2), QStringLiteral("Classe 3"));
        QVERIFY(g.SubcuadroIga(1).Linea(3, 3).Pia.isEmpty());
        QVERIFY(g.SubcuadroIga(1).EstadoDifSub(3) == Variante(QString())); // empty, not 0
        // The last place has nothing after it to move up, so deleting index 3 must leave "13" at
        // index 2 untouched.
        EliminarLineasSubcuadroIga(proyectoActual(), 1, 3);
        QCOMPARE(g.SubcuadroIga(1).Linea(3, 2).Pia, QStringLiteral("13"));
    }

    // Deleting an optional sub-board moves the later ones up together with their differentials and
    // lines. Each sub-board gets values made from its own index, so the source of a moved value
    // can be recognised.
    void deletingAnOptionalSubBoardShiftsTheOthers()
    {
        ScriptedPrompts prompts;
        DatosSubcuadroIga &g = proyectoActual().subcuadrosIga;
        for (int s = 0; s < 3; ++s) {
            g.SubcuadroIga(s).DisjuntorSub = qint16(20 + s);
            g.SubcuadroIga(s).Descripcio = QStringLiteral("S%1").arg(s);
            g.SubcuadroIga(s).DifClasseSub(1) = QStringLiteral("Classe %1").arg(s);
            g.SubcuadroIga(s).Linea(2, 3).Pia = QString::number(s);
        }
        estadoSecciones().ModificandoSubcuadrosIga = true;
        ListaSubcuadrosIga lista(proyectoActual(), sesion(), estadoSecciones(), m_t->db());
        // The list takes its buttons from the project when it loads, so the sub-boards are filled
        // in beforehand. Three of the eight places then offer deletion.
        lista.cargar();
        for (int i = 0; i < 8; ++i)
            QCOMPARE(lista.boton(i).eliminarVisible, i < 3);
        prompts.answerNo();
        QVERIFY(!lista.eliminar(1));
        // The session index moves to the sub-board even when the user answers No; the data stays
        // as it was.
        QCOMPARE(sesion().SubcuadroIgaActual, qint16(1));
        QCOMPARE(g.SubcuadroIga(1).DisjuntorSub, qint16(21));
        prompts.answerYes();
        QVERIFY(lista.eliminar(1));
        QCOMPARE(prompts.shown().at(1).text, QStringLiteral("Vol eliminar el Subcuadre 2?"));
        QCOMPARE(prompts.lastText(), QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"));
        QCOMPARE(g.SubcuadroIga(1).DisjuntorSub, qint16(22));
        QCOMPARE(g.SubcuadroIga(1).Descripcio, QStringLiteral("S2"));
        QCOMPARE(g.SubcuadroIga(1).DifClasseSub(1), QStringLiteral("Classe 2"));
        QCOMPARE(g.SubcuadroIga(1).Linea(2, 3).Pia, QStringLiteral("2"));
        // The place freed at the end is reset, breaker and lines alike; otherwise the third
        // sub-board would appear twice.
        QCOMPARE(g.SubcuadroIga(2).DisjuntorSub, qint16(0));
        QVERIFY(g.SubcuadroIga(2).Linea(2, 3).Pia.isEmpty());
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(lista.boton(i).eliminarVisible, i < 2);
            QCOMPARE(lista.boton(i).estado, i < 2 ? EstadoBoton::Correcte : EstadoBoton::Buit);
        }
        QVERIFY(lista.aceptar());
    }

    // A whole board entered through the editors, saved and opened again.
    void fullBoardThroughTheEditorsSurvivesSaveAndReload()
    {
        ScriptedPrompts prompts;
        Database &db = m_t->db();
        FixtureProject::prepararTecnico(db);
        {
            // Just the header is taken from the fixture project. The circuits stay empty, so
            // whatever is compared later was entered through the editors.
            auto fixture = std::make_unique<ProyectoActual>();
            FixtureProject::llenar(*fixture);
            proyectoActual().cabecera = fixture->cabecera;
        }
        Cabecera &cab = proyectoActual().cabecera;
        cab.TensionInstalacion = 400;
        // The 36 declared differentials match the number of passes in the loop below.
        cab.Numero1 = QStringLiteral("36");
        cab.Numero2 = cab.Numero3 = QStringLiteral("0");
        Sesion &s = sesion();
        s.NuevoProyecto = true;
        s.NumProyecto = 41;
        Nulo nulo;
        // What each main-board row showed when it was accepted.
        QHash<QPair<int, int>, EditorDiferencial::Fila> mostrado;

        for (int d = 0; d < 36; ++d) {
            s.DifActual = qint16(d);
            EditorDiferencial e(proyectoActual(), s, estadoSecciones(), db, NivelDiferencial::Principal, &nulo);
            llenarDiferencial(e, d % 2 ? 400 : 230, 4, d, QStringLiteral("ENLLUMENAT"));
            if (d == 0) {
                prompts.answerYes(); // lines 6 and 7
                // Row 4 is chosen twice, so the 16 set in the loop must replace this 10. One
                // queued Yes has to be enough for all the rows added here.
                e.elegirPia(4, QStringLiteral("10"));
                for (int i = 4; i < 7; ++i) {
                    e.elegirPia(i, QStringLiteral("16"));
                    e.escribirLongitud(i, QStringLiteral("12"));
                }
            }
            if (d == 5) {
                // The hung sub-board on line 2.
                QVERIFY(e.elegirReceptor(1, QStringLiteral("SUBQUADRE")));
                // Declared before the sub-board editor, so it is destroyed after it and the
                // editor's opener stays valid throughout.
                OrigenEditor host;
                host.editor = &e;
                EditorSubcuadro sub(proyectoActual(), s, estadoSecciones(), db, false, &host);
                sub.cargar();
                // Row 1 of differential 5 holds a 20 A breaker, from (1 + 5) % 4 = 2, and the
                // feeder of the sub-board takes that rating from it.
                sub.disjuntor = e.fila(1).pia;
                sub.elegirTension(QStringLiteral("400"));
                sub.intSub = QStringLiteral("25");
                sub.escribirLongitud(QStringLiteral("18"));
                for (int j = 0; j < 4; ++j) {
                    // abrirDif() has to come first in each pass, since the new editor loads the
                    // differential the session then points at.
                    QVERIFY(sub.abrirDif(j));
                    EditorDiferencial dif(proyectoActual(), s, estadoSecciones(), db, NivelDiferencial::SubcuadroPia,
                                          &sub);
                    llenarDiferencial(dif, 400, 2, j, QStringLiteral("MOTOR"));
                    if (j == 2)
                        dif.escribirKw(1, QStringLiteral("1,5"));
                    QVERIFY(dif.aceptar());
                }
                QVERIFY(sub.aceptar());
                // Runs after the sub-board is accepted, so row 1 already shows the feeder's values
                // when the rows are recorded below.
                e.trasSubcuadro(1);
                QVERIFY(e.subcuadroVisible());
            }
            for (int r = 0; r < 7; ++r)
                mostrado.insert({d, r}, e.fila(r));
            QVERIFY(e.aceptar());
        }
        ListaSubcuadrosIga lista(proyectoActual(), s, estadoSecciones(), db);
        lista.cargar();
        OrigenLista origenLista;
        origenLista.lista = &lista;
        for (int k : {0, 1}) {
            // Points the session at sub-board k before the editor is built. No voltage is chosen
            // afterwards, because a new optional sub-board starts at 400 V.
            lista.abrir(k);
            EditorSubcuadro sub(proyectoActual(), s, estadoSecciones(), db, true, &origenLista);
            sub.cargar();
            sub.elegirDisjuntor(QStringLiteral("32"));
            // Without this mark the acceptance would stop at the missing switch.
            sub.marcarSinInterruptor(true);
            sub.escribirLongitud(QStringLiteral("25"));
            for (int j = 0; j < 2; ++j) {
                QVERIFY(sub.abrirDif(j));
                EditorDiferencial dif(proyectoActual(), s, estadoSecciones(), db, NivelDiferencial::SubcuadroIga, &sub);
                llenarDiferencial(dif, 230, 3, j + k, QStringLiteral("FORN"));
                QVERIFY(dif.aceptar());
            }
            QVERIFY(sub.aceptar());
        }
        QVERIFY(lista.aceptar());
        // This is the power typed by hand on row 1 of differential 2, that is Linea(2, 2).
        // Accepting the sub-board and the main differential must not have recalculated it.
        QCOMPARE(proyectoActual().cuadroGeneral.SubcuadroPia(5).Linea(2, 2).Kw, 1.5);

        // A full copy is needed because the global project is wiped and loaded again below; a
        // reference would compare the loaded project with itself.
        const auto entrado = std::make_unique<ProyectoActual>(proyectoActual());
        prompts.answerYes(); // "Vol guardar el Projecte Actual?"
        ProgresoMudo progreso;
        QCOMPARE(FinalizarProyecto(db, proyectoActual(), s, QString(), progreso), ResultadoFinalizar::Guardado);
        // Emptying the globals between saving and loading makes sure that the values compared
        // afterwards come from the database.
        InicializarVariables();
        s.NuevoProyecto = false;
        FailureReport report(QStringLiteral("load"));
        QVERIFY(CargarProyectoModificar(db, proyectoActual(), s, 41, report));
        QVERIFY(!report.failed());

        const ProyectoActual &a = *entrado;
        const ProyectoActual &b = proyectoActual();
        for (int d = 0; d < 36; ++d) {
            // The view is built from a non-const project, hence the cast; it is used for reading
            // only.
            const VistaDiferencial va = VistaDiferencial::principal(const_cast<ProyectoActual &>(a), d);
            const VistaDiferencial vb = VistaDiferencial::principal(const_cast<ProyectoActual &>(b), d);
            QCOMPARE(*vb.Tension, *va.Tension);
            for (int r = 0; r < 7; ++r) {
                QCOMPARE(vb.filas[r]->Pia, va.filas[r]->Pia);
                QCOMPARE(vb.filas[r]->Seccion, va.filas[r]->Seccion);
                QCOMPARE(vb.filas[r]->Receptor, va.filas[r]->Receptor);
                QCOMPARE(vb.filas[r]->Kw, va.filas[r]->Kw);
                QCOMPARE(vb.filas[r]->Longitud, va.filas[r]->Longitud);
                QCOMPARE(vb.filas[r]->CaidaParcial, va.filas[r]->CaidaParcial);
            }
        }
        QVERIFY(b.cuadroGeneral.TieneSubcuadro(5));
        // The stored row counts from 0, so 1 means the second line, which is Linea(2, 5) in the
        // next check.
        QCOMPARE(b.cuadroGeneral.FilaSubcuadro(5), qint16(1));
        QCOMPARE(b.cuadroGeneral.Linea(2, 5).Kw, a.cuadroGeneral.Linea(2, 5).Kw);
        QCOMPARE(b.cuadroGeneral.SubcuadroPia(5).CaidaParcialDisjuntor, a.cuadroGeneral.SubcuadroPia(5).CaidaParcialDisjuntor);
        for (int j = 0; j < 4; ++j)
            for (int l = 1; l <= 7; ++l) {
                QCOMPARE(b.cuadroGeneral.SubcuadroPia(5).Linea(l, j).Pia, a.cuadroGeneral.SubcuadroPia(5).Linea(l, j).Pia);
                QCOMPARE(b.cuadroGeneral.SubcuadroPia(5).Linea(l, j).Kw, a.cuadroGeneral.SubcuadroPia(5).Linea(l, j).Kw);
                QCOMPARE(b.cuadroGeneral.SubcuadroPia(5).Linea(l, j).CaidaParcial, a.cuadroGeneral.SubcuadroPia(5).Linea(l, j).CaidaParcial);
            }
        // All eight places are compared, although two were filled in, so unused sub-boards must
        // come back empty as well.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(b.subcuadrosIga.SubcuadroIga(k).DisjuntorSub, a.subcuadrosIga.SubcuadroIga(k).DisjuntorSub);
            QCOMPARE(b.subcuadrosIga.SubcuadroIga(k).CaidaParcialDisjuntor, a.subcuadrosIga.SubcuadroIga(k).CaidaParcialDisjuntor);
            for (int j = 0; j < 4; ++j)
                for (int l = 1; l <= 7; ++l) {
                    QCOMPARE(b.subcuadrosIga.SubcuadroIga(k).Linea(l, j).Pia, a.subcuadrosIga.SubcuadroIga(k).Linea(l, j).Pia);
                    QCOMPARE(b.subcuadrosIga.SubcuadroIga(k).Linea(l, j).Kw, a.subcuadrosIga.SubcuadroIga(k).Linea(l, j).Kw);
                    QCOMPARE(b.subcuadrosIga.SubcuadroIga(k).Linea(l, j).CaidaParcial, a.subcuadrosIga.SubcuadroIga(k).Linea(l, j).CaidaParcial);
                }
        }
        // Checks against a fixed value, since two equally empty projects would also pass the
        // comparisons above.
        QCOMPARE(b.subcuadrosIga.SubcuadroIga(1).DisjuntorSub, qint16(32));

        // Each differential opened again in its editor shows its lines as
        // they were entered. The host line of the sub-board showed the
        // feeder's drop, copied in; opened again, its own drop is computed.
        for (int d = 0; d < 36; ++d) {
            s.DifActual = qint16(d);
            EditorDiferencial e(proyectoActual(), s, estadoSecciones(), db, NivelDiferencial::Principal, &nulo);
            e.cargar();
            for (int r = 0; r < 7; ++r) {
                // value() returns a copy, and binding it to a const reference keeps that copy
                // alive until the end of the pass.
                const EditorDiferencial::Fila &antes = mostrado.value({d, r});
                const EditorDiferencial::Fila &ahora = e.fila(r);
                // Names the failing place as differential/row, for example "5/1" for the host
                // line.
                const QByteArray donde = QByteArray::number(d) + "/" + QByteArray::number(r);
                QVERIFY2(ahora.pia == antes.pia, donde.constData());
                QVERIFY2(ahora.seccion == antes.seccion, donde.constData());
                QVERIFY2(ahora.receptor == antes.receptor, donde.constData());
                QVERIFY2(ahora.kw == antes.kw, donde.constData());
                QVERIFY2(ahora.longitud == antes.longitud, donde.constData());
                QVERIFY2(ahora.enVista == antes.enVista, donde.constData());
                if (!(d == 5 && r == 1))
                    QVERIFY2(ahora.cparcial == antes.cparcial, qPrintable(donde + " " + ahora.cparcial + " " + antes.cparcial));
            }
            QCOMPARE(e.subcuadroVisible(), d == 5);
        }
        // A leftover answer would mean that an expected question was never asked.
        QCOMPARE(prompts.pendingAnswers(), 0);
    }
};

// Runs the tests with a core application and no graphical platform. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEditorSubcuadro)
#include "tst_editorsubcuadro.moc"
