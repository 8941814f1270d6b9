/*
 * Mounts a small tmpfs for a test and lets the test fill and empty it. The constructor makes the
 * folder, moves the thread into its own mount namespace and mounts there, stopping at the first
 * failure with its reason kept. Filling and emptying work on one file, measured by the free space
 * of the mount.
 */
#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The calling thread's own mount namespace, whose mounts reach no other;
// made once. "" or why it could not be.
QString espacioPropio()
{
    // A static result, so a failure is remembered too and later disks get the same reason without
    // a new attempt.
    static const QString motivo = []() -> QString {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
        // A new namespace starts with copies of mounts that may still be shared; without this step
        // the tmpfs could propagate outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount --make-rprivate: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }();
    return motivo;
}

} // namespace

DiscoPequeno::DiscoPequeno(qint64 bytes)
{
    if (!m_dir.isValid() || !QDir().mkpath(ruta())) {
        m_motivo = QStringLiteral("no folder for the disk");
        return;
    }
    m_motivo = espacioPropio();
    if (!m_motivo.isEmpty())
        return;
    const QByteArray opciones = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("karvo-prova", QFile::encodeName(ruta()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                opciones.constData())
        != 0) {
        m_motivo = QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_montado = true;
}

DiscoPequeno::~DiscoPequeno()
{
    // Detaching works even while a file on the disk is open, and runs before m_dir removes its
    // folder.
    if (m_montado)
        ::umount2(QFile::encodeName(ruta()).constData(), MNT_DETACH);
}

bool DiscoPequeno::omplir(qint64 bytes)
{
    if (!m_montado)
        return false;
    const QByteArray ruta = QFile::encodeName(QDir(this->ruta()).filePath(QStringLiteral(".omple")));
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray bloc(4096, 'x');
    bool ok = true;
    // Measured again after each write, since even a short last write takes a whole block.
    while (ok && lliures() > bytes) {
        const qint64 falta = lliures() - bytes;
        const ssize_t n = ::write(fd, bloc.constData(), size_t(qMin<qint64>(falta, bloc.size())));
        ok = n > 0;
    }
    ::close(fd);
    // Up to one 4096-byte block above the target still counts as filled.
    return lliures() <= bytes + 4096;
}

void DiscoPequeno::buidar()
{
    QFile::remove(QDir(ruta()).filePath(QStringLiteral(".omple")));
}

qint64 DiscoPequeno::lliures() const
{
    struct statvfs s{};
    if (::statvfs(QFile::encodeName(ruta()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}
