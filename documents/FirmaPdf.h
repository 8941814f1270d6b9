#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Signing of the exported PDFs with a certificate of the user's store
// (see AlmacenCertificados). The chosen certificate and the stamp's texts
// live in the printing state (EstadoImpresion: CertificadoFirma,
// SujetoCertificado, EmpresaFirma, PoblacionFirma), set by the certificate
// window.
//
// FirmarPdf writes the signed copy beside the file, named "-Signat.pdf".
// The document run signs the bytes it made, in memory (firmarDatos), writes
// the signed bytes into a temporary file of its own and puts that in place
// of the document only once they verified, so that no unsigned document and
// no signed copy ever stands under a name of the program's, and no file
// that another account put at a temporary file's name is ever signed (see
// GeneracionDocumentos).
class FirmaPdf
{
public:
    // The signed copy's name, made from the file's own name in the same
    // folder: "x.pdf" (any case) -> "x-Signat.pdf", "x" -> "x-Signat.pdf".
    static QString rutaCopiaFirmada(const QString &ruta);

    // Stamps every page and signs (visible signature on page 1, PKCS#7
    // detached, SHA-256) into the signed copy, verifying the signed bytes
    // before they are written. 0 when they verify, 1 otherwise. The file at
    // ruta is only read, once. Shows nothing; the store's password is the one kept for the run.
    //
    // The first line of the stamp names the certificate's own subject; the
    // subject argument only stands in when the certificate is not found
    // (the copy is then stamped but unsigned, and the result is 1).
    static qint16 firmar(const QString &certificado, const QString &sujeto, const QString &empresa,
                         const QString &poblacion, const QString &ruta);
    // The same into `destino` instead of the signed copy's name: a file the
    // caller made for it (written through, never removed and made again)
    // or a missing one (created exclusively). `origen` is read once; what
    // is signed and verified are the bytes read, and those are written.
    static qint16 firmarEn(const QString &certificado, const QString &sujeto, const QString &empresa,
                           const QString &poblacion, const QString &origen, const QString &destino);
    // Stamps and signs the PDF's bytes in memory into `firmado`, and
    // verifies the signed bytes: 0 when they verify, 1 otherwise. On 1
    // `firmado` holds the stamped copy unsigned (a certificate that is not
    // found, out of date or whose store's password is not known), or
    // nothing when the bytes could not be stamped. No file is written.
    static qint16 firmarDatos(const QString &certificado, const QString &sujeto, const QString &empresa,
                              const QString &poblacion, const QByteArray &origen, QByteArray &firmado);

    // True when the PDF holds a signature that is cryptographically valid,
    // covers the whole file and, when an identifier is given, was made with
    // that certificate.
    static bool verificar(const QString &ruta, const QString &identificador = QString());
    // The same for a PDF's bytes.
    static bool verificarDatos(const QByteArray &pdf, const QString &identificador = QString());
};

// The signing routine under the name its callers use.
inline qint16 FirmarPdf(const QString &certificado, const QString &sujeto, const QString &empresa,
                        const QString &poblacion, const QString &ruta)
{
    return FirmaPdf::firmar(certificado, sujeto, empresa, poblacion, ruta);
}
