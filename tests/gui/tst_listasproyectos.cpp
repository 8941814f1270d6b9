/*
 * Drives the project list windows, for modifying, deleting and copying, against a test database
 * with two stored projects, and compares the windows, the session flags and the tables afterwards.
 * init() stores both projects, sets the number counter to 40 and registers the shell's windows.
 * The tests then open a list by its registry name, pick a row by its leading number and accept it,
 * with scripted prompts answering and recording the messages. Closed windows go through deferred
 * deletes, so procesarCierres() runs before the registry is asked whether one is gone.
 */
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/ShellWindows.h"
#include "shell/ui/frmCopiarProyecto.h"
#include "shell/ui/frmModEli.h"
#include "shell/ui/frmPrincipal.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

using B = BotonSeccion;

namespace {

// The tables whose rows filas() counts by IdProyecto. A table missing here would escape the checks
// that deleting empties a project and that copying repeats it.
const char *const kTablas[] = {"CabeceraProyecto", "CabeceraProyecto2", "DetalleProyecto",   "Elec5",
                               "Subcuadro",        "SubcuadroIga",      "CabeceraSubcuadro", "CabeceraSubcuadroIga"};

using TestState::procesarCierres;

// True only when the button carries exactly the style sheet of the Correcte state; a button with
// any other style counts as not filled in.
bool verde(QPushButton *b)
{
    return b->styleSheet() == EstiloBoton(EstadoBoton::Correcte);
}

} // namespace

// Two stored projects: 12, the complete fixture project of MARIA FERRER
// VIDAL, and 15, GARCIA LOPEZ with only the compulsory sections.
class TestListasProyectos : public QObject
{
    Q_OBJECT
private:
    // Has to outlive m_main, whose windows read from it, so cleanup() releases it last.
    std::unique_ptr<TestDatabase> m_t;
    // Opener of the windows under test. Whether it is enabled tells if the open window blocks it.
    std::unique_ptr<QWidget> m_main;

    Database &db() { return m_t->db(); }

    // Adds up the project's rows over all of kTablas, so the sum is 0 just when none of these
    // tables holds anything of the project.
    int filas(int proyecto)
    {
        int n = 0;
        // A table name cannot be a bound parameter, so it is put into the text from the constant
        // list. The project number is bound.
        for (const char *t : kTablas)
            n += db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdProyecto=?").arg(QLatin1String(t)),
                             {proyecto})
                     .toInt();
        return n;
    }

    // W must be the class registered under the name, since the cast is used unchecked. The caption
    // is set before showing because the list searches after that and titles its messages with it.
    template<typename W>
    W *abrir(const QString &nombre, const QString &titulo = QString())
    {
        auto *w = qobject_cast<W *>(WindowRegistry::instance(nombre, m_main.get()));
        if (!titulo.isEmpty())
            w->setWindowTitle(titulo);
        w->show();
        return w;
    }

    // Selects by the start of the row's text. Callers pass the number with a blank, as in "12 ",
    // so that a row for 120 would not match. With several matches the last one wins, and with none
    // the current row stays as it was.
    static void seleccionar(ListaProyectos *l, const QString &inicio)
    {
        for (int i = 0; i < l->List1->count(); ++i)
            if (l->List1->item(i)->text().startsWith(inicio))
                l->List1->setCurrentRow(i);
    }

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        FixtureProject::prepararTecnico(db());
        // One object is filled once and stored twice: complete as project 12, then as 15 after its
        // optional parts have been emptied.
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        QVERIFY(GuardarProyecto(db(), *p, 12, false));
        Cabecera &c = p->cabecera;
        c.NombreCliente = QStringLiteral("GARCIA LOPEZ");
        // The parts emptied from here on belong to the five sections whose buttons
        // searchAndModify() expects not to be marked for project 15: maintenance company,
        // observations, Spd, optional differential and optional subpanel.
        c.EmpresaMantenimiento.clear();
        c.ObservacionesCertificado = Variante(QString());
        c.TextoSpd.clear();
        c.IntensidadDifOpcional.clear();
        c.SensibilidadDifOpcional.clear();
        p->subcuadrosIga = DatosSubcuadroIga();
        QVERIFY(GuardarProyecto(db(), *p, 15, false));
        // The next number to be given is therefore 41, clear of the stored 12 and 15.
        db().execute(QStringLiteral("UPDATE Contador SET ultimo=40"));

        InicializarVariables();
        // The session starts neutral: no new project, no delete mode, no project number. Tests
        // that need another state set it before they open the list.
        sesion().NuevoProyecto = false;
        sesion().ModoEliminar = false;
        sesion().NumProyecto = 0;
        WindowRegistry::clear();
        registerShellWindows();
        m_main = std::make_unique<QWidget>();
        m_main->show();
    }
    void cleanup()
    {
        // Closes whatever a test left open and runs the pending deletes while the opener, the
        // registry and the database still exist.
        for (const char *n : {"frmPrincipal", "frmModEli", "frmCopiarProyecto"})
            if (QWidget *w = WindowRegistry::existing(QString::fromLatin1(n)))
                w->close();
        procesarCierres();
        m_main.reset();
        WindowRegistry::clear();
        m_t.reset();
    }

    // Goes the whole way from the search to the opened project form, first with the complete
    // project 12 through the accept button, then with the sparse project 15 through a double
    // click.
    void searchAndModify()
    {
        ScriptedPrompts prompts;
        auto *w = abrir<frmModEli>(QStringLiteral("frmModEli"), QStringLiteral("Modificació de Projectes"));
        QVERIFY(m_main->isEnabled()); // the list leaves the main window usable
        QCOMPARE(w->lista->List1->count(), 2);
        QVERIFY(w->lista->List1->item(0)->text().startsWith(QLatin1String("12      MARIA FERRER VIDAL")));

        // A text without matches empties the list and disables the button. "ferrer" then finds
        // MARIA FERRER VIDAL, so the search does not depend on case.
        w->lista->txtBusqueda->setText(QStringLiteral("xyz"));
        QCOMPARE(w->lista->List1->count(), 0);
        QVERIFY(!w->cmdAceptar->isEnabled());
        w->lista->txtBusqueda->setText(QStringLiteral("ferrer"));
        QCOMPARE(w->lista->List1->count(), 1);
        QVERIFY(w->cmdAceptar->isEnabled());

        // The button is enabled because the list has a row, not because one is selected. Accepting
        // must therefore check the selection itself and keep the list open.
        w->cmdAceptar->click(); // nothing selected
        QCOMPARE(prompts.lastText(), QStringLiteral("Seleccioni un projecte..."));
        QVERIFY(w->isVisible());

        w->lista->List1->setCurrentRow(0);
        w->cmdAceptar->click();
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmModEli")));
        auto *f = qobject_cast<frmPrincipal *>(WindowRegistry::existing(QStringLiteral("frmPrincipal")));
        QVERIFY(f && f->isVisible());
        // Unlike the list, the project form blocks the main window while it is open.
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(sesion().NumProyecto, qint16(12));
        QCOMPARE(f->lbProyectoMod->text(), QStringLiteral("MODIFICACIÓ DEL PROJECTE nº 12"));
        QCOMPARE(proyectoActual().cabecera.NombreCliente, QStringLiteral("MARIA FERRER VIDAL"));
        // Project 12 has every section filled in, so each button must be enabled and marked. The
        // control's name in the message tells which one failed.
        for (int i = 0; i < TablaSecciones::numBotones(); ++i) {
            QVERIFY2(f->boton(B(i))->isEnabled(), FormularioProyecto::info(B(i)).control);
            QVERIFY2(verde(f->boton(B(i))), FormularioProyecto::info(B(i)).control);
        }
        QVERIFY(f->cmdFinalitzar->isEnabled());
        QVERIFY(f->cmdEliminarDifCap->isVisible());
        QVERIFY(f->cmdEliminarSpd->isVisible());
        const int n = proyectoActual().cabecera.NumDiferenciales;
        QVERIFY(n >= 5);
        // The number of differentials decides which buttons are enabled, but just the first five
        // are marked. With n = 7, buttons 0 to 4 would be enabled and marked, 5 and 6 enabled
        // only, and 7 to 35 disabled.
        for (int d = 0; d < 36; ++d) {
            QCOMPARE(f->cmdDif[d]->isEnabled(), d < n);
            QCOMPARE(verde(f->cmdDif[d]), d < 5);
        }
        f->close();
        procesarCierres();

        // The sparse project: its empty sections stay face.
        w = abrir<frmModEli>(QStringLiteral("frmModEli"), QStringLiteral("Modificació de Projectes"));
        seleccionar(w->lista, QStringLiteral("15 "));
        // Emits the list's own signal instead of moving the mouse. seleccionar() has made the row
        // current, so the item passed is that of project 15.
        Q_EMIT w->lista->List1->itemDoubleClicked(w->lista->List1->currentItem());
        procesarCierres();
        f = qobject_cast<frmPrincipal *>(WindowRegistry::existing(QStringLiteral("frmPrincipal")));
        QVERIFY(f);
        for (B b : {B::EmpresaMantenimiento, B::Observaciones, B::Spd, B::DiferencialOpcional, B::SubCuadroOpcional})
            QVERIFY2(!verde(f->boton(b)), FormularioProyecto::info(b).control);
        // Elec5 was not emptied in init(), so it is still marked. The optional differential was,
        // so there is nothing for the remove button to act on and it stays hidden.
        QVERIFY(verde(f->boton(B::Elec5)));
        QVERIFY(!f->cmdEliminarDifCap->isVisible());
    }

    // While a new project is under way, accepting a row only closes the list: no project form
    // opens, the session keeps number 41 and no stored project is loaded over the current one.
    void modifyWhileANewProjectIsOpen()
    {
        sesion().NuevoProyecto = true;
        sesion().NumProyecto = 41;
        auto *w = abrir<frmModEli>(QStringLiteral("frmModEli"));
        w->lista->List1->setCurrentRow(0);
        w->aceptar();
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmModEli")));
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmPrincipal")));
        QCOMPARE(sesion().NumProyecto, qint16(41));
        QVERIFY(proyectoActual().cabecera.NombreCliente.isEmpty());
    }

    // Tries to delete project 12 twice, answering no and then yes. Both answers end the delete
    // mode, but only yes removes the rows; project 15 keeps its own, and the session's number is
    // still 41 at the end.
    void deleteRemovesEveryRow()
    {
        ScriptedPrompts prompts;
        QVERIFY(filas(12) > 0);
        sesion().NumProyecto = 41;
        sesion().ModoEliminar = true;
        auto *w = abrir<frmModEli>(QStringLiteral("frmModEli"), QStringLiteral("Eliminació de Projectes"));
        seleccionar(w->lista, QStringLiteral("12 "));
        prompts.answerNo();
        w->cmdAceptar->click();
        procesarCierres();
        QCOMPARE(prompts.lastText(), QStringLiteral("Està segur que vol ELIMINAR el Projecte nº 12 ?"));
        // No is the default button, so a hasty Enter deletes nothing.
        QVERIFY(prompts.shown().last().defaultNo);
        QVERIFY(!sesion().ModoEliminar);
        QVERIFY(filas(12) > 0);

        // The refused attempt has ended the delete mode, so it must be set again before the list
        // is reopened.
        sesion().ModoEliminar = true;
        w = abrir<frmModEli>(QStringLiteral("frmModEli"), QStringLiteral("Eliminació de Projectes"));
        seleccionar(w->lista, QStringLiteral("12 "));
        prompts.answerYes();
        w->cmdAceptar->click();
        procesarCierres();
        QCOMPARE(prompts.lastText(), QStringLiteral("Projecte nº 12 ELIMINAT"));
        QCOMPARE(filas(12), 0);
        QVERIFY(filas(15) > 0);
        QVERIFY(!sesion().ModoEliminar);
        QCOMPARE(sesion().NumProyecto, qint16(41));

        // Leaving the list any other way ends the delete mode too.
        sesion().ModoEliminar = true;
        abrir<frmModEli>(QStringLiteral("frmModEli"))->close();
        QVERIFY(!sesion().ModoEliminar);
    }

    // The list is searched once the main window's command has set the
    // caption: a failing search is reported under it.
    void failedSearchIsTitledWithTheCaption_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("modify") << "modificar" << "Modificació de Projectes";
        QTest::newRow("delete") << "eliminar" << "Eliminació de Projectes";
    }
    void failedSearchIsTitledWithTheCaption()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        ScriptedPrompts prompts;
        // Without this table the search has to fail. The schema is forgotten as well, because the
        // tables have changed since it was read.
        db().execute(QStringLiteral("DROP TABLE CabeceraProyecto"));
        db().forgetSchema();
        // Uses the real main window and its menu command instead of abrir(), since the order in
        // which that command sets the caption and shows the list is what matters here.
        MDIfrmMain principal;
        principal.show();
        principal.entrada(entrada)->trigger();
        auto *w = qobject_cast<frmModEli *>(WindowRegistry::existing(QStringLiteral("frmModEli")));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().front().title, titulo);
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:")));
        QCOMPARE(w->lista->List1->count(), 0);
        // The list is closed and its delete carried out while the main window of this test still
        // exists.
        w->close();
        procesarCierres();
    }

    // Three refusals come first: no project selected, no number of copies, and a number that is
    // not one. None of them may use up a project number. Then project 12 is copied twice in one
    // go.
    void twoCopiesTakeTheNextNumbers()
    {
        ScriptedPrompts prompts;
        auto *w = abrir<frmCopiarProyecto>(QStringLiteral("frmCopiarProyecto"));
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(w->txtCopias->text(), QStringLiteral("1"));

        w->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(), QStringLiteral("Seleccioni un projecte..."));
        seleccionar(w->lista, QStringLiteral("12 "));
        w->txtCopias->clear();
        w->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta nº de copies"));
        // Typed key by key: "a" is refused, "2" taken, "x" refused, "5" taken and "7" dropped as a
        // third digit, which leaves 25.
        QTest::keyClicks(w->txtCopias, QStringLiteral("a2x57"));
        QCOMPARE(w->txtCopias->text(), QStringLiteral("25")); // letters refused, two digits at most
        // setText() is not held to the rules for typed keys, so the letters reach the check made
        // on accepting.
        w->txtCopias->setText(QStringLiteral("abc"));        // pasted
        w->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(), QStringLiteral("Error en el nº de copies"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 40);

        w->txtCopias->setText(QStringLiteral("2"));
        // Accepting closes the window and with it the bar, so the handler keeps the last values in
        // locals that can still be read afterwards. The bar is also the connection's context
        // object, which ends the connection when the bar is deleted.
        QPointer<QProgressBar> bar = w->pgbCopia;
        int maximo = 0, valor = 0;
        connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
            maximo = bar->maximum();
            valor = v;
        });
        w->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar."));
        QCOMPARE(maximo, 18);
        // The bar must end full: its last value equals its maximum.
        QCOMPARE(valor, 18);
        procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmCopiarProyecto")));
        QVERIFY(m_main->isEnabled());
        // 40 plus two copies gives 42, so the copies are 41 and 42, and each must have as many
        // rows as project 12.
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 42);
        for (int n : {41, 42}) {
            QCOMPARE(db().scalar(QStringLiteral("SELECT NombreCliente FROM CabeceraProyecto WHERE IdProyecto=?"), {n})
                         .toString(),
                     QStringLiteral("MARIA FERRER VIDAL"));
            QCOMPARE(filas(n), filas(12));
        }
        QVERIFY(!sesion().CopiandoProyecto);
    }

    // With one of the project's tables gone the copy cannot be completed. It must then leave
    // nothing behind: no header row numbered 41, and the counter still at 40.
    void failedCopySaysSo()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("DROP TABLE Elec5"));
        db().forgetSchema();
        auto *w = abrir<frmCopiarProyecto>(QStringLiteral("frmCopiarProyecto"));
        seleccionar(w->lista, QStringLiteral("12 "));
        w->cmdAcceptar->click();
        // Looks through all the messages, because a success message shown before the error would
        // not be the last text.
        QVERIFY(!prompts.texts().contains(
            QStringLiteral("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar.")));
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("La còpia no s'ha pogut fer")));
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 40);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto WHERE IdProyecto=41")).toInt(), 0);
    }
};

QTEST_MAIN(TestListasProyectos)
#include "tst_listasproyectos.moc"
