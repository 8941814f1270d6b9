#include "shell/net/FirmaActualizacion.h"

#include "platform/ProgramFolder.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

QByteArray leerTodo(const QString &ruta, qint64 maximo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maximo)
        return {};
    return f.readAll();
}

} // namespace

QString FirmaActualizacion::rutaClavePublica()
{
    return ProgramFolder::resolve(QStringLiteral("actualitzacio_publica.pem"));
}

bool FirmaActualizacion::verificar(const QString &archivo, const QString &firma, const QString &clavePublica)
{
    const QByteArray pem = leerTodo(clavePublica, 64 * 1024);
    const QByteArray sig = leerTodo(firma, 1024);
    if (pem.isEmpty() || sig.size() != 64)
        return false;
    QFile datos(archivo);
    if (!datos.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contenido = datos.readAll();
    if (datos.error() != QFileDevice::NoError)
        return false;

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
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()), size_t(sig.size()),
                            reinterpret_cast<const unsigned char *>(contenido.constData()),
                            size_t(contenido.size()))
        == 1;
}
