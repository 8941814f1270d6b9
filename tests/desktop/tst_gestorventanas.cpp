#include "app/RegisterWindows.h"
#include "catalogues/ui/FrmClientes.h"
#include "documents/ui/VentanaInforme.h"
#include "documents/ui/frmVisualizar.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxPrompts.h"
#include "platform/ui/WindowPlacement.h"
#include "sections/ui/MarcoSeccion.h"
#include "shell/ui/MDIfrmMain.h"
#include "store/EstadoImpresion.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ElegirLista.h"
#include "support/FixtureProject.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// The windows on a real desktop: an X server with one screen of a common
// laptop's 1366 x 768 pixels and a window manager that draws title bars and
// frames (Openbox), both started by this program on a display of its own.
// Each window is opened as the program opens it and waited for until the
// window manager has framed and placed it; its frame, title bar included,
// then lies inside the screen and is no narrower than its caption.

namespace {

const QSize Pantalla(1366, 768);

// The X server and the window manager of the run.
class Escritorio
{
public:
    ~Escritorio() { parar(); }

    // Starts both and points this process at them (DISPLAY, the xcb
    // platform); call before the application object is made. Says why on
    // failure.
    bool iniciar(QString &error)
    {
        if (!m_carpeta.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        for (const char *programa : {"Xvfb", "openbox"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) {
                error = QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(QLatin1String(programa));
                return false;
            }
        }
        if (!iniciarServidor(error) || !iniciarGestor(error))
            return false;
        qputenv("DISPLAY", m_display.toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
        return true;
    }

    void parar()
    {
        for (QProcess *p : {&m_gestor, &m_servidor}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

private:
    // Xvfb on the first display number from 140 on that no server holds;
    // it writes the number to its standard output once it takes clients.
    bool iniciarServidor(QString &error)
    {
        for (int n = 140; n < 200; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            m_servidor.setProgram(QStringLiteral("Xvfb"));
            m_servidor.setArguments({QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("%1x%2x24").arg(Pantalla.width()).arg(Pantalla.height()),
                                     QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-displayfd"),
                                     QStringLiteral("1")});
            m_servidor.setProcessChannelMode(QProcess::SeparateChannels);
            m_servidor.start();
            if (!m_servidor.waitForStarted(10000)) {
                error = QStringLiteral("Xvfb does not start");
                return false;
            }
            QByteArray salida;
            QDeadlineTimer plazo(30000);
            while (!salida.contains('\n') && m_servidor.state() == QProcess::Running && !plazo.hasExpired()) {
                m_servidor.waitForReadyRead(int(qMax<qint64>(1, plazo.remainingTime())));
                salida += m_servidor.readAllStandardOutput();
            }
            if (salida.contains('\n')) {
                m_display = QStringLiteral(":") + QString::fromLatin1(salida.trimmed());
                return true;
            }
            if (m_servidor.state() == QProcess::Running) {
                error = QStringLiteral("Xvfb :%1 did not get ready in time").arg(n);
                return false;
            }
            // Another server took the number meanwhile: the next one.
        }
        error = QStringLiteral("no free display number for Xvfb");
        return false;
    }

    // Openbox with its stock settings (none of the user's), telling that it
    // manages the screen by creating a file once started.
    bool iniciarGestor(QString &error)
    {
        const QString listo = m_carpeta.filePath(QStringLiteral("openbox-listo"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_carpeta.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_carpeta.filePath(QStringLiteral("cache")));
        m_gestor.setProcessEnvironment(env);
        m_gestor.setProgram(QStringLiteral("openbox"));
        m_gestor.setArguments({QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch ") + listo});
        m_gestor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_gestor.start();
        if (!m_gestor.waitForStarted(10000)) {
            error = QStringLiteral("openbox does not start");
            return false;
        }
        QDeadlineTimer plazo(30000);
        while (!QFileInfo::exists(listo)) {
            if (m_gestor.state() != QProcess::Running || plazo.hasExpired()) {
                error = QStringLiteral("openbox did not take the screen (%1)").arg(QString::fromLocal8Bit(m_gestor.readAll()));
                return false;
            }
            m_gestor.waitForFinished(20); // returns at once if it ends
        }
        return true;
    }

    QTemporaryDir m_carpeta;
    QProcess m_servidor;
    QProcess m_gestor;
    QString m_display;
};

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's frame as the window manager placed it: once the window is
// mapped, framed (its frame margins known) and its frame has kept the same
// place and size for half a second of the window manager's events. An empty
// rectangle at the deadline.
QRect marcoColocado(QWidget *w)
{
    QDeadlineTimer plazo(20000);
    QElapsedTimer quieto;
    QRect anterior;
    while (!plazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QWindow *ventana = w->windowHandle();
        if (ventana && w->isVisible() && ventana->isExposed() && !ventana->frameMargins().isNull()) {
            const QRect marco = ventana->frameGeometry();
            if (marco != anterior) {
                anterior = marco;
                quieto.start();
            } else if (quieto.elapsed() >= 500) {
                return marco;
            }
        }
        QThread::msleep(10);
    }
    return QRect();
}

// Waits, for ten seconds at most, until the window is the active one.
bool esperarActiva(QWidget *w)
{
    QDeadlineTimer plazo(10000);
    while (!plazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (QApplication::activeWindow() == w)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The window manager's stacking order of its client windows, bottom first.
QList<WId> apilamiento()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000))
        return {};
    // _NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x...
    const QString salida = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    const int marca = salida.indexOf(QLatin1Char('#'));
    if (marca < 0)
        return ids;
    for (const QString &id : salida.mid(marca + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << WId(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

// A disabled window of the program stacked above an enabled one that it
// overlaps, named; empty when there is none.
QString deshabilitadaEncima()
{
    const QList<WId> orden = apilamiento();
    QList<QWidget *> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && orden.contains(w->winId()))
            ventanas << w;
    for (QWidget *arriba : ventanas)
        for (QWidget *abajo : ventanas)
            if (!arriba->isEnabled() && abajo->isEnabled()
                && orden.indexOf(arriba->winId()) > orden.indexOf(abajo->winId())
                && arriba->frameGeometry().intersects(abajo->frameGeometry()))
                return arriba->objectName() + QStringLiteral(" over ") + abajo->objectName();
    return QString();
}

// Asks the window manager to close the window, as its title bar's close
// button and a task bar do: a _NET_CLOSE_WINDOW message to the root window,
// which the window manager passes on to the program (WM_DELETE_WINDOW).
bool pedirCierre(QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const QByteArray nombre("_NET_CLOSE_WINDOW");
    xcb_intern_atom_reply_t *atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(nombre.size()), nombre.constData()), nullptr);
    if (!atomo)
        return false;
    xcb_client_message_event_t mensaje{};
    mensaje.response_type = XCB_CLIENT_MESSAGE;
    mensaje.format = 32;
    mensaje.window = xcb_window_t(w->winId());
    mensaje.type = atomo->atom;
    mensaje.data.data32[0] = XCB_CURRENT_TIME;
    mensaje.data.data32[1] = 2; // from a pager or a task bar: the user's own request
    std::free(atomo);
    const xcb_screen_t *pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, pantalla->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&mensaje));
    return xcb_flush(c) > 0;
}

// The window that the window manager keeps the window above
// (WM_TRANSIENT_FOR), 0 when none.
WId transitoriaPara(QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return 0;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    WId padre = 0;
    if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) == 4)
        padre = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
    std::free(r);
    return padre;
}

// Counts the close requests and the activations of the window system that
// reach a window.
class LlegadasVentana : public QObject
{
public:
    explicit LlegadasVentana(QWidget *w) : m_w(w) { QCoreApplication::instance()->installEventFilter(this); }

    int cierres = 0;
    int activaciones = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_w && event->type() == QEvent::Close && event->spontaneous())
            ++cierres;
        if (watched == m_w && event->type() == QEvent::WindowActivate)
            ++activaciones;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_w;
};

// Waits, for ten seconds at most, until the count is above zero.
bool esperarLlegada(const int &cuantas)
{
    QDeadlineTimer plazo(10000);
    while (cuantas == 0 && !plazo.hasExpired())
        QTest::qWait(20);
    return cuantas > 0;
}

// The distance between two points, the longer of its two sides.
int distancia(QPoint a, QPoint b)
{
    return qMax(qAbs(a.x() - b.x()), qAbs(a.y() - b.y()));
}

} // namespace

class TestGestorVentanas : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<MDIfrmMain> m_main;

    // Checks the frame of a window shown on the desktop; returns it.
    QRect comprobarMarco(QWidget *w)
    {
        const QRect marco = marcoColocado(w);
        if (marco.isEmpty()) {
            QTest::qFail(qPrintable(w->objectName() + QStringLiteral(": never framed and still")), __FILE__, __LINE__);
            return marco;
        }
        const QRect pantalla = w->screen()->availableGeometry();
        if (!pantalla.contains(marco))
            QTest::qFail(qPrintable(QStringLiteral("%1 \"%2\": frame %3 outside the screen %4")
                                        .arg(w->objectName(), w->windowTitle(), rect(marco), rect(pantalla))),
                         __FILE__, __LINE__);
        else if (marco.width() < WindowPlacement::captionFrameWidth(w))
            QTest::qFail(qPrintable(QStringLiteral("%1: frame %2 narrower than its caption \"%3\" (%4)")
                                        .arg(w->objectName(), rect(marco), w->windowTitle())
                                        .arg(WindowPlacement::captionFrameWidth(w))),
                         __FILE__, __LINE__);
        return marco;
    }

    QWidget *abrir(const QString &nombre, QWidget *opener)
    {
        QWidget *w = WindowRegistry::instance(nombre, opener);
        if (w)
            w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), Pantalla);
    }
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        FixtureProject::prepararTecnico(m_t->db());
        FixtureProject::llenar(proyectoActual());
        Sesion &s = sesion();
        s.RutaIni = m_t->folder() + QStringLiteral("/karvo.ini");
        s.NuevoProyecto = false;
        s.DifActual = 2;
        WindowRegistry::clear();
        registerAllWindows();
        m_main = std::make_unique<MDIfrmMain>();
        m_main->show();
    }
    void cleanup()
    {
        m_main.reset();
        TestState::procesarCierres();
        WindowRegistry::clear();
        m_t.reset();
        estadoImpresion().ModoDocumentos = false;
    }

    // The main window, the project form over it, and over the form a
    // section window and a circuit editor, each as the window manager
    // framed it and kept above its opener.
    void projectWindowsInsideTheScreen()
    {
        ScriptedPrompts prompts;
        comprobarMarco(m_main.get());
        QWidget *formulario = abrir(QStringLiteral("frmPrincipal"), m_main.get());
        QVERIFY(formulario);
        comprobarMarco(formulario);
        QTRY_COMPARE(transitoriaPara(formulario), m_main->winId());
        for (const char *nombre : {"frmInstalacion", "frmDiferencial"}) {
            QWidget *w = abrir(QString::fromLatin1(nombre), formulario);
            QVERIFY2(w, nombre);
            comprobarMarco(w);
            QTRY_COMPARE(transitoriaPara(w), formulario->winId());
            w->close();
            TestState::procesarCierres();
        }
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // The customer register opened from the holder window stays above it
    // and, closed either way, gives the focus back to it; the holder window
    // accepted gives it back to the project form. No disabled window comes
    // over an enabled one on the way.
    void registerGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Triar") << QStringLiteral("cmdTriar");
        QTest::newRow("Cancel·lar") << QStringLiteral("cmdCancelar");
    }
    void registerGivesTheFocusBack()
    {
        QFETCH(QString, boton);
        ScriptedPrompts prompts;
        m_t->db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni) VALUES (?, ?, ?)"),
                          {77, QStringLiteral("ROCA PI"), QStringLiteral("12345678Z")});
        QWidget *formulario = abrir(QStringLiteral("frmPrincipal"), m_main.get());
        QVERIFY(formulario);
        comprobarMarco(formulario);
        auto *titular = qobject_cast<MarcoSeccion *>(abrir(QStringLiteral("frmTitular"), formulario));
        QVERIFY(titular);
        comprobarMarco(titular);
        QVERIFY(esperarActiva(titular));
        QCOMPARE(titular->windowHandle()->transientParent(), formulario->windowHandle());
        elegirEnLista(titular->findChild<QComboBox *>(QStringLiteral("cboTitular")), QStringLiteral("ROCA PI"));
        QVERIFY(esperarActiva(titular));

        titular->findChild<QPushButton *>(QStringLiteral("cmdAddTitular"))->click();
        auto *registro = qobject_cast<FrmClientes *>(WindowRegistry::existing(QStringLiteral("frmClientes")));
        QVERIFY(registro && registro->isVisible());
        comprobarMarco(registro);
        QCOMPARE(registro->windowHandle()->transientParent(), titular->windowHandle());
        QVERIFY(esperarActiva(registro));
        if (boton == QLatin1String("cmdTriar")) {
            QTableWidget *grid = registro->grid();
            int fila = -1;
            for (int r = 0; r < grid->rowCount() && fila < 0; ++r)
                if (grid->item(r, 2) && grid->item(r, 2)->text() == QLatin1String("ROCA PI"))
                    fila = r;
            QVERIFY(fila >= 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(fila, 1)).center());
        }
        auto *cierre = registro->findChild<QPushButton *>(boton);
        QVERIFY(cierre && cierre->isVisible() && cierre->isEnabled());
        cierre->click();
        QVERIFY2(esperarActiva(titular),
                 qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString()));
        QCOMPARE(deshabilitadaEncima(), QString());

        titular->botonAceptar()->click();
        QVERIFY2(!titular->isVisible(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QVERIFY2(esperarActiva(formulario),
                 qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString()));
        QCOMPARE(deshabilitadaEncima(), QString());
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
    }

    // The window manager's close request (the title bar's close button) on
    // the main window while a window disables it (the project form, the
    // copy window) is refused: the program and that window stay open, the
    // project with them, and a click on the main window's title bar brings
    // that window back to the front. With no such window open the same
    // request closes the main window as before.
    void closeRequestOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::newRow("project form open") << QStringLiteral("frmPrincipal");
        QTest::newRow("copy window open") << QStringLiteral("frmCopiarProyecto");
        QTest::newRow("no window open") << QString();
    }
    void closeRequestOnTheMainWindow()
    {
        QFETCH(QString, ventana);
        ScriptedPrompts prompts;
        comprobarMarco(m_main.get());
        QPointer<QWidget> encima;
        if (!ventana.isEmpty()) {
            encima = abrir(ventana, m_main.get());
            QVERIFY(encima);
            comprobarMarco(encima);
            QVERIFY(esperarActiva(encima));
            QVERIFY(!m_main->isEnabled());
        }
        const QString icpm = proyectoActual().cabecera.Icpm;

        LlegadasVentana llegadas(m_main.get());
        QVERIFY(pedirCierre(m_main.get()));
        QVERIFY(esperarLlegada(llegadas.cierres));
        QCOMPARE(llegadas.cierres, 1);
        QTest::qWait(300); // whatever the close would do next
        QCOMPARE(m_main->isVisible(), bool(encima));
        if (encima) {
            QVERIFY(encima->isVisible() && encima->isEnabled());
            QVERIFY(!m_main->isEnabled());
            QCOMPARE(proyectoActual().cabecera.Icpm, icpm);
            // A click on its title bar raises and activates it: the window
            // comes back over it with the focus.
            m_main->raise();
            m_main->activateWindow();
            QVERIFY(esperarLlegada(llegadas.activaciones));
            QVERIFY2(esperarActiva(encima),
                     qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString()));
            QTest::qWait(300);
            QCOMPARE(deshabilitadaEncima(), QString());
            // The program's own close of the window gives the main window back.
            encima->close();
            TestState::procesarCierres();
            QVERIFY(m_main->isEnabled());
        }
        QCOMPARE(prompts.pendingAnswers(), 0);
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
    }

    // A box made right after a dialog closed (a folder chooser, a window of
    // the program), before the window manager has given the focus back, is
    // centred over the window the user was working in: the project form,
    // moved away from the screen's centre.
    void messageBoxAfterADialogClosed_data()
    {
        QTest::addColumn<bool>("destruido");
        QTest::newRow("dialog hidden") << false;
        QTest::newRow("dialog destroyed") << true;
    }
    void messageBoxAfterADialogClosed()
    {
        QFETCH(bool, destruido);
        ScriptedPrompts prompts;
        MessageBoxPrompts cajas;
        QWidget *formulario = abrir(QStringLiteral("frmPrincipal"), m_main.get());
        QVERIFY(formulario);
        comprobarMarco(formulario);
        const QRect pantalla = formulario->screen()->availableGeometry();
        formulario->move(pantalla.topLeft());
        const QRect marcoFormulario = marcoColocado(formulario);
        QVERIFY(!marcoFormulario.isEmpty());
        QVERIFY(distancia(marcoFormulario.center(), pantalla.center()) > 50);
        QVERIFY(esperarActiva(formulario));

        auto *dialogo = new QDialog(formulario);
        dialogo->setObjectName(QStringLiteral("dialogo"));
        dialogo->setWindowTitle(QStringLiteral("Seleccioni la carpeta"));
        dialogo->resize(400, 300);
        WindowPlacement::centreOverOpener(dialogo);
        dialogo->show();
        QVERIFY(!marcoColocado(dialogo).isEmpty());
        QVERIFY(esperarActiva(dialogo));
        if (destruido)
            delete dialogo;
        else
            dialogo->hide();

        QWidget *dueno = nullptr;
        QRect marcoCaja;
        QTimer::singleShot(0, this, [&dueno, &marcoCaja] {
            QMessageBox *caja = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible())
                    caja = m;
            if (!caja)
                return;
            dueno = caja->parentWidget();
            marcoCaja = marcoColocado(caja);
            caja->buttons().first()->click();
        });
        cajas.show({QStringLiteral("Selecciona una carpeta"), QStringLiteral("Info"), PromptIcon::Information,
                    PromptButtons::Ok});
        QCOMPARE(dueno, formulario);
        QVERIFY(!marcoCaja.isEmpty());
        QVERIFY2(distancia(marcoCaja.center(), marcoFormulario.center()) <= 2,
                 qPrintable(rect(marcoCaja) + QStringLiteral(" not centred over ") + rect(marcoFormulario)));
        if (!destruido)
            delete dialogo;
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // A preview of three documents: three report windows, each inside the
    // screen, cascaded so that no two share a place.
    void previewWindowsCascadeInsideTheScreen()
    {
        ScriptedPrompts prompts;
        QVERIFY(ProyectosInforme::guardarAmbos(m_t->db()));
        estadoImpresion().ModoDocumentos = true;
        auto *v = qobject_cast<frmVisualizar *>(abrir(QStringLiteral("frmVisualizar"), m_main.get()));
        QVERIFY(v);
        comprobarMarco(v);
        v->lista->List1->setCurrentRow(0);
        v->chkElec1->setChecked(true);
        v->chkCerti->setChecked(true);
        v->chkSolicitud->setChecked(true);
        v->aceptar();
        const QList<QPointer<VentanaInforme>> abiertas = v->abiertas(); // the preview closes
        QCOMPARE(prompts.texts().last(), QStringLiteral("Fi de la visualització. Premi ACEPTAR per continuar"));
        QCOMPARE(abiertas.size(), 3);
        QList<QPoint> llocs;
        for (const QPointer<VentanaInforme> &w : abiertas) {
            QVERIFY(w);
            const QRect marco = comprobarMarco(w);
            QVERIFY2(!llocs.contains(marco.topLeft()),
                     qPrintable(w->windowTitle() + QStringLiteral(" on another report window at ") + rect(marco)));
            llocs << marco.topLeft();
        }
    }
};

int main(int argc, char **argv)
{
    Escritorio escritorio;
    QString error;
    if (!escritorio.iniciar(error)) {
        std::fprintf(stderr, "FAIL: no desktop to test on: %s\n", qPrintable(error));
        return 1;
    }
    int rc = 0;
    {
        QApplication app(argc, argv);
        TestGestorVentanas test;
        QTEST_SET_MAIN_SOURCE_PATH
        rc = QTest::qExec(&test, argc, argv);
    }
    escritorio.parar();
    return rc;
}

#include "tst_gestorventanas.moc"
