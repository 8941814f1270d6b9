/*
 * Takes one project through its whole life: each section window is filled in and accepted, the
 * project is saved, the session is reset and the project is read back through the project list.
 * Two maps keyed by window name carry what was entered across the reset, one for the bound fields
 * and one for the other choices. The second pass opens each window again, compares it with the
 * maps and cancels.
 */
#include "PruebaSecciones.h"

// A project made from a new one through every section window, typed in,
// saved with "Finalitzar" and opened again from the project list.
class TestProyectoCompleto : public PruebaSecciones
{
    Q_OBJECT
private:
    // The choices that are not bound fields, as each window shows them.
    static Textos opciones(MarcoSeccion *w)
    {
        Textos t;
        const char *const nombres[] = {"opt2",      "optProyecto", "txtIngeniero", "optBasica", "Check7",
                                       "Option7",   "Option19",    "chkSPD",       "chkSPDTransitori", "cboSpd",
                                       "cboTitular", "cboTecnico",  "cboInterruptor", "lbCparcial", "cboViaEmp"};
        // A name the window lacks is skipped, so one list serves every window and the result holds
        // just the controls found there.
        for (const char *n : nombres)
            if (QWidget *c = hijo(w, n)) {
                if (auto *o = qobject_cast<QRadioButton *>(c))
                    t.insert(QLatin1String(n), o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                else
                    t.insert(QLatin1String(n), EnlaceCampos::texto(c));
            }
        return t;
    }

private Q_SLOTS:
    void init() { preparar(); }
    void cleanup() { limpiar(); }

    void completeProjectSavedAndReopened()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        QHash<QString, Textos> escrito;
        QHash<QString, Textos> elegido;
        for (const InfoSeccion &v : SeccionesDelMarco::todas()) {
            const QString nombre = QLatin1String(v.nombre);
            MarcoSeccion *w = abrir(nombre);
            QVERIFY2(w, v.nombre);
            // Both maps are filled before "Acceptar", because an accepted window closes and its
            // controls can no longer be read.
            escrito[nombre] = escribir(w);
            elegido[nombre] = opciones(w);
            aceptar(w);
            QVERIFY2(estado(v) == E::Correcte, v.nombre);
        }
        QVERIFY(prompts.texts().contains(QStringLiteral("Consideri oportú protegir el Circuit Diferencial")));
        QCOMPARE(cab().Especificas, QStringLiteral("06.02"));
        QCOMPARE(cab().CaidaParcialIga, 0.7764);

        // The answers are queued in the order the questions come, before the click that raises
        // them.
        prompts.answerYes(); // save
        prompts.answerNo();  // no site plan
        m_form->cmdFinalitzar->click();
        procesarCierres();
        QVERIFY(!m_form);
        QCOMPARE(db().scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 41);

        // Opened again from the project list, with nothing left in memory.
        InicializarVariables();
        sesion().NuevoProyecto = false; // as the main window's modify command
        sesion().ModoEliminar = false;
        auto *lista = WindowRegistry::instance(QStringLiteral("frmModEli"), m_main.get());
        QVERIFY(lista);
        lista->setWindowTitle(QStringLiteral("Modificació de Projectes"));
        lista->show();
        auto *l = hijo<QListWidget>(lista, "List1");
        QVERIFY(l && l->count() == 1);
        l->setCurrentRow(0);
        hijo<QPushButton>(lista, "cmdAceptar")->click();
        procesarCierres();
        m_form = qobject_cast<frmPrincipal *>(WindowRegistry::existing(QStringLiteral("frmPrincipal")));
        // The saved form is gone, so this must be the one the list opened. If none did, the
        // failure text shows the prompts raised on the way.
        QVERIFY2(m_form && m_form->isVisible(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(sesion().NumProyecto, qint16(41));

        // Checked before any section window is opened, so these states come from loading the
        // project alone.
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            QVERIFY2(estado(v) == E::Correcte, v.nombre);
        for (const InfoSeccion &v : SeccionesDelMarco::todas()) {
            const QString nombre = QLatin1String(v.nombre);
            MarcoSeccion *w = abrir(nombre);
            QVERIFY2(w, v.nombre);
            comparar(escrito[nombre], mostrado(w), nombre);
            comparar(elegido[nombre], opciones(w), nombre);
            cancelar(w);
            QVERIFY2(estado(v) == E::Correcte, v.nombre);
        }
        QCOMPARE(prompts.pendingAnswers(), 0);
    }
};

QTEST_MAIN(TestProyectoCompleto)
#include "tst_proyectocompleto.moc"
