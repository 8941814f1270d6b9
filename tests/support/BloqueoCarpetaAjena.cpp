/*
 * Takes the lock in a child process and passes the outcome back as one byte on a pipe, so the
 * constructor returns once the lock is held or has failed. The destructor ends the child.
 */
#include "support/BloqueoCarpetaAjena.h"

#include "support/OtraCuenta.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

BloqueoCarpetaAjena::BloqueoCarpetaAjena(const QString &carpeta)
{
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return;
    const QByteArray ruta = QFile::encodeName(carpeta);
    m_hijo = OtraCuenta::iniciar([&] {
        ::close(tubo[0]);
        const int fd = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const char estado = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'T' : 'F';
        if (::write(tubo[1], &estado, 1) != 1)
            return 1;
        // The lock lives as long as the child's open descriptor, so the child must not return
        // after reporting.
        for (;;)
            ::pause();
    });
    ::close(tubo[1]);
    // Stays 0, which counts as not taken, if the pipe closes without a byte.
    char estado = 0;
    // The child's answer, or the end of the pipe when it could not start.
    while (m_hijo > 0) {
        const ssize_t n = ::read(tubo[0], &estado, 1);
        if (n >= 0 || errno != EINTR)
            break;
    }
    ::close(tubo[0]);
    m_tomado = estado == 'T';
}

BloqueoCarpetaAjena::~BloqueoCarpetaAjena()
{
    OtraCuenta::terminar(m_hijo);
}
