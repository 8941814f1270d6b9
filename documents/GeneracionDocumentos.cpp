#include "documents/GeneracionDocumentos.h"

#include "documents/ArchivoTemporal.h"
#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/FirmaExportacion.h"
#include "documents/FirmaPdf.h"
#include "documents/PasosGeneracion.h"
#include "documents/PdfImagen.h"
#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"
#include "documents/SubcuadrosInforme.h"
#include "platform/Database.h"
#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <functional>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

struct Imagen
{
    QString ruta;   // the stored picture path
    QString sufijo; // "_Croquis.pdf"
};

const QString SufijoCroquis = QStringLiteral("_Croquis.pdf");
const QString SufijoEmplazamiento = QStringLiteral("_Emplaçament.pdf");

// The stored sketch and site-plan pictures of a project that are there: a
// path that is empty, or whose file is not found, gives no picture PDF.
QList<Imagen> imagenesProyecto(Database &db, qint16 proyecto)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto LEFT JOIN CabeceraProyecto2 "
                                                 "ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                                 "WHERE CabeceraProyecto.IdProyecto=?"),
                                  {int(proyecto)});
    QList<Imagen> out;
    if (rs.count() != 1)
        return out;
    const QList<QPair<const char *, QString>> campos{{"RutaCroquis", SufijoCroquis},
                                                     {"RutaEmplaza", SufijoEmplazamiento}};
    for (const auto &[campo, sufijo] : campos) {
        const QString c = QString::fromUtf8(campo);
        if (!rs.hasField(c))
            continue;
        const QVariant &v = rs.field(c);
        if (!v.isNull() && !v.toString().trimmed().isEmpty() && QFileInfo(v.toString()).isFile())
            out.append({v.toString(), sufijo});
    }
    return out;
}

// The copies asked for the document kind of a report: its copies box.
int copiasDe(Informe informe, const CopiasDocumentos &copias)
{
    switch (informe) {
    case Informe::Elec1:
        return copias.elec1;
    case Informe::Elec2:
    case Informe::Elec2DifOpc:
    case Informe::Elec2SubcuadroIga:
    case Informe::Elec2Subcuadro:
        return copias.elec2;
    case Informe::Memoria:
    case Informe::MemSubcuadroIga:
    case Informe::MemSubcuadro:
        return copias.elec3;
    case Informe::Certificat:
        return copias.certi;
    case Informe::Solicitud:
        return copias.solicitud;
    case Informe::Manteniment:
    case Informe::Manteniment2:
        return copias.mante;
    case Informe::Instruccions:
    case Informe::EsquemaFV:
        break;
    }
    return 0;
}

// Every file name the program writes for a project, each with whether its
// kind was chosen in a run with these copies. The picture PDFs are made in
// every PDF run.
QList<QPair<QString, bool>> propiosElegidos(qint16 proyecto, const CopiasDocumentos &copias)
{
    QList<QPair<QString, bool>> out;
    QSet<QString> vistos; // the two variants of the main diagram share a name
    for (const MiembroInforme &m : MiembrosInforme()) {
        if (m.informe == Informe::Instruccions || m.informe == Informe::EsquemaFV)
            continue;
        const bool iga = m.informe == Informe::Elec2SubcuadroIga || m.informe == Informe::MemSubcuadroIga;
        const int hojas = !m.conIndice ? 1 : iga ? kSubcuadrosOpcionales : kDiferencialesEnUso;
        for (int i = 0; i < hojas; ++i) {
            const QString nombre = DocumentoInforme{m.informe, proyecto, qint16(i), false}.nombreArchivo();
            if (!vistos.contains(nombre)) {
                vistos.insert(nombre);
                out.append({nombre, copiasDe(m.informe, copias) >= 1});
            }
        }
    }
    out.append({QString::number(proyecto) + SufijoCroquis, true});
    out.append({QString::number(proyecto) + SufijoEmplazamiento, true});
    return out;
}

QString nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

const QString SinMemoria = QStringLiteral("no queda prou memòria per fer-lo");

// One document's step: a document that cannot be made for want of memory
// (a picture, or a file another account made huge) is that document's
// failure, never the end of the run or of the program.
QString unDocumento(const std::function<QString()> &paso)
{
    try {
        return paso();
    } catch (const std::bad_alloc &) {
        return SinMemoria;
    }
}

// Prints a document: "" or why it could not be printed.
QString imprimirDocumento(EscritorDocumentos &escritor, const DocumentoInforme &documento, int copias)
{
    return unDocumento([&]() -> QString {
        try {
            escritor.imprimir(documento, copias);
        } catch (const KarvoError &e) {
            return e.description();
        }
        return QString();
    });
}

// File systems that keep no owner of their own for each file (FAT drives,
// Windows shares): every entry reports the owner the drive was mounted for.
bool sinPropietarios(int fd)
{
    struct statfs fs{};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x4d44UL:     // FAT
    case 0x2011bab0UL: // exFAT
    case 0x5346544eUL: // NTFS
    case 0x7366746eUL: // NTFS (ntfs3)
    case 0x517bUL:     // SMB
    case 0xff534d42UL: // CIFS
    case 0xfe534d42UL: // SMB2
        return true;
    default:
        return false;
    }
}

// A folder the run writes into, opened once: every file of the run is
// created, renamed and removed through that descriptor, never by the
// folder's path, so that another account that renames the folder away and
// puts its own at that path gets nothing written into its folder.
struct CarpetaAbierta
{
    FileOwnership::Handle arriba; // the folder that holds it
    FileOwnership::Handle carpeta;
    QByteArray nombre;            // its name in `arriba`
    QString ruta;
};

// Whether the folder's path still names the folder the run wrote into.
bool sigueEnSuSitio(const CarpetaAbierta &c)
{
    return FileOwnership::standsAt(c.carpeta.fd(), c.arriba.fd(), c.nombre);
}

// Why the run writes nothing into a project folder, as the user reads it.
QString rehusada(const QString &ruta, const QString &motivo)
{
    return QStringLiteral("la carpeta %1 %2; no s'hi desa cap document").arg(nativa(ruta), motivo);
}

// A FUSE file system shows whatever owners and modes its program chooses:
// its modes tell nothing of who may write.
bool modosDelPrograma(int fd)
{
    struct statfs fs{};
    return ::fstatfs(fd, &fs) == 0 && static_cast<unsigned long>(fs.f_type) == 0x65735546UL;
}

// Why the run may not write into the project folder open in `c`, described
// by `st`; "" when it may. Another account that could write the folder could
// put its own files at the names the run writes, or write into them, so the
// folder must be writable by the user alone:
// - it lies on the file system of the chosen folder: nothing but a mount
//   puts the program's own project folder on another;
// - on a file system that keeps no owners (a FAT drive, a Windows share),
//   where each entry shows the mount's owner and modes, nothing tells;
// - it is the user's or root's; on a share that shows its own numbers for
//   what the user makes (a network or FUSE file system showing the
//   server's), the owner a file the run creates exclusively in the chosen
//   folder shows stands for the user. The probe goes there, never into the
//   folder it judges, which may be another account's;
// - no account but its owner may write it (FileOwnership::onlyOwnerWrites:
//   its modes, a group other than the user's private group, an ACL entry),
//   where the file system keeps modes to its own rule: not on FUSE.
// Whether the run made the folder a moment ago does not count: another
// account that can write the folder above may have put its own at that
// name since.
QString motivoCarpeta(const CarpetaAbierta &c, const struct stat &st)
{
    struct stat arriba{};
    if (::fstat(c.arriba.fd(), &arriba) != 0 || arriba.st_dev != st.st_dev)
        return rehusada(c.ruta, QStringLiteral("és un altre disc muntat en el seu lloc"));
    if (sinPropietarios(c.carpeta.fd()))
        return {};
    struct stat comoUsuario = st;
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        const QString rutaArriba = QFileInfo(c.ruta).absolutePath();
        const ArchivoTemporal prueba(c.arriba.fd(), rutaArriba, QStringLiteral("prova"));
        if (!prueba.valido())
            return QStringLiteral("no es pot crear un fitxer a %1: %2")
                .arg(nativa(rutaArriba), EscrituraArchivo::causa(prueba.error()));
        if (prueba.propietario() != st.st_uid)
            return rehusada(c.ruta, QStringLiteral("és d'un altre usuari de l'ordinador"));
        comoUsuario.st_uid = ::geteuid();
    }
    if (!modosDelPrograma(c.carpeta.fd()) && !FileOwnership::onlyOwnerWrites(c.carpeta.fd(), comoUsuario))
        return rehusada(c.ruta, QStringLiteral("la poden modificar altres usuaris de l'ordinador"));
    return {};
}

const QString EnlaceAjeno = QStringLiteral("el camí passa per un enllaç d'un altre usuari");

// Creates a project's folder, with those above it, or takes the one there
// is, and opens it; "" or the reason it is not used (motivoCarpeta). What
// is checked is the folder opened, and the run uses that descriptor from
// then on. Every folder it makes only the user may write, each level made
// on its own: the mode masks an inherited default ACL too, and a group that
// a set-group-ID folder above hands down gets no write. The chosen folder
// is reached through no link of another account's.
QString abrirCarpetaProyecto(const QString &ruta, CarpetaAbierta &c)
{
    const auto noCreada = [&](int error) {
        return QStringLiteral("no es pot crear la carpeta %1: %2").arg(nativa(ruta), EscrituraArchivo::causa(error));
    };
    c.ruta = ruta;
    FileOwnership::Chosen arriba =
        FileOwnership::openChosenPath(QFileInfo(ruta).absolutePath(), O_RDONLY | O_DIRECTORY, true);
    if (arriba.anothersLink)
        return rehusada(ruta, QStringLiteral("és en un camí que passa per un enllaç d'un altre usuari"));
    if (!arriba.handle.valid())
        return noCreada(arriba.error);
    c.arriba = std::move(arriba.handle);
    c.nombre = QFile::encodeName(QFileInfo(ruta).fileName());
    if (::mkdirat(c.arriba.fd(), c.nombre.constData(), 0755) == 0)
        PasoGeneracion();
    else if (errno != EEXIST)
        return noCreada(errno);
    c.carpeta = FileOwnership::Handle(
        ::openat(c.arriba.fd(), c.nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!c.carpeta.valid()) {
        const int error = errno;
        // Looked at only to tell the user why: nothing is used by name.
        struct stat st{};
        if (::fstatat(c.arriba.fd(), c.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return rehusada(ruta, QStringLiteral("és un enllaç a una altra carpeta"));
        return noCreada(error == ELOOP ? ENOTDIR : error);
    }
    struct stat st{};
    if (::fstat(c.carpeta.fd(), &st) != 0)
        return noCreada(errno);
    return motivoCarpeta(c, st);
}

// After a project's documents: removes each earlier file of a kind chosen
// in this run whose sheet the run no longer makes (a sub-board since
// removed, a picture path since cleared or whose file is gone), and the
// signed copy left beside each document written anew. A document that was
// to be made and failed keeps its earlier file; the kinds not chosen are not
// touched.
void retirarAnteriores(const CarpetaAbierta &c, qint16 numero, const CopiasDocumentos &copias,
                       const QSet<QString> &previstos, const QSet<QString> &escritos, ResultadoGeneracion &r)
{
    for (const auto &[nombre, elegido] : propiosElegidos(numero, copias)) {
        QStringList retirar;
        if (escritos.contains(nombre))
            retirar << FirmaPdf::rutaCopiaFirmada(nombre);
        else if (elegido && !previstos.contains(nombre))
            retirar << nombre;
        for (const QString &n : std::as_const(retirar)) {
            const QByteArray nativo = QFile::encodeName(n);
            struct stat st{};
            if (::fstatat(c.carpeta.fd(), nativo.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (::unlinkat(c.carpeta.fd(), nativo.constData(), 0) == 0)
                PasoGeneracion();
            else
                r.fallos << QStringLiteral("%1: no es pot esborrar el fitxer anterior").arg(n);
        }
    }
}

} // namespace

GeneracionDocumentos::GeneracionDocumentos(Database &db, EscritorDocumentos &escritor)
    : m_db(db), m_escritor(escritor), m_firmante(FirmaExportacion::firmante())
{
}

QString GeneracionDocumentos::carpetaProyecto(const QString &carpeta, qint16 proyecto)
{
    return QDir(carpeta.trimmed()).filePath(QStringLiteral("MTD_") + QString::number(proyecto));
}

QStringList GeneracionDocumentos::nombresPropios(qint16 proyecto)
{
    QStringList nombres;
    for (const auto &propio : propiosElegidos(proyecto, CopiasDocumentos{}))
        nombres << propio.first;
    return nombres;
}

QString GeneracionDocumentos::mensajeSinImpresora()
{
    return QStringLiteral("No hi ha cap impressora instal·lada. No s'ha imprès cap document.");
}

QList<PasoDocumento> GeneracionDocumentos::planificar(Database &db, qint16 proyecto, const CopiasDocumentos &copias)
{
    QList<PasoDocumento> pasos;
    Preparacion pendiente = Preparacion::Ninguna;
    Preparacion grupo = Preparacion::Ninguna; // whose tables the next documents read
    const auto agregar = [&](Informe informe, int n, qint16 indice = 0, bool directo = false) {
        if (pendiente != Preparacion::Ninguna)
            grupo = pendiente;
        pasos.append({pendiente, {informe, proyecto, indice, directo}, n, grupo});
        pendiente = Preparacion::Ninguna;
    };
    const ProyectoActual &enMemoria = proyectoActual(); // not read: the stored project answers
    QList<qint16> subcuadrosIga;
    for (qint16 k = 0; k < kSubcuadrosOpcionales; ++k)
        if (HaySubcuadrosIga(db, enMemoria, proyecto, k, true))
            subcuadrosIga << k;
    QList<qint16> diferenciales;
    if ((copias.elec2 >= 1 || copias.elec3 >= 1) && HaySubcuadros(db, proyecto))
        for (qint16 d = 0; d < kDiferencialesEnUso; ++d)
            if (DiferencialConSubcuadro(db, proyecto, d))
                diferenciales << d;

    if (copias.elec1 >= 1)
        agregar(Informe::Elec1, copias.elec1);
    if (copias.elec2 >= 1) {
        pendiente = subcuadrosIga.isEmpty() ? Preparacion::EsquemaConSubcuadrosIga : Preparacion::Esquema;
        agregar(HayDifOpcional(db, proyecto) ? Informe::Elec2DifOpc : Informe::Elec2, copias.elec2);
        pendiente = Preparacion::EsquemaSubcuadroIga;
        for (qint16 k : subcuadrosIga)
            agregar(Informe::Elec2SubcuadroIga, copias.elec2, k, SubcuadroDirReceptor(db, enMemoria, proyecto, k, true));
        pendiente = Preparacion::EsquemaSubcuadro;
        for (qint16 d : diferenciales)
            agregar(Informe::Elec2Subcuadro, copias.elec2, d);
        pendiente = Preparacion::Ninguna;
        grupo = Preparacion::Ninguna;
    }
    if (copias.elec3 >= 1) {
        pendiente = Preparacion::Memoria;
        agregar(Informe::Memoria, copias.elec3);
        for (qint16 k : subcuadrosIga)
            agregar(Informe::MemSubcuadroIga, copias.elec3, k);
        for (qint16 d : diferenciales)
            agregar(Informe::MemSubcuadro, copias.elec3, d);
        grupo = Preparacion::Ninguna;
    }
    if (copias.certi >= 1)
        agregar(Informe::Certificat, copias.certi);
    if (copias.solicitud >= 1)
        agregar(Informe::Solicitud, copias.solicitud);
    if (copias.mante >= 1) {
        agregar(Informe::Manteniment, copias.mante);
        agregar(Informe::Manteniment2, copias.mante);
    }
    return pasos;
}

bool GeneracionDocumentos::preparar(Database &db, Preparacion preparacion, qint16 proyecto)
{
    switch (preparacion) {
    case Preparacion::Ninguna:
        return true;
    case Preparacion::Esquema:
        return PrepararEsquema(db, proyecto);
    case Preparacion::EsquemaSubcuadroIga:
        return PrepararEsquemaSubcuadroIga(db, proyecto);
    case Preparacion::EsquemaSubcuadro:
        return PrepararEsquemaSubcuadro(db, proyecto);
    case Preparacion::Memoria:
        return PrepararMemoria(db, proyecto);
    case Preparacion::EsquemaConSubcuadrosIga: {
        const bool esquema = PrepararEsquema(db, proyecto);
        return PrepararEsquemaSubcuadroIga(db, proyecto) && esquema;
    }
    }
    return true;
}

void GeneracionDocumentos::progreso(const QString &texto)
{
    if (m_progreso)
        m_progreso(texto);
}

ResultadoGeneracion GeneracionDocumentos::ejecutar(const QList<qint16> &proyectos, const CopiasDocumentos &copias,
                                                   ModoGeneracion modo, const QString &carpeta)
{
    ResultadoGeneracion r;
    if (modo == ModoGeneracion::Impresora && !m_escritor.hayImpresora()) {
        Prompts::instance().show({mensajeSinImpresora(), QStringLiteral("Error"), PromptIcon::Critical});
        return r;
    }
    if (modo == ModoGeneracion::Firma && !m_firmante) {
        Prompts::instance().show({FirmaExportacion::mensajeNoDisponible(), QStringLiteral("Error"), PromptIcon::Critical});
        return r;
    }
    r.ejecutada = true;
    if (modo != ModoGeneracion::Impresora) // stamped copies an earlier version's signing left halfway
        ArchivoTemporal::limpiar(QDir::tempPath());
    for (int i = 0; i < proyectos.size(); ++i) {
        progreso(QStringLiteral("Projecte %1 (%2 de %3)").arg(proyectos.at(i)).arg(i + 1).arg(proyectos.size()));
        try {
            proyecto(proyectos.at(i), copias, modo, carpeta, r);
        } catch (const std::bad_alloc &) { // what a document's own step did not catch
            r.fallos << QStringLiteral("Projecte %1: %2").arg(proyectos.at(i)).arg(SinMemoria);
        }
    }
    progreso(QString());

    if (!r.fallos.isEmpty()) {
        Prompts::instance().show({QStringLiteral("Hi ha hagut errors en el proces:\n") + r.fallos.join(QLatin1Char('\n')),
                                  QStringLiteral("Errors"), PromptIcon::Critical});
    } else if (modo != ModoGeneracion::Impresora) {
        Prompts::instance().show({QStringLiteral("Documentació generada correctament en carpeta ") + r.ultimaCarpeta,
                                  QStringLiteral("Info"), PromptIcon::Information});
    } else {
        Prompts::instance().show(
            {QStringLiteral("Documentació impresa correctament"), QStringLiteral("Info"), PromptIcon::Information});
    }
    return r;
}

void GeneracionDocumentos::proyecto(qint16 numero, const CopiasDocumentos &copias, ModoGeneracion modo,
                                    const QString &carpeta, ResultadoGeneracion &r)
{
    const bool pdf = modo != ModoGeneracion::Impresora;
    const bool firmar = modo == ModoGeneracion::Firma;
    QList<PasoDocumento> pasos;
    QList<Imagen> imagenes;
    try {
        pasos = planificar(m_db, numero, copias);
        if (pdf)
            imagenes = imagenesProyecto(m_db, numero);
    } catch (const KarvoError &e) {
        r.fallos << QStringLiteral("Projecte %1: %2").arg(numero).arg(e.description());
        return;
    }

    CarpetaAbierta carpetaP;
    QSet<QString> previstos; // names of the files this run was to write
    QSet<QString> escritos;  // names of the files this run put in place
    if (pdf) {
        const QString ruta = carpetaProyecto(carpeta, numero);
        r.ultimaCarpeta = ruta;
        const QString motivo = abrirCarpetaProyecto(ruta, carpetaP);
        if (!motivo.isEmpty()) {
            r.fallos << QStringLiteral("Projecte %1: %2").arg(numero).arg(motivo);
            return;
        }
        // What a run that ended halfway left behind.
        ArchivoTemporal::limpiar(carpetaP.carpeta.fd());
    }
    const auto desar = [&](const QString &nombre, const std::function<QByteArray()> &produccion) {
        const QString error = escribir(carpetaP.carpeta.fd(), carpetaP.ruta, nombre, produccion, firmar);
        if (error.isEmpty()) {
            r.archivos << QDir(carpetaP.ruta).filePath(nombre);
            escritos << nombre;
        } else {
            r.fallos << QStringLiteral("%1: %2").arg(nombre, error);
        }
    };

    QList<Preparacion> fallidas;
    for (const PasoDocumento &p : pasos) {
        const DocumentoInforme &doc = p.documento;
        progreso(QStringLiteral("Projecte %1: %2").arg(numero).arg(doc.nombre()));
        if (pdf)
            previstos << doc.nombreArchivo();
        if (p.preparacion != Preparacion::Ninguna && !preparar(m_db, p.preparacion, numero))
            fallidas << p.preparacion;
        if (fallidas.contains(p.datos)) {
            // Its work tables hold what an earlier preparation left: the
            // document is not made from them.
            r.fallos << QStringLiteral("Projecte %1: no s'han pogut preparar les dades de %2").arg(numero).arg(doc.nombre());
            continue;
        }
        if (!pdf) {
            if (const QString error = imprimirDocumento(m_escritor, doc, p.copias); error.isEmpty())
                ++r.impresos;
            else
                r.fallos << QStringLiteral("%1: no s'ha pogut imprimir (%2)").arg(doc.nombre(), error);
            continue;
        }
        desar(doc.nombreArchivo(), [&] { return m_escritor.pdf(doc); });
    }

    for (const Imagen &im : imagenes) {
        const QString nombre = QString::number(numero) + im.sufijo;
        previstos << nombre;
        progreso(QStringLiteral("Projecte %1: %2").arg(numero).arg(nombre));
        desar(nombre, [&] { return PdfImagen(im.ruta); });
    }

    if (pdf) {
        retirarAnteriores(carpetaP, numero, copias, previstos, escritos, r);
        // Another account that can write the chosen folder may have moved
        // the project's folder away while the run wrote into it: the
        // documents are where the run put them, not at the folder's path.
        if (!sigueEnSuSitio(carpetaP))
            r.fallos << QStringLiteral("Projecte %1: la carpeta %2 s'ha mogut o substituït mentre s'hi desaven els "
                                       "documents; no hi són")
                            .arg(numero)
                            .arg(nativa(carpetaP.ruta));
    }
}

QString GeneracionDocumentos::producir(const DocumentoInforme &documento, int copias, const QString &carpeta,
                                       bool firmar)
{
    if (carpeta.trimmed().isEmpty())
        return imprimirDocumento(m_escritor, documento, copias);
    return exportar(documento, QDir(carpeta.trimmed()).filePath(documento.nombreArchivo()), firmar);
}

QString GeneracionDocumentos::exportar(const DocumentoInforme &documento, const QString &ruta, bool firmar)
{
    if (firmar && !m_firmante)
        return FirmaExportacion::mensajeNoDisponible();
    const QString carpeta = QFileInfo(ruta).absolutePath();
    const FileOwnership::Chosen abierta = FileOwnership::openChosenPath(carpeta, O_RDONLY | O_DIRECTORY);
    if (!abierta.handle.valid())
        return QStringLiteral("no es pot crear un fitxer a %1: %2")
            .arg(nativa(carpeta), abierta.anothersLink ? EnlaceAjeno : EscrituraArchivo::causa(abierta.error));
    ArchivoTemporal::limpiar(abierta.handle.fd());
    if (firmar)
        ArchivoTemporal::limpiar(QDir::tempPath());
    return escribir(abierta.handle.fd(), carpeta, QFileInfo(ruta).fileName(), [&] { return m_escritor.pdf(documento); },
                    firmar);
}

QString GeneracionDocumentos::escribir(int carpeta, const QString &rutaCarpeta, const QString &nombre,
                                       const std::function<QByteArray()> &produccion, bool firmar)
{
    return unDocumento([&]() -> QString {
        // The document is made, checked and, in a signed run, stamped, signed
        // and verified in memory: nothing of it reaches the folder, which other
        // accounts may write (a share that keeps no modes), before it is whole
        // and signed.
        QByteArray datos;
        try {
            datos = produccion();
        } catch (const KarvoError &e) {
            return QStringLiteral("no s'ha pogut exportar (%1)").arg(e.description());
        }
        if (const QString falta = EscrituraArchivo::comprobarPdf(datos); !falta.isEmpty())
            return QStringLiteral("no s'ha pogut exportar (%1)").arg(falta);
        if (firmar) {
            if (!m_firmante)
                return FirmaExportacion::mensajeNoDisponible();
            QByteArray firmado;
            if (const QString motivo = FirmaExportacion::Firmar(*m_firmante, datos, firmado); !motivo.isEmpty())
                return motivo;
            datos = std::move(firmado);
        }

        // Written through the descriptor of a temporary file of the folder and
        // put in place under its name only when whole and synced: until then an
        // earlier file of that name stays as it was.
        const QString ruta = QDir(rutaCarpeta).filePath(nombre);
        ArchivoTemporal temporal(carpeta, rutaCarpeta, QStringLiteral("part"));
        if (!temporal.valido())
            return QStringLiteral("no es pot crear un fitxer a %1: %2")
                .arg(nativa(rutaCarpeta), EscrituraArchivo::causa(temporal.error()));
        if (!temporal.escribir(datos))
            return QStringLiteral("no s'ha pogut desar (%1 en escriure %2)")
                .arg(EscrituraArchivo::causa(temporal.error()), nativa(ruta));
        PasoGeneracion();
        // Where the file system keeps no modes another account may write into
        // the temporary file: the bytes are compared right before the rename.
        if (!temporal.colocar(nombre, &datos)) {
            // What the run saw another process do is told apart from a step the
            // system refused, which is told by the system's cause.
            switch (temporal.hallazgo()) {
            case ArchivoTemporal::Hallazgo::OtroArchivo:
                return QStringLiteral("un altre procés ha posat un fitxer seu en lloc del document");
            case ArchivoTemporal::Hallazgo::Cambiado:
                return QStringLiteral("un altre procés ha canviat el document mentre es desava");
            case ArchivoTemporal::Hallazgo::Ninguno:
                break;
            }
            const QString causa = EscrituraArchivo::causa(temporal.error());
            if (!temporal.valido()) // in place, but the folder's new entry may not have reached the disk
                return QStringLiteral("desat, però no s'ha pogut assegurar al disc (%1)").arg(causa);
            return QStringLiteral("no s'ha pogut desar amb el seu nom (%1)").arg(causa);
        }
        PasoGeneracion();
        return {};
    });
}
