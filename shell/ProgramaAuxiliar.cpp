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

// Starts the program open at `programa` in the folder open at `carpeta`,
// with the argument list, on its own: a grandchild of this process that
// leads a session of its own and that nobody waits for, as a detached
// start does. The program is reached through its descriptor, never by
// name again. 0 once it runs, else the error that stopped it.
int lanzar(int programa, int carpeta, const QString &nombre, const QStringList &argumentos)
{
    // Everything the children need is made before the fork: after it, only
    // system calls.
    std::vector<QByteArray> textos;
    textos.push_back(QFile::encodeName(nombre));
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
        int error = 0;
        if (::fchdir(carpeta) != 0) {
            error = errno;
        } else {
            // A script's interpreter opens it again through /dev/fd: the
            // descriptor it gets must outlive the start.
            const int abierto = ::dup(programa);
            if (abierto < 0)
                error = errno;
            else {
                ::fexecve(abierto, argv.data(), environ);
                error = errno;
            }
        }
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

void lanzarOFallar(const FileOwnership::Handle &programa, const FileOwnership::Handle &carpeta, const QString &ruta,
                   const QStringList &argumentos)
{
    if (lanzar(programa.fd(), carpeta.fd(), ruta, argumentos) != 0)
        sinAcceso(ruta);
}

} // namespace

void ProgramaAuxiliar::iniciar(const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    const QFileInfo info(programa);
    if (programa.isEmpty() || !info.isAbsolute())
        noEncontrado(programa);
    // The program is opened once, and started and checked through what was
    // opened.
    FileOwnership::Handle suCarpeta(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    FileOwnership::Handle archivo(
        suCarpeta.valid() ? ::openat(suCarpeta.fd(), QFile::encodeName(info.fileName()).constData(), O_PATH | O_CLOEXEC)
                          : -1);
    struct stat st {};
    if (!archivo.valid() || ::fstat(archivo.fd(), &st) != 0 || S_ISDIR(st.st_mode))
        noEncontrado(programa);
    FileOwnership::Handle trabajo;
    if (!carpeta.isEmpty()) {
        trabajo = FileOwnership::Handle(::open(QFile::encodeName(carpeta).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!trabajo.valid())
            sinAcceso(programa);
    }
    lanzarOFallar(archivo, carpeta.isEmpty() ? suCarpeta : trabajo, info.absoluteFilePath(), argumentos);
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
    // root down and checked on the way; the database and the program are
    // taken inside what was checked, and the program is started from there.
    const QFileInfo info(programa);
    const QString rutaCarpeta = info.absolutePath();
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
        FileOwnership::openTrustedAt(carpeta.handle, rutaCarpeta, info.fileName(), FileOwnership::Kind::File);
    if (ejecutable.outcome == FileOwnership::Opened::Missing)
        noEncontrado(programa);
    if (ejecutable.outcome == FileOwnership::Opened::Refused)
        sinAcceso(ejecutable.path);
    lanzarOFallar(ejecutable.handle, carpeta.handle, programa, {});
}
