#include "documents/AlmacenCertificados.h"

#include "documents/FirmaCms.h"
#include "platform/FileOwnership.h"
#include "platform/IniFile.h"
#include "store/Sesion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <poppler-form.h>

#include <cert.h>
#include <nss.h>
#include <pk11pub.h>
#include <secitem.h>
#include <secport.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Seccion = QStringLiteral("CERTIFICATS");
const QString Clave = QStringLiteral("MagatzemNss");

struct Estado
{
    bool abierto = false;
    QString carpeta;       // the folder opened in this run
    FileOwnership::Handle descriptor; // and the folder itself, as checked
    QString clave;         // the store's password, memory only
    QString claveAbierta;  // the password the open session was opened with
    int respuestasClave = 0;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// The security library's password request. Answers the kept password once
// per operation and refuses afterwards: the library asks again and again
// while the answer is wrong.
char *respuestaClave(const char *)
{
    Estado &e = estado();
    if (e.respuestasClave++ > 0 || e.clave.isEmpty())
        return nullptr;
    return PORT_Strdup(e.clave.toUtf8().constData());
}

QString normalizada(const QString &carpeta)
{
    const QFileInfo info(carpeta);
    const QString canonica = info.canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonica;
}

// A path that reaches the open folder itself whatever is renamed meanwhile:
// its entry under /proc/self/fd, which the stat below follows to the
// descriptor's own folder (it names no other account's path, so nothing can
// change between that look and NSS's use). Where the system shows no such
// entry, the path the folder was opened by: it was opened from the root
// down with every folder on the way out of other accounts' reach
// (FileOwnership::openTrusted), so only the user or root can change it.
QString rutaDelDescriptor(const FileOwnership::Handle &carpeta, const QString &ruta)
{
    const QString porDescriptor = QStringLiteral("/proc/self/fd/%1").arg(carpeta.fd());
    struct stat abierta {};
    struct stat vista {};
    // The stat only asks whether the system shows the descriptor table
    // there. That path cannot come to name anything else between this look
    // and NSS's use: it is this process's own entry for the open descriptor,
    // which stays open for the run, and only root mounts what stands at
    // /proc.
    if (::fstat(carpeta.fd(), &abierta) != 0 || ::stat(QFile::encodeName(porDescriptor).constData(), &vista) != 0
        || abierta.st_dev != vista.st_dev || abierta.st_ino != vista.st_ino)
        return ruta;
    return porDescriptor;
}

struct Ranura
{
    PK11SlotInfo *slot = PK11_GetInternalKeySlot();
    ~Ranura()
    {
        if (slot)
            PK11_FreeSlot(slot);
    }
};

CertificadoDisponible desdePoppler(const Poppler::CertificateInfo &info)
{
    CertificadoDisponible c;
    c.sujeto = info.subjectInfo(Poppler::CertificateInfo::CommonName);
    if (c.sujeto.trimmed().isEmpty())
        c.sujeto = info.subjectInfo(Poppler::CertificateInfo::DistinguishedName);
    c.emisor = info.issuerInfo(Poppler::CertificateInfo::CommonName);
    c.der = info.certificateData();
    c.identificador = AlmacenCertificados::huella(c.der);
    c.apodo = info.nickName();
    c.validoDesde = info.validityStart();
    c.validoHasta = info.validityEnd();
    return c;
}

// The extended key usages under which a certificate may sign a document
// (the identifiers' encoded contents): document signing (its standard
// identifier and the two the PDF readers brought earlier), e-mail
// protection and any purpose.
bool usoAmpliadoDeFirma(const SECItem &oid)
{
    static const QList<QByteArray> admitidos = {
        QByteArray::fromHex("2b06010505070324"),     // 1.3.6.1.5.5.7.3.36 document signing
        QByteArray::fromHex("2b0601040182370a030c"), // 1.3.6.1.4.1.311.10.3.12 document signing
        QByteArray::fromHex("2a864886f72f010105"),   // 1.2.840.113583.1.1.5 authentic documents
        QByteArray::fromHex("2b06010505070304"),     // 1.3.6.1.5.5.7.3.4 e-mail protection
        QByteArray::fromHex("551d2500"),             // 2.5.29.37.0 any purpose
    };
    const QByteArray valor(reinterpret_cast<const char *>(oid.data), qsizetype(oid.len));
    return admitidos.contains(valor);
}

} // namespace

bool AlmacenCertificados::aptoParaFirmar(const QByteArray &der)
{
    SECItem item{siBuffer, reinterpret_cast<unsigned char *>(const_cast<char *>(der.constData())),
                 unsigned(der.size())};
    CERTCertDBHandle *base = CERT_GetDefaultCertDB();
    CERTCertificate *cert = base ? CERT_NewTempCertificate(base, &item, nullptr, PR_FALSE, PR_TRUE) : nullptr;
    if (!cert)
        return false;
    bool apto = !cert->keyUsagePresent || (cert->rawKeyUsage & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)) != 0;
    SECItem ampliado{siBuffer, nullptr, 0};
    if (apto && CERT_FindCertExtension(cert, SEC_OID_X509_EXT_KEY_USAGE, &ampliado) == SECSuccess) {
        bool admitido = false;
        if (CERTOidSequence *usos = CERT_DecodeOidSequence(&ampliado)) {
            for (SECItem **oid = usos->oids; oid && *oid && !admitido; ++oid)
                admitido = usoAmpliadoDeFirma(**oid);
            CERT_DestroyOidSequence(usos);
        }
        apto = admitido;
        SECITEM_FreeItem(&ampliado, PR_FALSE);
    }
    CERT_DestroyCertificate(cert);
    return apto;
}

bool CertificadoDisponible::validoEn(const QDateTime &momento) const
{
    return validoDesde.isValid() && validoHasta.isValid() && validoDesde <= momento && momento <= validoHasta;
}

QString AlmacenCertificados::carpetaConfigurada()
{
    const QString porDefecto = QDir::home().filePath(QStringLiteral(".pki/nssdb"));
    const QString ini = sesion().RutaIni;
    QString carpeta = ini.isEmpty() ? QString() : LeerIni(ini, Seccion, Clave);
    if (carpeta.trimmed().isEmpty())
        return porDefecto;
    carpeta = carpeta.trimmed();
    if (carpeta.startsWith(QLatin1String("sql:")))
        carpeta = carpeta.mid(4);
    if (carpeta == QLatin1String("~") || carpeta.startsWith(QLatin1String("~/")))
        carpeta = QDir::homePath() + carpeta.mid(1);
    return carpeta;
}

bool AlmacenCertificados::existe()
{
    const QDir carpeta(normalizada(carpetaConfigurada()));
    return QFileInfo::exists(carpeta.filePath(QStringLiteral("cert9.db")))
        || QFileInfo::exists(carpeta.filePath(QStringLiteral("key4.db")));
}

bool AlmacenCertificados::abrir(QString *motivo)
{
    Estado &e = estado();
    const QString carpeta = normalizada(carpetaConfigurada());
    if (e.abierto) {
        if (carpeta == e.carpeta)
            return true;
        if (motivo)
            *motivo = QStringLiteral("El magatzem de certificats %1 ja s'ha obert en aquesta sessió; "
                                     "cal reiniciar el programa per fer servir %2.")
                          .arg(QDir::toNativeSeparators(e.carpeta), QDir::toNativeSeparators(carpeta));
        return false;
    }
    // The security library loads the modules that the folder's pkcs11.txt
    // lists: a folder another account can write, or reach by renaming a
    // folder above it, is never opened.
    FileOwnership::Opened abierta = FileOwnership::openTrusted(carpeta, FileOwnership::Kind::Folder);
    const bool rechazada = abierta.outcome == FileOwnership::Opened::Refused
        || FileOwnership::openTrustedAt(abierta.handle, carpeta, QStringLiteral("pkcs11.txt"),
                                        FileOwnership::Kind::File)
                   .outcome
            == FileOwnership::Opened::Refused;
    if (rechazada) {
        if (motivo)
            *motivo = QStringLiteral("No s'ha obert el magatzem de certificats %1: altres usuaris hi poden escriure.")
                          .arg(QDir::toNativeSeparators(carpeta));
        return false;
    }
    const bool sql = abierta.outcome == FileOwnership::Opened::Trusted
        && ::faccessat(abierta.handle.fd(), "cert9.db", F_OK, 0) == 0
        && ::faccessat(abierta.handle.fd(), "key4.db", F_OK, 0) == 0;
    if (!sql || NSS_IsInitialized()) {
        if (motivo)
            *motivo = QStringLiteral("No s'ha pogut obrir el magatzem de certificats %1.")
                          .arg(QDir::toNativeSeparators(carpeta));
        return false;
    }
    Poppler::setNSSPasswordCallback(respuestaClave);
    // The library reads the folder that was checked, through its descriptor,
    // which stays open for the run.
    Poppler::setNSSDir(QStringLiteral("sql:") + rutaDelDescriptor(abierta.handle, carpeta));
    // Without the database the library falls back to a store with no
    // certificates at all; its key token then has another name.
    bool ok = NSS_IsInitialized();
    if (ok) {
        Ranura r;
        ok = r.slot && QString::fromUtf8(PK11_GetTokenName(r.slot)) == QLatin1String("NSS Certificate DB");
    }
    if (!ok) {
        if (motivo)
            *motivo = QStringLiteral("No s'ha pogut obrir el magatzem de certificats %1.")
                          .arg(QDir::toNativeSeparators(carpeta));
        return false;
    }
    e.abierto = true;
    e.carpeta = carpeta;
    e.descriptor = std::move(abierta.handle);
    return true;
}

bool AlmacenCertificados::abierto()
{
    return estado().abierto;
}

QString AlmacenCertificados::carpetaAbierta()
{
    return estado().carpeta;
}

bool AlmacenCertificados::necesitaClave()
{
    if (!abierto())
        return false;
    Ranura r;
    return r.slot && PK11_NeedLogin(r.slot) && !PK11_IsLoggedIn(r.slot, nullptr);
}

bool AlmacenCertificados::comprobarClave(const QString &clave)
{
    if (!abierto())
        return false;
    Ranura r;
    if (!r.slot)
        return false;
    if (!PK11_NeedLogin(r.slot)) {
        estado().clave.clear();
        return true;
    }
    const bool ok = PK11_CheckUserPassword(r.slot, clave.toUtf8().constData()) == SECSuccess;
    if (ok)
        estado().clave = clave;
    else
        estado().clave.clear();
    estado().claveAbierta = estado().clave;
    return ok;
}

void AlmacenCertificados::guardarClave(const QString &clave)
{
    estado().clave = clave;
}

void AlmacenCertificados::olvidarClave()
{
    estado().clave.clear();
    estado().claveAbierta.clear();
    FirmaCms::olvidarClave();
    if (!abierto())
        return;
    Ranura r;
    if (r.slot)
        PK11_Logout(r.slot);
}

bool AlmacenCertificados::iniciarSesion()
{
    if (!abierto())
        return false;
    Ranura r;
    if (!r.slot)
        return false;
    if (!PK11_NeedLogin(r.slot))
        return true;
    Estado &e = estado();
    if (e.clave.isEmpty())
        return PK11_IsLoggedIn(r.slot, nullptr);
    // Checking a password costs the store's whole key derivation (a tenth
    // of a second): a session still open with the same password is used
    // as it stands.
    if (e.clave == e.claveAbierta && PK11_IsLoggedIn(r.slot, nullptr))
        return true;
    const bool ok = PK11_CheckUserPassword(r.slot, e.clave.toUtf8().constData()) == SECSuccess;
    e.claveAbierta = ok ? e.clave : QString();
    return ok;
}

void AlmacenCertificados::armarRespuestaClave()
{
    estado().respuestasClave = 0;
}

QList<CertificadoDisponible> AlmacenCertificados::certificados()
{
    QList<CertificadoDisponible> lista;
    if (!abierto())
        return lista;
    armarRespuestaClave();
    const QVector<Poppler::CertificateInfo> certs = Poppler::getAvailableSigningCertificates();
    for (const Poppler::CertificateInfo &info : certs) {
        // One whose key may only encipher (or serve a server) is no
        // signing certificate, whatever key the store holds for it.
        if (!info.isNull() && aptoParaFirmar(info.certificateData()))
            lista.append(desdePoppler(info));
    }
    return lista;
}

QList<CertificadoDisponible> AlmacenCertificados::certificadosValidos(const QDateTime &momento)
{
    QList<CertificadoDisponible> lista;
    for (const CertificadoDisponible &c : certificados()) {
        if (c.validoEn(momento))
            lista.append(c);
    }
    return lista;
}

std::optional<CertificadoDisponible> AlmacenCertificados::buscar(const QString &identificador)
{
    const QString buscado = identificador.trimmed().toUpper();
    if (buscado.isEmpty())
        return std::nullopt;
    for (const CertificadoDisponible &c : certificados()) {
        if (c.identificador == buscado)
            return c;
    }
    return std::nullopt;
}

QString AlmacenCertificados::huella(const QByteArray &der)
{
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex()).toUpper();
}
