/*
 * Drives the circuit editors through their widgets, as a user would: the differential window at
 * its three levels, the sub-board windows, the list of optional sub-boards and the project form.
 * Windows are obtained by name from WindowRegistry, and opening one disables the window it was
 * opened from until it closes. Entries are read back first from the widgets and, after accepting,
 * from the project, session and section state that all windows share. Because that state is
 * global, init sets it anew for each test, and cleanup closes the windows before their parent and
 * the database go.
 */
#include "circuits/VistaDiferencial.h"
#include "circuits/ui/BannerEnlace.h"
#include "circuits/ui/CircuitWindows.h"
#include "circuits/ui/ControlesCircuito.h"
#include "circuits/ui/frmDiferencial.h"
#include "circuits/ui/frmSubCuadrosIga.h"
#include "circuits/ui/frmSubcuadro.h"
#include "kit/ui/Controles.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "shell/CargarPrincipal.h"
#include "shell/FormularioProyecto.h"
#include "shell/ui/ShellWindows.h"
#include "shell/ui/frmPrincipal.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ElegirLista.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/WindowTestState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// Gives null when the name has no window, when the window is of another class or when it is
// hidden, so a window that is closed but not yet destroyed does not count as open.
template<typename W>
W *abierta(const char *nombre)
{
    auto *w = dynamic_cast<W *>(WindowRegistry::existing(QString::fromLatin1(nombre)));
    return w && w->isVisible() ? w : nullptr;
}

// Deferred deletions wait for the event loop, which a running test does not return to, so they are
// sent explicitly, for all objects. A pointer to a window closed earlier may dangle after this
// call; look the window up again.
void procesarCierres()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A pick from a list, as the user makes it.
void elegir(QComboBox *c, const QString &texto)
{
    elegirEnLista(c, texto);
}

// Works only on an editable list, since lineEdit() is null on others. Key clicks pass through the
// validators and emit textEdited, which setting the text would not.
void teclear(QComboBox *c, const QString &texto)
{
    c->lineEdit()->clear();
    QTest::keyClicks(c->lineEdit(), texto);
}

void teclear(QLineEdit *e, const QString &texto)
{
    e->clear();
    QTest::keyClicks(e, texto);
}

// The next control Tab reaches from a control (a list, for the text box of
// an editable list).
QWidget *siguienteConTab(QWidget *desde)
{
    // The focus chain holds the widget that really takes the focus, so the proxies are followed to
    // their end before walking it.
    QWidget *foco = desde;
    while (foco->focusProxy())
        foco = foco->focusProxy();
    // The chain is circular; coming back to the start means that no other control takes Tab, and
    // the result is null.
    for (QWidget *w = foco->nextInFocusChain(); w && w != foco; w = w->nextInFocusChain()) {
        // Skips the starting control and its inner widgets, those that hand their focus to
        // another, and whatever is hidden, disabled or out of Tab's reach.
        if (w == desde || desde->isAncestorOf(w) || w->focusProxy() || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // The text box inside an editable list is reported as the list, so callers can compare
        // with the window's own members.
        if (auto *lista = qobject_cast<QComboBox *>(w->parentWidget()))
            return lista;
        return w;
    }
    return nullptr;
}

// Compares the whole style sheet, so a button counts as complete only with exactly the style
// EstiloBoton gives for Correcte.
bool verde(QWidget *b)
{
    return b->styleSheet() == EstiloBoton(EstadoBoton::Correcte);
}

// Closes the voltage drop warning if there is one; with none it only processes pending events.
void cerrarAviso()
{
    if (QWidget *aviso = WindowRegistry::existing(QStringLiteral("frmCaidaTension")))
        aviso->close();
    procesarCierres();
}

} // namespace

class TestEditoresCircuito : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;
    // Plays the opener of the windows: tests look at whether it is enabled to see that an editor
    // blocks it and then releases it.
    std::unique_ptr<QWidget> m_main;

    // Returns null if the name is not registered as a frmDiferencial.
    frmDiferencial *abrirDiferencial(const char *nombre)
    {
        auto *w = qobject_cast<frmDiferencial *>(WindowRegistry::instance(QString::fromLatin1(nombre), m_main.get()));
        if (w)
            w->show();
        return w;
    }

private Q_SLOTS:
    // A line's list held to its column's width, which does not measure its
    // items, is as high as a list that does, whatever the font's size.
    void listOfAColumnKeepsItsHeight_data()
    {
        QTest::addColumn<int>("pixeles");
        for (int p : {7, 9, 12, 16, 24})
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(p))) << p;
    }
    void listOfAColumnKeepsItsHeight()
    {
        QFETCH(int, pixeles);
        QWidget ventana;
        QFont letra = ventana.font();
        letra.setPixelSize(pixeles);
        ventana.setFont(letra);
        const QStringList items{QStringLiteral("2x1,5+1,5TT"), QStringLiteral("TOXFREE PLUS 331 ZH RZ1-K AS+")};
        // Both lists share font, items and width and differ only in how the width is fixed, so a
        // difference in height can only come from anchoFijo.
        QComboBox *mide = Controles::combo(&ventana, QStringLiteral("mide"), items);
        mide->setFixedWidth(115);
        QComboBox *columna = Controles::combo(&ventana, QStringLiteral("columna"), items);
        ControlesCircuito::anchoFijo(columna, 115);
        QCOMPARE(columna->sizeHint().height(), mide->sizeHint().height());
        QCOMPARE(columna->minimumSizeHint().height(), mide->minimumSizeHint().height());
        QCOMPARE(columna->minimumWidth(), 115);
        QCOMPARE(columna->maximumWidth(), 115);
    }

    void init()
    {
        WindowTestState::reset();
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        estadoSecciones() = EstadoSecciones();
        Sesion &s = sesion();
        // These positions decide which circuit each window edits: differential 2 of the main
        // board, differential 1 of optional sub-board 0, and differential 0 of the hung sub-board.
        // The first test reads the results back with the same numbers.
        s.NuevoProyecto = true;
        s.DifActual = 2;
        s.DifSubActual = 1;
        s.SubcuadroIgaActual = 0;
        s.DifSubPiaActual = 0;
        s.RellenoAutomatico = false;
        s.AvisoCaidaMostrado = 0;
        // A 400 V supply lets the windows offer the 400 option; tests of a 230 V supply overwrite
        // it before opening a window.
        proyectoActual().cabecera.TensionInstalacion = 400;
        WindowRegistry::clear();
        // The registry is empty at this point, and the tests can ask for a window by name only
        // after these two calls.
        registerShellWindows();
        registerCircuitWindows();
        m_main = std::make_unique<QWidget>();
        m_main->show();
    }
    void cleanup()
    {
        // The main widget is left out because m_main owns it. The others are closed and their
        // deferred deletions run while it still exists; the database goes last, after the widgets
        // that may read it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_main.get() && w->isVisible())
                w->close();
        procesarCierres();
        m_main.reset();
        procesarCierres();
        WindowRegistry::clear();
        m_t.reset();
    }

    void differentialWindowAtEachLevel_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caption");
        // Three names lead to the same class. The captions count from 1, while the session's
        // positions for the sub-board start at 0: differential 1 of sub-board 0 reads "2 del
        // Subquadre 1".
        QTest::newRow("main board") << "frmDiferencial" << "Circuit Diferencial";
        QTest::newRow("optional sub-board") << "frmDiferencialSub" << "Circuit Diferencial 2 del Subquadre 1";
        QTest::newRow("hung sub-board") << "frmDiferencialSubPia" << "Circuit Diferencial de Subquadre PIA";
    }
    void differentialWindowAtEachLevel()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caption);
        ScriptedPrompts prompts;
        GrabarConfigLogos();
        frmDiferencial *w = abrirDiferencial(qPrintable(nombre));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->findChild<BannerEnlace *>(QStringLiteral("Image1"))->toolTip(), QStringLiteral("https://www.vexa.cat"));
        QVERIFY(!m_main->isEnabled());
        // Five rows show at first. A row's delete button stays hidden until the row has a rating,
        // as the pick further down shows.
        QVERIFY(w->cboPia[4]->isVisible());
        QVERIFY(!w->cboPia[5]->isVisible());
        QVERIFY(!w->cmdEliminarLineas[0]->isVisible());
        QCOMPARE(w->cboTensioNominal[0]->currentText(), QStringLiteral("750"));
        QCOMPARE(w->cboAillament[6]->currentText(), QStringLiteral("500"));
        QVERIFY(w->opt400->isVisible() && !w->lb230->isVisible());
        // "SUBQUADRE" heads the receivers only in the main board's window; the sub-board windows
        // do not offer it there.
        QCOMPARE(w->cboReceptor[0]->findText(QStringLiteral("SUBQUADRE")) == 0, nombre == QLatin1String("frmDiferencial"));

        w->opt400->click();
        QVERIFY(w->lb230->isVisible() && w->chk230[0]->isVisible());
        // Picking a rating fills in the section and the power for the voltage chosen above.
        elegir(w->cboPia[0], QStringLiteral("16"));
        QCOMPARE(w->cboSeccion[0]->currentText(), QStringLiteral("4x2,5+2,5TT"));
        QCOMPARE(w->txtKw[0]->text(), QStringLiteral("9,42"));
        QVERIFY(w->cmdEliminarLineas[0]->isVisible());
        // Puts this one line on 230 V within a 400 V circuit. The power becomes 16 × 230 / 1000 =
        // 3,68 and the section changes from "4x" to "2x".
        w->chk230[0]->click();
        QCOMPARE(w->txtKw[0]->text(), QStringLiteral("3,68"));
        QCOMPARE(w->cboSeccion[0]->currentText(), QStringLiteral("2x2,5+2,5TT"));

        // Letters never reach the length; a long line turns red and warns.
        teclear(w->txtLong[0], QStringLiteral("a9b0"));
        QCOMPARE(w->txtLong[0]->text(), QStringLiteral("90"));
        // The drop grows in proportion to the length: 90 gives 8,9441 and 9 gives 0,8944, rounded
        // to four decimals.
        QCOMPARE(w->lbCparcial[0]->text(), QStringLiteral("8,9441"));
        QVERIFY(w->lbCparcial[0]->styleSheet().contains(QStringLiteral("255, 0, 0")));
        auto *aviso = abierta<QWidget>("frmCaidaTension");
        QVERIFY(aviso);
        QCOMPARE(aviso->windowModality(), Qt::ApplicationModal);
        QCOMPARE(aviso->windowTitle(), QStringLiteral("Info"));
        // The warning is application-modal, so it is closed before typing goes on in the window
        // below.
        cerrarAviso();
        teclear(w->txtLong[0], QStringLiteral("9"));
        QVERIFY(w->lbCparcial[0]->styleSheet().isEmpty());

        teclear(w->cboIntensidad, QStringLiteral("40"));
        teclear(w->cboSensibilidad, QStringLiteral("30"));
        elegir(w->cboClasse, QStringLiteral("Classe F"));
        w->cmdAceptar->click();
        procesarCierres();
        QVERIFY(!abierta<frmDiferencial>(qPrintable(nombre)));
        QVERIFY(m_main->isEnabled());
        // Selects the stored circuit that matches the window's level, using the positions set in
        // init.
        const VistaDiferencial v = nombre == QLatin1String("frmDiferencial")
                                       ? VistaDiferencial::principal(proyectoActual(), 2)
                                   : nombre == QLatin1String("frmDiferencialSub")
                                       ? VistaDiferencial::subcuadroIga(proyectoActual(), 0, 1)
                                       : VistaDiferencial::subcuadroPia(proyectoActual(), 2, 0);
        // The circuit keeps 400 although its line runs on 230; the row's own MonoA400 records the
        // exception.
        QCOMPARE(*v.Tension, qint16(400));
        QCOMPARE(*v.Classe, QStringLiteral("Classe F"));
        QVERIFY(v.filas[0]->MonoA400);
        QCOMPARE(v.filas[0]->Kw, 3.68);
        QCOMPARE(v.filas[0]->Longitud, qint16(9));
        QCOMPARE(v.filas[0]->CaidaParcial, 0.8944);
    }

    void supplyAt230HidesThe400Option()
    {
        // Must precede the opening, since the window is checked as it comes up.
        proyectoActual().cabecera.TensionInstalacion = 230;
        frmDiferencial *w = abrirDiferencial("frmDiferencialSubPia");
        QVERIFY(!w->opt400->isVisible());
    }

    void projectFormButtonFollowsTheEditor()
    {
        ScriptedPrompts prompts;
        auto *form = qobject_cast<frmPrincipal *>(WindowRegistry::instance(QStringLiteral("frmPrincipal"), m_main.get()));
        form->show();
        proyectoActual().cabecera.TensionInstalacion = 230;
        proyectoActual().cabecera.Numero1 = QStringLiteral("3");
        // With the derivation line accepted, the installation data set the rows up.
        formularioProyecto().pintar(BotonSeccion::IgaInstalacion, EstadoBoton::Correcte);
        formularioProyecto().seccionAceptada(BotonSeccion::Instalacion);
        QVERIFY(form->cmdDif[1]->isEnabled());

        // A full copy, not a reference, so the comparison after cancelling covers the whole
        // project.
        const ProyectoActual antes = proyectoActual();
        form->cmdDif[1]->click();
        auto *w = abierta<frmDiferencial>("frmDiferencial");
        QVERIFY(w);
        QVERIFY(!form->isEnabled());
        w->opt230->click();
        elegir(w->cboPia[0], QStringLiteral("10"));
        teclear(w->txtLong[0], QStringLiteral("12"));
        w->cmdCancelar->click();
        procesarCierres();
        QVERIFY(proyectoActual() == antes);
        QVERIFY(form->isEnabled());
        // No style sheet means the section is still not complete.
        QVERIFY(form->cmdDif[1]->styleSheet().isEmpty());

        form->cmdDif[1]->click();
        // The first window was destroyed after cancelling, so its pointer is replaced. The empty
        // rating shows that the cancelled entries were not kept.
        w = abierta<frmDiferencial>("frmDiferencial");
        QVERIFY(w && w->cboPia[0]->currentText().isEmpty());
        w->opt230->click();
        elegir(w->cboPia[0], QStringLiteral("10"));
        teclear(w->txtLong[0], QStringLiteral("12"));
        teclear(w->cboIntensidad, QStringLiteral("25"));
        teclear(w->cboSensibilidad, QStringLiteral("30"));
        w->cmdAceptar->click();
        procesarCierres();
        QVERIFY(verde(form->cmdDif[1]));
        QVERIFY(form->cmdEliminarDif[1]->isVisible());
        // Linea counts rows from 1, so row 0 of the window is Linea(1, ...); the second argument
        // is the differential.
        QCOMPARE(proyectoActual().cuadroGeneral.Linea(1, 1).Pia, QStringLiteral("10"));

        // Reopened and cancelled, it stays complete.
        form->cmdDif[1]->click();
        w = abierta<frmDiferencial>("frmDiferencial");
        QCOMPARE(w->cboPia[0]->currentText(), QStringLiteral("10"));
        // 10 × 230 / 1000 = 2,3, shown again from the stored circuit.
        QCOMPARE(w->txtKw[0]->text(), QStringLiteral("2,3"));
        w->cmdCancelar->click();
        procesarCierres();
        QVERIFY(verde(form->cmdDif[1]));
        form->close();
        procesarCierres();
    }

    void hungSubBoardThroughItsWindows()
    {
        ScriptedPrompts prompts;
        // A drop upstream that is not zero, so the total checked later can be told from the
        // sub-board's own partial drop.
        proyectoActual().cabecera.CaidaParcialIga = 0.25;
        frmDiferencial *w = abrirDiferencial("frmDiferencial");
        w->opt400->click();
        // A line above the sub-board's, deleted later to make the sub-board's row move up.
        elegir(w->cboPia[0], QStringLiteral("10"));
        elegir(w->cboPia[1], QStringLiteral("16"));
        // Choosing this receiver opens the sub-board window at once and blocks the differential
        // window behind it.
        elegir(w->cboReceptor[1], QStringLiteral("SUBQUADRE"));
        auto *sub = abierta<frmSubcuadro>("frmSubcuadroPia");
        QVERIFY(sub);
        QCOMPARE(sub->windowModality(), Qt::ApplicationModal);
        QVERIFY(!w->isEnabled());
        // The breaker is taken from the rating of the host line, while the voltage is left for the
        // user to pick.
        QCOMPARE(sub->cboDisjuntor->currentText(), QStringLiteral("16"));
        QVERIFY(sub->cboTension->currentText().isEmpty());
        elegir(sub->cboTension, QStringLiteral("400"));
        QCOMPARE(sub->txtKw->text(), QStringLiteral("9,42"));
        elegir(sub->cboIntSub, QStringLiteral("16"));
        teclear(sub->txtLong, QStringLiteral("20"));
        elegir(sub->cboTipo, sub->cboTipo->itemText(0));

        // Its first differential, with a power typed by hand.
        sub->cmdDif[0]->click();
        auto *dif = abierta<frmDiferencial>("frmDiferencialSubPia");
        QVERIFY(dif);
        QVERIFY(!sub->isEnabled());
        dif->opt230->click();
        elegir(dif->cboPia[0], QStringLiteral("10"));
        elegir(dif->cboReceptor[0], dif->cboReceptor[0]->itemText(0));
        // Typed after the rating, because picking a rating writes a power of its own.
        teclear(dif->txtKw[0], QStringLiteral("1,5"));
        teclear(dif->cboIntensidad, QStringLiteral("25"));
        teclear(dif->cboSensibilidad, QStringLiteral("30"));
        dif->cmdAceptar->click();
        procesarCierres();
        QVERIFY(sub->isEnabled());
        QVERIFY(verde(sub->cmdDif[0]));
        sub->cmdAceptar->click();
        procesarCierres();
        QVERIFY(!abierta<frmSubcuadro>("frmSubcuadroPia"));
        QVERIFY(w->isEnabled());

        // The host row shows the button and the feeder; its power is the sum.
        QVERIFY(w->cmdSubcuadro1->isVisible());
        QVERIFY(!w->cboReceptor[1]->isVisible());
        // The button takes the place of the receiver list, which is hidden but keeps its position
        // in the row.
        QCOMPARE(w->cmdSubcuadro1->geometry(), w->cboReceptor[1]->geometry());
        // Tab must go from section to button to power; a button left elsewhere in the focus chain
        // would break the order seen on screen.
        QCOMPARE(siguienteConTab(w->cboSeccion[1]), w->cmdSubcuadro1);
        QVERIFY(siguienteConTab(w->cmdSubcuadro1) == w->txtKw[1]);
        QCOMPARE(w->txtLong[1]->text(), QStringLiteral("20"));
        // The sum of the sub-board's only line, not the 9,42 that its 16 A breaker would give.
        QCOMPARE(w->txtKw[1]->text(), QStringLiteral("1,5"));
        QCOMPARE(w->cboPia[1]->currentText(), QStringLiteral("16"));
        // A reference, so the later checks see what accepting writes.
        const CuadroGeneral &c = proyectoActual().cuadroGeneral;
        QCOMPARE(c.SubcuadroPia(2).CaidaTotalDisjuntor, 0.25 + c.SubcuadroPia(2).CaidaParcialDisjuntor);
        QVERIFY(c.TieneSubcuadro(2));

        // Moving the line up moves the button.
        prompts.answerYes();
        w->cmdEliminarLineas[0]->click();
        QVERIFY(w->cmdSubcuadro1->isVisible());
        QCOMPARE(w->cmdSubcuadro1->geometry(), w->cboReceptor[0]->geometry());
        QCOMPARE(siguienteConTab(w->cboSeccion[0]), w->cmdSubcuadro1);
        // Row 1 no longer hosts the sub-board, so its receiver list is back, also in the Tab
        // order.
        QVERIFY(w->cboReceptor[1]->isVisible());
        QCOMPARE(siguienteConTab(w->cboSeccion[1]), w->cboReceptor[1]);
        QCOMPARE(c.FilaSubcuadro(2), qint16(1)); // recorded when accepted
        teclear(w->cboIntensidad, QStringLiteral("40"));
        teclear(w->cboSensibilidad, QStringLiteral("30"));
        w->cmdAceptar->click();
        procesarCierres();
        // FilaSubcuadro counts from 0 while Linea counts from 1: after the move the host is row 0
        // here and Linea(1, 2) below.
        QCOMPARE(c.FilaSubcuadro(2), qint16(0));
        QCOMPARE(c.Linea(1, 2).Receptor, QStringLiteral("SUBQUADRE"));
        QCOMPARE(c.Linea(1, 2).Kw, 1.5);

        // "Subquadre" reopens the stored sub-board.
        estadoSecciones().ModificandoDiferencial = true;
        w = abrirDiferencial("frmDiferencial");
        QVERIFY(w->cmdSubcuadro1->isVisible());
        w->cmdSubcuadro1->click();
        sub = abierta<frmSubcuadro>("frmSubcuadroPia");
        QVERIFY(sub);
        QVERIFY(estadoSecciones().ModificandoSubcuadroPia);
        QCOMPARE(sub->cboTension->currentText(), QStringLiteral("400"));
        QVERIFY(sub->cmdEliminarDif[0]->isVisible());
        sub->cmdCancelar->click();
        procesarCierres();
        // Cancelling a sub-board that was already stored leaves it complete.
        QVERIFY(verde(w->cmdSubcuadro1));
        // The queued yes was used up, so deleting the line did ask for confirmation.
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // A sub-board made in the list shows its delete button beside its
    // button: the window and the eight buttons keep their widths.
    void optionalSubBoardsKeepTheirWidths()
    {
        ScriptedPrompts prompts;
        auto *lista = qobject_cast<frmSubCuadrosIga *>(WindowRegistry::instance(QStringLiteral("frmSubCuadrosIga"), m_main.get()));
        QVERIFY(lista);
        lista->show();
        // Sizes are meaningful only once the window is laid out on screen, so they are taken after
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(lista));
        for (QPushButton *b : lista->cmdEliminarSub)
            QVERIFY(!b->isVisible());
        const QSize finestra = lista->size();
        const int ample = lista->cmdSubCuadroOpcional[0]->width();
        // The button is at least as wide as its caption needs, so keeping that width does not cut
        // the text.
        QVERIFY(ample >= lista->cmdSubCuadroOpcional[0]->sizeHint().width());

        // Reports an accepted sub-board straight to the list, without going through the sub-board
        // window.
        lista->subcuadroAceptado(0, {}, false);
        QCoreApplication::processEvents(); // the layout follows
        QVERIFY(lista->cmdEliminarSub[0]->isVisible());
        QCOMPARE(lista->size(), finestra);
        for (QPushButton *b : lista->cmdSubCuadroOpcional)
            QCOMPARE(b->width(), ample);
        QVERIFY(!lista->cmdEliminarSub[0]->geometry().intersects(lista->cmdSubCuadroOpcional[0]->geometry()));
    }

    void optionalSubBoardsList()
    {
        ScriptedPrompts prompts;
        DatosSubcuadroIga &g = proyectoActual().subcuadrosIga;
        for (int s = 0; s < 3; ++s) {
            // Every board gets its own values (ratings 10, 11 and 12), so it can be recognised
            // after the others move.
            g.SubcuadroIga(s).DisjuntorSub = qint16(20 + s);
            g.SubcuadroIga(s).Linea(1, 0).Pia = QString::number(10 + s);
        }
        estadoSecciones().ModificandoSubcuadrosIga = true;
        auto *lista = qobject_cast<frmSubCuadrosIga *>(WindowRegistry::instance(QStringLiteral("frmSubCuadrosIga"), m_main.get()));
        lista->show();
        QCOMPARE(lista->windowTitle(), QStringLiteral("SubQuadres IGA"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(lista->cmdEliminarSub[i]->isVisible(), i < 3);
        prompts.answerYes();
        // Deleting the first board closes the gap: the ratings 11 and 12 move to positions 0 and
        // 1, and the third button is free again.
        lista->cmdEliminarSub[0]->click();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(lista->cmdEliminarSub[i]->isVisible(), i < 2);
            QCOMPARE(verde(lista->cmdSubCuadroOpcional[i]), i < 2);
        }
        QCOMPARE(g.SubcuadroIga(0).Linea(1, 0).Pia, QStringLiteral("11"));
        QCOMPARE(g.SubcuadroIga(1).Linea(1, 0).Pia, QStringLiteral("12"));

        // Position 2 is empty now, so this starts a new board, which the title numbers from 1.
        lista->cmdSubCuadroOpcional[2]->click();
        auto *sub = abierta<frmSubcuadro>("frmSubcuadro");
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Dades del Subquadre 3"));
        QVERIFY(!lista->isEnabled());
        // With a direct receiver only the first button remains, relabelled, and the second one is
        // hidden together with its line.
        sub->chkDirectoReceptor->click();
        QCOMPARE(sub->cmdDif[0]->text(), QStringLiteral("REC"));
        QVERIFY(!sub->cmdDif[1]->isVisible() && !sub->lineas[1]->isVisible());
        sub->cmdCancelar->click();
        procesarCierres();
        QVERIFY(lista->isEnabled());
        // Cancelling a new board leaves its button unmarked.
        QVERIFY(lista->cmdSubCuadroOpcional[2]->styleSheet().isEmpty());
        QCOMPARE(prompts.pendingAnswers(), 0);

        // Accepted with sub-boards left, the project form's button is complete.
        lista->cmdAceptar->click();
        procesarCierres();
        QVERIFY(!abierta<frmSubCuadrosIga>("frmSubCuadrosIga"));
        // The state is read from formularioProyecto(), which holds it even though the project form
        // was not opened in this test.
        QCOMPARE(formularioProyecto().boton(BotonSeccion::SubCuadroOpcional).estado, EstadoBoton::Correcte);
        QVERIFY(m_main->isEnabled());
    }
};

QTEST_MAIN(TestEditoresCircuito)
#include "tst_editorescircuito.moc"
