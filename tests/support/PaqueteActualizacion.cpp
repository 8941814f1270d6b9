#include "support/PaqueteActualizacion.h"

#include "shell/NombresActualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

bool ejecutar(const QString &programa, const QStringList &argumentos, const QString &carpeta = {})
{
    QProcess p;
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // The output of these tools holds no password (given to 7z only as an argument).
        qWarning("%s failed: %s", qPrintable(programa), p.readAll().constData());
        return false;
    }
    return true;
}

QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

} // namespace

bool PaqueteActualizacion::crearClaves(const QString &carpeta)
{
    return ejecutar(QStringLiteral(KARVO_SOURCE_DIR "/scripts/signar_actualitzacio.sh"), {QStringLiteral("claus"), carpeta});
}

bool PaqueteActualizacion::crearZip(const QString &archivo, const QList<Entrada> &entradas, const QString &clave)
{
    QTemporaryDir origen;
    QStringList nombres;
    for (const Entrada &e : entradas) {
        const QString ruta = origen.filePath(e.nombre);
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(e.contenido) != e.contenido.size())
            return false;
        f.close();
        QFile::setPermissions(ruta, (e.modo & 0111) ? QFile::Permissions(0x7755) : QFile::Permissions(0x6644));
        nombres << e.nombre;
    }
    QFile::remove(archivo);
    // 7z writes a zip whatever the archive's name ends with.
    return ejecutar(QStringLiteral("7z"),
                    QStringList{QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                QStringLiteral("-p") + clave, QFileInfo(archivo).absoluteFilePath()}
                        + nombres,
                    origen.path());
}

bool PaqueteActualizacion::crearZipCrudo(const QString &archivo, const QList<Entrada> &entradas)
{
    QStringList argumentos{QStringLiteral("-c"), QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
a = sys.argv[2:]
for i in range(0, len(a), 3):
    info = zipfile.ZipInfo(a[i])
    info.create_system = 3
    info.external_attr = int(a[i + 1], 8) << 16
    z.writestr(info, a[i + 2])
z.close()
)"),
                           archivo};
    for (const Entrada &e : entradas)
        argumentos << e.nombre << QString::number(e.modo, 8) << QString::fromUtf8(e.contenido);
    return ejecutar(python(), argumentos);
}

bool PaqueteActualizacion::crearZipDeclarado(const QString &archivo, const QList<Entrada> &entradas, quint32 declarado)
{
    // Every local header (uncompressed size at byte 22) and central
    // directory header (at byte 24) is given the declared size.
    QStringList argumentos{QStringLiteral("-c"), QStringLiteral(R"(
import struct, sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
a = sys.argv[3:]
for i in range(0, len(a), 3):
    info = zipfile.ZipInfo(a[i])
    info.create_system = 3
    info.external_attr = int(a[i + 1], 8) << 16
    z.writestr(info, a[i + 2])
z.close()
d = bytearray(open(sys.argv[1], "rb").read())
for firma, desplazamiento in ((b"PK", 22), (b"PK", 24)):
    i = d.find(firma)
    while i >= 0:
        struct.pack_into("<I", d, i + desplazamiento, int(sys.argv[2]))
        i = d.find(firma, i + 4)
open(sys.argv[1], "wb").write(d)
)"),
                           archivo, QString::number(declarado)};
    for (const Entrada &e : entradas)
        argumentos << e.nombre << QString::number(e.modo, 8) << QString::fromUtf8(e.contenido);
    return ejecutar(python(), argumentos);
}

bool PaqueteActualizacion::firmar(const QString &archivo, const QString &clavePrivada, const QString &version,
                                  const QString &producto)
{
    QStringList argumentos{QStringLiteral("signa"), clavePrivada, archivo,
                           version.isEmpty() ? Actualizacion::VersionPrograma : version};
    if (!producto.isEmpty())
        argumentos << producto;
    return ejecutar(QStringLiteral(KARVO_SOURCE_DIR "/scripts/signar_actualitzacio.sh"), argumentos);
}
