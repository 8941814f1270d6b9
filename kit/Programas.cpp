#include "kit/Programas.h"

#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace {

bool tieneEsquema(const QString &texto)
{
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return esquema.match(texto).hasMatch();
}

} // namespace

qint16 EjecutarYEsperar(const QString &programa, const QStringList &argumentos)
{
    return EjecutarYEsperar(programa, argumentos, QByteArray());
}

qint16 EjecutarYEsperar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada, int *salida)
{
    if (salida)
        *salida = -1;
    const QString carpeta = ProgramFolder::path();
    if (programa.isEmpty() || !QFileInfo(carpeta).isDir())
        return -1;
    QString ejecutable = programa;
    if (QFileInfo(programa).isRelative()) {
        const QString local = QDir(carpeta).filePath(programa);
        if (QFileInfo(local).isFile())
            ejecutable = local;
    }

    QProcess proceso;
    proceso.setWorkingDirectory(carpeta);
    proceso.setProgram(ejecutable);
    proceso.setArguments(argumentos);
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    if (entrada.isNull())
        proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start();
    if (!proceso.waitForStarted(-1))
        return -1;
    if (!entrada.isNull()) {
        proceso.write(entrada);
        proceso.closeWriteChannel();
    }
    QCoreApplication::processEvents();
    proceso.waitForFinished(-1);
    if (salida && proceso.exitStatus() == QProcess::NormalExit)
        *salida = proceso.exitCode();
    return 0;
}

bool ExisteArchivo(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    if (!nombre.contains(QLatin1Char('*')) && !nombre.contains(QLatin1Char('?')))
        return info.isFile();
    const QDir carpeta = info.dir();
    return !carpeta.entryList({nombre}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

qint16 ObtenerNumProyecto(const QString &linea)
{
    const qsizetype blanco = linea.indexOf(QLatin1Char(' '));
    const QString numero = blanco < 0 ? linea : linea.left(blanco);
    qint16 n = 0;
    FailureReport::run(QStringLiteral("Funciones - ObtenerNumProyecto"), [&] {
        const double valor = Conversions::textToNumber(numero);
        if (valor != std::trunc(valor))
            throw KarvoError::typeMismatch();
        n = Conversions::toInt16(valor);
    });
    return n;
}

QUrl UrlDocumento(const QString &ruta)
{
    if (tieneEsquema(ruta) || ruta.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(ruta);
    if (ruta.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + ruta);
    return QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath());
}

QString DireccionConEsquema(const QString &direccion)
{
    return tieneEsquema(direccion) ? direccion : QStringLiteral("http://") + direccion;
}
