#pragma once

#include <QRectF>
#include <QString>

struct CertificadoDisponible;

// The digital signature of a PDF file: a signature field on its first page
// (visible, blank: the page's stamp shows through) whose value is a detached
// CMS signature (adbe.pkcs7.detached, SHA-256) over the whole file but the
// signature itself, made with the certificate's private key in the user's
// store and carrying the certificate's chain.
//
// The key is taken from the store once per certificate and run and kept in
// memory as a session copy: taking it from the store costs the store's key
// derivation for each of its parts, a tenth of a second a file.
namespace FirmaCms {

// Writes the signed file to `destino` (see EscrituraArchivo: through one
// handle, never through a link); `origen` is only read. `campo` is
// the field's rectangle in points from the page's lower-left corner. False
// when the key cannot be used or a file cannot be read or written.
bool firmar(const CertificadoDisponible &certificado, const QString &origen, const QString &destino,
            const QRectF &campo, const QString &empresa, const QString &poblacion);

// Drops the kept key (when the store's session ends).
void olvidarClave();

} // namespace FirmaCms
