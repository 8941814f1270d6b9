#pragma once

#include <QByteArray>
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

// The signed PDF made in memory from the PDF's bytes. `campo` is the
// field's rectangle in points from the page's lower-left corner. Empty when
// the key cannot be used or the bytes are no PDF it can read.
QByteArray firmar(const CertificadoDisponible &certificado, const QByteArray &pdf, const QRectF &campo,
                  const QString &empresa, const QString &poblacion);

// Drops the kept key (when the store's session ends).
void olvidarClave();

} // namespace FirmaCms
