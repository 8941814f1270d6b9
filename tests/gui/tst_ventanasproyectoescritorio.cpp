#include "OrdenLectura.h"
#include "app/RegisterWindows.h"
#include "circuits/ui/frmCaidaTension.h"
#include "documents/DocumentoInforme.h"
#include "documents/ui/VentanaInforme.h"
#include "documents/ui/frmVisualizar.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/ui/WindowPlacement.h"
#include "sections/SeccionesDelMarco.h"
#include "kit/ui/ListaProyectos.h"
#include "shell/ui/MDIfrmMain.h"
#include "store/EstadoImpresion.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/PantallaPortatil.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The windows of a project (its form, the section windows, the circuit
// editors, the document windows, the photovoltaic calculator) on a laptop's
// screen of 1366 x 768 pixels, opened over the fixture project as the program
// opens them: where they appear, what Tab does, which button Enter presses.
using namespace OrdenLectura;

namespace {

const QRect Pantalla = PantallaPortatil::Area;

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestVentanasProyectoEscritorio : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<MDIfrmMain> m_main;

    // Opens the windows of `cadena` one over the other from the main window
    // (each one's opener is the one before), as their buttons do; returns
    // the last one.
    QWidget *abrirCadena(const QStringList &cadena)
    {
        QWidget *opener = m_main.get();
        for (const QString &nombre : cadena) {
            QWidget *w = WindowRegistry::instance(nombre, opener);
            if (!w)
                return nullptr;
            w->show();
            QCoreApplication::processEvents();
            opener = w;
        }
        return opener;
    }

    // Opens `nombre` over `opener` as the program does: through its
    // opener's own command where the program has one, else by name.
    static QWidget *abrirSobre(const QString &nombre, QWidget *opener)
    {
        if (nombre == QLatin1String("frmCaidaTension")) {
            frmCaidaTension::mostrar(opener);
        } else if (nombre == QLatin1String("frmClientes") && opener->objectName() == QLatin1String("frmTitular")) {
            opener->findChild<QPushButton *>(QStringLiteral("cmdAddTitular"))->click();
        } else if (QWidget *w = WindowRegistry::instance(nombre, opener)) {
            w->show();
        }
        QCoreApplication::processEvents();
        return ventanaVisible(nombre);
    }

    // Pushes a window to the screen's lower-left corner, partly off it.
    static void alaEsquina(QWidget *w)
    {
        w->resize(700, 500);
        w->move(-300, Pantalla.bottom() - 200);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), Pantalla); }
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        FixtureProject::prepararTecnico(m_t->db());
        FixtureProject::llenar(proyectoActual());
        Sesion &s = sesion();
        s.RutaIni = m_t->folder() + QStringLiteral("/karvo.ini");
        s.NuevoProyecto = false;
        s.DifActual = 2; // the differential that carries the hung sub-board
        s.DifSubActual = 0;
        s.SubcuadroIgaActual = 0;
        s.DifSubPiaActual = 0;
        WindowRegistry::clear();
        registerAllWindows();
        m_main = std::make_unique<MDIfrmMain>();
        m_main->show();
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        m_main.reset(); // the windows it opened go with it
        TestState::procesarCierres();
        WindowRegistry::clear();
        m_t.reset();
        estadoImpresion().ModoDocumentos = false;
    }

    // The limits table's two-line column header stands clear of the rule
    // under it, whole, on the laptop's screen.
    void dropLimitsHeaderClearOfItsRule()
    {
        frmCaidaTension w(nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *cabecera = w.findChild<QLabel *>(QStringLiteral("lblCaidaMaxima"));
        QVERIFY(cabecera);
        QVERIFY2(cabecera->height() >= cabecera->sizeHint().height(), qPrintable(QStringLiteral("%1 < %2, window %3x%4").arg(cabecera->height()).arg(cabecera->sizeHint().height()).arg(w.width()).arg(w.height())));
        const QRect texto(cabecera->mapTo(&w, QPoint(0, 0)), cabecera->size());
        int reglas = 0;
        for (const QFrame *f : w.findChildren<QFrame *>()) {
            if (f->frameShape() != QFrame::HLine)
                continue;
            const QRect r(f->mapTo(&w, QPoint(0, 0)), f->size());
            if (r.right() < texto.left() || r.left() > texto.right())
                continue;
            ++reglas;
            QVERIFY2(r.center().y() > texto.bottom() || r.center().y() < texto.top(),
                     qPrintable(QStringLiteral("rule at %1 across the header %2-%3")
                                    .arg(r.center().y()).arg(texto.top()).arg(texto.bottom())));
        }
        QVERIFY(reglas > 0);
    }

    // Each window opened by name that the fixture project lets open, over
    // the window that opens it in the program, that one in the middle of
    // the screen or pushed to its lower-left corner: its frame lies wholly
    // inside the screen, centred over its opener when there is room, and
    // the window is no smaller than its contents and its caption need.
    void windowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<QStringList>("cadena"); // the openers above the main window
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("esquina");
        QList<QPair<QStringList, QString>> filas = {
            {{}, "frmImprimir"},
            {{}, "frmVisualizar"},
            {{}, "frmActualizar"},
            {{}, "frmPrincipal"},
            {{"frmPrincipal"}, "frmDiferencial"},
            {{"frmPrincipal"}, "frmSubCuadrosIga"},
            {{"frmPrincipal", "frmSubCuadrosIga"}, "frmSubcuadro"},
            {{"frmPrincipal", "frmSubCuadrosIga", "frmSubcuadro"}, "frmDiferencialSub"},
            {{"frmPrincipal", "frmDiferencial"}, "frmSubcuadroPia"},
            {{"frmPrincipal", "frmDiferencial", "frmSubcuadroPia"}, "frmDiferencialSubPia"},
            {{"frmPrincipal", "frmDiferencial"}, "frmCaidaTension"},
            {{"frmPrincipal", "frmTitular"}, "frmClientes"},
            {{"frmPrincipal", "frmInstalacion"}, "frmIgas"},
            {{}, "frmMapaSolar"},
            {{}, "frmCalcFotov"},
            {{"frmCalcFotov"}, "frmCalcFotov1"},
            {{}, "frmCalcFotov2"},
        };
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            filas.append({{"frmPrincipal"}, QLatin1String(v.nombre)});
        for (const MiembroInforme &m : MiembrosInforme())
            filas.append({{}, m.ventana});
        for (const auto &[cadena, nombre] : filas) {
            const QString sobre = cadena.isEmpty() ? QStringLiteral("main window") : cadena.last();
            for (bool esquina : {false, true})
                QTest::addRow("%s over %s%s", qPrintable(nombre), qPrintable(sobre), esquina ? " at the lower left" : "")
                    << cadena << nombre << esquina;
        }
    }
    void windowsOpenInsideTheScreen()
    {
        QFETCH(QStringList, cadena);
        QFETCH(QString, nombre);
        QFETCH(bool, esquina);
        ScriptedPrompts prompts;
        QWidget *opener = abrirCadena(cadena);
        QVERIFY(opener);
        QVERIFY2(Pantalla.contains(opener->frameGeometry()), qPrintable(rect(opener->frameGeometry())));
        if (esquina)
            alaEsquina(opener);
        QApplication::setActiveWindow(opener);
        const QRect sobre = opener->frameGeometry();

        QWidget *w = abrirSobre(nombre, opener);
        QVERIFY2(w, qPrintable(nombre));
        const QRect marco = w->frameGeometry();
        QVERIFY2(Pantalla.contains(marco), qPrintable(nombre + QLatin1Char(' ') + rect(marco)));
        // Its whole caption fits in its title bar.
        QVERIFY2(marco.width() >= WindowPlacement::captionFrameWidth(w),
                 qPrintable(QStringLiteral("%1 \"%2\" %3 wide, its caption needs %4")
                                .arg(nombre, w->windowTitle())
                                .arg(marco.width())
                                .arg(WindowPlacement::captionFrameWidth(w))));
        const QSize necesita = w->minimumSizeHint();
        QVERIFY2(w->width() >= necesita.width() && w->height() >= necesita.height(),
                 qPrintable(QStringLiteral("%1 %2x%3, needs %4x%5")
                                .arg(nombre)
                                .arg(w->width())
                                .arg(w->height())
                                .arg(necesita.width())
                                .arg(necesita.height())));
        // Over this opener, not over another window.
        const QRect donde = WindowPlacement::frameRect(marco.size(), sobre, Pantalla);
        QVERIFY2((marco.topLeft() - donde.topLeft()).manhattanLength() <= 2,
                 qPrintable(rect(marco) + QStringLiteral(" over ") + rect(sobre)));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // The preview opens a report window per document and per sub-board
    // sheet: each one inside the screen, over the main window.
    void previewWindowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<bool>("esquina");
        QTest::newRow("main window centred") << false;
        QTest::newRow("main window at the lower left") << true;
    }
    void previewWindowsOpenInsideTheScreen()
    {
        QFETCH(bool, esquina);
        ScriptedPrompts prompts;
        QVERIFY(ProyectosInforme::guardarAmbos(m_t->db()));
        if (esquina)
            alaEsquina(m_main.get());
        estadoImpresion().ModoDocumentos = true;
        auto *v = qobject_cast<frmVisualizar *>(abrirCadena({QStringLiteral("frmVisualizar")}));
        QVERIFY(v);
        v->lista->List1->setCurrentRow(0);
        v->chkElec2->setChecked(true);
        v->chkElec3->setChecked(true);
        v->aceptar();
        QVERIFY(v->abiertas().size() > 2);
        QRect anterior;
        QList<QPoint> llocs;
        for (const QPointer<VentanaInforme> &w : v->abiertas()) {
            QVERIFY(w && w->isVisible());
            const QRect marco = w->frameGeometry();
            QVERIFY2(Pantalla.contains(marco), qPrintable(w->windowTitle() + QLatin1Char(' ') + rect(marco)));
            // The first over the main window, each next one cascaded from
            // the one before: no two on the same place.
            const QRect donde = anterior.isNull()
                ? WindowPlacement::frameRect(marco.size(), m_main->frameGeometry(), Pantalla)
                : WindowPlacement::cascadeRect(marco.size(), anterior, Pantalla, WindowPlacement::cascadeStep(w));
            QVERIFY2((marco.topLeft() - donde.topLeft()).manhattanLength() <= 2,
                     qPrintable(w->windowTitle() + QLatin1Char(' ') + rect(marco) + QStringLiteral(", expected at ")
                                + rect(donde)));
            QVERIFY2(!llocs.contains(marco.topLeft()), qPrintable(w->windowTitle() + QLatin1Char(' ') + rect(marco)));
            llocs << marco.topLeft();
            anterior = marco;
        }
        QCOMPARE(prompts.texts().last(), QStringLiteral("Fi de la visualització. Premi ACEPTAR per continuar"));
    }

    // In the larger windows Tab goes from each box to the next in reading
    // order, and Enter in a box presses the accept button (the only default
    // button of the window).
    void tabAndEnter_data()
    {
        QTest::addColumn<QStringList>("cadena");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("guardados"); // the two stored projects to list
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            QTest::newRow(v.nombre) << QStringList{"frmPrincipal", QLatin1String(v.nombre)}
                                    << QString::fromLatin1(v.aceptar) << false;
        QTest::newRow("differential") << QStringList{"frmPrincipal", "frmDiferencial"} << "cmdAceptar" << false;
        QTest::newRow("sub-board") << QStringList{"frmPrincipal", "frmSubCuadrosIga", "frmSubcuadro"} << "cmdAceptar" << false;
        QTest::newRow("hung sub-board") << QStringList{"frmPrincipal", "frmDiferencial", "frmSubcuadroPia"}
                                        << "cmdAceptar" << false;
        QTest::newRow("sub-board's differential")
            << QStringList{"frmPrincipal", "frmSubCuadrosIga", "frmSubcuadro", "frmDiferencialSub"} << "cmdAceptar" << false;
        QTest::newRow("print") << QStringList{"frmImprimir"} << "cmdImprimir" << true;
        QTest::newRow("preview") << QStringList{"frmVisualizar"} << "cmdAceptar" << true;
        QTest::newRow("solar map") << QStringList{"frmMapaSolar"} << "cmdAcceptar" << false;
        QTest::newRow("photovoltaic hub") << QStringList{"frmCalcFotov"} << "cmdAcceptar" << false;
        QTest::newRow("photovoltaic inputs") << QStringList{"frmCalcFotov", "frmCalcFotov1"} << "cmdAcceptar" << false;
        QTest::newRow("photovoltaic results") << QStringList{"frmCalcFotov2"} << "cmdAcceptar" << false;
    }
    void tabAndEnter()
    {
        QFETCH(QStringList, cadena);
        QFETCH(QString, boton);
        QFETCH(bool, guardados);
        ScriptedPrompts prompts;
        if (guardados)
            QVERIFY(ProyectosInforme::guardarAmbos(m_t->db()));
        QWidget *w = abrirCadena(cadena);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        const QList<QWidget *> cajas = cajasEnOrdenDeLectura(w);
        const QString salto = saltosFueraDeOrden(cajas);
        QVERIFY2(salto.isEmpty(), qPrintable(salto));

        auto *aceptar = w->findChild<QPushButton *>(boton);
        QVERIFY(aceptar);
        const auto botones = w->findChildren<QPushButton *>();
        for (QPushButton *b : botones)
            if (b->window() == w)
                QVERIFY2(b->isDefault() == (b == aceptar), qPrintable(b->objectName()));
        if (cajas.isEmpty())
            return;
        // What the button does is tested elsewhere: here only that Enter
        // presses it. The box is entered as with the mouse: entered with Tab,
        // a list's whole text is selected and the first Enter completes it.
        aceptar->disconnect(SIGNAL(clicked(bool)));
        aceptar->disconnect(SIGNAL(clicked()));
        QSignalSpy pulsado(aceptar, &QPushButton::clicked);
        cajas.first()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(cajaEnfocada(cajas), cajas.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pulsado.size(), 1);
        QCOMPARE(prompts.pendingAnswers(), 0);
    }
};

PANTALLA_PORTATIL_MAIN(TestVentanasProyectoEscritorio)

#include "tst_ventanasproyectoescritorio.moc"
