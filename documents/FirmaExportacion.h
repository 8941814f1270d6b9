#pragma once

#include <QByteArray>
#include <QString>

// Signing of exported PDF documents. The signer is the program's signing
// routine with the certificate chosen for the run: it makes a stamped and
// signed copy of a PDF's bytes in memory and answers 0 when that copy
// verifies, 1 otherwise. No file is read or written: the run signs the very
// bytes it produced.
class FirmantePdf
{
public:
    virtual ~FirmantePdf() = default;
    virtual int firmar(const QByteArray &origen, QByteArray &firmado) = 0;
};

namespace FirmaExportacion {

// The signer of the program: FirmaPdf with the certificate, subject,
// company and town of the printing state (EstadoImpresion).
FirmantePdf *firmante();

// Shown when a signed run is asked for and there is no signer.
QString mensajeNoDisponible();

// Signs the PDF's bytes into `firmado`. An empty text when the signed copy
// was made, holds a whole PDF and verified; otherwise the reason.
QString Firmar(FirmantePdf &firmante, const QByteArray &origen, QByteArray &firmado);

} // namespace FirmaExportacion
