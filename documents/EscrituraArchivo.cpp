#include "documents/EscrituraArchivo.h"

#include "documents/ArchivoTemporal.h"
#include "platform/KarvoError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EscrituraArchivo {

namespace {

// A full disk is error 61, every other failed write 75.
int numeroError(int error)
{
    return error == ENOSPC || error == EDQUOT ? 61 : 75;
}

KarvoError fallo(const QString &ruta, int error)
{
    return KarvoError(numeroError(error),
                      causa(error) + QStringLiteral(" en escriure ") + QDir::toNativeSeparators(ruta));
}

// The bytes of the file's end, where a PDF closes with "%%EOF".
constexpr qint64 Cola = 1024;

} // namespace

QString causa(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("No queda espai al disc");
    case EACCES:
    case EPERM:
        return QStringLiteral("No hi ha permís per escriure-hi");
    case EROFS:
        return QStringLiteral("El disc només és de lectura");
    case EFBIG:
        return QStringLiteral("El fitxer és massa gran per al disc");
    case EIO:
        return QStringLiteral("Error d'entrada/sortida del disc");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("La carpeta no existeix");
    case EBUSY:
        return QStringLiteral("Un altre procés fa servir el fitxer");
    default:
        return QStringLiteral("Error del sistema %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

int escribirTodo(int fd, const QByteArray &datos)
{
    if (::ftruncate(fd, 0) != 0)
        return errno;
    qsizetype escritos = 0;
    while (escritos < datos.size()) {
        const ssize_t n = ::pwrite(fd, datos.constData() + escritos, size_t(datos.size() - escritos), off_t(escritos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        escritos += n;
    }
    return 0;
}

int leerHasta(int fd, qsizetype maximo, QByteArray &datos)
{
    datos.clear();
    QByteArray bytes(qMax<qsizetype>(maximo, 0), Qt::Uninitialized);
    qsizetype leidos = 0;
    while (leidos < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + leidos, size_t(bytes.size() - leidos), off_t(leidos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        leidos += n;
    }
    bytes.truncate(leidos);
    datos = bytes;
    return 0;
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    // O_NONBLOCK: a pipe put in the file's place does not hold the program up.
    constexpr int Abrir = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(nativa.constData(), Abrir);
    bool creado = false;
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(nativa.constData(), Abrir | O_CREAT | O_EXCL, 0666);
        creado = fd >= 0;
    }
    if (fd < 0)
        throw fallo(ruta, errno == ELOOP ? EPERM : errno);
    const auto tancarAmb = [&](int error) {
        ::close(fd);
        return fallo(ruta, error);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw tancarAmb(errno);
    // A file this run created under a new name is its own, whoever the file
    // system reports as its owner: a share or a FAT drive mounted for all
    // users shows every file as one account's.
    const bool propio = creado || st.st_uid == ::geteuid() || ArchivoTemporal::creadoAqui(fd);
    if (!S_ISREG(st.st_mode) || !propio || st.st_nlink != 1)
        throw tancarAmb(EPERM);
    if (const int error = escribirTodo(fd, datos))
        throw tancarAmb(error);
    if (::fsync(fd) != 0)
        throw tancarAmb(errno);
    // A file system that writes late (a network folder) tells of a failed
    // write here.
    if (::close(fd) != 0 && errno != EINTR)
        throw fallo(ruta, errno);
}

QString comprobarPdf(const QByteArray &datos)
{
    if (datos.isEmpty())
        return QStringLiteral("el fitxer ha quedat buit");
    if (!datos.startsWith("%PDF-"))
        return QStringLiteral("el fitxer escrit no és un PDF");
    if (!QByteArrayView(datos).last(qMin<qsizetype>(datos.size(), Cola)).trimmed().endsWith("%%EOF"))
        return QStringLiteral("el fitxer ha quedat incomplet");
    return {};
}

} // namespace EscrituraArchivo
