#include "support/ServidorFtpPrueba.h"

#include <QDir>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString python()
{
    // The system's interpreter, which has the Debian packages.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

} // namespace

ServidorFtpPrueba::ServidorFtpPrueba(const QString &carpeta, const QString &usuario, const QString &clave,
                                     const QString &certificado, const QString &clavePrivada)
{
    QStringList argumentos{QStringLiteral(KARVO_SOURCE_DIR "/tests/support/servidor_ftp.py"), carpeta, usuario};
    if (!certificado.isEmpty())
        argumentos << certificado << clavePrivada;
    m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
    m_proceso.start(python(), argumentos);
    if (!m_proceso.waitForStarted(10000))
        return;
    m_proceso.write(clave.toUtf8() + '\n');
    m_proceso.closeWriteChannel();
    while (!m_proceso.canReadLine() && m_proceso.waitForReadyRead(15000)) {
    }
    bool ok = false;
    const int puerto = QString::fromLatin1(m_proceso.readLine()).trimmed().toInt(&ok);
    if (ok && puerto > 0 && puerto < 65536)
        m_puerto = quint16(puerto);
}

ServidorFtpPrueba::~ServidorFtpPrueba()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
}

QString ServidorFtpPrueba::direccion() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_puerto);
}

bool ServidorFtpPrueba::crearCertificado(const QString &carpeta)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), QDir(carpeta).filePath(QStringLiteral("clau.pem")), QStringLiteral("-out"),
                   QDir(carpeta).filePath(QStringLiteral("certificat.pem")), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

quint16 ServidorFtpPrueba::puertoCerrado()
{
    // A port of 127.0.0.1 bound for the whole test run and never listened
    // on: connections to it are refused, and no other test running at the
    // same time can be handed it.
    static const quint16 puerto = [] {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return quint16(0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &largo) != 0) {
            ::close(s);
            return quint16(0);
        }
        return quint16(ntohs(a.sin_port));
    }();
    return puerto;
}
