/*
 * Takes an exclusive lock on one file of the given folder and keeps its descriptor for the
 * object's life, since closing it is what gives the lock up.
 */
#include "shell/InstanciaUnica.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanciaUnica::InstanciaUnica(std::string carpeta) : m_carpeta(std::move(carpeta))
{
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanciaUnica::Estado InstanciaUnica::tomar()
{
    // A flock lock belongs to the open file, so opening the file again here would collide with
    // this object's own lock and answer Ocupada.
    if (m_fd >= 0)
        return Estado::Tomada;
    const std::string ruta = m_carpeta + "/" + NombreBloqueo;
    // Never through a link planted under the name.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = ruta + ": " + std::strerror(errno);
        return Estado::Fallida;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Kept before close, which may change errno.
        const int e = errno;
        ::close(fd);
        // With LOCK_NB this error means that the lock is held elsewhere, so it is an answer and
        // leaves no error text.
        if (e == EWOULDBLOCK)
            return Estado::Ocupada;
        m_error = ruta + ": " + std::strerror(e);
        return Estado::Fallida;
    }
    m_fd = fd;
    return Estado::Tomada;
}
