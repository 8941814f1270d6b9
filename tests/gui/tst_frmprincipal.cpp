/*
 * Drives the project form through its buttons, with small test windows registered in place of the
 * section editors. A click opens a section and turns its button red. The test window then reports
 * accept or cancel to formularioProyecto(), which repaints the button and enables what comes next,
 * so sections have to be accepted in the form's order. The saving tests go on to a test database
 * whose counter starts at 40, which makes 41 the number of each new project. Windows delete
 * themselves on close, so procesarCierres() must run before their effects are checked.
 */
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "shell/FormularioProyecto.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/ShellWindows.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "shell/ui/frmPrincipal.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using B = BotonSeccion;

namespace {

// A section window that follows the form's protocol: it disables the form
// while open, remembers the flag it read at its load, and reports its
// accept or cancel.
class SeccionDoble : public QWidget
{
public:
    SeccionDoble(BotonSeccion b, QWidget *opener) : QWidget(opener, Qt::Window), boton(b)
    {
        // A pointer got from seccion() is no longer valid once procesarCierres() has run after the
        // close.
        setAttribute(Qt::WA_DeleteOnClose);
        // indicador is a pointer to member that picks this section's flag in estadoSecciones(). It
        // is read at construction, so leido keeps the state from before this window's own accept.
        leido = estadoSecciones().*(FormularioProyecto::info(b).indicador);
        VentanaDialogo::desactivarMientrasVisible(this, opener);
    }
    // The hook runs first, so the project data it fills in is there when seccionAceptada works
    // from it, as with the number of differentials that sets up the rows. The window closes only
    // after reporting.
    void aceptar()
    {
        if (antesDeAceptar)
            antesDeAceptar();
        formularioProyecto().seccionAceptada(boton);
        close();
    }
    void cancelar()
    {
        formularioProyecto().seccionCancelada(boton);
        close();
    }
    BotonSeccion boton;
    bool leido = false;
    // Shared by all section windows and run at each accept until it is replaced; null means there
    // is nothing to fill in. init clears it so that one test's data does not reach the next.
    static inline std::function<void()> antesDeAceptar;
};

// The differential editor's part of the protocol.
class DiferencialDoble : public QWidget
{
public:
    // Takes the differential from the session at construction, so the form has to set DifActual
    // before it opens the editor.
    explicit DiferencialDoble(QWidget *opener) : QWidget(opener, Qt::Window), d(sesion().DifActual)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        VentanaDialogo::desactivarMientrasVisible(this, opener);
    }
    int d;
};

// Looks up a window that is already there and never creates one. dynamic_cast is used because the
// test windows have no Q_OBJECT, which qobject_cast needs. The result is null when the window is
// missing, hidden or of another type.
template<typename W>
W *abierta(const char *nombre)
{
    auto *w = dynamic_cast<W *>(WindowRegistry::existing(QString::fromLatin1(nombre)));
    return w && w->isVisible() ? w : nullptr;
}

using TestState::procesarCierres;

// Records what the progress window shows each time it is painted.
class EspiaProgreso : public QObject
{
public:
    QStringList titulos;
    QStringList pasos;

protected:
    // Sees the events of the whole application and picks out the paints of frmPorcent. A title is
    // kept once, and a step only when it differs from the last one, since the same step may be
    // painted several times. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("frmPorcent")) {
            auto *w = static_cast<QWidget *>(o);
            if (!titulos.contains(w->windowTitle()))
                titulos << w->windowTitle();
            const QString paso = w->findChild<QLabel *>(QStringLiteral("lbComentario"))->text() + QLatin1Char(' ')
                + w->findChild<QLabel *>(QStringLiteral("Porcent"))->text();
            if (pasos.isEmpty() || pasos.last() != paso)
                pasos << paso;
        }
        return false;
    }
};

// What the savers need of a project: a technician and the derivation line.
void proyectoCompleto()
{
    // Matches the technician that init inserts with IdTecnico 1.
    proyectoActual().cabecera.IdTecnico = 1;
    proyectoActual().cabecera.SeccionDerivacionIndividual = QStringLiteral("2x10+10TT");
}

} // namespace

class TestFrmPrincipal : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<QWidget> m_main;
    // Becomes null by itself when the form is deleted, which is how the tests tell a closed form
    // from one that stayed open.
    QPointer<frmPrincipal> m_form;

    Database &db() { return m_t->db(); }
    QPushButton *boton(B b) { return m_form->boton(b); }
    // The three states are told apart by the button's whole style sheet: verde for a completed
    // section, rojo for one being edited, cara for one with no style set.
    static bool verde(QPushButton *b) { return b->styleSheet() == EstiloBoton(EstadoBoton::Correcte); }
    static bool rojo(QPushButton *b) { return b->styleSheet() == EstiloBoton(EstadoBoton::Modificant); }
    static bool cara(QPushButton *b) { return b->styleSheet().isEmpty(); }

    SeccionDoble *seccion(B b) { return abierta<SeccionDoble>(FormularioProyecto::info(b).nombre); }

    void abrirNuevo()
    {
        // As the main window does: the window is made, the mode set, then shown.
        m_form = qobject_cast<frmPrincipal *>(WindowRegistry::instance(QStringLiteral("frmPrincipal"), m_main.get()));
        QVERIFY(m_form);
        sesion().NuevoProyecto = true;
        m_form->show();
    }

    // Accepts sections through their windows, in order.
    void aceptar(std::initializer_list<B> botones)
    {
        for (B b : botones) {
            // click() does nothing on a disabled button, so a section asked for too early opens no
            // window and the next check fails with its name.
            boton(b)->click();
            QVERIFY2(seccion(b), FormularioProyecto::info(b).nombre);
            seccion(b)->aceptar();
            // Finishes the close, so that the form is enabled again before the next button is
            // clicked.
            procesarCierres();
        }
    }

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        // The number shown for a new project is the counter plus one, so the tests expect 41, and
        // 40 as long as nothing has been saved.
        db().execute(QStringLiteral("UPDATE Contador SET ultimo=40"));
        db().execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos) VALUES (1, 'Joan', 'Puig')"));
        InicializarVariables();
        sesion().NuevoProyecto = false;
        sesion().RutaIni = m_t->folder() + QStringLiteral("/karvo.ini");
        // Emptied first, then filled with the shell's windows and after them the test windows,
        // under the names that FormularioProyecto::info gives and the form uses to open them.
        WindowRegistry::clear();
        registerShellWindows();
        for (int i = 0; i < TablaSecciones::numBotones(); ++i) {
            const B b = B(i);
            if (b == B::Documentos)
                continue; // a section whose window is not there
            // b is captured by value because the factory is called later, when the loop variable
            // no longer exists.
            WindowRegistry::add(QString::fromLatin1(FormularioProyecto::info(b).nombre),
                                [b](QWidget *opener) { return new SeccionDoble(b, opener); });
        }
        WindowRegistry::add(QStringLiteral("frmDiferencial"), [](QWidget *o) { return new DiferencialDoble(o); });
        SeccionDoble::antesDeAceptar = nullptr;
        m_main = std::make_unique<QWidget>();
        m_main->show();
    }
    // The form is closed and its deletion carried out while its opener still exists; the database
    // goes last, after the windows that use it.
    void cleanup()
    {
        if (m_form)
            m_form->close();
        procesarCierres();
        m_main.reset();
        WindowRegistry::clear();
        m_t.reset();
    }

    void newProjectOpensWithOnlyGeneralData()
    {
        ScriptedPrompts prompts;
        abrirNuevo();
        QVERIFY(!m_main->isEnabled());
        for (int i = 0; i < TablaSecciones::numBotones(); ++i) {
            QCOMPARE(boton(B(i))->isEnabled(), B(i) == B::DadesGenerals);
            QCOMPARE(boton(B(i))->text(), QString::fromUtf8(FormularioProyecto::info(B(i)).etiqueta));
        }
        QVERIFY(m_form->cmdCancelar->isEnabled());
        QVERIFY(!m_form->cmdFinalitzar->isEnabled());
        QVERIFY(!m_form->cmdDif[0]->isEnabled());
        // 41 is only displayed at this point: the counter still reads 40 after the form is
        // cancelled below.
        QCOMPARE(m_form->lbProyectoMod->text(), QStringLiteral("Projecte Nº 41"));
        QCOMPARE(m_form->txtFecha->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!m_form->cmdUp->isVisible());
        QVERIFY(!m_form->cmdEliminarDifCap->isVisible());
        QVERIFY(m_form->cmdEliminarSpd->isVisible());

        // Cancel·lar: No keeps everything, Yes closes without saving.
        prompts.answerNo();
        m_form->cmdCancelar->click();
        QVERIFY(m_form->isVisible());
        prompts.answerYes();
        m_form->cmdCancelar->click();
        procesarCierres();
        QVERIFY(!m_form);
        QVERIFY(m_main->isEnabled());
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 40);
        QCOMPARE(prompts.shown().at(0).text,
                 QStringLiteral("Està segur que vol tancar el Projecte Actual, sense guardar les dades?"));
    }

    void newProjectFromTheMainWindow()
    {
        MDIfrmMain principal;
        principal.show();
        // With the flag false beforehand, a form that opens as a new project shows that
        // crear_Click sets the mode itself.
        sesion().NuevoProyecto = false; // left by an earlier modification
        principal.crear_Click();
        m_form = qobject_cast<frmPrincipal *>(WindowRegistry::existing(QStringLiteral("frmPrincipal")));
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(!principal.isEnabled());
        QCOMPARE(m_form->lbProyectoMod->text(), QStringLiteral("Projecte Nº 41"));
        for (int i = 0; i < TablaSecciones::numBotones(); ++i)
            QCOMPARE(boton(B(i))->isEnabled(), B(i) == B::DadesGenerals);
        m_form->close();
        // Must come before principal goes out of scope, and before the check that the main window
        // has been enabled again.
        procesarCierres();
        QVERIFY(principal.isEnabled());
    }

    // Follows one form through the whole chain of sections; each block relies on the state left by
    // the one before it.
    void sectionButtonProtocol()
    {
        abrirNuevo();
        QPushButton *generals = boton(B::DadesGenerals);
        generals->click();
        QVERIFY(rojo(generals));
        QVERIFY(!m_form->isEnabled()); // the window disables the form
        QVERIFY(!seccion(B::DadesGenerals)->leido);
        seccion(B::DadesGenerals)->aceptar();
        procesarCierres();
        QVERIFY(verde(generals));
        QVERIFY(m_form->isEnabled());
        QVERIFY(boton(B::DadesTitular)->isEnabled());

        // Reopened: the window is told the section was complete; cancel keeps it.
        generals->click();
        QVERIFY(seccion(B::DadesGenerals)->leido);
        // The flag read at load was true, so cancelling brings the button back to green; in the
        // next block it was false and the button goes back to plain.
        seccion(B::DadesGenerals)->cancelar();
        procesarCierres();
        QVERIFY(verde(generals));

        // An empty section cancelled stays empty and enables nothing.
        boton(B::DadesTitular)->click();
        QVERIFY(!seccion(B::DadesTitular)->leido);
        seccion(B::DadesTitular)->cancelar();
        procesarCierres();
        QVERIFY(cara(boton(B::DadesTitular)));
        QVERIFY(!boton(B::Instalacion)->isEnabled());

        // The chain: the installation data with 13 differentials set the
        // paging up; in a new project the rows wait for the derivation line.
        SeccionDoble::antesDeAceptar = [] { proyectoActual().cabecera.Numero1 = QStringLiteral("13"); };
        aceptar({B::DadesTitular, B::Instalacion});
        QVERIFY(m_form->cmdFinalitzar->isEnabled());
        for (B b : {B::Documentos, B::EmpresaMantenimiento, B::Observaciones, B::Comentarios, B::Elec5, B::Manteniment})
            QVERIFY(boton(b)->isEnabled());
        QVERIFY(!boton(B::CGP)->isEnabled());
        QVERIFY(!m_form->cmdDif[0]->isEnabled());
        QVERIFY(m_form->cmdUp->isVisible());
        // Thirteen differentials do not fit on one page, so the title counts two and the paging
        // button appears.
        QCOMPARE(m_form->frames[0]->title(), QStringLiteral("1/2"));

        // A section without its window does nothing.
        boton(B::Documentos)->click();
        QVERIFY(cara(boton(B::Documentos)));

        // The number of differentials is already in the project, so the remaining sections are
        // accepted without changing any data.
        SeccionDoble::antesDeAceptar = nullptr;
        aceptar({B::Elec5, B::CGP, B::TERRA, B::Icpm, B::IgaInstalacion});
        for (B b : {B::Spd, B::DiferencialOpcional, B::SubCuadroOpcional})
            QVERIFY(boton(b)->isEnabled());
        // Indexes start at 0: with 13 differentials the last one is 12, and 13 must stay disabled.
        // Accepting IgaInstalacion just above is what released the rows.
        QVERIFY(m_form->cmdDif[12]->isEnabled());
        QVERIFY(!m_form->cmdDif[13]->isEnabled());

        // One level down: a differential's editor.
        m_form->cmdUp->click();
        QCOMPARE(m_form->frames[1]->isVisible(), true);
        m_form->cmdDif[12]->click();
        auto *dif = abierta<DiferencialDoble>("frmDiferencial");
        QVERIFY(dif);
        QCOMPARE(dif->d, 12);
        QVERIFY(rojo(m_form->cmdDif[12]));
        QVERIFY(!m_form->isEnabled());
        // This test window has no accept of its own, so the test reports to the form directly and
        // then closes it.
        formularioProyecto().diferencialAceptado(12);
        dif->close();
        procesarCierres();
        QVERIFY(verde(m_form->cmdDif[12]));
        QVERIFY(m_form->cmdEliminarDif[12]->isVisible());
        QVERIFY(m_form->isEnabled());
    }

    void finalitzarSavesInFiveSteps()
    {
        ScriptedPrompts prompts;
        EspiaProgreso espia;
        // Installed on the application because the progress window does not exist yet; it appears
        // only while the save is running.
        qApp->installEventFilter(&espia);
        abrirNuevo();
        SeccionDoble::antesDeAceptar = [] {
            // Run at each of the three accepts below, each time with the same values.
            proyectoCompleto();
            proyectoActual().cabecera.NombreCliente = QStringLiteral("GARCIA LOPEZ");
            proyectoActual().cabecera.Numero1 = QStringLiteral("1");
        };
        aceptar({B::DadesGenerals, B::DadesTitular, B::Instalacion});

        // An impossible date stops the save before anything else.
        m_form->txtFecha->setText(QStringLiteral("31/02/2020"));
        // The date is checked before the question is asked, so no answer has been prepared for
        // this click.
        m_form->cmdFinalitzar->click();
        QCOMPARE(prompts.lastText(), QStringLiteral("La Data no és vàlida"));
        // No to the question: nothing saved.
        m_form->txtFecha->setText(QStringLiteral("5/3/2026"));
        prompts.answerNo();
        m_form->cmdFinalitzar->click();
        QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto")).toInt() == 0);

        // Drops the messages of the two earlier attempts, so that texts() below holds only the two
        // questions of the real save.
        prompts.clear();
        prompts.answerYes(); // save
        prompts.answerNo();  // no site plan: the form closes
        m_form->cmdFinalitzar->click();
        procesarCierres();
        qApp->removeEventFilter(&espia);

        QCOMPARE(prompts.texts(),
                 (QStringList{"Vol guardar el Projecte Actual?", "Vol imprimir el planol de vivenda?"}));
        QCOMPARE(espia.titulos, QStringList{QStringLiteral("Desant Projecte nº 41")});
        // Five steps of 20% each. Only the last five entries are compared, so anything painted
        // before the first step does not matter.
        QCOMPARE(espia.pasos.mid(espia.pasos.size() - 5),
                 (QStringList{"Capçalera Projecte 20%", "Detall Projecte 40%", "Elec5 60%", "Subquadre de IGA 80%",
                              "Subquadres 100%"}));
        QVERIFY(!m_form);
        QVERIFY(m_main->isEnabled());
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 41);
        const RecordSet rs = db().query(QStringLiteral("SELECT NombreCliente, FechaProyecto FROM CabeceraProyecto "
                                                       "WHERE IdProyecto=41"));
        QCOMPARE(rs.count(), 1);
        QCOMPARE(rs.field(QStringLiteral("NombreCliente")).toString(), QStringLiteral("GARCIA LOPEZ"));
        // The date was typed as 5/3/2026; the save stores it with two digits for day and month.
        QCOMPARE(proyectoActual().cabecera.FechaProyecto, QStringLiteral("05/03/2026"));
    }

    void finalitzarThenSitePlanKeepsTheForm()
    {
        ScriptedPrompts prompts;
        abrirNuevo();
        SeccionDoble::antesDeAceptar = proyectoCompleto;
        aceptar({B::DadesGenerals, B::DadesTitular, B::Instalacion});
        m_form->txtFecha->clear(); // an empty date passes
        // Answers are used in the order given: the first goes to the saving question, the second
        // to the site plan question.
        prompts.answerYes();
        prompts.answerYes(); // the site plan: the holder's window opens
        m_form->cmdFinalitzar->click();
        procesarCierres();
        QCOMPARE(prompts.shown().size(), 2);
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(seccion(B::DadesTitular));
        // The holder's section was accepted before, so its window must open as a completed one.
        QVERIFY(seccion(B::DadesTitular)->leido);
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 41);
        QVERIFY(proyectoActual().cabecera.FechaProyecto.isEmpty());
        // The open window keeps the form disabled; without this cancel the second click on
        // cmdFinalitzar would do nothing.
        seccion(B::DadesTitular)->cancelar();
        procesarCierres();
        // Saved again under the same number: the counter stays.
        prompts.answerYes();
        prompts.answerNo();
        m_form->cmdFinalitzar->click();
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 41);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto")).toInt(), 1);
    }

    void failedSaveKeepsTheFormAndTheCounter()
    {
        ScriptedPrompts prompts;
        abrirNuevo();
        SeccionDoble::antesDeAceptar = [] {
            proyectoCompleto();
            proyectoActual().cabecera.NombreCliente = QStringLiteral("PUIG");
        };
        aceptar({B::DadesGenerals, B::DadesTitular, B::Instalacion});
        // Elec5 is the third of the five saving steps, so the header and the detail come before
        // the failure. Finding no row in CabeceraProyecto and the counter still at 40 shows that
        // the save is undone as a whole.
        db().execute(QStringLiteral("DROP TABLE Elec5"));
        db().forgetSchema();
        prompts.answerYes();
        m_form->cmdFinalitzar->click(); // no closing question after a failure
        procesarCierres();
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(prompts.lastText().startsWith(QLatin1String("Se ha producido el siguiente error:")));
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 40);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto")).toInt(), 0);
        // The data in memory survives the failed save, and the button stays enabled, so the user
        // can try again.
        QCOMPARE(proyectoActual().cabecera.NombreCliente, QStringLiteral("PUIG"));
        QVERIFY(m_form->cmdFinalitzar->isEnabled());
    }

    void deletingADifferentialInTheForm()
    {
        ScriptedPrompts prompts;
        abrirNuevo();
        SeccionDoble::antesDeAceptar = [] {
            ProyectoActual &p = proyectoActual();
            p.cabecera.Numero1 = QStringLiteral("3");
            p.cuadroGeneral.Linea(1, 1).Pia = QStringLiteral("10");
            p.cuadroGeneral.Linea(1, 2).Pia = QStringLiteral("16");
        };
        // The derivation line accepted before: the installation data set
        // the rows up.
        formularioProyecto().pintar(B::IgaInstalacion, EstadoBoton::Correcte);
        aceptar({B::DadesGenerals, B::DadesTitular, B::Instalacion});
        QVERIFY(cara(m_form->cmdDif[0]));
        QVERIFY(verde(m_form->cmdDif[1]));
        prompts.answerYes();
        m_form->cmdEliminarDif[0]->click();
        QVERIFY(verde(m_form->cmdDif[0]));
        QVERIFY(verde(m_form->cmdDif[1]));
        QVERIFY(cara(m_form->cmdDif[2]));
        // The number of differentials is still 3, so the last row stays usable but has nothing
        // left to delete.
        QVERIFY(m_form->cmdDif[2]->isEnabled());
        QVERIFY(!m_form->cmdEliminarDif[2]->isVisible());
        QCOMPARE(proyectoActual().cuadroGeneral.Linea(1, 1).Pia, QStringLiteral("16"));
    }
};

QTEST_MAIN(TestFrmPrincipal)
#include "tst_frmprincipal.moc"
