#include "shell/ProgramaAuxiliar.h"

#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString BaseZud = QStringLiteral("tavro.mdb");
const QString ProgramaZud = QStringLiteral("tavro+.exe");

// An entry of the folder whose name matches without regard to case, as it
// is named on disk; the name as given when there is none.
QString nombreEnDisco(const QDir &carpeta, const QString &nombre)
{
    const QStringList entradas = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &e : entradas) {
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nombre;
}

} // namespace

void ProgramaAuxiliar::iniciar(const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    const QFileInfo info(programa);
    if (programa.isEmpty() || !info.isAbsolute() || !info.exists() || info.isDir())
        throw KarvoError(53, QStringLiteral("No se ha encontrado el archivo: %1").arg(programa));
    const QString trabajo = carpeta.isEmpty() ? info.absolutePath() : carpeta;
    if (!info.isExecutable() || !QProcess::startDetached(info.absoluteFilePath(), argumentos, trabajo))
        throw KarvoError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(programa));
}

QString ProgramaAuxiliar::croquis()
{
    return ProgramFolder::resolve(QStringLiteral("Traxel.exe"));
}

void ProgramaAuxiliar::iniciarCroquis()
{
    iniciar(croquis(), {QStringLiteral("KARVO")}, ProgramFolder::path());
}

QString ProgramaAuxiliar::remota()
{
    return ProgramFolder::resolve(QStringLiteral("Remota.exe"));
}

void ProgramaAuxiliar::iniciarRemota()
{
    iniciar(remota(), {}, ProgramFolder::path());
}

QString ProgramaAuxiliar::programaZud(const QString &rutaZud)
{
    const QFileInfo base(rutaZud.trimmed());
    if (!base.isAbsolute() || base.fileName().compare(BaseZud, Qt::CaseInsensitive) != 0)
        return QString();
    const QDir carpeta = base.absoluteDir();
    return carpeta.filePath(nombreEnDisco(carpeta, ProgramaZud));
}

void ProgramaAuxiliar::iniciarZud(const QString &rutaZud)
{
    const QString programa = programaZud(rutaZud);
    if (programa.isEmpty())
        throw KarvoError(53, QStringLiteral("No se ha encontrado el archivo: %1").arg(rutaZud));
    // The program runs under the user's account: one that another account
    // could have put or changed there is not started.
    for (const QString &ruta : {QFileInfo(programa).absolutePath(), rutaZud.trimmed(), programa}) {
        const QFileInfo info(ruta);
        if ((info.exists() || info.isSymLink()) && !FileOwnership::onlyOwnerWrites(ruta))
            throw KarvoError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
    }
    iniciar(programa, {});
}
