#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PasosGeneracion.h"
#include "platform/FileOwnership.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AclPrueba.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
#include "support/Mascara.h"
#include "support/MemoriaMaxima.h"
#include "support/OtraCuenta.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler-qt6.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// An output folder that another account of the machine can write into: a
// company share where every account writes (no sticky bit), one that keeps
// no modes, or a project folder that account made first. That account may
// put files of its own at the names the run writes, write into the run's
// files, or move the project's folder while the run writes; whatever it
// does, it never gets its own PDF signed with the user's certificate, and
// no document goes into a folder of its own.

using namespace ProyectosInforme;

Q_DECLARE_METATYPE(ModoGeneracion)

namespace {

const CopiasDocumentos kTres{1, 0, 0, 1, 1, 0};

// A one-page PDF whose page reads the text.
QByteArray pdfConTexto(const QString &texto)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&buffer);
        QPainter p(&w);
        p.drawText(QPointF(300, 300), texto);
    }
    return bytes;
}

// The text of a PDF's first page; empty when it cannot be read.
QString textoPdf(const QByteArray &pdf)
{
    if (pdf.isEmpty())
        return {};
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc || doc->numPages() < 1)
        return {};
    const std::unique_ptr<Poppler::Page> pagina = doc->page(0);
    return pagina ? pagina->text(QRectF()) : QString();
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes each document as the program does, whole in memory, as a page that
// reads "PROPI" and its name.
class EscritorPropio : public EscritorDocumentos
{
public:
    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    QByteArray pdf(const DocumentoInforme &d) override
    {
        QByteArray &pdf = m_pdf[d.nombre()];
        if (pdf.isEmpty())
            pdf = pdfConTexto(QStringLiteral("PROPI ") + d.nombre());
        return pdf;
    }

private:
    QHash<QString, QByteArray> m_pdf;
};

// What the other account does to the files of the folder it can reach.
enum class Ataque {
    Renombra,    // puts its own file, written beside, at every temporary file's name
    Escribe,     // writes its PDF into every temporary file it can open, cut short first
    Sobrescribe, // writes its PDF over the bytes of every temporary file, keeping its length
    Alarga,      // makes every temporary file 1 TiB long (sparse)
};

constexpr off_t kTebibyte = off_t(1) << 40;

// The other account's move, run as that account in a child process: the
// number of files it replaced or wrote into. System calls only.
int atacar(const char *carpeta, Ataque ataque, const QByteArray &ajeno)
{
    const int dirfd = ::open(carpeta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return 0;
    int hechos = 0;
    alignas(8) char entradas[8192];
    long leidos;
    while ((leidos = ::syscall(SYS_getdents64, dirfd, entradas, sizeof entradas)) > 0) {
        for (long pos = 0; pos < leidos;) {
            const auto *e = reinterpret_cast<const struct dirent64 *>(entradas + pos);
            pos += e->d_reclen;
            if (std::strncmp(e->d_name, ".karvo-", 7) != 0)
                continue;
            if (ataque != Ataque::Renombra) {
                const int fd = ::openat(dirfd, e->d_name,
                                        O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (ataque == Ataque::Escribe ? O_TRUNC : 0));
                if (fd < 0)
                    continue;
                struct stat st {};
                bool hecho = false;
                if (ataque == Ataque::Alarga) {
                    hecho = ::ftruncate(fd, kTebibyte) == 0;
                } else if (ataque == Ataque::Escribe) {
                    hecho = ::write(fd, ajeno.constData(), size_t(ajeno.size())) == ssize_t(ajeno.size());
                } else if (::fstat(fd, &st) == 0 && st.st_size > 0) {
                    const size_t n = size_t(std::min<off_t>(st.st_size, off_t(ajeno.size())));
                    hecho = ::pwrite(fd, ajeno.constData(), n, 0) == ssize_t(n);
                }
                if (hecho)
                    ++hechos;
                ::close(fd);
                continue;
            }
            char propio[32];
            std::snprintf(propio, sizeof propio, ".ajeno-%d", hechos);
            const int fd = ::openat(dirfd, propio, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                continue;
            const bool escrito = ::write(fd, ajeno.constData(), size_t(ajeno.size())) == ssize_t(ajeno.size());
            ::close(fd);
            if (escrito && ::renameat(dirfd, propio, dirfd, e->d_name) == 0)
                ++hechos;
            else
                ::unlinkat(dirfd, propio, 0);
        }
    }
    ::close(dirfd);
    return hechos;
}

// While it lives, the other account makes its move at every step of a run
// that changes a file (a document's temporary file written, a file put in
// place, one removed); it counts what it did.
class AtaqueEnCadaPaso
{
public:
    AtaqueEnCadaPaso(const QString &carpeta, Ataque ataque, const QByteArray &ajeno)
        : m_carpeta(QFile::encodeName(carpeta))
    {
        ObservarPasosGeneracion([this, ataque, ajeno] {
            const int n = OtraCuenta::ejecutar([&] { return atacar(m_carpeta.constData(), ataque, ajeno); });
            if (n > 0)
                m_hechos += n;
        });
    }
    ~AtaqueEnCadaPaso() { ObservarPasosGeneracion({}); }
    AtaqueEnCadaPaso(const AtaqueEnCadaPaso &) = delete;
    AtaqueEnCadaPaso &operator=(const AtaqueEnCadaPaso &) = delete;

    int hechos() const { return m_hechos; }

private:
    QByteArray m_carpeta;
    int m_hechos = 0;
};

// A share of the test's own: a FUSE mount of a folder of the test's
// (bindfs), made as root with the options given, on a folder of its own or
// on the folder `punto`; elsewhere valido() is false and motivo() says why.
class Montaje
{
public:
    explicit Montaje(const QStringList &opciones, const QString &punto = {})
        : m_ruta(punto.isEmpty() ? m_punto.path() : punto)
    {
        if (::geteuid() != 0) {
            m_motivo = QStringLiteral("mounting a file system needs root");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
            m_motivo = QStringLiteral("bindfs is not installed");
            return;
        }
        if (!m_origen.isValid() || !m_punto.isValid()
            || ::chmod(QFile::encodeName(m_punto.path()).constData(), 0755) != 0) {
            m_motivo = QStringLiteral("no temporary folders");
            return;
        }
        QProcess p;
        p.start(QStringLiteral("bindfs"),
                QStringList{QStringLiteral("-o"), QStringLiteral("allow_other")} + opciones
                    + QStringList{m_origen.path(), m_ruta});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_motivo = QStringLiteral("bindfs could not mount: ") + QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        m_montado = true;
    }
    ~Montaje()
    {
        if (m_montado && QProcess::execute(QStringLiteral("umount"), {m_ruta}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_ruta});
    }
    Montaje(const Montaje &) = delete;
    Montaje &operator=(const Montaje &) = delete;

    bool valido() const { return m_montado; }
    const QString &motivo() const { return m_motivo; }
    QString ruta() const { return m_ruta; }
    // The folder mounted, reached without the mount.
    QString origen() const { return m_origen.path(); }

private:
    QTemporaryDir m_origen;
    QTemporaryDir m_punto;
    QString m_ruta;
    bool m_montado = false;
    QString m_motivo;
};

// A file system that keeps no modes, as a share mounted with "noperm" or
// "file_mode=0777" or a FAT drive mounted for every account: every file
// and folder shows every permission to every account, and a change of mode
// is taken and ignored.
struct SinModos : Montaje
{
    SinModos() : Montaje({QStringLiteral("--perms=a+rwX"), QStringLiteral("--chmod-ignore")}) {}
};

// A share that shows its own numbers for every file, those the user makes
// included, as a network file system that shows the server's: here every
// entry shows nobody's user and group. Further options may follow.
struct OtroPropietario : Montaje
{
    explicit OtroPropietario(const QStringList &mas = {})
        : Montaje(QStringList{QStringLiteral("--force-user=%1").arg(OtraCuenta::Uid),
                              QStringLiteral("--force-group=%1").arg(OtraCuenta::Gid)}
                  + mas)
    {
    }
};

// The names made in a folder, or moved into it, while the object lives, as
// another account watching it would see them (inotify).
class Vigia
{
public:
    explicit Vigia(const QString &carpeta) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_vigilada = ::inotify_add_watch(m_fd, QFile::encodeName(carpeta).constData(),
                                             IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW);
    }
    ~Vigia()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    bool valido() const { return m_vigilada >= 0; }
    // What was made there so far.
    QStringList vistos()
    {
        QStringList nombres;
        alignas(struct inotify_event) char eventos[8192];
        ssize_t n;
        while ((n = ::read(m_fd, eventos, sizeof eventos)) > 0) {
            for (ssize_t pos = 0; pos < n;) {
                const auto *e = reinterpret_cast<const struct inotify_event *>(eventos + pos);
                if (e->len > 0)
                    nombres << QFile::decodeName(e->name);
                pos += ssize_t(sizeof(struct inotify_event)) + e->len;
            }
        }
        return nombres;
    }

private:
    int m_fd;
    int m_vigilada = -1;
};

// The entries of a folder, the hidden ones too.
QStringList contenidoDe(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// As the other account: how many of the paths it can open for writing, and
// whether it can make a file in the folder (counted as one more).
int escribiblesPorOtra(const QString &carpeta, const QStringList &nombres)
{
    std::vector<QByteArray> rutas;
    for (const QString &n : nombres)
        rutas.push_back(QFile::encodeName(QDir(carpeta).filePath(n)));
    const QByteArray nueva = QFile::encodeName(QDir(carpeta).filePath(QStringLiteral("ajeno.pdf")));
    return OtraCuenta::ejecutar([&] {
        int abiertos = 0;
        for (const QByteArray &r : rutas) {
            const int fd = ::open(r.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                ++abiertos;
                ::close(fd);
            }
        }
        const int fd = ::open(nueva.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ++abiertos;
            ::close(fd);
        }
        return abiertos;
    });
}

// As the other account: moves the folder at `origen` to `destino` and makes
// a folder of its own, open to every account, at `origen`. 0 when done.
int ponerLaSuya(const QByteArray &origen, const QByteArray &destino)
{
    return OtraCuenta::ejecutar([&] {
        if (::rename(origen.constData(), destino.constData()) != 0)
            return 1;
        ::umask(0);
        return ::mkdir(origen.constData(), 0777) == 0 ? 0 : 2;
    });
}

// A table of the two runs that write files: a signed one and a PDF one.
void modosConArchivos()
{
    QTest::addColumn<ModoGeneracion>("modo");
    QTest::newRow("signed run") << ModoGeneracion::Firma;
    QTest::newRow("PDF run") << ModoGeneracion::Pdf;
}

// The failure lines of the three documents of kTres, each failed so.
QStringList fallosDeTres(const QString &motivo)
{
    QStringList lineas;
    for (const char *nombre : {"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf", "15_Solicitud.pdf"})
        lineas << QString::fromUtf8(nombre) + QStringLiteral(": ") + motivo;
    return lineas;
}

// The line of a project folder refused, as the run words it.
QString carpetaRehusada(const QString &carpeta, const QString &motivo)
{
    return QStringLiteral("Projecte 15: la carpeta %1 %2; no s'hi desa cap document")
        .arg(QDir::toNativeSeparators(carpeta), motivo);
}

const QString kDeOtro = QStringLiteral("és d'un altre usuari de l'ordinador");
const QString kEscribenOtros = QStringLiteral("la poden modificar altres usuaris de l'ordinador");
const QString kMontada = QStringLiteral("és un altre disc muntat en el seu lloc");

// Where the project folder stands before a run, or what the run makes it
// under.
enum class Escenario {
    RaizAbierta,       // root's folder, open to every account, put at its name
    PropiaAbierta,     // the user's own, open to every account
    AclPorDefecto,     // made in the other account's folder whose default ACL lets that account write
    GrupoHeredado,     // made in the other account's set-group-ID folder, umask 002
    DiscoMontado,      // another file system mounted at its name
    PropiaGrupoPrivado, // the user's own, writable by the user's private group
    NuevaEnCompartida, // made in a folder every account may write
};

// The stored projects and an output folder that every account may write (a
// company share without the sticky bit).
struct Compartida
{
    TestDatabase t;
    ScriptedPrompts prompts;
    QTemporaryDir sortida;

    bool preparada()
    {
        return guardarAmbos(t.db()) && ::chmod(QFile::encodeName(sortida.path()).constData(), 0777) == 0;
    }
};

} // namespace

Q_DECLARE_METATYPE(Ataque)
Q_DECLARE_METATYPE(Escenario)

class TestCarpetaCompartida : public QObject
{
    Q_OBJECT

    std::unique_ptr<AlmacenNssPrueba> m_almacen;
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        const QString error = DocumentosFixture::abrirAlmacen(*m_almacen, m_config.filePath(QStringLiteral("karvo.ini")));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        DocumentosFixture::ponerCertificado(m_almacen->huellaFirma(), m_almacen->sujetoFirma());
    }

    void cleanupTestCase()
    {
        estadoImpresion().CertificadoFirma.clear();
        sesion().RutaIni.clear();
    }

    // What stands in the folder after a run, file by file: no file is the
    // other account's PDF signed with the user's certificate, and every
    // document the run did not report failed holds the program's page
    // (signed, in a signed run); "" when so. With `soloFirma`, only the
    // first holds: on a file system where every account writes every file,
    // a file in place is anyone's to change.
    QString revisar(const QString &carpeta, const ResultadoGeneracion &r, ModoGeneracion modo, bool soloFirma,
                    int *correctos) const
    {
        for (const QString &f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden)) {
            const QByteArray bytes = leer(QDir(carpeta).filePath(f));
            const QString texto = textoPdf(bytes);
            const bool firmado = FirmaPdf::verificarDatos(bytes, m_almacen->huellaFirma());
            if (firmado && !texto.contains(QLatin1String("PROPI")))
                return QStringLiteral("%1 is another's file, signed").arg(f);
            const bool informado = std::any_of(r.fallos.cbegin(), r.fallos.cend(),
                                               [&](const QString &x) { return x.startsWith(f + ": "); });
            if (soloFirma || !f.startsWith(QLatin1String("15_")) || informado)
                continue;
            if (!texto.contains(QLatin1String("PROPI")) || (modo == ModoGeneracion::Firma && !firmado))
                return QStringLiteral("%1 reported written, holds \"%2\"%3")
                    .arg(f, texto.simplified(), firmado ? QString() : QStringLiteral(", unsigned"));
            ++*correctos;
        }
        return {};
    }

    // A share that keeps no modes, where every account may write the
    // project folder and every file in it: at every step of the run the
    // other account puts its own PDF at the name of each of the run's
    // temporary files. The document is made and signed in memory, so the
    // other account's bytes are never signed, and a file of its own is
    // never put in place under a document's name: each document whose
    // temporary file it took is reported failed.
    void anotherAccountsFileIsNeverSigned_data() { modosConArchivos(); }
    void anotherAccountsFileIsNeverSigned()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(ModoGeneracion, modo);
        SinModos disco;
        if (!disco.valido())
            QSKIP(qPrintable(disco.motivo()));
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(disco.ruta(), kSencillo);

        EscritorPropio escritor;
        GeneracionDocumentos g(t.db(), escritor);
        constexpr int kVueltas = 4;
        int correctos = 0;
        AtaqueEnCadaPaso ataque(carpeta, Ataque::Renombra, pdfConTexto(QStringLiteral("AJENO")));
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            prompts.clear();
            const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, modo, disco.ruta());
            QCOMPARE(r.fallos, fallosDeTres(QStringLiteral("un altre procés ha posat un fitxer seu en lloc del document")));
            const QString problema = revisar(carpeta, r, modo, false, &correctos);
            QVERIFY2(problema.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(vuelta) + problema));
        }
        // Every document's temporary file was taken (and a file of the
        // other account's left at such a name is taken again at later steps).
        QVERIFY2(ataque.hechos() >= kVueltas * 3, qPrintable(QString::number(ataque.hechos())));
        QCOMPARE(correctos, 0);
    }

    // A signed run onto a file system that keeps no modes, as a company
    // share: the other account can open every file of the folder, the
    // run's own included, and changes each of the run's temporary files at
    // every step of the run. Nothing unsigned of the run ever stands in the
    // folder, so what it writes is never signed with the user's
    // certificate; a document it changed is not put in place but reported,
    // and the earlier signed file stays. A file it made 1 TiB long is
    // never read that far: the run's memory stays as it was and the run
    // goes on with the next document.
    void aShareWithoutModesNeverGetsAnothersBytesSigned_data()
    {
        QTest::addColumn<Ataque>("ataque");
        QTest::newRow("cut short and written anew") << Ataque::Escribe;
        QTest::newRow("written over, the same length") << Ataque::Sobrescribe;
        QTest::newRow("made 1 TiB long") << Ataque::Alarga;
    }
    void aShareWithoutModesNeverGetsAnothersBytesSigned()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(Ataque, ataque);
        SinModos disco;
        if (!disco.valido())
            QSKIP(qPrintable(disco.motivo()));
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(disco.ruta(), kSencillo);

        // The run works on such a disk: the mode it cannot set, nor keep
        // others out with, stops nothing.
        EscritorPropio escritor;
        GeneracionDocumentos g(db, escritor);
        ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, disco.ruta());
        QCOMPARE(r.fallos, QStringList());
        int correctos = 0;
        QCOMPARE(revisar(carpeta, r, ModoGeneracion::Firma, false, &correctos), QString());
        QCOMPARE(correctos, 3);
        QMap<QString, QByteArray> anteriores;
        for (const QString &f : archivos(carpeta))
            anteriores.insert(f, leer(QDir(carpeta).filePath(f)));

        constexpr int kVueltas = 3;
        const long memoria = memoriaMaxima();
        AtaqueEnCadaPaso otra(carpeta, ataque, pdfConTexto(QStringLiteral("AJENO")));
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            prompts.clear();
            r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, disco.ruta());
            QCOMPARE(r.fallos, fallosDeTres(QStringLiteral("un altre procés ha canviat el document mentre es desava")));
            const QString problema = revisar(carpeta, r, ModoGeneracion::Firma, false, &correctos);
            QVERIFY2(problema.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(vuelta) + problema));
            for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it)
                QVERIFY2(leer(QDir(carpeta).filePath(it.key())) == it.value(), qPrintable(it.key()));
        }
        // Each document's temporary file, written and signed, was there to
        // be written into.
        QCOMPARE(otra.hechos(), kVueltas * 3);
        const long crecida = memoriaMaxima() - memoria;
        QVERIFY2(crecida < 256 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(crecida)));
    }

    // The project folder is checked once and used through what was opened:
    // another account that can write the chosen folder moves the user's
    // folder away once the run has begun and puts a folder of its own at
    // its name. No document goes into that account's folder; they are in
    // the folder the run checked, and the run reports that the folder
    // moved.
    void aProjectFolderMovedAwayGetsNoDocumentInItsPlace()
    {
        OTRA_CUENTA_O_SALTAR();
        Compartida c;
        QVERIFY(c.preparada());
        Database &db = c.t.db();
        QTemporaryDir &sortida = c.sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        const QString movida = sortida.filePath(QStringLiteral("movida"));
        const QByteArray origen = QFile::encodeName(carpeta);
        const QByteArray destino = QFile::encodeName(movida);
        // The user's folder from an earlier run: the run's first step is a
        // document's.
        QVERIFY(QDir().mkpath(carpeta));

        EscritorPropio escritor;
        GeneracionDocumentos g(db, escritor);
        bool movidaYa = false;
        ObservarPasosGeneracion([&] {
            if (movidaYa)
                return;
            movidaYa = true;
            QCOMPARE(ponerLaSuya(origen, destino), 0);
        });
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path());
        ObservarPasosGeneracion({});
        QVERIFY(movidaYa);

        struct stat st {};
        QCOMPARE(::stat(origen.constData(), &st), 0);
        QCOMPARE(st.st_uid, OtraCuenta::Uid);
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(archivos(movida).size(), 3);
        QCOMPARE(r.fallos.size(), 1);
        QVERIFY2(r.fallos.at(0).startsWith(QStringLiteral("Projecte 15: la carpeta ") + QDir::toNativeSeparators(carpeta)
                                           + QStringLiteral(" s'ha mogut o substituït")),
                 qPrintable(r.fallos.at(0)));
    }

    // The folder the run has just made is checked like any other: another
    // account that can write the chosen folder, woken by the new folder,
    // puts a folder of its own at its name before the run opens it. No
    // document, and nothing else of the run, goes into that account's
    // folder, not even for a moment, and the run reports it as a folder of
    // another account.
    void aProjectFolderSwappedRightAfterItsCreationGetsNothing_data() { modosConArchivos(); }
    void aProjectFolderSwappedRightAfterItsCreationGetsNothing()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(ModoGeneracion, modo);
        Compartida c;
        QVERIFY(c.preparada());
        QTemporaryDir &sortida = c.sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        const QString movida = sortida.filePath(QStringLiteral("movida"));
        const QByteArray origen = QFile::encodeName(carpeta);
        const QByteArray destino = QFile::encodeName(movida);

        EscritorPropio escritor;
        GeneracionDocumentos g(c.t.db(), escritor);
        int pasos = 0;
        std::unique_ptr<Vigia> vigia;
        ObservarPasosGeneracion([&] {
            if (++pasos > 1)
                return;
            // The run's first step is the new folder, the user's and empty.
            struct stat st {};
            QCOMPARE(::stat(origen.constData(), &st), 0);
            QCOMPARE(st.st_uid, ::geteuid());
            QCOMPARE(contenidoDe(carpeta), QStringList());
            QCOMPARE(ponerLaSuya(origen, destino), 0);
            vigia = std::make_unique<Vigia>(carpeta);
        });
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, modo, sortida.path());
        ObservarPasosGeneracion({});

        struct stat st {};
        QCOMPARE(::stat(origen.constData(), &st), 0);
        QCOMPARE(st.st_uid, OtraCuenta::Uid);
        QVERIFY(vigia && vigia->valido());
        QCOMPARE(vigia->vistos(), QStringList());
        QCOMPARE(contenidoDe(carpeta), QStringList());
        QCOMPARE(contenidoDe(movida), QStringList());
        QCOMPARE(r.archivos, QStringList());
        QCOMPARE(r.fallos, QStringList{carpetaRehusada(carpeta, kDeOtro)});
        QCOMPARE(c.prompts.lastText(), QStringLiteral("Hi ha hagut errors en el proces:\n") + r.fallos.at(0));
        QCOMPARE(pasos, 1);
    }

    // A share that shows its own owner for every file, those the user makes
    // included (a network file system showing the server's numbers): the
    // project folder the run makes there shows what a file the user makes
    // shows, and is written into, in the run that makes it and in the runs
    // after.
    void aShareShowingItsOwnOwnerIsWrittenInto()
    {
        OtroPropietario disco;
        if (!disco.valido())
            QSKIP(qPrintable(disco.motivo()));
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(disco.ruta(), kSencillo);
        EscritorPropio escritor;
        GeneracionDocumentos g(t.db(), escritor);
        for (int vez = 0; vez < 2; ++vez) {
            prompts.clear();
            const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, disco.ruta());
            QCOMPARE(r.fallos, QStringList());
            QCOMPARE(archivos(carpeta).size(), 3);
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(carpeta).constData(), &st), 0);
            QCOMPARE(st.st_uid, OtraCuenta::Uid);
        }
    }

    // A project folder that is there already and is not the user's (another
    // account made it first), or that is a link to another folder, is never
    // written into: the run reports it and writes nothing there.
    void aProjectFolderNotTheUsersIsRefused_data()
    {
        QTest::addColumn<bool>("enlace");
        QTest::newRow("another account's folder") << false;
        QTest::newRow("a link to another folder") << true;
    }
    void aProjectFolderNotTheUsersIsRefused()
    {
        QFETCH(bool, enlace);
        if (!enlace)
            OTRA_CUENTA_O_SALTAR();
        Compartida c;
        QVERIFY(c.preparada());
        Database &db = c.t.db();
        ScriptedPrompts &prompts = c.prompts;
        QTemporaryDir &sortida = c.sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        const QString otra = sortida.filePath(QStringLiteral("otra"));
        if (enlace) {
            QVERIFY(QDir().mkpath(otra));
            QVERIFY(QFile::link(otra, carpeta));
        } else {
            const QByteArray nativa = QFile::encodeName(carpeta);
            QCOMPARE(OtraCuenta::ejecutar([&] { return ::mkdir(nativa.constData(), 0777) == 0 ? 0 : errno; }), 0);
            QVERIFY(::chmod(nativa.constData(), 0777) == 0);
        }

        EscritorPropio escritor;
        GeneracionDocumentos g(db, escritor);
        Vigia vigia(enlace ? otra : carpeta);
        QVERIFY(vigia.valido());
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path());
        QCOMPARE(r.fallos,
                 QStringList{carpetaRehusada(carpeta, enlace ? QStringLiteral("és un enllaç a una altra carpeta") : kDeOtro)});
        QCOMPARE(prompts.lastText(), QStringLiteral("Hi ha hagut errors en el proces:\n") + r.fallos.at(0));
        QCOMPARE(vigia.vistos(), QStringList());
        QCOMPARE(archivos(enlace ? otra : carpeta), QStringList());

        // The user's own folder, there already, and one the run makes are
        // taken.
        QVERIFY(QFile::remove(carpeta) || QDir(carpeta).removeRecursively());
        for (int vez = 0; vez < 2; ++vez) {
            prompts.clear();
            QCOMPARE(g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path()).fallos, QStringList());
            QCOMPARE(archivos(carpeta).size(), 3);
        }
    }

    // A project folder another account could write would let it put its
    // own files at the documents' names once they are in place, so the run
    // writes into one only when no account but the user can write it,
    // whether it was there or the run made it. Each row is either refused,
    // with nothing of the run ever in the folder, or written into, and then
    // the other account can write neither the folder nor any document.
    void aProjectFolderOnlyTheUserCanWrite_data()
    {
        QTest::addColumn<Escenario>("escenario");
        QTest::addColumn<QString>("rehusada"); // why the run refuses it; "" when it writes
        // Run as root, as on CI, root's folder is the user's own: both rows
        // then show the same thing.
        QTest::newRow("root's 0777 folder put at its name") << Escenario::RaizAbierta << kEscribenOtros;
        QTest::newRow("the user's own 0777 folder") << Escenario::PropiaAbierta << kEscribenOtros;
        QTest::newRow("made under a default ACL for another account") << Escenario::AclPorDefecto << QString();
        QTest::newRow("made under a setgid folder of another group, umask 002") << Escenario::GrupoHeredado << QString();
        QTest::newRow("a mount at its name") << Escenario::DiscoMontado << kMontada;
        QTest::newRow("the user's 0775 folder with the private group") << Escenario::PropiaGrupoPrivado << QString();
        QTest::newRow("a new folder in a 0777 share") << Escenario::NuevaEnCompartida << QString();
    }
    void aProjectFolderOnlyTheUserCanWrite()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(Escenario, escenario);
        QFETCH(QString, rehusada);
        Compartida c;
        QVERIFY(c.preparada());
        const QString salida = c.sortida.path();
        const QByteArray nativaSalida = QFile::encodeName(salida);
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(salida, kSencillo);
        const QByteArray nativa = QFile::encodeName(carpeta);
        mode_t mascara = 022;
        std::unique_ptr<Montaje> montaje;
        switch (escenario) {
        case Escenario::RaizAbierta:
            QCOMPARE(::mkdir(nativa.constData(), 0700), 0);
            QCOMPARE(::chown(nativa.constData(), 0, 0), 0);
            QCOMPARE(::chmod(nativa.constData(), 0777), 0);
            break;
        case Escenario::PropiaAbierta:
            QCOMPARE(::mkdir(nativa.constData(), 0700), 0);
            QCOMPARE(::chmod(nativa.constData(), 0777), 0);
            break;
        case Escenario::AclPorDefecto:
            QCOMPARE(::chown(nativaSalida.constData(), OtraCuenta::Uid, OtraCuenta::Gid), 0);
            ACL_O_SALTAR(salida, QStringLiteral("u:%1:rwx").arg(OtraCuenta::Uid), true);
            break;
        case Escenario::GrupoHeredado:
            QCOMPARE(::chown(nativaSalida.constData(), OtraCuenta::Uid, OtraCuenta::Gid), 0);
            QCOMPARE(::chmod(nativaSalida.constData(), 02777), 0);
            mascara = 002;
            break;
        case Escenario::DiscoMontado:
            QCOMPARE(::mkdir(nativa.constData(), 0755), 0);
            montaje = std::make_unique<Montaje>(QStringList{}, carpeta);
            if (!montaje->valido())
                QSKIP(qPrintable(montaje->motivo()));
            break;
        case Escenario::PropiaGrupoPrivado: {
            const std::optional<gid_t> grupo = FileOwnership::privateGroup();
            if (!grupo)
                QSKIP("the account running the test has no private group");
            QCOMPARE(::mkdir(nativa.constData(), 0700), 0);
            QCOMPARE(::chown(nativa.constData(), ::geteuid(), *grupo), 0);
            QCOMPARE(::chmod(nativa.constData(), 0775), 0);
            break;
        }
        case Escenario::NuevaEnCompartida:
            break;
        }
        const Mascara conMascara(mascara);
        std::unique_ptr<Vigia> vigia;
        if (QFileInfo(carpeta).isDir()) {
            vigia = std::make_unique<Vigia>(carpeta);
            QVERIFY(vigia->valido());
        }

        EscritorPropio escritor;
        GeneracionDocumentos g(c.t.db(), escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, salida);
        if (!rehusada.isEmpty()) {
            QCOMPARE(r.fallos, QStringList{carpetaRehusada(carpeta, rehusada)});
            QCOMPARE(r.archivos, QStringList());
            QCOMPARE(vigia->vistos(), QStringList());
            QCOMPARE(contenidoDe(carpeta), QStringList());
            if (montaje)
                QCOMPARE(contenidoDe(montaje->origen()), QStringList());
            return;
        }
        QCOMPARE(r.fallos, QStringList());
        const QStringList documentos{"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf", "15_Solicitud.pdf"};
        QCOMPARE(archivos(carpeta), documentos);
        QCOMPARE(escribiblesPorOtra(carpeta, documentos), 0);
        // What the run made is the user's alone to write and readable by
        // every account, as a folder made under the usual umask: 0755.
        struct stat st {};
        QCOMPARE(::stat(nativa.constData(), &st), 0);
        QCOMPARE(QString::number(st.st_mode & 0777, 8),
                 escenario == Escenario::PropiaGrupoPrivado ? QStringLiteral("775") : QStringLiteral("755"));
    }

    // Every folder the run makes, each missing level above the project
    // folder too, only the user can write, whatever the umask: under umask
    // 000 the other account can make nothing in any of them nor write a
    // document, and could not move the project folder aside.
    void everyFolderTheRunMakesIsTheUsersAlone()
    {
        OTRA_CUENTA_O_SALTAR();
        Compartida c;
        QVERIFY(c.preparada());
        const Mascara sinMascara(0);
        const QString elegida = c.sortida.filePath(QStringLiteral("a/b/c"));
        EscritorPropio escritor;
        GeneracionDocumentos g(c.t.db(), escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Pdf, elegida);
        QCOMPARE(r.fallos, QStringList());
        const QStringList documentos{"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf", "15_Solicitud.pdf"};
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(elegida, kSencillo);
        QCOMPARE(archivos(carpeta), documentos);
        for (const QString &nivel : {QStringLiteral("a"), QStringLiteral("a/b"), QStringLiteral("a/b/c"),
                                     QStringLiteral("a/b/c/MTD_15")}) {
            const QString ruta = c.sortida.filePath(nivel);
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(ruta).constData(), &st), 0);
            QVERIFY2(S_ISDIR(st.st_mode) && (st.st_mode & 07777) == 0755, qPrintable(nivel));
            QCOMPARE(escribiblesPorOtra(ruta, {}), 0);
        }
        QCOMPARE(escribiblesPorOtra(carpeta, documentos), 0);
        for (const QString &d : documentos)
            QCOMPARE(QFileInfo(QDir(carpeta).filePath(d)).permissions() & (QFile::WriteGroup | QFile::WriteOther),
                     QFileDevice::Permissions());
    }

    // The folder the user chose reached through another account's link in
    // a share: the link leads to a folder of the user's, where the run would
    // write what that account chose the way to. Neither the run nor a
    // preview's export writes anything there.
    void aChosenFolderThroughAnotherAccountsLinkIsRefused_data()
    {
        QTest::addColumn<bool>("exportacion");
        QTest::newRow("a PDF run") << false;
        QTest::newRow("a preview's export") << true;
    }
    void aChosenFolderThroughAnotherAccountsLinkIsRefused()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(bool, exportacion);
        Compartida c;
        QVERIFY(c.preparada());
        QTemporaryDir propia; // the user's folder the link leads to
        QCOMPARE(::chmod(QFile::encodeName(propia.path()).constData(), 0755), 0);
        const QString elegida = c.sortida.filePath(QStringLiteral("documents"));
        const QByteArray destino = QFile::encodeName(propia.path());
        const QByteArray enlace = QFile::encodeName(elegida);
        QCOMPARE(OtraCuenta::ejecutar([&] { return ::symlink(destino.constData(), enlace.constData()) == 0 ? 0 : errno; }),
                 0);
        Vigia vigia(propia.path());
        QVERIFY(vigia.valido());
        EscritorPropio escritor;
        GeneracionDocumentos g(c.t.db(), escritor);
        const QString enlaceAjeno = QStringLiteral("el camí passa per un enllaç d'un altre usuari");
        if (exportacion) {
            const QString motivo = g.exportar({Informe::Certificat, kSencillo, 0, false},
                                              QDir(elegida).filePath(QStringLiteral("certificat.pdf")), false);
            QCOMPARE(motivo, QStringLiteral("no es pot crear un fitxer a %1: %2")
                                 .arg(QDir::toNativeSeparators(elegida), enlaceAjeno));
        } else {
            const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Pdf, elegida);
            QCOMPARE(r.fallos, QStringList{carpetaRehusada(GeneracionDocumentos::carpetaProyecto(elegida, kSencillo),
                                                           QStringLiteral("és en un camí que passa per un enllaç d'un "
                                                                          "altre usuari"))});
        }
        QCOMPARE(vigia.vistos(), QStringList());
        QCOMPARE(contenidoDe(propia.path()), QStringList());
    }

    // A read-only share that shows its own owner for every entry: the
    // project folder there cannot be judged by a file the run makes, and
    // the run gives the system's cause.
    void aReadOnlyShareGivesItsCause()
    {
        OtroPropietario disco({QStringLiteral("-o"), QStringLiteral("ro")});
        if (!disco.valido())
            QSKIP(qPrintable(disco.motivo()));
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        QVERIFY(QDir(disco.origen()).mkdir(QStringLiteral("MTD_15")));
        EscritorPropio escritor;
        GeneracionDocumentos g(t.db(), escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Pdf, disco.ruta());
        QCOMPARE(r.fallos, QStringList{QStringLiteral("Projecte 15: no es pot crear un fitxer a %1: El disc només és de "
                                                      "lectura")
                                           .arg(QDir::toNativeSeparators(disco.ruta()))});
        QCOMPARE(contenidoDe(QDir(disco.origen()).filePath(QStringLiteral("MTD_15"))), QStringList());
    }
};

QTEST_MAIN(TestCarpetaCompartida)
#include "tst_carpetacompartida.moc"
