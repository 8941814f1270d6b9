#include "documents/EscrituraArchivo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EscrituraArchivo {

bool escribir(const QString &ruta, const QByteArray &datos)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    // O_NONBLOCK: a pipe put in its place does not hold the program up.
    constexpr int Abrir = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(nombre.constData(), Abrir);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(nombre.constData(), Abrir | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1
        && ::ftruncate(fd, 0) == 0;
    const char *p = datos.constData();
    qsizetype falta = ok ? datos.size() : 0;
    while (ok && falta > 0) {
        const ssize_t n = ::write(fd, p, size_t(falta));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            falta -= n;
        }
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace EscrituraArchivo
