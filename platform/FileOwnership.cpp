#include "platform/FileOwnership.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <unistd.h>

namespace {

bool estado(const QString &path, struct stat *st)
{
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

bool propioORoot(uid_t uid)
{
    return uid == ::geteuid() || uid == 0;
}

long tamanoBuffer(int nombre)
{
    const long n = ::sysconf(nombre);
    return n > 0 ? n : 16384;
}

// The account running the program: its name and primary group.
bool cuenta(QByteArray *nombre, gid_t *grupo)
{
    std::vector<char> buffer(size_t(tamanoBuffer(_SC_GETPW_R_SIZE_MAX)));
    struct passwd pw {};
    struct passwd *res = nullptr;
    while (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &res) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!res || !pw.pw_name)
        return false;
    *nombre = QByteArray(pw.pw_name);
    *grupo = pw.pw_gid;
    return true;
}

// Whether an account other than the one named has the group as its
// primary group: a member too, though the group's list does not name it.
bool otraCuentaConGrupo(gid_t grupo, const QByteArray &usuario)
{
    static QMutex cerrojo; // the accounts are walked through one shared cursor
    const QMutexLocker bloqueo(&cerrojo);
    std::vector<char> buffer(size_t(tamanoBuffer(_SC_GETPW_R_SIZE_MAX)));
    bool otra = false;
    ::setpwent();
    for (;;) {
        struct passwd pw {};
        struct passwd *res = nullptr;
        const int error = ::getpwent_r(&pw, buffer.data(), buffer.size(), &res);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !res)
            break;
        if (pw.pw_gid == grupo && usuario != pw.pw_name) {
            otra = true;
            break;
        }
    }
    ::endpwent();
    return otra;
}

// Whether an entry of an ACL lets a user other than the user (or root, who
// may write anything anyway) or a group other than the user's private group
// write; an entry that cannot be read counts as such a grant.
bool otroEscribe(acl_entry_t entrada, gid_t grupoPropio)
{
    acl_tag_t etiqueta = ACL_UNDEFINED_TAG;
    acl_permset_t permisos = nullptr;
    if (::acl_get_tag_type(entrada, &etiqueta) != 0 || ::acl_get_permset(entrada, &permisos) != 0)
        return true;
    if (etiqueta != ACL_USER && etiqueta != ACL_GROUP)
        return false;
    const int escribe = ::acl_get_perm(permisos, ACL_WRITE);
    if (escribe == 0)
        return false;
    void *quien = escribe > 0 ? ::acl_get_qualifier(entrada) : nullptr;
    if (!quien)
        return true;
    const bool otro = etiqueta == ACL_USER ? !propioORoot(*static_cast<uid_t *>(quien))
                                           : *static_cast<gid_t *>(quien) != grupoPropio;
    ::acl_free(quien);
    return otro;
}

// Whether the access ACL of the entry open at `fd` lets another account
// write (otroEscribe). Asked where the group bits allow writing: with an
// ACL they are its mask, which then lets each named entry write as it says.
// An ACL that cannot be read counts as a grant; a file system without ACLs
// has none. The ACL is read through the descriptor (its /proc link), never
// by the entry's name.
bool aclDaEscrituraAOtros(int fd, gid_t grupoPropio)
{
    const QByteArray enlace = "/proc/self/fd/" + QByteArray::number(fd);
    acl_t acl = ::acl_get_file(enlace.constData(), ACL_TYPE_ACCESS);
    if (!acl)
        return errno != EOPNOTSUPP;
    bool concede = false;
    acl_entry_t entrada = nullptr;
    int hay = ::acl_get_entry(acl, ACL_FIRST_ENTRY, &entrada);
    while (hay == 1 && !concede) {
        concede = otroEscribe(entrada, grupoPropio);
        hay = ::acl_get_entry(acl, ACL_NEXT_ENTRY, &entrada);
    }
    ::acl_free(acl);
    return concede || hay < 0;
}

QString unir(const QString &carpeta, const QString &nombre)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

// Opens one name inside an open folder without following a link.
FileOwnership::Opened abrirEn(int carpeta, const QString &ruta, const QString &nombre, bool ultimo,
                              FileOwnership::Kind tipo)
{
    using FileOwnership::Opened;
    Opened r;
    r.path = ruta;
    const QByteArray n = QFile::encodeName(nombre);
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/'))) {
        r.outcome = Opened::Missing;
        return r;
    }
    FileOwnership::Handle h(::openat(carpeta, n.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!h.valid()) {
        r.outcome = (errno == ENOENT || errno == ENOTDIR) ? Opened::Missing : Opened::Refused;
        return r;
    }
    struct stat st {};
    if (::fstat(h.fd(), &st) != 0 || S_ISLNK(st.st_mode)) {
        r.outcome = Opened::Refused;
        return r;
    }
    const bool carpetaPedida = !ultimo || tipo == FileOwnership::Kind::Folder;
    if (carpetaPedida ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
        // A file where a folder is wanted (or the other way round): the
        // entry asked for is not there.
        r.outcome = Opened::Missing;
        return r;
    }
    const bool fiable = ultimo ? FileOwnership::onlyOwnerWrites(h.fd(), st) : FileOwnership::safeOnTheWay(h.fd(), st);
    if (!fiable) {
        r.outcome = Opened::Refused;
        return r;
    }
    r.outcome = Opened::Trusted;
    r.handle = std::move(h);
    return r;
}

// The names of a path, in order, put before those still to be walked.
void anteponerNombres(std::deque<QByteArray> &pendientes, const QByteArray &ruta)
{
    const QList<QByteArray> nombres = ruta.split('/');
    for (auto n = nombres.crbegin(); n != nombres.crend(); ++n)
        if (!n->isEmpty())
            pendientes.push_front(*n);
}

// The target of the symbolic link open at `fd` (an O_PATH descriptor of the
// link itself); empty, with errno set, when it cannot be read.
QByteArray destinoEnlace(int fd)
{
    QByteArray destino(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(fd, "", destino.data(), size_t(destino.size()));
    if (n < 0)
        return {};
    if (n == 0 || n >= destino.size()) { // an empty target names nothing; a longer one no path can be
        errno = n == 0 ? ENOENT : ENAMETOOLONG;
        return {};
    }
    destino.truncate(n);
    return destino;
}

// The links a walk follows at the most, as the kernel's own bound.
constexpr int kMaximoEnlaces = 40;

} // namespace

namespace FileOwnership {

Handle::~Handle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Handle &Handle::operator=(Handle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int Handle::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

std::optional<gid_t> privateGroup()
{
    QByteArray usuario;
    gid_t grupo = 0;
    if (!cuenta(&usuario, &grupo))
        return std::nullopt;
    std::vector<char> buffer(size_t(tamanoBuffer(_SC_GETGR_R_SIZE_MAX)));
    struct group gr {};
    struct group *res = nullptr;
    while (::getgrgid_r(grupo, &gr, buffer.data(), buffer.size(), &res) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!res || !gr.gr_name || usuario != gr.gr_name)
        return std::nullopt;
    for (char **miembro = gr.gr_mem; miembro && *miembro; ++miembro) {
        if (usuario != *miembro)
            return std::nullopt;
    }
    if (otraCuentaConGrupo(grupo, usuario))
        return std::nullopt;
    return grupo;
}

bool onlyOwnerWrites(int fd, const struct stat &st)
{
    if (S_ISLNK(st.st_mode) || !propioORoot(st.st_uid) || (st.st_mode & S_IWOTH) != 0)
        return false;
    if ((st.st_mode & S_IWGRP) == 0)
        return true;
    // Group write is harmless when the group is the user's own and no entry
    // of an ACL lets another account write through the group bits.
    const std::optional<gid_t> propio = privateGroup();
    return propio && *propio == st.st_gid && !aclDaEscrituraAOtros(fd, *propio);
}

bool safeOnTheWay(int fd, const struct stat &st)
{
    if (!S_ISDIR(st.st_mode) || !propioORoot(st.st_uid))
        return false;
    return (st.st_mode & S_ISVTX) != 0 || onlyOwnerWrites(fd, st);
}

Opened openTrusted(const QString &absolutePath, Kind kind)
{
    Opened r;
    r.path = absolutePath;
    if (!absolutePath.startsWith(QLatin1Char('/')))
        return r;
    const QString limpia = QDir::cleanPath(absolutePath);
    Handle raiz(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    const bool esLaRaiz = limpia == QLatin1String("/");
    if (!raiz.valid() || ::fstat(raiz.fd(), &st) != 0
        || !(esLaRaiz ? kind == Kind::Folder && onlyOwnerWrites(raiz.fd(), st) : safeOnTheWay(raiz.fd(), st))) {
        r.path = QStringLiteral("/");
        r.outcome = Opened::Refused;
        return r;
    }
    if (esLaRaiz) {
        r.outcome = Opened::Trusted;
        r.handle = std::move(raiz);
        return r;
    }
    const QStringList partes = limpia.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    Handle carpeta = std::move(raiz);
    QString ruta = QStringLiteral("/");
    for (qsizetype i = 0; i < partes.size(); ++i) {
        ruta = unir(ruta, partes[i]);
        const bool ultimo = i + 1 == partes.size();
        Opened paso = abrirEn(carpeta.fd(), ruta, partes[i], ultimo, kind);
        if (paso.outcome != Opened::Trusted || ultimo)
            return paso;
        carpeta = std::move(paso.handle);
    }
    return r;
}

Opened openTrustedAt(const Handle &folder, const QString &folderPath, const QString &name, Kind kind)
{
    if (!folder.valid()) {
        Opened r;
        r.path = unir(folderPath, name);
        return r;
    }
    return abrirEn(folder.fd(), unir(folderPath, name), name, true, kind);
}

Chosen openChosenPath(const QString &path, int flags, bool makeFolders)
{
    Chosen r;
    const QByteArray ruta = QFile::encodeName(path);
    if (ruta.isEmpty()) {
        r.error = ENOENT;
        return r;
    }
    const auto fallo = [&r](int error) {
        r.error = error;
        return std::move(r);
    };
    std::deque<QByteArray> pendientes; // the names still to walk, in order
    anteponerNombres(pendientes, ruta);
    Handle carpeta(::open(ruta.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!carpeta.valid())
        return fallo(errno);
    // Links followed, and names looked at again (a folder made, a link put
    // at the last name while it was looked at): bounded, so that another
    // account cannot keep the walk going.
    int vueltas = 0;
    while (!pendientes.empty()) {
        const QByteArray nombre = pendientes.front();
        pendientes.pop_front();
        Handle h(::openat(carpeta.fd(), nombre.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!h.valid()) {
            const int error = errno;
            if (error == ENOENT && makeFolders && ++vueltas <= kMaximoEnlaces
                && (::mkdirat(carpeta.fd(), nombre.constData(), 0755) == 0 || errno == EEXIST)) {
                pendientes.push_front(nombre);
                continue;
            }
            return fallo(error);
        }
        struct stat st {};
        if (::fstat(h.fd(), &st) != 0)
            return fallo(errno);
        if (S_ISLNK(st.st_mode)) {
            if (!propioORoot(st.st_uid)) {
                r.anothersLink = true;
                return r;
            }
            if (++vueltas > kMaximoEnlaces)
                return fallo(ELOOP);
            const QByteArray destino = destinoEnlace(h.fd());
            if (destino.isEmpty())
                return fallo(errno);
            anteponerNombres(pendientes, destino);
            if (destino.startsWith('/'))
                carpeta = Handle(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!carpeta.valid())
                return fallo(errno);
            continue;
        }
        if (!pendientes.empty()) {
            if (!S_ISDIR(st.st_mode))
                return fallo(ENOTDIR);
            carpeta = std::move(h);
            continue;
        }
        // The last name, opened as asked; a link put there since it was
        // looked at is not followed but looked at in its turn.
        r.handle = Handle(::openat(carpeta.fd(), nombre.constData(), flags | O_NOFOLLOW | O_CLOEXEC));
        if (r.handle.valid())
            return r;
        const int error = errno;
        if (error == ELOOP && ++vueltas <= kMaximoEnlaces) {
            pendientes.push_front(nombre);
            continue;
        }
        return fallo(error);
    }
    // The path ends at a folder a link named ("/", "..").
    r.handle = Handle(::openat(carpeta.fd(), ".", flags | O_CLOEXEC));
    if (!r.handle.valid())
        r.error = errno;
    return r;
}

bool standsAt(int fd, int folder, const QByteArray &name)
{
    struct stat abierto {};
    struct stat nombrado {};
    return ::fstat(fd, &abierto) == 0 && ::fstatat(folder, name.constData(), &nombrado, AT_SYMLINK_NOFOLLOW) == 0
        && abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

bool writableByAll(const QString &path)
{
    struct stat st {};
    return estado(path, &st) && !S_ISLNK(st.st_mode) && (st.st_mode & S_IWOTH) != 0;
}

bool ownedByAnotherUser(const QString &path)
{
    struct stat st {};
    return estado(path, &st) && !propioORoot(st.st_uid);
}

} // namespace FileOwnership
