#include "documents/FirmaPdf.h"

#include "documents/AlmacenCertificados.h"
#include "documents/EscrituraArchivo.h"
#include "documents/FirmaCms.h"
#include "documents/PasosGeneracion.h"
#include "documents/SelloFirma.h"
#include "platform/KarvoError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <memory>
#include <optional>

namespace {

// The visible signature on page 1, in points from the page's lower-left
// corner.
constexpr double FirmaX = 10;
constexpr double FirmaY = 10;
constexpr double FirmaAncho = 244;
constexpr double FirmaAlto = 55;

} // namespace

QString FirmaPdf::rutaCopiaFirmada(const QString &ruta)
{
    // Made from the file's own name, in the same folder: a folder whose name
    // holds ".pdf" plays no part.
    QString copia = ruta;
    const qsizetype inicioNombre = ruta.lastIndexOf(QLatin1Char('/')) + 1;
    if (copia.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && copia.size() - 4 >= inicioNombre)
        copia.chop(4);
    return copia + QStringLiteral("-Signat.pdf");
}

qint16 FirmaPdf::firmar(const QString &certificado, const QString &sujeto, const QString &empresa,
                        const QString &poblacion, const QString &ruta)
{
    if (!QFileInfo(ruta).isFile())
        return 1;
    // A copy left by an earlier signing must not pass for this one.
    const QString copia = rutaCopiaFirmada(ruta);
    const QFileInfo anterior(copia);
    if ((anterior.exists() || anterior.isSymLink()) && !QFile::remove(copia))
        return 1;
    return firmarEn(certificado, sujeto, empresa, poblacion, ruta, copia);
}

qint16 FirmaPdf::firmarEn(const QString &certificado, const QString &sujeto, const QString &empresa,
                          const QString &poblacion, const QString &origen, const QString &destino)
{
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray pdf = fuente.readAll();
    if (fuente.error() != QFileDevice::NoError)
        return 1;
    fuente.close();
    QByteArray firmado;
    const qint16 resultado = firmarDatos(certificado, sujeto, empresa, poblacion, pdf, firmado);
    // What destino held must not pass for this signing: it is written over
    // in every case (emptied when nothing could be stamped), not removed: a
    // name given up in a folder others can write could be taken by a link
    // to another file before the signed copy is written.
    const QFileInfo anterior(destino);
    if (firmado.isEmpty() && !anterior.exists() && !anterior.isSymLink())
        return 1;
    try {
        EscrituraArchivo::escribir(destino, firmado);
    } catch (const KarvoError &) {
        return 1;
    }
    return resultado;
}

qint16 FirmaPdf::firmarDatos(const QString &certificado, const QString &sujeto, const QString &empresa,
                             const QString &poblacion, const QByteArray &origen, QByteArray &firmado)
{
    firmado.clear();
    std::optional<CertificadoDisponible> cert;
    if (AlmacenCertificados::abrir())
        cert = AlmacenCertificados::buscar(certificado);

    const QString texto = SelloFirma::texto(cert ? cert->sujeto : sujeto, empresa, poblacion, QDate::currentDate());
    QByteArray estampado;
    try {
        estampado = SelloFirma::estampar(origen, texto);
    } catch (const KarvoError &) {
        return 1;
    }
    PasoGeneracion();

    // A certificate out of its validity period, or a store whose password
    // is not known, signs nothing: the stamped copy stands unsigned and
    // fails the check.
    if (cert && cert->validoEn(QDateTime::currentDateTime()) && AlmacenCertificados::iniciarSesion())
        firmado = FirmaCms::firmar(*cert, estampado, QRectF(FirmaX, FirmaY, FirmaAncho, FirmaAlto), empresa, poblacion);
    if (firmado.isEmpty())
        firmado = estampado;
    return verificarDatos(firmado, cert ? cert->identificador : certificado) ? 0 : 1;
}

namespace {

bool verificarDocumento(const std::unique_ptr<Poppler::Document> &doc, const QString &identificador)
{
    if (!doc || doc->isLocked())
        return false;
    const QString buscado = identificador.trimmed().toUpper();
    for (const std::unique_ptr<Poppler::FormFieldSignature> &firma : doc->signatures()) {
        const Poppler::SignatureValidationInfo info =
            firma->validate(Poppler::FormFieldSignature::ValidateVerifyCertificate
                                | Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck,
                            QDateTime::currentDateTime());
        if (info.signatureStatus() != Poppler::SignatureValidationInfo::SignatureValid || !info.signsTotalDocument())
            continue;
        if (!buscado.isEmpty()
            && AlmacenCertificados::huella(info.certificateInfo().certificateData()) != buscado)
            continue;
        return true;
    }
    return false;
}

} // namespace

bool FirmaPdf::verificar(const QString &ruta, const QString &identificador)
{
    if (!QFileInfo(ruta).isFile() || !AlmacenCertificados::abrir())
        return false;
    return verificarDocumento(Poppler::Document::load(ruta), identificador);
}

bool FirmaPdf::verificarDatos(const QByteArray &pdf, const QString &identificador)
{
    if (pdf.isEmpty() || !AlmacenCertificados::abrir())
        return false;
    return verificarDocumento(Poppler::Document::loadFromData(pdf), identificador);
}
