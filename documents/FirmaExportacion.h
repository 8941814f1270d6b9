#pragma once

#include <QString>

// Signing of exported PDF files. The signer is the program's signing routine
// with the certificate chosen for the run: it writes a stamped and signed
// copy of a file to another path and answers 0 when that copy verifies, 1
// otherwise.
class FirmantePdf
{
public:
    virtual ~FirmantePdf() = default;
    virtual int firmar(const QString &origen, const QString &destino) = 0;
};

namespace FirmaExportacion {

// The signer of the program: FirmaPdf with the certificate, subject,
// company and town of the printing state (EstadoImpresion).
FirmantePdf *firmante();

// Shown when a signed run is asked for and there is no signer.
QString mensajeNoDisponible();

// Signs the file at `origen` into `destino` (a temporary file of the
// caller's, which the caller then puts in place or removes). An empty text
// when the signed copy was written and verified, otherwise the reason.
// `origen` is only read.
QString Firmar(FirmantePdf &firmante, const QString &origen, const QString &destino);

} // namespace FirmaExportacion
