#pragma once

#include <QString>

// Signing of exported PDF files. The signer is the program's FirmarPdf with
// the certificate chosen for the run: it writes the signed copy of a file
// beside it (FirmaPdf::rutaCopiaFirmada) and answers 0 when that copy verifies, 1
// otherwise.
class FirmantePdf
{
public:
    virtual ~FirmantePdf() = default;
    virtual int firmar(const QString &ruta) = 0;
};

namespace FirmaExportacion {

// The signer of the program: FirmarPdf with the certificate, subject,
// company and town of the printing state (EstadoImpresion).
FirmantePdf *firmante();

// Shown when a signed run is asked for and there is no signer.
QString mensajeNoDisponible();

// Signs the file at `ruta` and puts the signed copy in its place, only when
// the copy exists and verified. Otherwise the copy and the unsigned file are
// removed (no file of the document is left that could pass for signed) and
// the reason is returned; an empty text means success.
QString Firmar(FirmantePdf &firmante, const QString &ruta);

} // namespace FirmaExportacion
