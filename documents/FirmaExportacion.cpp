#include "documents/FirmaExportacion.h"

#include "documents/FirmaPdf.h"
#include "store/EstadoImpresion.h"

#include <QFileInfo>

namespace {

class FirmanteCertificado : public FirmantePdf
{
public:
    int firmar(const QString &origen, const QString &destino) override
    {
        const EstadoImpresion &e = estadoImpresion();
        return FirmaPdf::firmarEn(e.CertificadoFirma, e.SujetoCertificado, e.EmpresaFirma, e.PoblacionFirma, origen,
                                  destino);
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

QString Firmar(FirmantePdf &firmante, const QString &origen, const QString &destino)
{
    const int resultado = firmante.firmar(origen, destino);
    const QFileInfo copia(destino);
    if (!copia.isFile() || copia.size() == 0)
        return QStringLiteral("no s'ha pogut signar");
    if (resultado != 0)
        return QStringLiteral("la signatura no s'ha pogut verificar");
    return {};
}

} // namespace FirmaExportacion
