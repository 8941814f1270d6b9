#pragma once

#include <QString>
#include <QtGlobal>

// Signing of the exported PDFs with a certificate of the user's store
// (see AlmacenCertificados). The chosen certificate and the stamp's texts
// live in the printing state (EstadoImpresion: CertificadoFirma,
// SujetoCertificado, EmpresaFirma, PoblacionFirma), set by the certificate
// window.
//
// What a caller does with one exported file P:
//
//   const qint16 r = FirmarPdf(e.CertificadoFirma, e.SujetoCertificado,
//                              e.EmpresaFirma, e.PoblacionFirma, P);
//   const QString S = FirmaPdf::rutaCopiaFirmada(P);
//   QFile::remove(P); QFile::copy(S, P); QFile::remove(S);
//   if (r == 1) QFile::remove(P);
class FirmaPdf
{
public:
    // The signed copy's name, made from the file's own name in the same
    // folder: "x.pdf" (any case) -> "x-Signat.pdf", "x" -> "x-Signat.pdf".
    static QString rutaCopiaFirmada(const QString &ruta);

    // Stamps every page and signs (visible signature on page 1, PKCS#7
    // detached, SHA-256) into the signed copy, then opens the copy again and
    // verifies it. 0 when it verifies, 1 otherwise. The file at ruta is only
    // read. Shows nothing; the store's password is the one kept for the run.
    //
    // The first line of the stamp names the certificate's own subject; the
    // subject argument only stands in when the certificate is not found
    // (the copy is then stamped but unsigned, and the result is 1).
    static qint16 firmar(const QString &certificado, const QString &sujeto, const QString &empresa,
                         const QString &poblacion, const QString &ruta);

    // True when the PDF holds a signature that is cryptographically valid,
    // covers the whole file and, when an identifier is given, was made with
    // that certificate.
    static bool verificar(const QString &ruta, const QString &identificador = QString());
};

// The signing routine under the name its callers use.
inline qint16 FirmarPdf(const QString &certificado, const QString &sujeto, const QString &empresa,
                        const QString &poblacion, const QString &ruta)
{
    return FirmaPdf::firmar(certificado, sujeto, empresa, poblacion, ruta);
}
