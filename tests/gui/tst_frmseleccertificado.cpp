/*
 * Runs the certificate selection window against a prepared NSS test store and a test database, and
 * checks what it leaves in the shared print state. Before each test the store is open with its
 * password given, one Empresa row exists and a main window is shown; tests about the password
 * question first forget the password. Tests of the window itself open it without blocking through
 * abrir(), press its buttons and send the deferred deletes, while those about the opener's view go
 * through the modal elegir(), which blocks until the window has closed.
 */
#include "documents/AlmacenCertificados.h"
#include "documents/ui/DocumentWindows.h"
#include "documents/ui/FrmSelecCertificado.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/WindowTestState.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QString SinCertificado = QStringLiteral("No s'ha seleccionat cap certificat");

// Gives the four fields of the choice one marker value, so that a test can tell "left alone" from
// "overwritten" or "cleared".
void fijarEstado(const QString &valor)
{
    EstadoImpresion &e = estadoImpresion();
    e.CertificadoFirma = e.SujetoCertificado = e.EmpresaFirma = e.PoblacionFirma = valor;
}

// The order is fixed: thumbprint, subject, company text, town text. The expected lists in the
// tests rely on it.
QStringList estado()
{
    const EstadoImpresion &e = estadoImpresion();
    return {e.CertificadoFirma, e.SujetoCertificado, e.EmpresaFirma, e.PoblacionFirma};
}

} // namespace

class TestFrmSelecCertificado : public QObject
{
    Q_OBJECT
private:
    // Lives for the whole run, while the database and the main window below are built anew for
    // each test function.
    std::unique_ptr<AlmacenNssPrueba> m_almacen;
    std::unique_ptr<TestDatabase> m_fixture;
    std::unique_ptr<QMainWindow> m_principal;

    // Rows changed through this connection are the ones the window shows in txtAsunto and
    // txtLugar.
    Database &db() { return Database::shared(); }

    // Asks the registry by name, so registerDocumentWindows() must have run. The cast gives null
    // when there is no window or it is of another class, and abrir() passes that on.
    FrmSelecCertificado *crear()
    {
        return qobject_cast<FrmSelecCertificado *>(
            WindowRegistry::instance(QStringLiteral("frmSelecCertificado"), m_principal.get()));
    }
    // A loaded and shown window, as elegir() shows it but without waiting.
    FrmSelecCertificado *abrir()
    {
        FrmSelecCertificado *w = crear();
        // A window that fails to load is never shown: the caller gets null and has to check for it
        // before using the window.
        if (!w || !w->cargar())
            return nullptr;
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // These three look children up by object name, so the names given in the window are part of
    // what is tested. An unknown name gives null.
    static QTreeWidget *lista(QWidget *w) { return w->findChild<QTreeWidget *>(QStringLiteral("ListView1")); }
    static QLineEdit *caja(QWidget *w, const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); }
    static QPushButton *boton(QWidget *w, const char *n) { return w->findChild<QPushButton *>(QString::fromLatin1(n)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        // A failure here ends the run before any test function, since init() cannot configure or
        // open anything without this store.
        QVERIFY2(m_almacen->valido(), qPrintable(m_almacen->error()));
    }
    void cleanupTestCase()
    {
        // The path names a file in the last fixture's folder, and cleanup() has already released
        // that fixture.
        sesion().RutaIni.clear();
    }

    void init()
    {
        WindowTestState::reset();
        registerDocumentWindows();
        m_fixture = std::make_unique<TestDatabase>();
        // The ini file lies in the fixture's folder, so the fixture must exist first. configurar()
        // then prepares this file for the test store, which also undoes the other path that
        // almacenNoDisponible() writes.
        sesion().RutaIni = QDir(m_fixture->folder()).filePath(QStringLiteral("karvo.ini"));
        QVERIFY(m_almacen->configurar(sesion().RutaIni));
        // The security library keeps the first store it opens for the run,
        // and the store its password once given: each function starts with
        // the test store open and its password given, whichever ran before.
        QString motivo;
        QVERIFY2(AlmacenCertificados::abrir(&motivo), qPrintable(motivo));
        QVERIFY(AlmacenCertificados::comprobarClave(m_almacen->clave()));
        // Removes whatever company rows the fixture brings, so that the single row inserted next
        // is the only source of the texts: Nombre for txtAsunto, Poblacion for txtLugar.
        db().execute(QStringLiteral("DELETE FROM Empresa"));
        db().execute(QStringLiteral("INSERT INTO Empresa (IdEmpresa, Nombre, Poblacion) VALUES (1, ?, ?)"),
                     {QStringLiteral("Instal·lacions Pi SL"), QStringLiteral("Manlleu")});
        m_principal = std::make_unique<QMainWindow>();
        m_principal->show();
    }
    void cleanup()
    {
        // The main window goes first and takes its remaining child windows along. Deletes still
        // posted by windows closed earlier are then carried out before the database is released.
        m_principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fixture.reset();
    }

    // The store's password is asked first; cancelling it closes the window
    // with nothing chosen and no message, so the opener's own message is the
    // one the user sees.
    void claveCancelada()
    {
        // init() has already given the password; unless it is forgotten again the question would
        // not come up.
        AlmacenCertificados::olvidarClave();
        ScriptedPrompts prompts;
        fijarEstado(QStringLiteral("anterior"));
        prompts.answerPassword(std::nullopt);
        // The result is true although nothing was chosen. False is kept for the case where the
        // user has already been told the reason, as in almacenNoDisponible().
        QVERIFY(FrmSelecCertificado::elegir(m_principal.get()));
        QCOMPARE(prompts.passwordsAsked(), QStringList{QStringLiteral("Seleccioni Certificat ...")});
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(estado(), QStringList(4, QStringLiteral("anterior")));
    }

    // A wrong password is told and asked again; the right one lists the one
    // usable certificate, none selected, with the company's texts.
    void cargaConClave()
    {
        AlmacenCertificados::olvidarClave();
        ScriptedPrompts prompts;
        // The answers are used in the order they are queued, so two questions and a single message
        // are expected below.
        prompts.answerPassword(QStringLiteral("dolenta"));
        prompts.answerPassword(m_almacen->clave());
        QPointer<FrmSelecCertificado> w = abrir();
        QVERIFY(w);
        QCOMPARE(prompts.passwordsAsked().size(), 2);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("La contrasenya del magatzem de certificats no és correcta.")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Seleccioni Certificat ..."));

        QTreeWidget *l = lista(w);
        QCOMPARE(l->topLevelItemCount(), 1); // the expired and future ones are left out
        QCOMPARE(l->topLevelItem(0)->text(0), m_almacen->sujetoFirma());
        QCOMPARE(l->topLevelItem(0)->text(1), m_almacen->emisorFirma());
        QCOMPARE(l->topLevelItem(0)->text(2), m_almacen->huellaFirma());
        // The hidden column carries the thumbprint, the value that ends up in CertificadoFirma
        // when the user signs.
        QVERIFY(l->isColumnHidden(2));
        QVERIFY(l->selectedItems().isEmpty());
        QCOMPARE(caja(w, "txtAsunto")->text(), QStringLiteral("Instal·lacions Pi SL"));
        QCOMPARE(caja(w, "txtLugar")->text(), QStringLiteral("Manlleu"));

        // Another opening in the same run does not ask again.
        w->close();
        QVERIFY(abrir());
        // Still 2 after the second opening: the right answer given to the first window holds for
        // the later one.
        QCOMPARE(prompts.passwordsAsked().size(), 2);
    }

    // Signing with no row selected gives one critical message, keeps the window open for another
    // try and leaves the earlier choice as it was.
    void firmarSinSeleccion()
    {
        ScriptedPrompts prompts;
        fijarEstado(QStringLiteral("anterior"));
        QPointer<FrmSelecCertificado> w = abrir();
        QVERIFY(w);
        boton(w, "cmdEnviar")->click();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.lastText(), SinCertificado);
        QCOMPARE(prompts.shown().front().title, QStringLiteral("KarvoOstral"));
        QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
        QVERIFY(w && w->isVisible());
        QCOMPARE(estado(), QStringList(4, QStringLiteral("anterior")));
    }

    // "Firmar" keeps the four values as typed; "Cancel·lar" later forgets
    // them all.
    void firmarYCancelar()
    {
        ScriptedPrompts prompts;
        // Starting from empty values, whatever is found after the click can only come from it.
        fijarEstado(QString());
        QPointer<FrmSelecCertificado> w = abrir();
        QVERIFY(w);
        lista(w)->topLevelItem(0)->setSelected(true);
        // The blanks at both ends show whether the text is trimmed on its way: the state must hold
        // them too.
        caja(w, "txtAsunto")->setText(QStringLiteral("  Llum i Força SL "));
        caja(w, "txtLugar")->setText(QStringLiteral("Vic"));
        boton(w, "cmdEnviar")->click();
        // Closing only posts the window's delete. It has to be sent here before the QPointer can
        // read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QCOMPARE(estado(), (QStringList{m_almacen->huellaFirma(), m_almacen->sujetoFirma(),
                                        QStringLiteral("  Llum i Força SL "), QStringLiteral("Vic")}));
        QVERIFY(prompts.shown().isEmpty());

        // The second window opens while the four values of the first are still kept, so cancelling
        // has something to clear.
        w = abrir();
        QVERIFY(w);
        boton(w, "cmdCancelar")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QCOMPARE(estado(), QStringList(4, QString()));
    }

    // Closing by the title bar changes nothing.
    void cerrarVentana()
    {
        fijarEstado(QStringLiteral("anterior"));
        QPointer<FrmSelecCertificado> w = abrir();
        QVERIFY(w);
        // With a row selected the test also shows that a selection alone stores nothing.
        lista(w)->topLevelItem(0)->setSelected(true);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QCOMPARE(estado(), QStringList(4, QStringLiteral("anterior")));
    }

    // Covers two ways of lacking the company's texts: no row at all, and a row whose columns are
    // NULL. Both must give empty boxes without a message and leave the certificate list as it is.
    void empresaSinDatos_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("sense fila") << QStringLiteral("DELETE FROM Empresa");
        QTest::newRow("nom i poblacio nuls") << QStringLiteral("UPDATE Empresa SET Nombre = NULL, Poblacion = NULL");
    }
    void empresaSinDatos()
    {
        QFETCH(QString, sql);
        ScriptedPrompts prompts;
        db().execute(sql);
        QPointer<FrmSelecCertificado> w = abrir();
        QVERIFY(w);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(caja(w, "txtAsunto")->text(), QString());
        QCOMPARE(caja(w, "txtLugar")->text(), QString());
        QCOMPARE(lista(w)->topLevelItemCount(), 1);
    }

    // elegir() shows the window modally and returns when it has closed.
    void elegirModal()
    {
        fijarEstado(QString());
        // elegir() blocks, so the click has to be queued before the call. The zero timer fires
        // inside the modal window's own event loop, once the window is up.
        QTimer::singleShot(0, this, [] {
            auto *w = qobject_cast<FrmSelecCertificado *>(QApplication::activeModalWidget());
            if (!w)
                return;
            lista(w)->topLevelItem(0)->setSelected(true);
            boton(w, "cmdEnviar")->click();
        });
        QVERIFY(FrmSelecCertificado::elegir(m_principal.get()));
        QCOMPARE(estadoImpresion().CertificadoFirma, m_almacen->huellaFirma());
        // No deferred deletes are sent in this test, so the window may be gone or merely hidden
        // and waiting for its delete. Both count as closed.
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmSelecCertificado"))
                || !WindowRegistry::existing(QStringLiteral("frmSelecCertificado"))->isVisible());
    }

    // A store that cannot be opened (another one was opened in this run):
    // one message, and the window closes without a choice.
    void almacenNoDisponible()
    {
        ScriptedPrompts prompts;
        fijarEstado(QString());
        // init() has opened the test store by now, so elegir() meets an ini entry that names a
        // different folder, one that does not exist.
        QVERIFY(EscribirIni(sesion().RutaIni, QStringLiteral("CERTIFICATS"), QStringLiteral("MagatzemNss"),
                            QDir(m_fixture->folder()).filePath(QStringLiteral("no-existeix"))));
        // The opener is told that the user already knows why: it adds none.
        QVERIFY(!FrmSelecCertificado::elegir(m_principal.get()));
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Atenció, error en components Certificat Digital")));
        QCOMPARE(prompts.shown().front().title, QStringLiteral("Error"));
        QCOMPARE(estadoImpresion().CertificadoFirma, QString());
    }
};

QTEST_MAIN(TestFrmSelecCertificado)
#include "tst_frmseleccertificado.moc"
