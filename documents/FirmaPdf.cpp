#include "documents/FirmaPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace FirmaPdf {

FirmantePdf *firmante()
{
    // The signing of documents is not part of this build yet.
    return nullptr;
}

QString mensajeNoDisponible()
{
    return QStringLiteral("La signatura digital dels documents encara no està disponible en aquesta versió. "
                          "No s'ha generat cap document signat.");
}

QString NombreCopiaFirmada(const QString &ruta)
{
    const QFileInfo info(ruta);
    QString nombre = info.fileName();
    if (nombre.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        nombre.chop(4);
    return info.dir().filePath(nombre + QStringLiteral("-Signat.pdf"));
}

QString Firmar(FirmantePdf &firmante, const QString &ruta)
{
    const QString copia = NombreCopiaFirmada(ruta);
    QFile::remove(copia);
    const int resultado = firmante.firmar(ruta);
    QString motivo;
    if (!QFileInfo::exists(copia))
        motivo = QStringLiteral("no s'ha pogut signar");
    else if (resultado != 0)
        motivo = QStringLiteral("la signatura no s'ha pogut verificar");
    else {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(copia.toStdU16String()),
                                std::filesystem::path(ruta.toStdU16String()), ec);
        if (!ec)
            return {};
        motivo = QStringLiteral("no s'ha pogut substituir pel document signat");
    }
    QFile::remove(copia);
    QFile::remove(ruta);
    return motivo;
}

} // namespace FirmaPdf
