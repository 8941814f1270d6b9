#include "shell/BusquedaRutaZud.h"

#include "platform/FileOwnership.h"
#include "platform/TextFile.h"
#include "shell/ProgramaAuxiliar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

const QString BusquedaRutaZud::NombreArchivo = QStringLiteral("Tavro.mdb");
const QString BusquedaRutaZud::NombreCarpeta = QStringLiteral("TavroPlusO");

namespace {

struct Identidad
{
    bool valida = false;
    quint64 dispositivo = 0;
    quint64 inodo = 0;
};

// The file system and inode of a folder, without following a link.
Identidad identidad(const QString &ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
}

QString unir(const QString &carpeta, const QString &nombre)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

const QDir::Filters FiltroCarpetas = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks;
const QDir::SortFlags Orden = QDir::Name | QDir::IgnoreCase;

// The file of that name (any case) inside the folder, as named on disk.
QString archivoEn(const QString &carpeta, const QString &archivo)
{
    const QFileInfoList files = QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, Orden);
    for (const QFileInfo &f : files) {
        if (f.fileName().compare(archivo, Qt::CaseInsensitive) == 0)
            return f.filePath();
    }
    return QString();
}

// A folder the walk goes into: none that every account may write (the
// shared temporary folders) and none of another user (their homes).
bool recorrible(const QString &carpeta)
{
    return !FileOwnership::writableByAll(carpeta) && !FileOwnership::ownedByAnotherUser(carpeta);
}

// The database of a "TavroPlusO" folder, when the folder, the database and
// the program beside it (when there is one) are the user's or root's and no
// other account may change them, nor rename a folder above them: the
// program found is started later under the user's account, which checks
// the same again.
QString baseFiable(const QString &carpetaTavro, const QString &archivo)
{
    const FileOwnership::Opened carpeta = FileOwnership::openTrusted(carpetaTavro, FileOwnership::Kind::Folder);
    if (carpeta.outcome != FileOwnership::Opened::Trusted)
        return QString();
    const QString base = archivoEn(carpetaTavro, archivo);
    if (base.isEmpty())
        return QString();
    const QString nombreBase = QFileInfo(base).fileName();
    if (FileOwnership::openTrustedAt(carpeta.handle, carpetaTavro, nombreBase, FileOwnership::Kind::File).outcome
        != FileOwnership::Opened::Trusted)
        return QString();
    const QString programa = ProgramaAuxiliar::programaZud(base);
    if (programa.isEmpty())
        return base;
    const FileOwnership::Opened ejecutable = FileOwnership::openTrustedAt(
        carpeta.handle, carpetaTavro, QFileInfo(programa).fileName(), FileOwnership::Kind::File);
    // No program there is no fault of the folder; one that is there must be
    // out of other accounts' reach.
    if (ejecutable.outcome == FileOwnership::Opened::Refused)
        return QString();
    return base;
}

} // namespace

BusquedaRutaZud::BusquedaRutaZud(QStringList raices, QString archivo)
    : m_raices(std::move(raices)), m_archivo(std::move(archivo))
{
}

bool BusquedaRutaZud::iniciarSiguienteRaiz()
{
    while (!m_raices.isEmpty()) {
        const QString raiz = m_raices.takeFirst();
        const Identidad id = identidad(raiz);
        if (!id.valida || !recorrible(raiz))
            continue;
        // A drive already walked from another mount point (a bind mount,
        // the same root listed twice) is not walked again.
        if (m_visitadas.contains({id.dispositivo, id.inodo}))
            continue;
        m_dispositivo = id.dispositivo;
        m_visitadas.insert({id.dispositivo, id.inodo});
        m_cola.push_back(raiz);
        return true;
    }
    return false;
}

bool BusquedaRutaZud::paso()
{
    if (m_terminada)
        return true;
    if (m_cola.empty() && !iniciarSiguienteRaiz()) {
        m_terminada = true;
        return true;
    }
    const QString carpeta = m_cola.front();
    m_cola.pop_front();
    listarCarpeta(carpeta);
    if (!m_encontrado.isEmpty()) {
        m_progreso = 100;
        m_terminada = true;
        m_cola.clear();
    }
    return m_terminada;
}

bool BusquedaRutaZud::avanzar(int milisegundos)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!paso()) {
        if (reloj.elapsed() >= milisegundos)
            return false;
    }
    return true;
}

void BusquedaRutaZud::listarCarpeta(const QString &carpeta)
{
    const QFileInfoList subcarpetas = QDir(carpeta).entryInfoList(FiltroCarpetas, Orden);
    // A "TavroPlusO" folder holding the file ends the search here.
    for (const QFileInfo &sub : subcarpetas) {
        if (sub.fileName().compare(NombreCarpeta, Qt::CaseInsensitive) != 0)
            continue;
        const QString archivo = baseFiable(unir(carpeta, sub.fileName()), m_archivo);
        if (!archivo.isEmpty()) {
            m_encontrado = archivo;
            return;
        }
    }
    for (const QFileInfo &sub : subcarpetas) {
        const QString ruta = unir(carpeta, sub.fileName());
        const Identidad id = identidad(ruta);
        // Another file system mounted here is walked as a drive of its own.
        if (!id.valida || id.dispositivo != m_dispositivo || m_visitadas.contains({id.dispositivo, id.inodo})
            || !recorrible(ruta))
            continue;
        m_visitadas.insert({id.dispositivo, id.inodo});
        m_cola.push_back(ruta);
        m_progreso = m_contador;
        if (++m_contador >= 100)
            m_contador = 0;
    }
}

QString BuscarArchivoEnUnidad(const QString &raiz, const QString &archivo)
{
    BusquedaRutaZud busqueda({raiz}, archivo);
    while (!busqueda.paso()) {
    }
    return busqueda.encontrado();
}

namespace {

// File systems that are no disk of the machine: kernel views, memory,
// images and the like.
bool esPseudo(const QString &tipo)
{
    static const QSet<QString> tipos = {
        QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("devtmpfs"), QStringLiteral("devpts"),
        QStringLiteral("tmpfs"), QStringLiteral("ramfs"), QStringLiteral("cgroup"), QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"), QStringLiteral("debugfs"), QStringLiteral("tracefs"),
        QStringLiteral("configfs"), QStringLiteral("fusectl"), QStringLiteral("mqueue"), QStringLiteral("hugetlbfs"),
        QStringLiteral("bpf"), QStringLiteral("autofs"), QStringLiteral("binfmt_misc"), QStringLiteral("rpc_pipefs"),
        QStringLiteral("nsfs"), QStringLiteral("efivarfs"), QStringLiteral("squashfs"), QStringLiteral("iso9660"),
        QStringLiteral("udf"), QStringLiteral("selinuxfs"), QStringLiteral("nfsd"),
    };
    return tipos.contains(tipo);
}

bool esRed(const QString &tipo)
{
    static const QSet<QString> tipos = {
        QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("ncpfs"), QStringLiteral("afs"), QStringLiteral("9p"),
        QStringLiteral("ceph"), QStringLiteral("glusterfs"), QStringLiteral("davfs"), QStringLiteral("sshfs"),
        QStringLiteral("lustre"), QStringLiteral("gfs2"), QStringLiteral("ocfs2"), QStringLiteral("fuse"),
    };
    // FUSE file systems are remote (sshfs, rclone, gvfs...) except the
    // block-device ones (ntfs-3g, exfat).
    return tipos.contains(tipo) || (tipo.startsWith(QLatin1String("fuse.")));
}

bool bajoCarpetaDelSistema(const QString &punto)
{
    static const QStringList carpetas = {
        QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"), QStringLiteral("/run"),
        QStringLiteral("/media"), QStringLiteral("/snap"),
    };
    for (const QString &c : carpetas) {
        if (punto == c || punto.startsWith(c + QLatin1Char('/')))
            return true;
    }
    return false;
}

// A removable or USB disk, as the kernel describes the block device.
bool esExtraible(const QString &dispositivo)
{
    if (!dispositivo.startsWith(QLatin1String("/dev/")))
        return false;
    const QString nombre = QFileInfo(QFileInfo(dispositivo).canonicalFilePath()).fileName();
    if (nombre.isEmpty())
        return false;
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + nombre).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    if (sys.contains(QLatin1String("/usb")))
        return true;
    for (const QString &carpeta : {sys, QFileInfo(sys).path()}) {
        QString texto;
        if (TextFile::read(carpeta + QLatin1String("/removable"), &texto))
            return texto.trimmed() == QLatin1String("1");
    }
    return false;
}

// Mount points write blanks and the like as octal escapes ("\040").
QString desescapar(const QString &campo)
{
    QString out;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (campo[i] == QLatin1Char('\\') && i + 3 < campo.size()) {
            bool ok = false;
            const int code = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += campo[i];
    }
    return out;
}

} // namespace

QStringList UnidadesFijasDeTabla(const QString &tablaMontaje)
{
    QStringList puntos;
    for (const QString &linea : TextFile::splitLines(tablaMontaje)) {
        const QStringList campos = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campos.size() < 3)
            continue;
        const QString dispositivo = desescapar(campos[0]);
        const QString punto = desescapar(campos[1]);
        const QString tipo = campos[2];
        if (!punto.startsWith(QLatin1Char('/')) || esPseudo(tipo) || esRed(tipo) || bajoCarpetaDelSistema(punto))
            continue;
        if (dispositivo.startsWith(QLatin1String("//")) || dispositivo.contains(QLatin1String(":/")))
            continue; // a network share mounted under another type name
        if (esExtraible(dispositivo))
            continue;
        // One device may hold several mounted file systems (btrfs
        // subvolumes such as /home), so every mount point is kept; a folder
        // reached twice (bind mounts) is walked once by the search itself.
        if (!puntos.contains(punto))
            puntos.append(punto);
    }
    std::sort(puntos.begin(), puntos.end());
    return puntos;
}

QStringList UnidadesFijas()
{
    QString tabla;
    if (!TextFile::read(QStringLiteral("/proc/self/mounts"), &tabla))
        return {QStringLiteral("/")};
    return UnidadesFijasDeTabla(tabla);
}
