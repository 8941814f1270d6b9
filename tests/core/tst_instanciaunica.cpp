#include "shell/DiarioActualizacion.h"
#include "shell/IniciarPrograma.h"
#include "shell/InstanciaUnica.h"
#include "support/OtraCuenta.h"
#include "support/ScriptedPrompts.h"
#include "support/TestState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// One running program per program folder: a second start on the same folder
// is told so and ends, whoever holds it (this process or another); a lock
// left by a crash or kept by a program the first one started never stops a
// start; the update's own lock works beside it.
class TestInstanciaUnica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void aSecondStartIsRefused();
    void anotherProcessHoldsItUntilItDies();
    void programsItStartsDoNotKeepIt();
    void theUpdateLockCoexists();
    void theUpdateLockIsTheUsersOwnFile();
    void aFolderThatCannotBeLockedDoesNotStopTheStart();

private:
    std::string carpeta() const { return QFile::encodeName(m_dir->path()).toStdString(); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInstanciaUnica::init()
{
    TestState::reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestInstanciaUnica::aSecondStartIsRefused()
{
    ScriptedPrompts prompts;
    auto primera = std::make_unique<InstanciaUnica>(carpeta());
    QVERIFY(ComprobarInstanciaUnica(*primera));
    QVERIFY(prompts.texts().isEmpty());
    // The lock file is the owner's only.
    struct stat st{};
    QCOMPARE(::stat(QFile::encodeName(m_dir->filePath(InstanciaUnica::NombreBloqueo)).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);

    InstanciaUnica segunda(carpeta());
    QVERIFY(!ComprobarInstanciaUnica(segunda));
    QCOMPARE(prompts.texts(), QStringList{"El programa ja està obert des d'aquesta carpeta."});

    // Once the first ends, the folder is free again.
    primera.reset();
    InstanciaUnica tercera(carpeta());
    QVERIFY(ComprobarInstanciaUnica(tercera));
    QCOMPARE(prompts.texts().size(), 1);
}

void TestInstanciaUnica::anotherProcessHoldsItUntilItDies()
{
    int tubo[2];
    QCOMPARE(::pipe(tubo), 0);
    const std::string ruta = carpeta();
    const pid_t hijo = ::fork();
    QVERIFY(hijo >= 0);
    if (hijo == 0) {
        // The other program: takes the folder, says so and waits to be killed.
        ::close(tubo[0]);
        InstanciaUnica otra(ruta);
        const char estado = otra.tomar() == InstanciaUnica::Estado::Tomada ? 'T' : 'F';
        if (::write(tubo[1], &estado, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(tubo[1]);
    const auto matar = qScopeGuard([hijo] {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
    });
    char estado = 0;
    QCOMPARE(::read(tubo[0], &estado, 1), ssize_t(1));
    ::close(tubo[0]);
    QCOMPARE(estado, 'T');

    {
        InstanciaUnica mia(carpeta());
        QCOMPARE(mia.tomar(), InstanciaUnica::Estado::Ocupada);
    }
    // Killed as a crash would end it: the lock it left blocks nothing.
    QCOMPARE(::kill(hijo, SIGKILL), 0);
    QCOMPARE(::waitpid(hijo, nullptr, 0), hijo);
    InstanciaUnica mia(carpeta());
    QCOMPARE(mia.tomar(), InstanciaUnica::Estado::Tomada);
}

void TestInstanciaUnica::programsItStartsDoNotKeepIt()
{
    auto primera = std::make_unique<InstanciaUnica>(carpeta());
    QCOMPARE(primera->tomar(), InstanciaUnica::Estado::Tomada);
    // A companion program started by the running one outlives it.
    QProcess companero;
    companero.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(companero.waitForStarted(10000));
    const auto parar = qScopeGuard([&] {
        companero.kill();
        companero.waitForFinished(10000);
    });
    primera.reset();
    InstanciaUnica siguiente(carpeta());
    QCOMPARE(siguiente.tomar(), InstanciaUnica::Estado::Tomada);
}

void TestInstanciaUnica::theUpdateLockCoexists()
{
    InstanciaUnica programa(carpeta());
    QCOMPARE(programa.tomar(), InstanciaUnica::Estado::Tomada);
    // The update (the extractor the program starts, or the next start's
    // recovery) takes its own lock on the same folder, and the other way
    // round.
    {
        DiarioActualizacion diario(carpeta());
        QVERIFY(diario.bloquear());
        QCOMPARE(diario.recuperar(), DiarioActualizacion::Recuperacion::Nada);
        InstanciaUnica otra(carpeta());
        QCOMPARE(otra.tomar(), InstanciaUnica::Estado::Ocupada);
    }
    DiarioActualizacion diario(carpeta());
    QVERIFY(diario.bloquear());
}

// The update's lock is a file of the user's, readable by nobody else
// whatever the umask, never taken through a link planted under its name,
// and gone with the lock: another account that can read the program folder
// can neither open it nor make it, so it cannot hold it.
void TestInstanciaUnica::theUpdateLockIsTheUsersOwnFile()
{
    OTRA_CUENTA_O_SALTAR();
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::Permissions(0x7755)));
    const mode_t umaskAntes = ::umask(002);
    const auto restaurar = qScopeGuard([umaskAntes] { ::umask(umaskAntes); });
    const QString nombre = m_dir->filePath(DiarioActualizacion::NombreBloqueo);
    const QByteArray ruta = QFile::encodeName(nombre);
    const auto abrirComoOtra = [&ruta](int modo) {
        return OtraCuenta::ejecutar([&ruta, modo] {
            const int fd = ::open(ruta.constData(), modo | O_NOFOLLOW | O_CLOEXEC, 0644);
            return fd < 0 ? errno : 0;
        });
    };
    {
        DiarioActualizacion diario(carpeta());
        QVERIFY(diario.bloquear());
        struct stat st{};
        QCOMPARE(::lstat(ruta.constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(abrirComoOtra(O_RDONLY), EACCES);
        DiarioActualizacion otro(carpeta());
        QVERIFY(!otro.bloquear());
        QCOMPARE(otro.recuperar(), DiarioActualizacion::Recuperacion::Ocupada);
    }
    QVERIFY(!QFileInfo::exists(nombre));
    QCOMPARE(abrirComoOtra(O_RDWR | O_CREAT), EACCES);

    // A link planted under the name is never followed.
    const QString destino = m_dir->filePath(QStringLiteral("destino"));
    QVERIFY(QFile::link(destino, nombre));
    {
        DiarioActualizacion diario(carpeta());
        QVERIFY(!diario.bloquear());
        QVERIFY(!diario.error().empty());
    }
    QVERIFY(!QFileInfo::exists(destino));
    QVERIFY(QFileInfo(nombre).isSymLink());
}

void TestInstanciaUnica::aFolderThatCannotBeLockedDoesNotStopTheStart()
{
    ScriptedPrompts prompts;
    InstanciaUnica instancia(QFile::encodeName(m_dir->filePath(QStringLiteral("no/existeix"))).toStdString());
    QVERIFY(ComprobarInstanciaUnica(instancia));
    QCOMPARE(instancia.tomar(), InstanciaUnica::Estado::Fallida);
    QVERIFY(!instancia.error().empty());
    QVERIFY(prompts.texts().isEmpty());
}

QTEST_GUILESS_MAIN(TestInstanciaUnica)
#include "tst_instanciaunica.moc"
