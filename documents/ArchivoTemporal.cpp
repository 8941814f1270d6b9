#include "documents/ArchivoTemporal.h"

#include "documents/EscrituraArchivo.h"
#include "platform/FileOwnership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Prefijo = QStringLiteral(".karvo-");

const QRegularExpression &patron()
{
    static const QRegularExpression re(QStringLiteral("^\\.karvo-(\\d+)-[A-Za-z0-9]+\\.[a-z]+$"));
    return re;
}

QString aleatorio()
{
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 8; ++i)
        s += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof(letras) - 1))]);
    return s;
}

// The mode a document put in place gets: the user's usual mode without
// write for anyone but the user, whatever group the folder hands down
// (0644 under the file-creation mask).
mode_t modoUsual()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0644 & ~mascara;
}

enum class Bloqueo { Tomado, Ocupado, SinBloqueos };

// Takes the exclusive lock of an open file without waiting. A file system
// that keeps no locks answers SinBloqueos.
Bloqueo bloquear(int fd)
{
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0)
        return Bloqueo::Tomado;
    return errno == EWOULDBLOCK ? Bloqueo::Ocupado : Bloqueo::SinBloqueos;
}

// Whether the open file is the one at that name of the folder now.
bool mismoArchivo(int fd, int carpeta, const QByteArray &nombre)
{
    return FileOwnership::standsAt(fd, carpeta, nombre);
}

// Opens a folder once, for its entries to be reached through it.
int abrirCarpeta(const QString &carpeta)
{
    return ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The files that live objects of this process created and hold, by device
// and inode: no other file can take those while they are held open.
struct Creados
{
    std::mutex mutex;
    std::vector<std::pair<quint64, quint64>> archivos;
};

Creados &creados()
{
    static Creados c;
    return c;
}

// Whether a mode change failed because the file system keeps no modes of
// its own (a FAT drive, a share without them): it refuses every change
// (EPERM) or offers none.
bool sinModos(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
}

// Syncs a folder's entries to disk; a folder that cannot be synced so
// (EINVAL: the file system does not offer it) counts as synced.
int sincronizarCarpeta(int carpeta)
{
    return ::fsync(carpeta) == 0 || errno == EINVAL ? 0 : errno;
}

} // namespace

ArchivoTemporal::ArchivoTemporal(int carpeta, const QString &rutaCarpeta, const QString &tipo)
{
    m_carpeta = ::fcntl(carpeta, F_DUPFD_CLOEXEC, 0);
    if (m_carpeta < 0) {
        m_error = errno;
        return;
    }
    crear(rutaCarpeta, tipo);
}

ArchivoTemporal::ArchivoTemporal(const QString &carpeta, const QString &tipo)
{
    m_carpeta = abrirCarpeta(carpeta);
    if (m_carpeta < 0) {
        m_error = errno;
        return;
    }
    crear(carpeta, tipo);
}

void ArchivoTemporal::crear(const QString &rutaCarpeta, const QString &tipo)
{
    const QDir dir(rutaCarpeta);
    for (int intento = 0; intento < 20; ++intento) {
        const QString nombre =
            Prefijo + QString::number(::getpid()) + QLatin1Char('-') + aleatorio() + QLatin1Char('.') + tipo;
        const QByteArray nativo = QFile::encodeName(nombre);
        // The user's alone while it is written; it takes a file's usual
        // mode when put in place.
        const int fd = ::openat(m_carpeta, nativo.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return;
        }
        // A cleanup of another process may have taken the new file between
        // its creation and its lock, and removed it: then another name.
        struct stat st{};
        if (bloquear(fd) != Bloqueo::Ocupado && mismoArchivo(fd, m_carpeta, nativo) && ::fstat(fd, &st) == 0) {
            m_fd = fd;
            m_nombre = nativo;
            m_ruta = dir.filePath(nombre);
            m_disco = quint64(st.st_dev);
            m_inodo = quint64(st.st_ino);
            m_propietario = st.st_uid;
            m_creado = true;
            Creados &c = creados();
            const std::lock_guard<std::mutex> guarda(c.mutex);
            c.archivos.emplace_back(m_disco, m_inodo);
            return;
        }
        ::close(fd);
    }
    m_error = EEXIST;
}

ArchivoTemporal::~ArchivoTemporal()
{
    // Removed while still locked, and only when that name still holds it:
    // no cleanup takes it for a left-over, and another's file is left alone.
    if (!m_nombre.isEmpty() && m_fd >= 0 && mismoArchivo(m_fd, m_carpeta, m_nombre))
        ::unlinkat(m_carpeta, m_nombre.constData(), 0);
    cerrar();
    if (m_carpeta >= 0)
        ::close(m_carpeta);
}

void ArchivoTemporal::cerrar()
{
    if (m_creado) {
        Creados &c = creados();
        const std::lock_guard<std::mutex> guarda(c.mutex);
        const auto it = std::find(c.archivos.begin(), c.archivos.end(), std::make_pair(m_disco, m_inodo));
        if (it != c.archivos.end())
            c.archivos.erase(it);
        m_creado = false;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ArchivoTemporal::creadoAqui(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0)
        return false;
    Creados &c = creados();
    const std::lock_guard<std::mutex> guarda(c.mutex);
    return std::find(c.archivos.begin(), c.archivos.end(), std::make_pair(quint64(st.st_dev), quint64(st.st_ino)))
        != c.archivos.end();
}

bool ArchivoTemporal::leer(QByteArray &datos, qsizetype maximo)
{
    datos.clear();
    m_error = m_fd < 0 ? EBADF : EscrituraArchivo::leerHasta(m_fd, maximo, datos);
    return m_error == 0;
}

bool ArchivoTemporal::escribir(const QByteArray &datos)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return false;
    }
    if (const int error = EscrituraArchivo::escribirTodo(m_fd, datos)) {
        m_error = error;
        return false;
    }
    return true;
}

bool ArchivoTemporal::colocar(const QString &destino, const QByteArray *contenido)
{
    m_hallazgo = Hallazgo::Ninguno;
    if (m_nombre.isEmpty())
        return false;
    // A file system without modes keeps the one it gives every file.
    if (::fchmod(m_fd, modoUsual()) != 0) {
        if (const int error = errno; !sinModos(error)) {
            m_error = error;
            return false;
        }
    }
    if (::fsync(m_fd) != 0) {
        m_error = errno;
        return false;
    }
    if (contenido) {
        // Another account may have made the file any length: one of
        // another length than was written is changed and not read, and no
        // more than the bytes written and one more are read of the rest.
        struct stat st{};
        if (::fstat(m_fd, &st) != 0) {
            m_error = errno;
            return false;
        }
        QByteArray leido;
        if (st.st_size == off_t(contenido->size()) && !leer(leido, contenido->size() + 1))
            return false;
        if (st.st_size != off_t(contenido->size()) || leido != *contenido) {
            m_error = 0;
            m_hallazgo = Hallazgo::Cambiado;
            return false;
        }
    }
    // Checked right before the rename, which goes by name inside the
    // folder.
    if (!mismoArchivo(m_fd, m_carpeta, m_nombre)) {
        m_error = 0;
        m_hallazgo = Hallazgo::OtroArchivo;
        return false;
    }
    const QByteArray nombreFinal = QFile::encodeName(QFileInfo(destino).fileName());
    if (nombreFinal.isEmpty()) {
        m_error = EINVAL;
        return false;
    }
    if (::renameat(m_carpeta, m_nombre.constData(), m_carpeta, nombreFinal.constData()) != 0) {
        m_error = errno;
        return false;
    }
    m_nombre.clear();
    // What was renamed is this file, unless another was put at its name
    // after the check above.
    const bool propio = mismoArchivo(m_fd, m_carpeta, nombreFinal);
    cerrar();
    if (!propio) {
        m_error = 0;
        m_hallazgo = Hallazgo::OtroArchivo;
        return false;
    }
    // The new entry of the folder reaches the disk too.
    m_error = sincronizarCarpeta(m_carpeta);
    return m_error == 0;
}

bool ArchivoTemporal::esPropio(const QString &nombre)
{
    return patron().match(nombre).hasMatch();
}

int ArchivoTemporal::limpiar(int carpeta)
{
    // The names are read through a descriptor of their own: reading moves
    // its position, which the caller's descriptor keeps.
    const int lectura = ::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lectura < 0)
        return 0;
    DIR *dir = ::fdopendir(lectura);
    if (!dir) {
        ::close(lectura);
        return 0;
    }
    QList<QByteArray> nombres;
    while (const struct dirent *e = ::readdir(dir)) {
        if (esPropio(QFile::decodeName(e->d_name)))
            nombres << QByteArray(e->d_name);
    }
    ::closedir(dir);
    int borrados = 0;
    for (const QByteArray &nombre : std::as_const(nombres)) {
        const int fd = ::openat(carpeta, nombre.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Held by a process at work, or on a file system without locks,
        // where nothing tells: left alone. Removed while locked, and only
        // when it is still the file that was locked.
        struct stat st{};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && bloquear(fd) == Bloqueo::Tomado
            && mismoArchivo(fd, carpeta, nombre) && ::unlinkat(carpeta, nombre.constData(), 0) == 0)
            ++borrados;
        ::close(fd);
    }
    return borrados;
}

int ArchivoTemporal::limpiar(const QString &carpeta)
{
    const int fd = abrirCarpeta(carpeta);
    if (fd < 0)
        return 0;
    const int borrados = limpiar(fd);
    ::close(fd);
    return borrados;
}
