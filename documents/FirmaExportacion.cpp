/*
 * Adapts the program's certificate signing to the signer interface and turns its outcome into a
 * message, empty on success.
 */
#include "documents/FirmaExportacion.h"

#include "documents/EscrituraArchivo.h"
#include "documents/FirmaPdf.h"
#include "store/EstadoImpresion.h"

namespace {

class FirmanteCertificado : public FirmantePdf
{
public:
    int firmar(const QByteArray &origen, QByteArray &firmado) override
    {
        // Read at each signing, so a change in the printing state counts from the next document.
        const EstadoImpresion &e = estadoImpresion();
        return FirmaPdf::firmarDatos(e.CertificadoFirma, e.SujetoCertificado, e.EmpresaFirma, e.PoblacionFirma,
                                     origen, firmado);
    }
};

} // namespace

namespace FirmaExportacion {

FirmantePdf *firmante()
{
    // One shared object that lives until the program ends; callers must not delete it.
    static FirmanteCertificado firmante;
    return &firmante;
}

QString mensajeNoDisponible()
{
    return QStringLiteral("La signatura digital dels documents no està disponible. "
                          "No s'ha generat cap document signat.");
}

QString Firmar(FirmantePdf &firmante, const QByteArray &origen, QByteArray &firmado)
{
    firmado.clear();
    const int resultado = firmante.firmar(origen, firmado);
    // Tested before the result code, since a failed run may still leave an unsigned copy in
    // firmado.
    if (firmado.isEmpty())
        return QStringLiteral("no s'ha pogut signar");
    if (resultado != 0)
        return QStringLiteral("la signatura no s'ha pogut verificar");
    return EscrituraArchivo::comprobarPdf(firmado);
}

} // namespace FirmaExportacion
