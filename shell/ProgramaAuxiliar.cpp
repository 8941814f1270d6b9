#include "shell/ProgramaAuxiliar.h"

#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const QString BaseZud = QStringLiteral("tavro.mdb");
const QString ProgramaZud = QStringLiteral("tavro+.exe");

// An entry of the folder whose name matches without regard to case, as it
// is named on disk; the name as given when there is none.
QString nombreEnDisco(const QDir &carpeta, const QString &nombre)
{
    const QStringList entradas = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &e : entradas) {
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nombre;
}

[[noreturn]] void noEncontrado(const QString &ruta)
{
    throw KarvoError(53, QStringLiteral("No se ha encontrado el archivo: %1").arg(ruta));
}

[[noreturn]] void sinAcceso(const QString &ruta)
{
    throw KarvoError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

void escribirTodo(int fd, const void *datos, size_t n)
{
    const char *p = static_cast<const char *>(datos);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        p += w;
        n -= size_t(w);
    }
}

// Starts the program at the absolute path `programa` in the folder open at
// `carpeta`, with the argument list, on its own: a grandchild of this
// process that leads a session of its own and that nobody waits for, as a
// detached start does. The program is started by its path, which it is
// given as its name: a program that finds its files through its own path
// (a script's $0, a Windows program run through a compatibility layer) finds
// them beside itself. 0 once it runs, else the error that stopped it.
int lanzar(const QString &programa, int carpeta, const QStringList &argumentos)
{
    // Everything the children need is made before the fork: after it, only
    // system calls.
    const QByteArray ruta = QFile::encodeName(programa);
    std::vector<QByteArray> textos;
    textos.push_back(ruta);
    for (const QString &a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    int aviso[2];
    if (::pipe2(aviso, O_CLOEXEC) != 0)
        return errno;
    const pid_t hijo = ::fork();
    if (hijo < 0) {
        const int error = errno;
        ::close(aviso[0]);
        ::close(aviso[1]);
        return error;
    }
    if (hijo == 0) {
        ::close(aviso[0]);
        ::setsid();
        const pid_t nieto = ::fork();
        if (nieto < 0) {
            const int error = errno;
            escribirTodo(aviso[1], &error, sizeof error);
            ::_exit(1);
        }
        if (nieto > 0)
            ::_exit(0);
        struct sigaction porDefecto {};
        porDefecto.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &porDefecto, nullptr);
        sigset_t ninguna;
        ::sigemptyset(&ninguna);
        ::sigprocmask(SIG_SETMASK, &ninguna, nullptr);
        if (::fchdir(carpeta) == 0)
            ::execve(ruta.constData(), argv.data(), environ);
        const int error = errno;
        escribirTodo(aviso[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(aviso[1]);
    int estadoHijo = 0;
    while (::waitpid(hijo, &estadoHijo, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t leido = 0;
    do {
        leido = ::read(aviso[0], &error, sizeof error);
    } while (leido < 0 && errno == EINTR);
    ::close(aviso[0]);
    if (leido == ssize_t(sizeof error))
        return error != 0 ? error : EIO;
    if (leido != 0)
        return EIO;
    return 0;
}

// Starts it (lanzar); a program that is not there is told apart by what
// the start itself answers, not by a look at its name before.
void lanzarOFallar(const QString &programa, const FileOwnership::Handle &carpeta, const QStringList &argumentos)
{
    const int error = lanzar(programa, carpeta.fd(), argumentos);
    if (error == ENOENT || error == ENOTDIR)
        noEncontrado(programa);
    if (error != 0)
        sinAcceso(programa);
}

} // namespace

void ProgramaAuxiliar::iniciar(const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    if (programa.isEmpty() || !QFileInfo(programa).isAbsolute())
        noEncontrado(programa);
    const QFileInfo info(QDir::cleanPath(programa));
    FileOwnership::Handle suCarpeta(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!suCarpeta.valid())
        noEncontrado(programa);
    FileOwnership::Handle trabajo;
    if (!carpeta.isEmpty()) {
        trabajo = FileOwnership::Handle(::open(QFile::encodeName(carpeta).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!trabajo.valid())
            sinAcceso(programa);
    }
    lanzarOFallar(info.filePath(), carpeta.isEmpty() ? suCarpeta : trabajo, argumentos);
}

QString ProgramaAuxiliar::croquis()
{
    return ProgramFolder::resolve(QStringLiteral("Traxel.exe"));
}

void ProgramaAuxiliar::iniciarCroquis()
{
    iniciar(croquis(), {QStringLiteral("KARVO")}, ProgramFolder::path());
}

QString ProgramaAuxiliar::remota()
{
    return ProgramFolder::resolve(QStringLiteral("Remota.exe"));
}

void ProgramaAuxiliar::iniciarRemota()
{
    iniciar(remota(), {}, ProgramFolder::path());
}

QString ProgramaAuxiliar::programaZud(const QString &rutaZud)
{
    const QFileInfo base(rutaZud.trimmed());
    if (!base.isAbsolute() || base.fileName().compare(BaseZud, Qt::CaseInsensitive) != 0)
        return QString();
    const QDir carpeta = base.absoluteDir();
    return carpeta.filePath(nombreEnDisco(carpeta, ProgramaZud));
}

void ProgramaAuxiliar::iniciarZud(const QString &rutaZud)
{
    const QString programa = programaZud(rutaZud);
    if (programa.isEmpty())
        noEncontrado(rutaZud);
    // The program runs under the user's account: one that another account
    // could have put or changed there, or reached through a folder another
    // account could rename, is not started. Its folder is opened from the
    // root down and checked on the way, and the database and the program
    // are checked inside what was checked. The program is then started by
    // that same path, which it sees as its own: every folder on it is the
    // user's or root's and closed to other accounts (or keeps them, by its
    // sticky bit, off the user's entries), and no name on it is a link, so
    // only the user or root could make it name anything else afterwards.
    const QString rutaCarpeta = QDir::cleanPath(QFileInfo(programa).absolutePath());
    const QString nombre = QFileInfo(programa).fileName();
    FileOwnership::Opened carpeta = FileOwnership::openTrusted(rutaCarpeta, FileOwnership::Kind::Folder);
    if (carpeta.outcome == FileOwnership::Opened::Missing)
        noEncontrado(programa);
    if (carpeta.outcome == FileOwnership::Opened::Refused)
        sinAcceso(carpeta.path);
    const QString base = QFileInfo(rutaZud.trimmed()).fileName();
    const FileOwnership::Opened datos =
        FileOwnership::openTrustedAt(carpeta.handle, rutaCarpeta, base, FileOwnership::Kind::File);
    if (datos.outcome == FileOwnership::Opened::Refused)
        sinAcceso(datos.path);
    const FileOwnership::Opened ejecutable =
        FileOwnership::openTrustedAt(carpeta.handle, rutaCarpeta, nombre, FileOwnership::Kind::File);
    if (ejecutable.outcome == FileOwnership::Opened::Missing)
        noEncontrado(programa);
    if (ejecutable.outcome == FileOwnership::Opened::Refused)
        sinAcceso(ejecutable.path);
    lanzarOFallar(ejecutable.path, carpeta.handle, {});
}
