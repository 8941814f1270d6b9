#include "documents/FirmaExportacion.h"

#include "documents/FirmaPdf.h"
#include "store/EstadoImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

class FirmanteCertificado : public FirmantePdf
{
public:
    int firmar(const QString &ruta) override
    {
        const EstadoImpresion &e = estadoImpresion();
        return FirmarPdf(e.CertificadoFirma, e.SujetoCertificado, e.EmpresaFirma, e.PoblacionFirma, ruta);
    }
};

} // namespace

namespace FirmaExportacion {

FirmantePdf *firmante()
{
    static FirmanteCertificado firmante;
    return &firmante;
}

QString mensajeNoDisponible()
{
    return QStringLiteral("La signatura digital dels documents no està disponible. "
                          "No s'ha generat cap document signat.");
}

QString Firmar(FirmantePdf &firmante, const QString &ruta)
{
    const QString copia = FirmaPdf::rutaCopiaFirmada(ruta);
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

} // namespace FirmaExportacion
