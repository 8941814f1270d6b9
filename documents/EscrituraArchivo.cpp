#include "documents/EscrituraArchivo.h"

#include "platform/KarvoError.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

void escribir(const QString &ruta, const QByteArray &datos)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fallo(ruta, errno);
    qsizetype escritos = 0;
    while (escritos < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + escritos, size_t(datos.size() - escritos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw fallo(ruta, error);
        }
        escritos += n;
    }
    // A file system that writes late (a network folder) tells of a failed
    // write here.
    if (::close(fd) != 0 && errno != EINTR)
        throw fallo(ruta, errno);
}

QString comprobarPdf(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no s'ha pogut llegir el fitxer escrit");
    const qint64 mida = f.size();
    if (mida == 0)
        return QStringLiteral("el fitxer ha quedat buit");
    if (f.read(5) != "%PDF-")
        return QStringLiteral("el fitxer escrit no és un PDF");
    if (!f.seek(qMax<qint64>(0, mida - Cola)))
        return QStringLiteral("no s'ha pogut llegir el fitxer escrit");
    const QByteArray cola = f.read(Cola).trimmed();
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("no s'ha pogut llegir el fitxer escrit");
    if (!cola.endsWith("%%EOF"))
        return QStringLiteral("el fitxer ha quedat incomplet");
    return {};
}

bool hayEspacio(const QString &carpeta, qint64 bytes)
{
    constexpr qint64 Margen = 64 * 1024;
    const QStorageInfo disco(carpeta);
    return !disco.isValid() || disco.bytesAvailable() >= bytes + Margen;
}

} // namespace EscrituraArchivo
