#include "shell/net/FirmaActualizacion.h"

#include "platform/ProgramFolder.h"
#include "shell/NombresActualizacion.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

const QByteArray ClaveProducto = "producte: ";
const QByteArray ClaveVersion = "versio: ";
const QByteArray ClaveResumen = "sha256: ";
const QByteArray ClaveFirma = "signatura: ";

QByteArray leerTodo(const QString &ruta, qint64 maximo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maximo)
        return {};
    return f.readAll();
}

// True when `firma` is an Ed25519 signature of `datos` under the PEM key.
bool firmaValida(const QByteArray &pem, const QByteArray &datos, const QByteArray &firma)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> clave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             EVP_PKEY_free);
    if (!clave || EVP_PKEY_get_id(clave.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, clave.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(firma.constData()), size_t(firma.size()),
                            reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()))
        == 1;
}

// The archive's SHA-256 in lowercase hex; empty when it cannot be read.
QByteArray resumen(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f) || f.error() != QFileDevice::NoError)
        return {};
    return hash.result().toHex();
}

} // namespace

std::optional<qint64> FirmaActualizacion::valorVersion(const QString &version)
{
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,9})\\.([0-9]{2})$"));
    const QRegularExpressionMatch partes = forma.match(version);
    if (!partes.hasMatch())
        return std::nullopt;
    return partes.captured(1).toLongLong() * 100 + partes.captured(2).toLongLong();
}

QString FirmaActualizacion::rutaClavePublica()
{
    return ProgramFolder::resolve(QStringLiteral("actualitzacio_publica.pem"));
}

QString FirmaActualizacion::comprobar(const QString &archivo, const QString &firma, const QString &clavePublica,
                                      const QString &producto, const QString &versionActual)
{
    const QByteArray pem = leerTodo(clavePublica, 64 * 1024);
    if (pem.isEmpty())
        return QStringLiteral("No es pot llegir la clau pública de les actualitzacions.");
    const QByteArray contenido = leerTodo(firma, Actualizacion::MaximoFirma);
    const QString invalida = QStringLiteral("La signatura de l'actualització no és vàlida.");

    // The statement's three lines, then the signature's line.
    const qsizetype inicioFirma = contenido.lastIndexOf("\n" + ClaveFirma);
    if (inicioFirma < 0 || !contenido.endsWith('\n'))
        return invalida;
    const QByteArray declaracion = contenido.left(inicioFirma + 1);
    const QByteArray firmaBase64 = contenido.mid(inicioFirma + 1 + ClaveFirma.size()).chopped(1);
    const auto decodificada = QByteArray::fromBase64Encoding(firmaBase64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificada || decodificada.decoded.size() != 64 || !firmaValida(pem, declaracion, decodificada.decoded))
        return invalida;

    const QList<QByteArray> lineas = declaracion.chopped(1).split('\n');
    if (lineas.size() != 3 || !lineas[0].startsWith(ClaveProducto) || !lineas[1].startsWith(ClaveVersion)
        || !lineas[2].startsWith(ClaveResumen))
        return invalida;
    const QString productoFirmado = QString::fromUtf8(lineas[0].mid(ClaveProducto.size()));
    const QString textoVersion = QString::fromLatin1(lineas[1].mid(ClaveVersion.size()));
    const std::optional<qint64> version = valorVersion(textoVersion);
    const QByteArray resumenFirmado = lineas[2].mid(ClaveResumen.size());

    if (productoFirmado != producto)
        return QStringLiteral("L'actualització és d'un altre programa (%1).").arg(productoFirmado);
    if (!version || resumenFirmado.size() != 64)
        return invalida;
    if (resumenFirmado != resumen(archivo))
        return QStringLiteral("L'arxiu de l'actualització no és el que es va signar.");
    const std::optional<qint64> actual = valorVersion(versionActual);
    if (!actual || *version < *actual)
        return QStringLiteral("L'actualització (versió %1) és més antiga que el programa instal·lat (versió %2).")
            .arg(textoVersion, versionActual);
    return {};
}

bool FirmaActualizacion::verificar(const QString &archivo, const QString &firma, const QString &clavePublica)
{
    return comprobar(archivo, firma, clavePublica, Actualizacion::Producto, Actualizacion::VersionPrograma).isEmpty();
}
