#include "documents/ArchivoTemporal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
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

// Whether the process still runs (a process of another user counts too).
bool vive(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    if (pid == qint64(::getpid()))
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool sincronizar(const QString &ruta, int flags)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

ArchivoTemporal::ArchivoTemporal(const QString &carpeta, const QString &tipo)
{
    const QDir dir(carpeta);
    for (int intento = 0; intento < 20; ++intento) {
        const QString ruta = dir.filePath(Prefijo + QString::number(::getpid()) + QLatin1Char('-') + aleatorio()
                                          + QLatin1Char('.') + tipo);
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_ruta = ruta;
            return;
        }
        if (f.error() != QFileDevice::OpenError || !dir.exists())
            return;
    }
}

ArchivoTemporal::~ArchivoTemporal()
{
    if (!m_ruta.isEmpty())
        QFile::remove(m_ruta);
}

bool ArchivoTemporal::colocar(const QString &destino)
{
    if (m_ruta.isEmpty() || !sincronizar(m_ruta, O_RDONLY))
        return false;
    if (::rename(QFile::encodeName(m_ruta).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    m_ruta.clear();
    // The new entry of the folder reaches the disk too.
    sincronizar(QFileInfo(destino).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

bool ArchivoTemporal::esPropio(const QString &nombre)
{
    return patron().match(nombre).hasMatch();
}

int ArchivoTemporal::limpiar(const QString &carpeta)
{
    const QDir dir(carpeta);
    int borrados = 0;
    const QStringList nombres =
        dir.entryList({Prefijo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nombre : nombres) {
        const QRegularExpressionMatch m = patron().match(nombre);
        if (m.hasMatch() && !vive(m.captured(1).toLongLong()) && QFile::remove(dir.filePath(nombre)))
            ++borrados;
    }
    return borrados;
}
