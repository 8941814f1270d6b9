/*
 * Runs the update window against a local FTP server that offers a signed package from a temporary
 * folder, then checks the prompts, the panel text and the program file left on disk. The key pair
 * is made once for the whole run. The server, program folder, configuration and session are
 * rebuilt before each test in a state where an update succeeds. The failing tests each spoil one
 * condition of that state, and the progress test feeds the window's handler directly, without a
 * transfer.
 */
#include "platform/ProgramFolder.h"
#include "shell/ConfiguracionActualizacion.h"
#include "shell/net/ActualitzarPrograma.h"
#include "shell/ui/frmActualizar.h"
#include "store/Sesion.h"
#include "support/PaqueteActualizacion.h"
#include "support/ScriptedPrompts.h"
#include "support/ServidorFtpPrueba.h"
#include "support/TempProgramFolder.h"
#include "support/TestState.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Actualizacion;

// The update window: its messages, the end of the program after a
// successful update, and a run that can be neither started twice nor
// closed.
class TestFrmActualizar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void successEndsTheProgram();
    void failureKeepsTheWindow();
    void withoutConnection();
    void progressShowsWholeBlocks_data();
    void progressShowsWholeBlocks();

private:
    static void escribir(const QString &ruta, const QByteArray &datos);
    void configurar(const QString &prueba);

    // Filled once in initTestCase and then only read: init signs with the private key and copies
    // the public one, so a test may delete its copy without harming the next.
    QTemporaryDir m_claves;
    std::unique_ptr<QTemporaryDir> m_remoto;
    std::unique_ptr<TempProgramFolder> m_programa;
    std::unique_ptr<ServidorFtpPrueba> m_servidor;
    // The same value goes to the server in init and to the session's ClaveFtp; the login depends
    // on the two being equal.
    const QString m_claveFtp = QStringLiteral("Ftp-%1").arg(QCoreApplication::applicationPid());
    // Used to build the zip and written by configurar as Clau, so that the update can open what
    // init packed.
    const QString m_claveArchivo = QStringLiteral("Arxiu-%1").arg(QCoreApplication::applicationPid());
};

// Creates missing parent folders first, because opening a QFile for writing does not. An existing
// file is overwritten whole.
void TestFrmActualizar::escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

void TestFrmActualizar::initTestCase()
{
    QVERIFY(PaqueteActualizacion::crearClaves(m_claves.path()));
}

// Builds the state in which an update succeeds. The package is complete and signed before the
// server starts, and the installed program holds other bytes than the packed one, so a test can
// tell which of the two is on disk.
void TestFrmActualizar::init()
{
    TestState::reset();
    m_remoto = std::make_unique<QTemporaryDir>();
    const QString archivo = m_remoto->filePath(QStringLiteral("KarvoOstral/") + ArchivoActualizacion);
    QDir().mkpath(QFileInfo(archivo).path());
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{ArchivoPrograma, QByteArray(3000, 'n'), 0755}}, m_claveArchivo));
    // The signature is made from the finished archive, so this must follow crearZip; rebuilding
    // the zip afterwards would call for signing again.
    QVERIFY(PaqueteActualizacion::firmar(archivo, m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"))));
    m_servidor = std::make_unique<ServidorFtpPrueba>(m_remoto->path(), QStringLiteral("karvo"), m_claveFtp);
    QVERIFY(m_servidor->iniciado());

    // Has to exist before ProgramFolder::path() is read below, since the old program, the
    // extractor and the public key are all placed in the folder that call returns.
    m_programa = std::make_unique<TempProgramFolder>();
    const QDir carpeta(ProgramFolder::path());
    escribir(carpeta.filePath(ArchivoPrograma), "old program");
    // QFile::copy refuses to overwrite and returns false, so these checks also rely on the program
    // folder being new for each test.
    QVERIFY(QFile::copy(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), carpeta.filePath(Extractor)));
    QVERIFY(QFile::copy(m_claves.filePath(QStringLiteral("actualitzacio_publica.pem")),
                        carpeta.filePath(QStringLiteral("actualitzacio_publica.pem"))));
    configurar(QStringLiteral("ftp://") + m_servidor->direccion());
    Sesion &s = sesion();
    // Entry 0 points to a closed port and entry 1 to the running server, so an update that tries
    // entry 0 has to go on to the next one to succeed. UsuarioFtp and ClaveFtp below follow the
    // same order, with the third entry left empty.
    s.ServidorFtp[0] = QStringLiteral("127.0.0.1:%1").arg(ServidorFtpPrueba::puertoCerrado());
    s.ServidorFtp[1] = m_servidor->direccion();
    s.UsuarioFtp = {QStringLiteral("karvo"), QStringLiteral("karvo"), QString()};
    s.ClaveFtp = {m_claveFtp, m_claveFtp, QString()};
}

void TestFrmActualizar::cleanup()
{
    m_programa.reset();
    // The server is stopped before the folder it serves is removed.
    m_servidor.reset();
    m_remoto.reset();
    sesion() = Sesion();
}

// Rewrites the whole configuration file with the archive key and the address in prueba. init
// passes the running server; withoutConnection calls it again with a closed port.
void TestFrmActualizar::configurar(const QString &prueba)
{
    const QString ruta = ConfiguracionActualizacion::ruta();
    escribir(ruta, "[ARXIU]\nClau=" + m_claveArchivo.toUtf8() + "\n[CONNEXIO]\nAdreca=" + prueba.toUtf8() + "\n");
    QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner));
}

// The click returns only when the update is over, so the checks after it need no waiting.
// Everything that must happen during the run is done from the text signal and the timer, which are
// served while the click is still being handled.
void TestFrmActualizar::successEndsTheProgram()
{
    ScriptedPrompts prompts;
    frmActualizar w;
    w.show();

    // Meanwhile the window lives: a second "Iniciar" and a close do nothing.
    int intentos = 0;
    // Starts as true so that the check below fails both when close() is accepted and when the
    // attempt was never made.
    bool cerrada = true;
    // Only the first text change tries to interfere, and only if the run is already in progress;
    // later changes are just counted. The slot is called directly, so the attempt does not depend
    // on the button being enabled. A second run would show up as an extra prompt or program end.
    connect(w.txtPanel, &QLineEdit::textChanged, this, [&] {
        if (intentos++ > 0 || !w.enCurso())
            return;
        w.cmdIniciar_Click();
        cerrada = w.close();
    });
    // Timers keep firing during the download.
    QTimer latido;
    int latidos = 0;
    connect(&latido, &QTimer::timeout, this, [&] {
        if (w.enCurso())
            ++latidos;
    });
    // An interval of 0 fires whenever the event loop is idle, so one beat counted during the run
    // proves that events were being processed.
    latido.start(0);
    QTest::mouseClick(w.cmdIniciar, Qt::LeftButton);
    latido.stop();

    QVERIFY(latidos > 0);
    QVERIFY(intentos > 1);
    QVERIFY(!cerrada);
    QCOMPARE(prompts.programEnds(), 1);
    QCOMPARE(prompts.texts(), QStringList{"Actualització finalitzada correctament ...\n"
                                          "Es necessari tornar a executar l'aplicació ..."});
    QCOMPARE(prompts.shown().front().icon, PromptIcon::Information);
    QCOMPARE(prompts.shown().front().title, QStringLiteral("Info"));
    QCOMPARE(w.txtPanel->text(), QStringLiteral(" Actualització finalitzada correctament ... "));
    QFile programa(QDir(ProgramFolder::path()).filePath(ArchivoPrograma));
    QVERIFY(programa.open(QIODevice::ReadOnly));
    QCOMPARE(programa.readAll(), QByteArray(3000, 'n'));
    QCOMPARE(sesion().Idioma, QStringLiteral("cat"));
}

void TestFrmActualizar::failureKeepsTheWindow()
{
    // Removes the copy in the program folder only. Server, package and login remain good, so the
    // missing key is the one cause of the failure.
    QFile::remove(QDir(ProgramFolder::path()).filePath(QStringLiteral("actualitzacio_publica.pem")));
    ScriptedPrompts prompts;
    frmActualizar w;
    w.show();
    QTest::mouseClick(w.cmdIniciar, Qt::LeftButton);

    QCOMPARE(prompts.programEnds(), 0);
    QCOMPARE(prompts.texts(), QStringList{"Hi ha hagut errors en el procés ...\nTorni a executar l'actualització ...\n\n"
                                          "No es pot llegir la clau pública de les actualitzacions."});
    QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
    QCOMPARE(prompts.shown().front().title, QStringLiteral("Info"));
    QCOMPARE(w.txtPanel->text(), QStringLiteral(" ERROR! "));
    QVERIFY(w.cmdIniciar->isEnabled());
    QFile programa(QDir(ProgramFolder::path()).filePath(ArchivoPrograma));
    QVERIFY(programa.open(QIODevice::ReadOnly));
    // A failed update must leave the installed program byte for byte as it was.
    QCOMPARE(programa.readAll(), QByteArray("old program"));
    QVERIFY(w.close());
}

// The session's FTP servers stay as init set them, one of them running; only the address in the
// configuration file is changed. The run must stop there, before an FTP object is made or the
// panel gets a text.
void TestFrmActualizar::withoutConnection()
{
    configurar(QStringLiteral("ftp://127.0.0.1:%1").arg(ServidorFtpPrueba::puertoCerrado()));
    ScriptedPrompts prompts;
    frmActualizar w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Actualitzar Software"));
    QCOMPARE(w.Label1->text(), QStringLiteral("ACTUALITZACIÓ KARVO OSTRAL"));
    QCOMPARE(w.cmdIniciar->text(), QStringLiteral("Iniciar"));
    w.cmdIniciar_Click();
    QCOMPARE(prompts.programEnds(), 0);
    QCOMPARE(prompts.texts(), QStringList{"Atenció, per poder actualitzar és necessari tenir conexió a Internet ..."});
    QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
    QCOMPARE(prompts.shown().front().title, QStringLiteral("Info"));
    QVERIFY(!w.mFtp);
    QVERIFY(w.txtPanel->text().isEmpty());
}

// Each row gives the byte counts reported in order, the total, and what the window shows after the
// last one. A count above the total leaves the display alone: with 510 bytes, 256 is shown and
// both 511 are passed over; with 1000, 766 stays when 1001 arrives. The last row checks the dots
// between thousands.
void TestFrmActualizar::progressShowsWholeBlocks_data()
{
    QTest::addColumn<QList<int>>("eventos");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("barra");
    QTest::newRow("510 bytes") << QList<int>{256, 511, 511} << 510 << " 256 Bytes / 510 Bytes " << 256;
    QTest::newRow("1000 bytes") << QList<int>{256, 511, 766, 1001} << 1000 << " 766 Bytes / 1.000 Bytes " << 766;
    QTest::newRow("thousands") << QList<int>{1234568} << 2345678 << " 1.234.568 Bytes / 2.345.678 Bytes " << 1234568;
}

void TestFrmActualizar::progressShowsWholeBlocks()
{
    QFETCH(QList<int>, eventos);
    QFETCH(int, total);
    QFETCH(QString, texto);
    QFETCH(int, barra);
    frmActualizar w;
    for (int e : eventos)
        w.mFTP_FileTransferProgress(e, total);
    QCOMPARE(w.txtPanel->text(), texto);
    QCOMPARE(w.pb->value(), barra);
    QCOMPARE(w.pb->maximum(), total);
    QCOMPARE(w.pb->minimum(), 0);
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestFrmActualizar)
#include "tst_frmactualizar.moc"
