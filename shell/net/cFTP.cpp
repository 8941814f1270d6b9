#include "shell/net/cFTP.h"

#include "store/Sesion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <mutex>

namespace {

CURL *handle(void *h)
{
    return static_cast<CURL *>(h);
}

// What the library reports of a request without data (its header lines).
size_t descartar(char *, size_t tamano, size_t cuantos, void *)
{
    return tamano * cuantos;
}

void iniciarBiblioteca()
{
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// What a download carries between the library's calls.
struct cFTP::Descarga
{
    cFTP *ftp = nullptr;
    QFile *archivo = nullptr;
    QByteArray pendiente;
    qint32 total = 0;
    qint64 maximo = 0;
    qint32 contador = 1;
    qint64 recibidos = 0;
    bool escrito = true;
    bool excedido = false; // more than `maximo` arrived
};

struct cFTP::Llamadas
{
    // The received bytes, written and announced in whole blocks; the
    // remainder waits for the end of the transfer.
    static size_t recibir(char *datos, size_t tamano, size_t cuantos, void *contexto)
    {
        auto *d = static_cast<Descarga *>(contexto);
        const size_t n = tamano * cuantos;
        d->recibidos += qint64(n);
        if (d->recibidos > d->total) {
            // The file grew since its size was taken, or the server sends
            // more than it announced (never more than the maximum: the
            // announced size is not above it).
            d->excedido = d->recibidos > d->maximo;
            return 0;
        }
        d->pendiente.append(datos, qsizetype(n));
        while (d->pendiente.size() >= Bloque) {
            if (d->archivo->write(d->pendiente.constData(), Bloque) != Bloque) {
                d->escrito = false;
                return 0;
            }
            d->pendiente.remove(0, Bloque);
            QCoreApplication::processEvents();
            d->contador += Bloque;
            Q_EMIT d->ftp->FileTransferProgress(d->contador, d->total);
        }
        return n;
    }

    // Keeps the window alive while the server is slow to answer.
    static int progreso(void *contexto, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto *ftp = static_cast<cFTP *>(contexto);
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        if (ahora - ftp->m_ultimoPaso >= 50) {
            ftp->m_ultimoPaso = ahora;
            QCoreApplication::processEvents();
        }
        return 0;
    }
};

cFTP::cFTP(QObject *parent) : QObject(parent)
{
    iniciarBiblioteca();
    estado(" Inicialitzant servei ...", " Inicializando servicio ...");
}

cFTP::~cFTP()
{
    cerrar();
}

void cFTP::estado(const char *cat, const char *esp)
{
    const QString &idioma = sesion().Idioma;
    if (idioma == QLatin1String("cat"))
        Q_EMIT EstatFTP(QString::fromUtf8(cat));
    else if (idioma == QLatin1String("esp"))
        Q_EMIT EstatFTP(QString::fromUtf8(esp));
}

void cFTP::cerrar()
{
    if (m_curl)
        curl_easy_cleanup(handle(m_curl));
    m_curl = nullptr;
    m_carpeta.clear();
}

void cFTP::CloseConnection()
{
    estado(" Tancant connexió ...", " Cerrando conexión ...");
    cerrar();
}

bool cFTP::OpenConnection(const QString &servidor, const QString &usuario, const QString &clave)
{
    estado(" Conectant al servidor ...", " Conectando al servidor ...");
    cerrar();

    // Only a host with an optional port: no user, path or query of its own.
    const QUrl url(QStringLiteral("ftp://") + servidor.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || (url.path() != QLatin1String("/") && !url.path().isEmpty())
        || url.hasQuery() || url.hasFragment())
        return false;
    m_servidor = url.adjusted(QUrl::RemovePath);

    CURL *h = curl_easy_init();
    if (!h)
        return false;
    m_curl = h;
    const QByteArray usuarioBytes = usuario.toUtf8();
    QByteArray claveBytes = clave.toUtf8();
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, usuarioBytes.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, claveBytes.constData());
    claveBytes.fill('\0');
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_certificados.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_certificados).constData());
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_esperaConexion));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Llamadas::progreso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &descartar);

    if (consultar(direccion(QString())) != CURLE_OK) {
        cerrar();
        return false;
    }
    return true;
}

QUrl cFTP::direccion(const QString &ruta) const
{
    QUrl url = m_servidor;
    QString camino = QStringLiteral("/");
    if (!m_carpeta.isEmpty())
        camino += m_carpeta + QLatin1Char('/');
    url.setPath(camino + ruta, QUrl::DecodedMode);
    return url;
}

int cFTP::consultar(const QUrl &url)
{
    CURL *h = handle(m_curl);
    const QByteArray texto = url.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, texto.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &descartar);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    return curl_easy_perform(h);
}

bool cFTP::SetFTPDirectory(const QString &carpeta)
{
    estado(" Preparant la descàrrega ...", " Preparando la descarga ...");
    if (!m_curl || carpeta.trimmed().isEmpty())
        return false;
    const QString limpia = carpeta.trimmed();
    if (consultar(direccion(limpia + QLatin1Char('/'))) != CURLE_OK)
        return false;
    m_carpeta = m_carpeta.isEmpty() ? limpia : m_carpeta + QLatin1Char('/') + limpia;
    return true;
}

qint64 cFTP::tamano(const QString &archivo)
{
    estado(" Comprovant mida ...", " Comprobando tamaño ...");
    if (!m_curl || archivo.isEmpty())
        return -2;
    const int r = consultar(direccion(archivo));
    if (r == CURLE_REMOTE_FILE_NOT_FOUND)
        return -1;
    curl_off_t mida = -1;
    if (r != CURLE_OK || curl_easy_getinfo(handle(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &mida) != CURLE_OK
        || mida < 0)
        return -2;
    return qint64(mida);
}

qint32 cFTP::GetFTPFileSize(const QString &archivo)
{
    const qint64 mida = tamano(archivo);
    return mida < 0 ? qint32(mida) : qint32(quint32(quint64(mida) & 0xFFFFFFFFu));
}

bool cFTP::FTPDownloadFile(const QString &local, const QString &remoto, qint64 maximo)
{
    estado(" Iniciant la descàrrega ...", " Iniciando la descarga ...");
    m_demasiadoGrande = false;
    const QString rutaLocal = local.trimmed();
    const QString nombreRemoto = remoto.trimmed();
    if (rutaLocal.isEmpty() || nombreRemoto.isEmpty())
        return false;
    // The progress events count in 32 bits.
    maximo = qBound(qint64(0), maximo, qint64(std::numeric_limits<qint32>::max()));
    const qint64 total = tamano(nombreRemoto);
    if (total < 1)
        return false;
    if (total > maximo) {
        m_demasiadoGrande = true;
        return false;
    }

    // The download's own file, never one a link leads to.
    const QByteArray nombreLocal = QFile::encodeName(rutaLocal);
    const int fd = ::open(nombreLocal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    struct stat st {};
    QFile archivo;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !archivo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    Descarga d;
    d.ftp = this;
    d.archivo = &archivo;
    d.total = qint32(total);
    d.maximo = maximo;

    CURL *h = handle(m_curl);
    const QByteArray url = direccion(nombreRemoto).toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Llamadas::recibir);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &d);
    // The library's own check of the size it is told, besides ours; and
    // it reads to the end of what the server sends rather than stop at the
    // size it was told, so that a server that sends more than it announced
    // is always caught by `recibir`, never taken for a whole file.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maximo));
    curl_easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    const CURLcode r = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(0));
    curl_easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    m_demasiadoGrande = d.excedido || r == CURLE_FILESIZE_EXCEEDED;
    bool ok = r == CURLE_OK && d.escrito && d.recibidos == total;
    // The remainder that does not fill a block.
    ok = ok && archivo.write(d.pendiente) == d.pendiente.size();
    if (ok) {
        d.contador += qint32(d.pendiente.size());
        Q_EMIT FileTransferProgress(d.contador, d.total);
    }
    archivo.close();
    if (!ok || archivo.error() != QFileDevice::NoError) {
        // Nothing of a failed download stays.
        ::unlink(nombreLocal.constData());
        return false;
    }
    CloseConnection();
    return true;
}
