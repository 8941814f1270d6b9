/*
 * Checks on one fixed screen size where the program's windows open, how Tab, Enter and Escape
 * behave in them, and which window a message box belongs to. init() builds a new database,
 * registry and main window before a test row and cleanup() takes them down after it. Placement is
 * tested first as plain arithmetic on rectangles, then on real windows that abrir() opens and
 * finds by name. The message box tests queue a zero timer before the blocking call; the timer then
 * looks at the box from inside that call and presses a button so that the test can go on.
 */
#include "OrdenLectura.h"
#include "catalogues/ui/CatalogueWindows.h"
#include "catalogues/ui/FrmEmpresa.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxPrompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/ShellWindows.h"
#include "shell/ui/frmConfigura.h"
#include "shell/ui/frmInformacion.h"
#include "shell/ui/frmPorcent.h"
#include "store/InicializarVariables.h"
#include "store/Sesion.h"
#include "support/PantallaPortatil.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/WindowTestState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

// The windows on a laptop's screen of 1366 x 768 pixels, as a desktop user
// meets them: where they open, what Tab does, what their buttons say.
using namespace OrdenLectura;

namespace {

// The window tests measure against this rectangle, so they hold only on a screen of exactly this
// size; initTestCase() checks that first.
const QRect Pantalla = PantallaPortatil::Area;

// Renders the button into an image of its own, so the colour does not depend on what else covers
// it on the screen.
QColor colorCentral(QWidget *boton)
{
    // A point of the face away from the caption.
    return boton->grab().toImage().pixelColor(4, boton->height() / 2);
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, init() and cleanup() around each
// data row, and a slot ending in _data to supply the rows of the slot with the same name without
// it. The column names in QFETCH must match those given to addColumn.
class TestVentanasEscritorio : public QObject
{
    Q_OBJECT
private:
    // Declared before m_main so that, even without cleanup(), the main window is destroyed first
    // and the database outlives it.
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<MDIfrmMain> m_main;

    // Runs a command of the main window or, for the windows made elsewhere,
    // makes them; returns the window shown.
    QWidget *abrir(const QString &orden, const QString &nombre)
    {
        // This window comes from a free function, not from a command of the main window, so
        // cleanup() closes it with CerrarPorcent().
        if (orden == QLatin1String("porcent")) {
            AbrirPorcent(10, QStringLiteral("Guardant"));
        } else if (orden == QLatin1String("configura")) {
            // Owned by the main window as its parent, and deleted on its own if closed earlier.
            auto *configura = new frmConfigura({}, m_main.get());
            configura->setAttribute(Qt::WA_DeleteOnClose);
            configura->show();
        } else if (orden == QLatin1String("main")) {
            m_main->show();
        } else {
            // The remaining names are commands of the main window, triggered through its own entry
            // for them, so the path from command to window is tested too.
            m_main->entrada(orden)->trigger();
        }
        // Lets the queued show, layout and move events run before the caller measures the window
        // or asks for its focus.
        QCoreApplication::processEvents();
        // The callers check this result for null, which stands for a window that did not open.
        return ventanaVisible(nombre);
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the whole class, which is better than a row of misleading
    // placement failures on a screen of another size.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), Pantalla);
    }
    void init()
    {
        // State kept outside this class survives from one row to the next, so it is reset before
        // anything is built on it.
        WindowTestState::reset();
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        // Emptied before the two registrations, so that they start from nothing whatever ran
        // before.
        WindowRegistry::clear();
        registerCatalogueWindows();
        registerShellWindows();
        // Made last, when the database, the variables and the window registrations are in place.
        m_main = std::make_unique<MDIfrmMain>();
    }
    void cleanup()
    {
        // Closed by name because abrir() holds no pointer to it and it was not made with m_main as
        // its parent.
        CerrarPorcent();
        m_main.reset(); // the windows it opened go with it
        // processEvents() does not deliver deferred deletions, so windows closed with
        // WA_DeleteOnClose may still be waiting here. They are deleted now, while the registry and
        // the database still exist for their destructors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clear();
        m_t.reset();
    }

    // Each row gives the frame's size, the opener's rectangle (null for none), the smallest size
    // allowed and the rectangle expected. The area runs from y = 30 to 730, as if a bar took the
    // top of the screen.
    void frameRectStaysInside_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        const QRect area(0, 30, 1366, 700);
        // Half of the spare room goes on each side: x = 100 + (800 - 400) / 2 = 300 and y = 100 +
        // (500 - 300) / 2 = 200.
        QTest::newRow("centred over the opener") << QSize(400, 300) << QRect(100, 100, 800, 500) << QSize()
                                                 << QRect(300, 200, 400, 300);
        // The same sum over the area itself: x = (1366 - 400) / 2 = 483 and y = 30 + (700 - 300) /
        // 2 = 230.
        QTest::newRow("no opener: centred on the area")
            << QSize(400, 300) << QRect() << QSize() << QRect(483, 230, 400, 300);
        // Centring gives x = -200 + (500 - 600) / 2 = -250 and y = 600, both out of bounds. They
        // are pulled back to 0 and to 730 - 400 = 330.
        QTest::newRow("opener at the lower left, partly off")
            << QSize(600, 400) << QRect(-200, 600, 500, 400) << QSize() << QRect(0, 330, 600, 400);
        QTest::newRow("larger than the area: shrunk")
            << QSize(1500, 900) << QRect(0, 0, 200, 200) << QSize() << QRect(0, 30, 1366, 700);
        // The height would shrink to 700, but the minimum of 800 wins. The frame then cannot fit,
        // so it starts at the top, y = 30, and runs over the bottom edge, where losing a strip
        // does less harm than a title bar out of reach.
        QTest::newRow("minimum larger: title bar kept on screen")
            << QSize(900, 900) << QRect(0, 0, 200, 200) << QSize(900, 800) << QRect(0, 30, 900, 800);
    }
    void frameRectStaysInside()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        // The expected rectangles are worked out for this area; changing it means working out the
        // rows again.
        QCOMPARE(WindowPlacement::frameRect(frame, over, QRect(0, 30, 1366, 700), minimum), expected);
    }

    // Windows opened together step down and to the right of each other,
    // each inside the area.
    void cascadeRectSteps_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("previous");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        // The step is 24 pixels both ways, so 100,100 becomes 124,124 and the size stays as it is.
        QTest::newRow("room below and to the right")
            << QSize(400, 300) << QRect(100, 100, 400, 300) << QSize() << QRect(124, 124, 400, 300);
        // The top moves to 30 + 24 = 54, which leaves 730 - 54 = 676 pixels of height.
        QTest::newRow("as tall as the area: shorter")
            << QSize(900, 700) << QRect(200, 30, 900, 700) << QSize() << QRect(224, 54, 900, 676);
        // The previous row's result fed back in: the top goes to 78 and the height to 652, so a
        // long cascade goes on losing 24 pixels a step.
        QTest::newRow("already shortened: shorter again")
            << QSize(900, 676) << QRect(224, 54, 900, 676) << QSize() << QRect(248, 78, 900, 652);
        // The next top would be 424, leaving 730 - 424 = 306 pixels, less than half of the area's
        // 700. The window goes back to the top and keeps its full height of 400, while x still
        // steps on to 224.
        QTest::newRow("no room above half the height: from the top")
            << QSize(900, 400) << QRect(200, 400, 900, 330) << QSize() << QRect(224, 30, 900, 400);
        // Stepping down leaves 676 pixels, fewer than the minimum of 690, so shortening is ruled
        // out and the window takes the top with its full 700.
        QTest::newRow("minimum taller than the room: from the top")
            << QSize(900, 700) << QRect(200, 30, 900, 700) << QSize(600, 690) << QRect(224, 30, 900, 700);
        // The next x would be 490, and 490 + 900 = 1390 passes the right edge at 1366. Only x
        // starts over at 0; y still steps to 124.
        QTest::newRow("at the right edge: from the left")
            << QSize(900, 300) << QRect(466, 100, 900, 300) << QSize() << QRect(0, 124, 900, 300);
    }
    void cascadeRectSteps()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, previous);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::cascadeRect(frame, previous, QRect(0, 30, 1366, 700), 24, minimum), expected);
    }

    // Each window of the shell and the catalogues, opened over a main window
    // in the middle of the screen and over one pushed to its lower-left
    // corner: its frame lies wholly inside the screen, centred over the
    // main window when there is room.
    void windowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("esquina");
        // Pairs of the command for abrir() and the object name of the window it shows. A window
        // added here gets both positions of the main window.
        const QList<QPair<const char *, const char *>> ventanas = {
            {"main", "MDIfrmMain"},
            {"empresa", "frmEmpresa"},
            {"clientes", "frmClientes"},
            {"crear", "frmPrincipal"},
            {"modificar", "frmModEli"},
            {"copiar", "frmCopiarProyecto"},
            {"UsoDestino", "frmDestinos"},
            {"Iga", "frmIgas"},
            {"LineasInteriores", "frmLineasInteriores"},
            {"Receptores", "frmReceptores"},
            {"version", "frmVersion"},
            {"info", "frmInformacion"},
            {"porcent", "frmPorcent"},
            {"configura", "frmConfigura"},
        };
        for (const auto &[orden, nombre] : ventanas) {
            QTest::addRow("%s, main window centred", nombre) << orden << nombre << false;
            // The main window has no such row: it is the one pushed partly off the screen, so it
            // could not pass the test of lying inside.
            if (qstrcmp(nombre, "MDIfrmMain") != 0)
                QTest::addRow("%s, main window at the lower left", nombre) << orden << nombre << true;
        }
    }
    // Places the main window, opens the other window over it and measures the frame, title bar and
    // borders included, not just the client area.
    void windowsOpenInsideTheScreen()
    {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QFETCH(bool, esquina);
        // Takes the place of real message boxes while it lives, so an unexpected question shows up
        // in the check at the end.
        ScriptedPrompts prompts;
        m_main->show();
        QVERIFY(Pantalla.contains(m_main->frameGeometry()));
        QCOMPARE(m_main->frameGeometry().center(), Pantalla.center());
        if (esquina) {
            m_main->resize(700, 500);
            // Leaves the window off the screen at the left and at the bottom: 300 of its 700
            // pixels of width, and about 300 of its 500 of height.
            m_main->move(-300, Pantalla.bottom() - 200);
        }
        QApplication::setActiveWindow(m_main.get());
        // Taken after the move and before the other window opens, as this is the rectangle it
        // should be centred over.
        const QRect opener = m_main->frameGeometry();

        QWidget *w = abrir(orden, nombre);
        QVERIFY2(w, qPrintable(nombre));
        const QRect marco = w->frameGeometry();
        QVERIFY2(Pantalla.contains(marco), qPrintable(QStringLiteral("%1 %2,%3 %4x%5")
                                                          .arg(nombre)
                                                          .arg(marco.x())
                                                          .arg(marco.y())
                                                          .arg(marco.width())
                                                          .arg(marco.height())));
        // Fitting on the screen must not be bought by squeezing the window below the size its
        // layout needs.
        QVERIFY(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height());
        // Two pixels of tolerance, across and down together, because QRect::center() rounds to
        // whole pixels. In the corner rows the window has to leave the opener's centre to stay
        // inside, so nothing is asked of it there.
        if (!esquina && w != m_main.get())
            QVERIFY((marco.center() - opener.center()).manhattanLength() <= 2);
        QVERIFY(prompts.shown().isEmpty());
    }

    // Tab from each box goes to the next box in reading order (over any
    // button between them).
    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("primeras");
        // An empty button name means the boxes are there as soon as the window opens; the customer
        // row must first press the button that adds one.
        QTest::newRow("company") << "empresa" << "frmEmpresa" << QString()
                                 << QStringList{"txtEmpresa", "txtDniCif", "txtReic", "txtDireccion", "txtNum",
                                                "txtPiso", "txtPuerta", "txtCp", "txtPoblacion"};
        QTest::newRow("customer being added")
            << "clientes" << "frmClientes" << "cmdAfegir"
            << QStringList{"txtDniCif", "txtTitular", "cboVia", "txtDireccion", "txtNumero", "txtPiso",
                           "txtPuerta", "txtCp", "txtLocalidad"};
    }
    // Takes the boxes in the order of their positions and checks that the focus chain, which is
    // set separately, visits them in that same order.
    void tabFollowsReadingOrder()
    {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QFETCH(QString, boton);
        QFETCH(QStringList, primeras);
        ScriptedPrompts prompts;
        m_main->show();
        QWidget *w = abrir(orden, nombre);
        QVERIFY(w);
        if (!boton.isEmpty())
            w->findChild<QPushButton *>(boton)->click();
        QApplication::setActiveWindow(w);
        // Key presses and focus checks mean something only once the window is active; until then
        // QApplication::focusWidget() may be null.
        QVERIFY(QTest::qWaitForWindowActive(w));

        const QList<QWidget *> cajas = cajasEnOrdenDeLectura(w);
        QStringList nombres;
        for (QWidget *c : cajas)
            nombres << c->objectName();
        // Only the start of the order is spelled out by name. The loop below covers the rest, box
        // by box.
        QCOMPARE(nombres.mid(0, primeras.size()), primeras);
        for (int i = 0; i + 1 < cajas.size(); ++i) {
            // The focus is set afresh for each box, so one wrong link in the chain is reported at
            // the box where it starts.
            cajas[i]->setFocus(Qt::TabFocusReason);
            QCOMPARE(cajaEnfocada(cajas), cajas[i]);
            QWidget *siguiente = nullptr;
            // Buttons in between leave siguiente null, and Tab is pressed again. Ten presses are
            // the limit, so a chain that reaches no box ends in a failure and not in an endless
            // loop.
            for (int pasos = 0; pasos < 10 && !siguiente; ++pasos) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                siguiente = cajaEnfocada(cajas);
            }
            QVERIFY2(siguiente == cajas[i + 1],
                     qPrintable(QStringLiteral("Tab from %1 reaches %2, not %3")
                                    .arg(cajas[i]->objectName(), siguiente ? siguiente->objectName() : "nothing",
                                         cajas[i + 1]->objectName())));
        }
        QVERIFY(prompts.shown().isEmpty());
    }

    // The Tab chain of the other windows, as the eye reads them, from the
    // control that has the focus when the window opens (shown controls,
    // enabled or not).
    void tabChainOfTheOtherWindows_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("cadena");
        QTest::newRow("project list") << "modificar" << "frmModEli"
                                      << QStringList{"txtBusqueda", "List1", "cmdAceptar", "cmdCancelar"};
        QTest::newRow("copy") << "copiar" << "frmCopiarProyecto"
                              << QStringList{"txtBusqueda", "List1", "txtCopias", "cmdAcceptar", "cmdCancelar"};
        QTest::newRow("project form")
            << "crear" << "frmPrincipal"
            << QStringList{"cmdDadesGenerals", "cmdDadesTitular", "cmdInstalacion", "cmdDocumentos",
                           "cmdEmpresaMantenimiento", "cmdObservaciones", "cmdComentarios", "cmdElec5",
                           "cmdManteniment", "txtFecha", "cmdCGP", "cmdIcpm", "cmdIgaInstalacion",
                           "cmdSubCuadroOpcional", "cmdDiferencialOpcional", "cmdTERRA", "cmdSpd", "cmdEliminarSpd",
                           "cmdDif0", "cmdDif1"};
        QTest::newRow("catalogue") << "Iga" << "frmIgas"
                                   << QStringList{"MSHFlexGrid1", "txtIgas", "cboTensio", "cboTipus", "txtSeccio",
                                                  "cmdAgregar", "cmdModificar", "cmdEliminar", "cmdCancelar"};
    }
    // Follows nextInFocusChain() instead of pressing Tab, because real key presses would skip the
    // disabled controls that the lists include.
    void tabChainOfTheOtherWindows()
    {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QFETCH(QStringList, cadena);
        ScriptedPrompts prompts;
        m_main->show();
        QWidget *w = abrir(orden, nombre);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *inicio = QApplication::focusWidget();
        QVERIFY(inicio);
        // The window must give the focus to the first control of the list by itself; the test
        // never sets it.
        QCOMPARE(inicio->objectName(), cadena.first());
        QStringList vista{inicio->objectName()};
        // The chain is a ring, so the walk stops on coming back to its start, or once it has as
        // many names as expected. A missing control shows up as a shorter list or as a later name
        // in its place.
        for (QWidget *x = inicio->nextInFocusChain(); x != inicio && vista.size() < cadena.size();
             x = x->nextInFocusChain()) {
            // The chain also holds labels, panels and hidden controls, which Tab passes over. The
            // line edit inside an editable combo box is left out too, since the box already counts
            // as one stop.
            if (x->isVisible() && (x->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox *>(x->parentWidget()))
                vista << x->objectName();
        }
        QCOMPARE(vista, cadena);
    }

    // Both ways into the panel, adding and modifying a customer, must put the cursor in the same
    // first box.
    void customerPanelOpensOnItsFirstBox()
    {
        ScriptedPrompts prompts;
        // Inserted before the window opens, so that the list has a row to pick for the second
        // half.
        m_t->db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni) VALUES (1, 'JOAN SERRA', 'B1')"));
        m_main->show();
        QWidget *w = abrir(QStringLiteral("clientes"), QStringLiteral("frmClientes"));
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *primera = w->findChild<QLineEdit *>(QStringLiteral("txtDniCif"));
        auto *acceptar = w->findChild<QPushButton *>(QStringLiteral("cmdAcceptar"));

        w->findChild<QPushButton *>(QStringLiteral("cmdAfegir"))->click();
        QCOMPARE(QApplication::focusWidget(), primera);
        QVERIFY(acceptar->isDefault());
        // Leaves the adding state, so that the second half starts from the list again.
        w->findChild<QPushButton *>(QStringLiteral("cmdDescartar"))->click();

        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("MSHFlexGrid1"));
        // The click goes to the viewport because an item view gets its mouse events there, and
        // visualRect() is in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        w->findChild<QPushButton *>(QStringLiteral("cmdModificar"))->click();
        QCOMPARE(QApplication::focusWidget(), primera);
        QVERIFY(prompts.shown().isEmpty());
    }

    // Where a window has an accept button, Enter presses it.
    void acceptIsTheDefaultButton_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("boton");
        QTest::newRow("company") << "empresa" << "frmEmpresa" << "cmdAceptar";
        QTest::newRow("project list") << "modificar" << "frmModEli" << "cmdAceptar";
        QTest::newRow("copy") << "copiar" << "frmCopiarProyecto" << "cmdAcceptar";
        QTest::newRow("information") << "info" << "frmInformacion" << "Command1";
        QTest::newRow("first run") << "configura" << "frmConfigura" << "cmdAcceptar";
    }
    // Compares every push button of the window, not only the named one, so a second button
    // claiming to be the default fails as well.
    void acceptIsTheDefaultButton()
    {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QFETCH(QString, boton);
        ScriptedPrompts prompts;
        m_main->show();
        QWidget *w = abrir(orden, nombre);
        QVERIFY(w);
        const auto botones = w->findChildren<QPushButton *>();
        for (QPushButton *b : botones)
            QCOMPARE(b->isDefault(), b->objectName() == boton);
    }

    // Windows left only through their own buttons stay open on Escape,
    // also now that they are dialogs.
    void escapeLeavesWindowsWithoutCloseOpen_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("copy") << "copiar" << "frmCopiarProyecto";
        QTest::newRow("company") << "empresa" << "frmEmpresa";
        QTest::newRow("project form") << "crear" << "frmPrincipal";
        QTest::newRow("catalogue") << "Receptores" << "frmReceptores";
    }
    // A QDialog is rejected, and so hidden, by an Escape that nothing else handles. These windows
    // must keep that from happening.
    void escapeLeavesWindowsWithoutCloseOpen()
    {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        ScriptedPrompts prompts;
        m_main->show();
        QWidget *w = abrir(orden, nombre);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Sent to the control with the focus, as from a keyboard; if the control ignores the key,
        // it passes up through its parents to the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Looked up again by name rather than through w, which could point to a deleted window if
        // Escape had closed it.
        QVERIFY(ventanaVisible(nombre));
    }

    void chosenTechnicianTabIsWhite()
    {
        ScriptedPrompts prompts;
        m_main->show();
        auto *w = qobject_cast<FrmEmpresa *>(abrir(QStringLiteral("empresa"), QStringLiteral("frmEmpresa")));
        QVERIFY(w);
        const QColor gris = QApplication::palette().color(QPalette::Button);
        // Were the palette's button colour white as well, the comparison below could not tell the
        // chosen tab from the others.
        QVERIFY(gris != QColor(Qt::white));
        // The second choice shows that tab 0 goes back to grey, and not just that tab 3 turns
        // white.
        for (int elegido : {0, 3}) {
            w->elegirTecnico(elegido);
            for (int i = 0; i < 5; ++i) {
                auto *tab = w->findChild<QPushButton *>(QStringLiteral("cmdTecnico%1").arg(i));
                QCOMPARE(colorCentral(tab), i == elegido ? QColor(Qt::white) : gris);
            }
        }
    }

    // Showing and hiding the extra panel must not shift the buttons, or a second click at the same
    // spot would miss.
    void informationButtonsStayInPlace()
    {
        m_main->show();
        auto *info = qobject_cast<frmInformacion *>(abrir(QStringLiteral("info"), QStringLiteral("frmInformacion")));
        QVERIFY(info);
        // Measured before the first click, so both states are compared with the window as it
        // opened.
        const QRect uno = enVentana(info->Command1), dos = enVentana(info->Command2);
        const QSize tamano = info->size();
        // The first click shows the panel (vez is 0) and the second hides it again, which also
        // checks that the window does not keep any growth.
        for (int vez = 0; vez < 2; ++vez) {
            info->Command2->click();
            QCoreApplication::processEvents();
            QCOMPARE(info->frmPotenciesIndirectes->isVisible(), vez == 0);
            QCOMPARE(enVentana(info->Command1), uno);
            QCOMPARE(enVentana(info->Command2), dos);
            QCOMPARE(info->size(), tamano);
        }
    }

    // The program's message boxes: Catalan buttons, whatever Qt's own
    // language.
    void messageBoxButtonsSpeakCatalan_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QStringList>("textos");
        // The texts of each row are in sorted order, not in the order on the screen, because the
        // test sorts what it finds.
        QTest::newRow("OK") << int(PromptButtons::Ok) << QStringList{"Acceptar"};
        QTest::newRow("OK, Cancel") << int(PromptButtons::OkCancel) << QStringList{"Acceptar", "Cancel·lar"};
        QTest::newRow("Yes, No") << int(PromptButtons::YesNo) << QStringList{"No", "Sí"};
        QTest::newRow("Yes, No, Cancel") << int(PromptButtons::YesNoCancel) << QStringList{"Cancel·lar", "No", "Sí"};
    }
    void messageBoxButtonsSpeakCatalan()
    {
        QFETCH(int, botones);
        QFETCH(QStringList, textos);
        QStringList vistos;
        QRect marco;
        // Queued before show(), which does not return until the box is answered, so this runs in
        // the box's own event loop. The captured locals outlive it for the same reason.
        QTimer::singleShot(0, this, [&vistos, &marco] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Everything is noted before the click, as the box may be gone once it has been
            // answered.
            marco = box->frameGeometry();
            for (QAbstractButton *b : box->buttons())
                vistos << b->text();
            // Any button will do: the click is there to end the wait, and the answer is not
            // checked.
            box->buttons().first()->click();
        });
        MessageBoxPrompts prompts;
        prompts.show({QStringLiteral("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar."),
                      QStringLiteral("Info"), PromptIcon::Information, PromptButtons(botones)});
        // The order of the buttons in a box follows the platform's style, so only the set of
        // captions is compared.
        vistos.sort();
        QCOMPARE(vistos, textos);
        // A rectangle never filled in is null, and contains() is false for a null one, so this
        // also fails if no box was seen.
        QVERIFY(Pantalla.contains(marco));
    }

    // A box shown while the program has lost the focus (the first-run
    // search ending with the user in another program) belongs to the modal
    // window on top, which the window manager then keeps it above.
    void messageBoxBelongsToTheModalWindowWithoutFocus()
    {
        auto *configura = new frmConfigura({}, m_main.get());
        configura->setAttribute(Qt::WA_DeleteOnClose);
        // Set before show(), because changing the modality of a visible window has no effect until
        // it is hidden and shown again.
        configura->setWindowModality(Qt::ApplicationModal);
        configura->show();
        QVERIFY(QTest::qWaitForWindowExposed(configura));
        // Puts the program in the background, so the owner cannot be found by asking for the
        // active window.
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        QWidget *dueno = nullptr;
        QTimer::singleShot(0, this, [&dueno] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            dueno = box->parentWidget();
            box->buttons().first()->click();
        });
        MessageBoxPrompts prompts;
        prompts.show({QStringLiteral("No s'ha trobat la Base de Dades"), QStringLiteral("KarvoOstral"),
                      PromptIcon::Critical, PromptButtons::Ok});
        // Stays null if the timer found no box, so this fails in that case too.
        QCOMPARE(dueno, configura);
        configura->close();
    }

    // A box made right after a dialog closed, while no window is active
    // (the window manager has not given the focus back yet), belongs to the
    // window the user worked in under the dialog and is centred over it,
    // not over the screen.
    void messageBoxBelongsToTheWindowLastActive_data()
    {
        QTest::addColumn<bool>("destruido");
        QTest::newRow("dialog hidden") << false;
        QTest::newRow("dialog destroyed") << true;
    }
    // Makes the main window active, then the dialog, takes the dialog away and leaves no window
    // active. The box must then pass over the dialog and go back to the main window.
    void messageBoxBelongsToTheWindowLastActive()
    {
        QFETCH(bool, destruido);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->resize(700, 500);
        // Away from the middle on purpose: the window's centre is about 370,290 from the screen's
        // corner and the screen's own about 683,384, so a box centred on the screen cannot pass by
        // chance.
        m_main->move(Pantalla.topLeft() + QPoint(20, 40));
        QApplication::setActiveWindow(m_main.get());
        auto *dialogo = new QDialog(m_main.get());
        dialogo->resize(300, 200);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        QApplication::setActiveWindow(dialogo);
        // The two endings differ for whoever remembers the last active window: a hidden dialog
        // still exists and must be passed over, while a destroyed one must not be touched again.
        if (destruido)
            delete dialogo;
        else
            dialogo->hide();
        QApplication::setActiveWindow(nullptr);
        QWidget *dueno = nullptr;
        QRect marco;
        QTimer::singleShot(0, this, [&dueno, &marco] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            dueno = box->parentWidget();
            marco = box->frameGeometry();
            box->buttons().first()->click();
        });
        MessageBoxPrompts prompts;
        prompts.show({QStringLiteral("Selecciona una carpeta"), QStringLiteral("Info"), PromptIcon::Information,
                      PromptButtons::Ok});
        QCOMPARE(dueno, m_main.get());
        const QPoint centro = m_main->frameGeometry().center();
        // The same two pixels for rounding as in windowsOpenInsideTheScreen(), here between the
        // box's centre and the window's.
        QVERIFY2((marco.center() - centro).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box at %1,%2, window's centre %3,%4")
                                .arg(marco.center().x()).arg(marco.center().y()).arg(centro.x()).arg(centro.y())));
        // The hidden dialog still exists here; in the other row it was deleted before the box was
        // shown, and a second delete would be an error.
        if (!destruido)
            delete dialogo;
    }
};

// The .moc file included below is needed because the Q_OBJECT class is defined in this source and
// not in a header; it must come after the class.
PANTALLA_PORTATIL_MAIN(TestVentanasEscritorio)

#include "tst_ventanasescritorio.moc"
