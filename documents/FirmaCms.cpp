/*
 * Signs a PDF in two passes over one buffer. First qpdf writes the document again with a signature
 * field whose value is a fixed run of zeros and whose byte ranges are oversized numbers. Then
 * firmar finds both by their text, writes the real ranges at the same length, hashes all but the
 * zeros, and overwrites these with the CMS structure that cms builds through the small DER
 * helpers. No step after the first may change the buffer's size, or the offsets no longer hold.
 * One private key is kept between calls as shared state, held by clave, filled by claveDe and
 * emptied by soltar.
 */
#include "documents/FirmaCms.h"

#include "documents/AlmacenCertificados.h"

#include <QCryptographicHash>
#include <QDateTime>

// Only the library's standard smart pointers are used here.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cert.h>
#include <cryptohi.h>
#include <keyhi.h>
#include <pk11pub.h>
#include <secoid.h>

#include <exception>

namespace {

// Room kept in the file for the signature: the certificate's chain and the
// signature itself, written in hexadecimal.
constexpr int Reserva = 12288;

// ---- DER, as much of it as a CMS signature needs ----

QByteArray der(quint8 etiqueta, const QByteArray &contenido)
{
    QByteArray out(1, char(etiqueta));
    const qsizetype n = contenido.size();
    // Lengths under 128 take one byte; longer ones take a byte of 0x80 plus the count of length
    // bytes, then those bytes, highest first. A content of 300 bytes gives 82 01 2C.
    if (n < 0x80) {
        out.append(char(n));
    } else {
        QByteArray largo;
        for (qsizetype v = n; v > 0; v >>= 8)
            largo.prepend(char(v & 0xff));
        out.append(char(0x80 | largo.size()));
        out.append(largo);
    }
    return out + contenido;
}

QByteArray secuencia(const QByteArray &c)
{
    return der(0x30, c);
}

QByteArray conjunto(const QByteArray &c)
{
    return der(0x31, c);
}

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// Each constant is a complete DER element with its own tag and length, so it is joined to others
// as it stands and never passed through der.
const QByteArray OidData = hex("06092a864886f70d010701");
const QByteArray OidSignedData = hex("06092a864886f70d010702");
const QByteArray OidContentType = hex("06092a864886f70d010903");
const QByteArray OidMessageDigest = hex("06092a864886f70d010904");
const QByteArray OidSigningTime = hex("06092a864886f70d010905");
const QByteArray AlgSha256 = hex("300d06096086480165030402010500");
const QByteArray AlgRsa = hex("300d06092a864886f70d0101010500");
const QByteArray AlgEcdsaSha256 = hex("300a06082a8648ce3d040302");

QByteArray bytes(const SECItem &item)
{
    // The bytes are copied, so the item may be freed straight after.
    return QByteArray(reinterpret_cast<const char *>(item.data), qsizetype(item.len));
}

// ---- the key ----

struct Clave
{
    QString identificador;
    // Owned here, and matched to identificador: both are set and reset together.
    SECKEYPrivateKey *clave = nullptr;
};

Clave &clave()
{
    static Clave c;
    return c;
}

void soltar()
{
    Clave &c = clave();
    if (c.clave)
        SECKEY_DestroyPrivateKey(c.clave);
    c = Clave();
}

// The returned key still belongs to the kept state: callers must not destroy it, and it dies at
// the next soltar or at a call for another certificate.
SECKEYPrivateKey *claveDe(CERTCertificate *cert, const QString &identificador)
{
    Clave &c = clave();
    if (c.clave && c.identificador == identificador)
        return c.clave;
    soltar();
    AlmacenCertificados::armarRespuestaClave();
    SECKEYPrivateKey *enAlmacen = PK11_FindKeyByAnyCert(cert, nullptr);
    if (!enAlmacen)
        return nullptr;
    // A copy held by the session: its parts are read from the store once.
    PK11SlotInfo *ranura = PK11_GetSlotFromPrivateKey(enAlmacen);
    SECKEYPrivateKey *copia = ranura ? PK11_CopyTokenPrivKeyToSessionPrivKey(ranura, enAlmacen) : nullptr;
    if (ranura)
        PK11_FreeSlot(ranura);
    // Just one handle survives: the session copy, or the store's own key when no copy could be
    // made.
    if (copia) {
        SECKEY_DestroyPrivateKey(enAlmacen);
        c.clave = copia;
    } else {
        c.clave = enAlmacen;
    }
    c.identificador = identificador;
    return c.clave;
}

// The CMS signature (ContentInfo of a SignedData without its content) of
// the digest; empty when the key could not sign.
QByteArray cms(CERTCertificate *cert, SECKEYPrivateKey *privada, const QByteArray &resumen)
{
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // The attributes are kept without an outer tag because they are wrapped twice: as a SET (0x31)
    // for signing and under 0xa0 inside the signer's record. DER wants the members of a SET in
    // ascending byte order, which these follow by their lengths: 0x18, 0x1c and 0x2f. An attribute
    // added later has to keep that order.
    const QByteArray atributos = secuencia(OidContentType + conjunto(OidData))
        + secuencia(OidSigningTime + conjunto(der(0x17, ahora.toString(QStringLiteral("yyMMddHHmmss'Z'")).toLatin1())))
        + secuencia(OidMessageDigest + conjunto(der(0x04, resumen)));

    const QByteArray firmados = conjunto(atributos);
    // Picks both the algorithm used to sign and the one declared in the signer's record, which
    // must agree. A key of any type but EC is handled as RSA.
    const bool ec = SECKEY_GetPrivateKeyType(privada) == ecKey;
    SECItem firma{siBuffer, nullptr, 0};
    if (SEC_SignData(&firma, reinterpret_cast<const unsigned char *>(firmados.constData()), int(firmados.size()),
                     privada,
                     ec ? SEC_OID_ANSIX962_ECDSA_SHA256_SIGNATURE : SEC_OID_PKCS1_SHA256_WITH_RSA_ENCRYPTION)
        != SECSuccess)
        return {};
    const QByteArray valor = bytes(firma);
    SECITEM_FreeItem(&firma, PR_FALSE);

    // The issuer is already DER, while the serial number is bare content and needs its INTEGER
    // tag.
    const QByteArray firmante = secuencia(der(0x02, hex("01"))
                                          + secuencia(bytes(cert->derIssuer) + der(0x02, bytes(cert->serialNumber)))
                                          + AlgSha256 + der(0xa0, atributos) + (ec ? AlgEcdsaSha256 : AlgRsa)
                                          + der(0x04, valor));

    QByteArray certificados;
    // PR_TRUE asks for the root as well. Without a chain, the signer's certificate goes alone.
    if (CERTCertificateList *cadena = CERT_CertChainFromCert(cert, certUsageEmailSigner, PR_TRUE)) {
        for (int i = 0; i < cadena->len; ++i)
            certificados += bytes(cadena->certs[i]);
        CERT_DestroyCertificateList(cadena);
    } else {
        certificados = bytes(cert->derCert);
    }

    // The inner sequence holds the data type with no content after it, which makes the signature
    // detached.
    const QByteArray datosFirmados = secuencia(der(0x02, hex("01")) + conjunto(AlgSha256) + secuencia(OidData)
                                               + der(0xa0, certificados) + conjunto(firmante));
    return secuencia(OidSignedData + der(0xa0, datosFirmados));
}

QString fechaPdf(const QDateTime &momento)
{
    return momento.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
}

// The file with an empty signature field on its first page: its value holds
// the byte ranges and the room for the signature, both to be filled in.
QByteArray conCampo(const QByteArray &origen, const QRectF &campo, const QString &empresa, const QString &poblacion)
{
    // qpdf reads from origen's memory without copying it, so origen must outlive documento. Its
    // errors, and at(0) on a document with no pages, are thrown for firmar to catch.
    QPDF documento;
    documento.processMemoryFile("documento", origen.constData(), size_t(origen.size()));
    QPDFPageObjectHelper pagina = QPDFPageDocumentHelper(documento).getAllPages().at(0);
    QPDFObjectHandle paginaObj = pagina.getObjectHandle();
    const QPDFObjectHandle::Rectangle caja = pagina.getCropBox().getArrayAsRectangle();

    // Ten-digit numbers reserve the width of the real ranges. firmar searches for this exact text,
    // so the two literals must change together.
    QPDFObjectHandle valor = documento.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached "
        "/ByteRange [ 0 1000000000 1000000000 1000000000 ] >>"));
    valor.replaceKey("/Contents", QPDFObjectHandle::newString(std::string(Reserva, '\0')));
    valor.replaceKey("/M", QPDFObjectHandle::newString(fechaPdf(QDateTime::currentDateTime()).toStdString()));
    valor.replaceKey("/Reason", QPDFObjectHandle::newUnicodeString(empresa.toStdString()));
    valor.replaceKey("/Location", QPDFObjectHandle::newUnicodeString(poblacion.toStdString()));

    QPDFObjectHandle aspecto = QPDFObjectHandle::newStream(&documento, std::string());
    aspecto.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    aspecto.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    aspecto.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, campo.width(), campo.height())));

    // Field and annotation share one dictionary, which is why it is added both to the page's
    // /Annots and to the form's /Fields.
    QPDFObjectHandle widget = documento.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Sig /F 4 /T (Signatura1) >>"));
    // Offsets count from the crop box: with its left edge at 20, a field at x 10 and 244 wide
    // spans 30 to 274.
    widget.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                   caja.llx + campo.x(), caja.lly + campo.y(), caja.llx + campo.x() + campo.width(),
                                   caja.lly + campo.y() + campo.height())));
    widget.replaceKey("/V", valor);
    widget.replaceKey("/P", paginaObj);
    QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
    ap.replaceKey("/N", aspecto);
    widget.replaceKey("/AP", ap);

    QPDFObjectHandle anotaciones = paginaObj.getKey("/Annots");
    if (!anotaciones.isArray()) {
        anotaciones = QPDFObjectHandle::newArray();
        paginaObj.replaceKey("/Annots", anotaciones);
    }
    anotaciones.appendItem(widget);

    QPDFObjectHandle raiz = documento.getRoot();
    QPDFObjectHandle formulario = raiz.getKey("/AcroForm");
    if (!formulario.isDictionary()) {
        formulario = documento.makeIndirectObject(QPDFObjectHandle::newDictionary());
        raiz.replaceKey("/AcroForm", formulario);
    }
    QPDFObjectHandle campos = formulario.getKey("/Fields");
    if (!campos.isArray()) {
        campos = QPDFObjectHandle::newArray();
        formulario.replaceKey("/Fields", campos);
    }
    campos.appendItem(widget);
    // 3 joins two flags: signatures exist, and later changes should only be appended.
    formulario.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));

    QPDFWriter escritor(documento);
    escritor.setOutputMemory();
    // Inside a compressed object stream the signature dictionary could not be found as plain text.
    escritor.setObjectStreamMode(qpdf_o_disable);
    escritor.write();
    const std::shared_ptr<Buffer> buffer = escritor.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace

namespace FirmaCms {

QByteArray firmar(const CertificadoDisponible &certificado, const QByteArray &origen, const QRectF &campo,
                  const QString &empresa, const QString &poblacion)
{
    SECItem derItem{siBuffer, reinterpret_cast<unsigned char *>(const_cast<char *>(certificado.der.constData())),
                    unsigned(certificado.der.size())};
    CERTCertificate *cert = CERT_FindCertByDERCert(CERT_GetDefaultCertDB(), &derItem);
    if (!cert)
        return {};
    // Gives back the certificate reference on every return path below.
    struct Liberar
    {
        CERTCertificate *c;
        ~Liberar() { CERT_DestroyCertificate(c); }
    } liberar{cert};
    SECKEYPrivateKey *privada = claveDe(cert, certificado.identificador);
    if (!privada)
        return {};

    QByteArray pdf;
    try {
        pdf = conCampo(origen, campo, empresa, poblacion);
    } catch (const std::exception &) {
        return {};
    }

    // The room for the signature and the byte ranges around it.
    const QByteArray hueco = '<' + QByteArray(2 * Reserva, '0') + '>';
    const qsizetype inicio = pdf.indexOf(hueco);
    const QByteArray marcaRangos = "/ByteRange [ 0 1000000000 1000000000 1000000000 ]";
    const qsizetype rangos = pdf.indexOf(marcaRangos);
    // A second run of the same zeros would leave it unclear which one is the signature's, so
    // nothing is signed.
    if (inicio < 0 || rangos < 0 || pdf.indexOf(hueco, inicio + 1) >= 0)
        return {};
    // The gap covers both angle brackets, 24578 bytes. With inicio 5000 and a file of 40000 bytes,
    // fin is 29578 and the ranges read 0 5000 29578 10422.
    const qsizetype fin = inicio + hueco.size();
    QByteArray nuevosRangos =
        QStringLiteral("/ByteRange [ 0 %1 %2 %3 ]").arg(inicio).arg(fin).arg(pdf.size() - fin).toLatin1();
    if (nuevosRangos.size() > marcaRangos.size())
        return {};
    // Spaces before the closing bracket restore the marker's 49 characters; the example's 33 take
    // 16 spaces.
    nuevosRangos.insert(nuevosRangos.size() - 1, QByteArray(marcaRangos.size() - nuevosRangos.size(), ' '));
    pdf.replace(rangos, marcaRangos.size(), nuevosRangos);

    QCryptographicHash resumen(QCryptographicHash::Sha256);
    // Hashed only now because the ranges just written lie in the signed part.
    resumen.addData(QByteArrayView(pdf).first(inicio));
    resumen.addData(QByteArrayView(pdf).sliced(fin));
    QByteArray firma = cms(cert, privada, resumen.result());
    if (firma.isEmpty()) {
        // The kept copy may have gone with the store's session: once more
        // with the key read afresh.
        soltar();
        privada = claveDe(cert, certificado.identificador);
        firma = privada ? cms(cert, privada, resumen.result()) : QByteArray();
    }
    // Reserva counts bytes, each taking two hexadecimal digits in the gap.
    if (firma.isEmpty() || firma.size() > Reserva)
        return {};
    const QByteArray firmaHex = firma.toHex().toUpper();
    // Starts after the opening bracket. A signature of 3000 bytes fills 6000 digits and the
    // remaining 18576 stay zeros.
    pdf.replace(inicio + 1, firmaHex.size(), firmaHex);

    return pdf;
}

void olvidarClave()
{
    soltar();
}

} // namespace FirmaCms
