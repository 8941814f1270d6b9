/*
 * Drives the circuit editor windows with typed keys, Tab and button clicks, then checks what the
 * boxes show, what the editor objects hold and what reaches the project. Before each test, init()
 * resets the shared session and project, opens a fresh database and registers the window
 * factories; cleanup() takes these down with the windows first and the database last. Tests on
 * stored data fill the project and clear NuevoProyecto before opening a window. The helpers at the
 * top find open windows, leave a control by Tab and take a snapshot of the texts shown, so that
 * two states can be compared as string lists.
 */
#include "circuits/VistaDiferencial.h"
#include "circuits/ui/CircuitWindows.h"
#include "circuits/ui/frmDiferencial.h"
#include "circuits/ui/frmSubCuadrosIga.h"
#include "circuits/ui/frmSubcuadro.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "shell/ui/ShellWindows.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ElegirLista.h"
#include "support/ScriptedPrompts.h"
#include "support/Teclado.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// Yields null when the registry has no such window, when it is of another type, or when it is
// hidden, so one QVERIFY on the result covers the three cases. Used where a click should have
// opened the window; abrirVentana() asks for an instance itself.
template<typename W>
W *abierta(const char *nombre)
{
    auto *w = dynamic_cast<W *>(WindowRegistry::existing(QString::fromLatin1(nombre)));
    return w && w->isVisible() ? w : nullptr;
}

void elegir(QComboBox *c, const QString &texto)
{
    elegirEnLista(c, texto);
}

// Leaves by a Tab key press rather than by moving the focus in code, so the control goes through
// the same leaving steps as under a user's hands.
void dejar(QWidget *control)
{
    tecla(control, Qt::Key_Tab);
}

// What a window shows: every box's and list's text and every label's, by
// object name, in the order the window holds them.
QStringList mostrado(const QWidget *w)
{
    QStringList textos;
    for (const QWidget *c : w->findChildren<QWidget *>()) {
        // Children without an object name are skipped, since a difference in them could not be
        // traced to a control.
        if (c->objectName().isEmpty())
            continue;
        // The line edit inside an editable list is passed over here and matches no later branch
        // either, so a list's text is recorded once, under the list's own name.
        if (const auto *e = qobject_cast<const QLineEdit *>(c); e && !qobject_cast<const QComboBox *>(c->parentWidget()))
            textos << c->objectName() + QLatin1Char('=') + e->text();
        else if (const auto *l = qobject_cast<const QComboBox *>(c))
            textos << c->objectName() + QLatin1Char('=') + l->currentText();
        else if (const auto *t = qobject_cast<const QLabel *>(c))
            textos << c->objectName() + QLatin1Char('=') + t->text();
    }
    return textos;
}

// The windows on the screen besides the given ones.
QList<QWidget *> otrasVentanas(std::initializer_list<const QWidget *> conocidas)
{
    QList<QWidget *> otras;
    // Hidden top-level widgets do not count: a window that was closed may still exist until its
    // deferred deletion runs.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && std::find(conocidas.begin(), conocidas.end(), w) == conocidas.end())
            otras << w;
    return otras;
}

} // namespace

// The circuit editors under the keyboard: a designation typed by hand, the
// hung sub-board's button, the optional sub-board's mode.
class TestEditoresTeclado : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;
    // Passed as opener to the windows that abrirVentana() creates. It has to exist before the
    // first of them and be known to otrasVentanas() checks, or it would count as an unexpected
    // window.
    std::unique_ptr<QWidget> m_main;

    template<typename W>
    W *abrirVentana(const char *nombre)
    {
        // The registry returns a plain widget, so a name registered for another class gives null
        // here; the caller's QVERIFY reports it and show() is not reached.
        auto *w = qobject_cast<W *>(WindowRegistry::instance(QString::fromLatin1(nombre), m_main.get()));
        if (w)
            w->show();
        return w;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees what
    // an earlier one typed or stored.
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        Sesion &s = sesion();
        // The default is a new project. A test that reopens stored values sets this to false
        // before it opens its window.
        s.NuevoProyecto = true;
        // The differential under edit. The tests read and write the same index 2 in the project,
        // as in VistaDiferencial::principal(..., 2) and IntensidadDif(2), so the two must change
        // together.
        s.DifActual = 2;
        s.SubcuadroIgaActual = 1;
        // The feeder test relies on this: a new sub-board's voltage list is expected to read 400.
        proyectoActual().cabecera.TensionInstalacion = 400;
        // The registry is shared by the whole process, so it is emptied before the factories are
        // added again.
        WindowRegistry::clear();
        registerShellWindows();
        registerCircuitWindows();
        // An empty window is enough under this name, as no test looks into it. It belongs to its
        // opener and deletes itself when closed.
        WindowRegistry::add(QStringLiteral("frmCaidaTension"), [](QWidget *opener) {
            auto *w = new QWidget(opener, Qt::Window);
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        m_main = std::make_unique<QWidget>();
        m_main->show();
    }
    void cleanup()
    {
        // topLevelWidgets() returns a list of its own, so closing windows does not disturb the
        // loop. The main window is spared because the others may still be its children.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_main.get() && w->isVisible())
                w->close();
        TestState::procesarCierres();
        // Deletes any window still parented to it, after the closes above have been processed. The
        // registry and the database go afterwards, once no widget is left to use them.
        m_main.reset();
        TestState::procesarCierres();
        WindowRegistry::clear();
        m_t.reset();
    }

    // Typed by hand into a line with a power and a length, a designation
    // raises no box while it is incomplete, and every key reaches the box.
    void lineSectionTypedKeyByKey()
    {
        ScriptedPrompts prompts;
        auto *w = abrirVentana<frmDiferencial>("frmDiferencial");
        QVERIFY(w);
        // Selects 230 V, which gives the line two-wire designations such as 2x2,5+2,5TT.
        w->opt230->click();
        elegir(w->cboPia[0], QStringLiteral("16"));
        teclear(w->txtLong[0], QStringLiteral("20"));
        // The drop with the section chosen for a 16 A breaker. It is the baseline that the typed
        // 2x6+6TT must move away from.
        const QString catalogo = w->lbCparcial[0]->text();
        QCOMPARE(w->cboSeccion[0]->currentText(), QStringLiteral("2x2,5+2,5TT"));

        teclear(w->cboSeccion[0], QStringLiteral("2x6+6TT"));
        // The texts of any box raised become the failure message, joined with a bar.
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->cboSeccion[0]->currentText(), QStringLiteral("2x6+6TT"));
        QVERIFY(w->lbCparcial[0]->text() != catalogo);
        const QString seis = w->lbCparcial[0]->text();

        // One left incomplete is read as the box is left.
        teclear(w->cboSeccion[0], QStringLiteral("2x10"));
        // 2x10 lacks its earth part, so while the box has the focus the drop still reads as for
        // 2x6+6TT. Only the Tab that follows makes it count.
        QCOMPARE(w->lbCparcial[0]->text(), seis);
        dejar(w->cboSeccion[0]);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(w->cboSeccion[0]->currentText(), QStringLiteral("2x10"));
        QVERIFY(w->lbCparcial[0]->text() != seis);

        teclear(w->cboIntensidad, QStringLiteral("40"));
        teclear(w->cboSensibilidad, QStringLiteral("30"));
        w->cmdAceptar->click();
        TestState::procesarCierres();
        // The first index is the line counted from one, so row 0 of the window is Linea(1, 2); the
        // second is the differential set in init().
        QCOMPARE(proyectoActual().cuadroGeneral.Linea(1, 2).Seccion, QStringLiteral("2x10"));
        QCOMPARE(proyectoActual().cuadroGeneral.IntensidadDif(2), qint16(40));
    }

    // The same check on the sub-board's feeder, at 400 V and with a four-wire designation. Nothing
    // is accepted here: only the box's text and the recalculated drop are compared.
    void feederSectionTypedKeyByKey()
    {
        ScriptedPrompts prompts;
        auto *w = abrirVentana<frmSubcuadro>("frmSubcuadro");
        QVERIFY(w);
        QCOMPARE(w->cboTension->currentText(), QStringLiteral("400"));
        elegir(w->cboDisjuntor, QStringLiteral("16"));
        teclear(w->txtLong, QStringLiteral("30"));
        const QString catalogo = w->lbCparcial->text();
        teclear(w->cboSeccion, QStringLiteral("4x10+10TT"));
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->cboSeccion->currentText(), QStringLiteral("4x10+10TT"));
        QVERIFY(w->lbCparcial->text() != catalogo);
    }

    // What the user types into a box or list of a line reaches the field its
    // column writes, less the characters its key filter refuses, in the
    // differential's rows and in the sub-board's feeder; the box shows the
    // field again when the window is refreshed.
    void typedLineValueReachesItsField_data()
    {
        // Each row names a window, a control in it, the keys typed and the text expected both in
        // the editor's field and in the box after a refresh.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        struct Caso
        {
            const char *control, *tecleado, *guardado;
        };
        // The suffix _1 is the second row of the window. Typing 1a6 leaves 16 because the letter
        // is refused, and 1234 leaves 123 because the length takes three digits. The comma depends
        // on the column: 16,5 is kept whole while 0,7 becomes 07.
        const Caso fila[] = {{"cboPia_1", "1a6", "16"},
                             {"cboReceptor_1", "MOTOR 2", "MOTOR 2"},
                             {"txtKw_1", "2,5x", "2,5"},
                             {"cboTipo_1", "CU", "CU"},
                             {"cboTensioNominal_1", "7b50", "750"},
                             {"cboAillament_1", "3,80", "380"},
                             {"txtLong_1", "1234", "123"},
                             {"cboTuboProtector_1", "CA1NAL", "CANAL"},
                             {"txtEncastado_1", "16,5", "16,5"},
                             {"txtSinEncastar_1", "2s0", "20"},
                             {"txtConductoEnterrado_1", "0,7", "07"}};
        for (const Caso &c : fila)
            QTest::newRow(c.control) << "frmDiferencial" << c.control << c.tecleado << c.guardado;
        // The feeder is a single line, so its controls carry no row suffix.
        const Caso alimentacion[] = {{"cboTension", "230", "230"},
                                     {"txtKw", "2,5x", "2,5"},
                                     {"cboTipo", "CU", "CU"},
                                     {"cboTensioNominal", "7b50", "750"},
                                     {"cboAillament", "3,80", "380"},
                                     {"txtLong", "1234", "123"},
                                     {"cboTuboProtector", "CA1NAL", "CANAL"},
                                     {"txtEncastado", "16,5", "16,5"},
                                     {"txtSinEncastar", "2s0", "20"},
                                     {"txtConductoEnterrado", "0,7", "07"}};
        // The prefix marks the window in the test report, as in "feeder txtKw". The temporary
        // string lives until the end of the statement, long enough for newRow() to copy it.
        for (const Caso &c : alimentacion)
            QTest::newRow(qPrintable(QStringLiteral("feeder ") + QLatin1String(c.control)))
                << "frmSubcuadro" << c.control << c.tecleado << c.guardado;
    }
    void typedLineValueReachesItsField()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, control);
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        ScriptedPrompts prompts;
        QWidget *w = nullptr;
        // Stays empty until a table entry matches the control. It reads the field at the moment it
        // is called, so it can be set up before anything is typed.
        std::function<QString()> campo;
        std::function<void()> refrescar;
        // Cuts the row suffix: cboPia_1 gives cboPia, while a feeder name without an underscore
        // comes through whole.
        const QString nombre = control.section(QLatin1Char('_'), 0, 0);
        if (ventana == QLatin1String("frmDiferencial")) {
            auto *d = abrirVentana<frmDiferencial>("frmDiferencial");
            QVERIFY(d);
            // A line with a breaker, whose length the rules keep.
            d->opt230->click();
            // Index 1 is the row that the _1 controls and editor().fila(1) refer to; a breaker on
            // another row would not serve this one.
            elegir(d->cboPia[1], QStringLiteral("16"));
            const std::pair<const char *, QString EditorDiferencial::Fila::*> campos[] = {
                {"cboPia", &EditorDiferencial::Fila::pia},
                {"cboReceptor", &EditorDiferencial::Fila::receptor},
                {"txtKw", &EditorDiferencial::Fila::kw},
                {"cboTipo", &EditorDiferencial::Fila::tipo},
                {"cboTensioNominal", &EditorDiferencial::Fila::tensionNominal},
                {"cboAillament", &EditorDiferencial::Fila::aillament},
                {"txtLong", &EditorDiferencial::Fila::longitud},
                {"cboTuboProtector", &EditorDiferencial::Fila::tubo},
                {"txtEncastado", &EditorDiferencial::Fila::encastado},
                {"txtSinEncastar", &EditorDiferencial::Fila::sinEncastar},
                {"txtConductoEnterrado", &EditorDiferencial::Fila::enterrado}};
            // The member pointer is copied into the lambda under its own name because C++17 does
            // not let a lambda capture a structured binding directly.
            for (const auto &[n, miembro] : campos)
                if (nombre == QLatin1String(n))
                    campo = [d, miembro = miembro] { return d->editor().fila(1).*miembro; };
            refrescar = [d] { d->refrescar(); };
            w = d;
        } else {
            auto *s = abrirVentana<frmSubcuadro>("frmSubcuadro");
            QVERIFY(s);
            const std::pair<const char *, QString EditorSubcuadro::*> campos[] = {
                {"cboTension", &EditorSubcuadro::tension},
                {"txtKw", &EditorSubcuadro::kw},
                {"cboTipo", &EditorSubcuadro::tipo},
                {"cboTensioNominal", &EditorSubcuadro::tensionNominal},
                {"cboAillament", &EditorSubcuadro::aillament},
                {"txtLong", &EditorSubcuadro::longitud},
                {"cboTuboProtector", &EditorSubcuadro::tubo},
                {"txtEncastado", &EditorSubcuadro::encastado},
                {"txtSinEncastar", &EditorSubcuadro::sinEncastar},
                {"txtConductoEnterrado", &EditorSubcuadro::enterrado}};
            for (const auto &[n, miembro] : campos)
                if (nombre == QLatin1String(n))
                    campo = [s, miembro = miembro] { return s->editor().*miembro; };
            refrescar = [s] { s->refrescar(); };
            w = s;
        }
        // Catches a data row whose control has no entry in the table above; calling the empty
        // function would throw instead.
        QVERIFY(campo);
        auto *caja = w->findChild<QWidget *>(control);
        QVERIFY(caja);
        QVERIFY(caja->isVisible());
        teclear(caja, tecleado);
        QCOMPARE(campo(), guardado);
        // Rewrites the box from the field, so the comparison that follows proves the stored value
        // comes back and is not just what the keys left in the box.
        refrescar();
        const auto *lista = qobject_cast<QComboBox *>(caja);
        QCOMPARE(lista ? lista->currentText() : qobject_cast<QLineEdit *>(caja)->text(), guardado);
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
    }

    // Passing through a list of a reopened line with Tab, changing nothing,
    // runs none of its rules: the lists hold the stored texts only (no item
    // current), and a text that reads an item must not count as a pick. The
    // power typed by hand, the drop and what "Acceptar" stores stay.
    void tabThroughReopenedLineChangesNothing_data()
    {
        QTest::addColumn<QString>("lista");
        // The _0 lists belong to the line with a hand-typed power, the _1 lists to the line that
        // reads SUBQUADRE.
        for (const char *n : {"cboPia_0", "cboSeccion_0", "cboReceptor_0", "cboTipo_0", "cboTensioNominal_0",
                              "cboAillament_0", "cboTuboProtector_0", "cboReceptor_1", "cboPia_1"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void tabThroughReopenedLineChangesNothing()
    {
        QFETCH(QString, lista);
        ScriptedPrompts prompts;
        sesion().NuevoProyecto = false;
        // The view points into the project, so writing through it stores the values the window
        // will read, even though the view itself is const.
        const VistaDiferencial v = VistaDiferencial::principal(proyectoActual(), 2);
        *v.Tension = 230;
        *v.Intensidad = 40;
        *v.Sensibilidad = 30;
        LineaCircuito &l = *v.filas[0];
        l.Pia = QStringLiteral("16");
        l.Kw = 3.45; // typed by hand: the breaker's rule would give 3,68
        l.Receptor = QStringLiteral("MOTOR");
        l.Seccion = QStringLiteral("2x2,5+2,5TT");
        l.TipoCable = QStringLiteral("TOXFREE ZH H07Z1-K");
        l.TensionNominal = QStringLiteral("750");
        l.Aislamiento = QStringLiteral("500");
        l.Longitud = 30;
        l.TuboProtector = QStringLiteral("20");
        // A line that reads the sub-board entry while no sub-board hangs on
        // it: picking it opens the sub-board editor.
        v.filas[1]->Pia = QStringLiteral("20");
        v.filas[1]->Kw = 2;
        v.filas[1]->Receptor = QStringLiteral("SUBQUADRE");
        v.filas[1]->Seccion = QStringLiteral("2x4+4TT");
        v.filas[1]->Longitud = 10;

        auto *w = abrirVentana<frmDiferencial>("frmDiferencial");
        QVERIFY(w);
        // Key presses and focus changes need a window that is really on the screen, so the test
        // waits before sending Tab.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *c = w->findChild<QComboBox *>(lista);
        QVERIFY(c);
        QVERIFY(c->isVisible());
        // Shown with a decimal comma. Had the breaker's rule run on opening, 16 A at 230 V would
        // give 3680 W and the box would read 3,68.
        QCOMPARE(w->txtKw[0]->text(), QStringLiteral("3,45"));
        const QString caida = w->lbCparcial[0]->text();
        // Makes sure there is a real drop to lose; with an empty or zero one, the comparison after
        // Tab would prove little.
        QVERIFY(caida != QStringLiteral("0,0") && !caida.isEmpty());
        const QStringList antes = mostrado(w);

        dejar(c);
        // Runs whatever leaving the list has posted, so a late change or a late window is caught
        // by the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(mostrado(w), antes);
        // A text taken for a pick on the SUBQUADRE line would show up here as an extra sub-board
        // window.
        QVERIFY(otrasVentanas({w, m_main.get()}).isEmpty());
        QVERIFY(prompts.shown().isEmpty());

        w->cmdAceptar->click();
        TestState::procesarCierres();
        QVERIFY(prompts.shown().isEmpty());
        // Read through a new view after accepting, to see what the project holds now.
        const VistaDiferencial guardado = VistaDiferencial::principal(proyectoActual(), 2);
        QCOMPARE(guardado.filas[0]->Kw, 3.45);
        QCOMPARE(guardado.filas[0]->Pia, QStringLiteral("16"));
        QCOMPARE(guardado.filas[1]->Kw, 2.0);
        QCOMPARE(guardado.filas[1]->Receptor, QStringLiteral("SUBQUADRE"));
    }

    // A value the editor puts in a box shows its beginning: a cable type
    // longer than its list reads "TOXFREE ...", not "...XFREE ZH H07Z1-K".
    void reopenedValuesShowTheirStart()
    {
        ScriptedPrompts prompts;
        sesion().NuevoProyecto = false;
        const VistaDiferencial v = VistaDiferencial::principal(proyectoActual(), 2);
        *v.Tension = 230;
        v.filas[0]->Pia = QStringLiteral("16");
        v.filas[0]->Kw = 3.45;
        v.filas[0]->Receptor = QStringLiteral("RECÀRREGA VEHICLE ELÈCTRIC");
        v.filas[0]->TipoCable = QStringLiteral("TOXFREE ZH H07Z1-K");
        v.filas[0]->Longitud = 30;
        auto *w = abrirVentana<frmDiferencial>("frmDiferencial");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLineEdit *tipo = w->cboTipo[0]->lineEdit();
        // Checks the test's own premise: if the font or the layout let the text fit, the cursor
        // position would say nothing about which end is visible.
        QVERIFY(tipo->fontMetrics().horizontalAdvance(tipo->text()) > tipo->width()); // longer than its box
        // A line edit scrolls to keep its cursor in sight, so position 0 shows the start of the
        // text. The focused box is left out because taking the focus can move its cursor. The
        // parent's name leads the message, as a list's inner edit has no telling name.
        for (const QLineEdit *e : w->findChildren<QLineEdit *>())
            if (!e->text().isEmpty() && !e->hasFocus())
                QVERIFY2(e->cursorPosition() == 0, qPrintable(e->parentWidget()->objectName() + e->objectName()));
    }

    // The same through the lists of a reopened sub-board's feeder line: its
    // power typed by hand and its drop stay (the breaker's rule would double
    // the power).
    void tabThroughReopenedSubBoardChangesNothing_data()
    {
        QTest::addColumn<QString>("lista");
        for (const char *n : {"cboDisjuntor", "cboIntSub", "cboTension", "cboSeccion", "cboTipo", "cboTensioNominal",
                              "cboAillament", "cboTuboProtector"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void tabThroughReopenedSubBoardChangesNothing()
    {
        QFETCH(QString, lista);
        ScriptedPrompts prompts;
        sesion().NuevoProyecto = false;
        sesion().SubcuadroIgaActual = 1;
        // A reference into the project. Index 1 matches both SubcuadroIgaActual and the button
        // clicked below.
        Subcuadro &s = proyectoActual().subcuadrosIga.SubcuadroIga(1);
        s.TensionSubcuadro = 400;
        s.DisjuntorSub = 16;
        s.InterruptorSub = 16;
        s.KwDisjuntor = 9.2;
        s.SeccionDisjuntor = QStringLiteral("4x10+10TT");
        s.TipoCableDisjuntor = QStringLiteral("TOXFREE ZH RZ1-K AS");
        s.TensionNominalDisjuntor = QStringLiteral("1000");
        s.AislamientoDisjuntor = QStringLiteral("500");
        s.LongitudDisjuntor = 30;
        s.TuboProtectorDisjuntor = QStringLiteral("40");

        auto *llista = abrirVentana<frmSubCuadrosIga>("frmSubCuadrosIga");
        QVERIFY(llista);
        llista->cmdSubCuadroOpcional[1]->click();
        // Only looked up, not created, so the test fails if the button did not open the editor.
        auto *w = abierta<frmSubcuadro>("frmSubcuadro");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *c = w->findChild<QComboBox *>(lista);
        QVERIFY(c);
        QVERIFY(c->isVisible());
        // A disabled list cannot take the focus, so Tab through it means nothing; the row is
        // reported as skipped instead of passing for no reason.
        if (!c->isEnabled())
            QSKIP("the list is closed to the keyboard here");
        QCOMPARE(w->txtKw->text(), QStringLiteral("9,2"));
        const QStringList antes = mostrado(w);

        dejar(c);
        QCoreApplication::processEvents();
        QCOMPARE(mostrado(w), antes);
        // The list window stays open behind the editor, so it is among the expected ones.
        QVERIFY(otrasVentanas({w, llista, m_main.get()}).isEmpty());
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(w->txtKw->text(), QStringLiteral("9,2"));
    }

    // Reopened, a differential with a hung sub-board shows the button in its
    // host row's receiver cell, not over the column titles.
    void subBoardButtonInItsRowOnReopening_data()
    {
        // Rows are counted from zero, both in the window's arrays and in FilaSubcuadro.
        QTest::addColumn<int>("fila");
        QTest::newRow("first line") << 0;
        QTest::newRow("third line") << 2;
        QTest::newRow("fifth line") << 4;
    }
    void subBoardButtonInItsRowOnReopening()
    {
        QFETCH(int, fila);
        ScriptedPrompts prompts;
        sesion().NuevoProyecto = false;
        CuadroGeneral &c = proyectoActual().cuadroGeneral;
        const VistaDiferencial v = VistaDiferencial::principal(proyectoActual(), 2);
        *v.Tension = 400;
        // Fills the rows down to the host: for fila = 2, rows 0 and 1 read MOTOR and row 2 reads
        // SUBQUADRE.
        for (int r = 0; r <= fila; ++r) {
            v.filas[r]->Pia = QStringLiteral("16");
            v.filas[r]->Receptor = r == fila ? QStringLiteral("SUBQUADRE") : QStringLiteral("MOTOR");
        }
        c.TieneSubcuadro(2) = true;
        c.FilaSubcuadro(2) = qint16(fila);
        c.SubcuadroPia(2).DisjuntorSub = 16;
        auto *w = abrirVentana<frmDiferencial>("frmDiferencial");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->cmdSubcuadro1->isVisible());
        // The button takes the place of the receiver list, so the two must not be visible
        // together.
        QVERIFY(!w->cboReceptor[fila]->isVisible());
        // Geometry is relative to the parent widget, so these comparisons hold as long as the
        // button and the boxes share one parent.
        const QRect boton = w->cmdSubcuadro1->geometry();
        const QRect seccion = w->cboSeccion[fila]->geometry();
        QCOMPARE(boton.top(), seccion.top());
        QCOMPARE(boton.height(), seccion.height());
        // The button must lie between the section and the power boxes of its row, which is the
        // receiver column, and below the titles.
        QVERIFY(boton.left() > seccion.right());
        QVERIFY(boton.right() < w->txtKw[fila]->geometry().left());
        QVERIFY(boton.top() > w->lb230->geometry().bottom());
    }

    // A new optional sub-board opened again after "Directe a Receptor" was
    // ticked and cancelled shows its differentials as they will be edited.
    void optionalSubBoardModeAfterCancel()
    {
        ScriptedPrompts prompts;
        auto *lista = abrirVentana<frmSubCuadrosIga>("frmSubCuadrosIga");
        QVERIFY(lista);
        lista->cmdSubCuadroOpcional[1]->click();
        auto *sub = abierta<frmSubcuadro>("frmSubcuadro");
        QVERIFY(sub);
        sub->chkDirectoReceptor->click();
        QCOMPARE(sub->cmdDif[0]->text(), QStringLiteral("REC"));
        sub->cmdCancelar->click();
        // The cancelled window has to finish closing before the button is clicked again. From here
        // the old pointer must not be used; sub is looked up anew.
        TestState::procesarCierres();

        lista->cmdSubCuadroOpcional[1]->click();
        sub = abierta<frmSubcuadro>("frmSubcuadro");
        QVERIFY(sub);
        QVERIFY(!sub->chkDirectoReceptor->isChecked());
        QCOMPARE(sub->cmdDif[0]->text(), QStringLiteral("DIF"));
        QVERIFY(sub->cmdDif[1]->isVisible());
        // Cancelling must leave no trace in the project either, not only in the reopened window.
        QVERIFY(!proyectoActual().subcuadrosIga.SubcuadroIga(1).DirectoReceptor);
        sub->cmdDif[0]->click();
        // The same class as the main board's differential window, registered under another name
        // for sub-boards.
        auto *dif = abierta<frmDiferencial>("frmDiferencialSub");
        QVERIFY(dif);
        QVERIFY(!dif->editor().directoReceptor());
        QVERIFY(dif->cboPia[1]->isVisible());
        QVERIFY(dif->chkSenseDif->isVisible() && !dif->chkSenseDif->isChecked());
        // Closed from the inside out: the differential first, then the sub-board that opened it.
        dif->cmdCancelar->click();
        TestState::procesarCierres();
        sub->cmdCancelar->click();
        TestState::procesarCierres();
        QCOMPARE(prompts.pendingAnswers(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestEditoresTeclado)
#include "tst_editoresteclado.moc"
