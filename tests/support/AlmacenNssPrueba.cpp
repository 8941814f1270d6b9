/*
 * Builds an NSS certificate store in a temporary folder with the openssl, certutil and pk12util
 * programs. It holds a signing certificate issued by a test authority and two self-signed ones,
 * one expired and one not yet valid, whose SHA-256 fingerprints are kept for comparison. The steps
 * hand files to one another, so their order matters, and a failing program leaves its command and
 * error text in m_error. configurar() then writes the folder into an INI file.
 */
#include "support/AlmacenNssPrueba.h"

#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

AlmacenNssPrueba::AlmacenNssPrueba(bool crear)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // Without crear there is only the temporary folder: no store is made and the fingerprints stay
    // unset.
    if (!crear)
        return;
    const QDir d(m_dir.path());
    auto f = [&](const char *nombre) { return d.filePath(QString::fromLatin1(nombre)); };

    // certutil and pk12util read the store's password from this file, so they do not stop to ask
    // for it.
    QFile clave(f("clave.txt"));
    clave.open(QIODevice::WriteOnly);
    clave.write(this->clave().toUtf8() + '\n');
    clave.close();
    // To make a key, certutil asks for random typing at the terminal unless -z names a file to
    // take the noise from.
    QFile ruido(f("ruido.bin"));
    ruido.open(QIODevice::WriteOnly);
    ruido.write(QCryptographicHash::hash(QByteArray::number(qint64(this)), QCryptographicHash::Sha512));
    ruido.close();
    // openssl x509 -req does not copy the extensions of a request by default, so the key usage is
    // given in a file.
    QFile ext(f("ext.cnf"));
    ext.open(QIODevice::WriteOnly);
    ext.write("keyUsage=critical,digitalSignature,nonRepudiation\n");
    ext.close();
    d.mkdir(QStringLiteral("nssdb"));
    const QString db = QStringLiteral("sql:") + carpeta();

    // The chain stops at the first failure, which keeps that step's message in m_error. The
    // signing key enters the store inside a PKCS#12 file, together with its certificate. For the
    // other two, -w moves the start and -v sets the length, both in months: -24 and 12 end about a
    // year ago, 3 and 12 begin in three months.
    const bool ok =
        ejecutar(QStringLiteral("openssl"),
                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("ca.key"), "-out", f("ca.pem"),
                  "-subj", "/CN=" + emisorFirma(), "-days", "30", "-addext",
                  "keyUsage=critical,keyCertSign,cRLSign", "-addext", "basicConstraints=critical,CA:true"})
        && ejecutar(QStringLiteral("openssl"),
                    {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f("firma.key"), "-out", f("firma.csr"),
                     "-utf8", "-subj", "/CN=" + sujetoFirma() + "/O=Instal·lacions Prova SL"})
        && ejecutar(QStringLiteral("openssl"),
                    {"x509", "-req", "-in", f("firma.csr"), "-CA", f("ca.pem"), "-CAkey", f("ca.key"),
                     "-CAcreateserial", "-days", "30", "-out", f("firma.pem"), "-extfile", f("ext.cnf")})
        && ejecutar(QStringLiteral("openssl"),
                    {"pkcs12", "-export", "-in", f("firma.pem"), "-inkey", f("firma.key"), "-certfile",
                     f("ca.pem"), "-name", "Firma Prova", "-passout", "pass:p12", "-out", f("firma.p12")})
        && ejecutar(QStringLiteral("certutil"), {"-N", "-d", db, "-f", f("clave.txt")})
        && ejecutar(QStringLiteral("pk12util"),
                    {"-i", f("firma.p12"), "-d", db, "-k", f("clave.txt"), "-W", "p12"})
        && ejecutar(QStringLiteral("certutil"),
                    {"-S", "-x", "-d", db, "-n", "Caducat", "-s", "CN=Certificat Caducat", "-t", "u,u,u", "-w",
                     "-24", "-v", "12", "-z", f("ruido.bin"), "-f", f("clave.txt"), "-k", "rsa", "-g", "2048"})
        && ejecutar(QStringLiteral("certutil"),
                    {"-S", "-x", "-d", db, "-n", "Futur", "-s", "CN=Certificat Futur", "-t", "u,u,u", "-w", "3",
                     "-v", "12", "-z", f("ruido.bin"), "-f", f("clave.txt"), "-k", "rsa", "-g", "2048"});
    if (!ok)
        return;

    m_huellaFirma = huellaDe(f("firma.pem"));
    QByteArray pem;
    // This certificate was made inside the store, so it is exported as PEM before openssl can read
    // it. If that fails, its fingerprint stays unset.
    if (ejecutar(QStringLiteral("certutil"), {"-L", "-d", db, "-n", "Caducat", "-a"}, &pem)) {
        QFile out(f("caducat.pem"));
        out.open(QIODevice::WriteOnly);
        out.write(pem);
        out.close();
        m_huellaCaducat = huellaDe(f("caducat.pem"));
    }
    if (ejecutar(QStringLiteral("certutil"), {"-L", "-d", db, "-n", "Futur", "-a"}, &pem)) {
        QFile out(f("futur.pem"));
        out.open(QIODevice::WriteOnly);
        out.write(pem);
        out.close();
        m_huellaFutur = huellaDe(f("futur.pem"));
    }
}

// The hash covers the DER bytes, as a certificate fingerprint does; the PEM text would give
// another value. The result is 64 uppercase hex digits without separators, or an empty string when
// openssl fails.
QString AlmacenNssPrueba::huellaDe(const QString &pem)
{
    QByteArray der;
    if (!ejecutar(QStringLiteral("openssl"), {"x509", "-in", pem, "-outform", "DER"}, &der))
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex()).toUpper();
}

bool AlmacenNssPrueba::configurar(const QString &ini) const
{
    return EscribirIni(ini, QStringLiteral("CERTIFICATS"), QStringLiteral("MagatzemNss"), carpeta());
}

bool AlmacenNssPrueba::ejecutar(const QString &programa, const QStringList &argumentos, QByteArray *salida)
{
    QProcess p;
    // Keeps warnings out of the captured output, which may be binary DER.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(programa, argumentos);
    // waitForFinished() also returns false when the program could not start, so a tool that is not
    // installed counts as a failure, just like one that runs past 60 seconds.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (salida)
        *salida = p.readAllStandardOutput();
    return true;
}
