#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PasosGeneracion.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
// (bindfs), made as root with the options given; elsewhere valido() is
// false and motivo() says why.
class Montaje
{
public:
    explicit Montaje(const QStringList &opciones)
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
                    + QStringList{m_origen.path(), m_punto.path()});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_motivo = QStringLiteral("bindfs could not mount: ") + QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        m_montado = true;
    }
    ~Montaje()
    {
        if (m_montado && QProcess::execute(QStringLiteral("umount"), {m_punto.path()}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_punto.path()});
    }
    Montaje(const Montaje &) = delete;
    Montaje &operator=(const Montaje &) = delete;

    bool valido() const { return m_montado; }
    const QString &motivo() const { return m_motivo; }
    QString ruta() const { return m_punto.path(); }

private:
    QTemporaryDir m_origen;
    QTemporaryDir m_punto;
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
// entry shows nobody's user and group.
struct OtroPropietario : Montaje
{
    OtroPropietario()
        : Montaje({QStringLiteral("--force-user=%1").arg(OtraCuenta::Uid),
                   QStringLiteral("--force-group=%1").arg(OtraCuenta::Gid)})
    {
    }
};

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

// The most memory the process has held so far, in KiB.
long memoriaMaxima()
{
    struct rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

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

    // An output folder every account may write: at every step of the run
    // the other account puts its own PDF at the name of each of the run's
    // temporary files. The document is made and signed in memory, so the
    // other account's bytes are never signed, and a file of its own is
    // never put in place under a document's name: each document whose
    // temporary file it took is reported failed.
    void anotherAccountsFileIsNeverSigned_data() { modosConArchivos(); }
    void anotherAccountsFileIsNeverSigned()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(ModoGeneracion, modo);
        Compartida c;
        QVERIFY(c.preparada());
        Database &db = c.t.db();
        ScriptedPrompts &prompts = c.prompts;
        QTemporaryDir &sortida = c.sortida;
        // The user's own project folder, which every account may write.
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);

        EscritorPropio escritor;
        GeneracionDocumentos g(db, escritor);
        constexpr int kVueltas = 4;
        int fallidos = 0;
        int correctos = 0;
        AtaqueEnCadaPaso ataque(carpeta, Ataque::Renombra, pdfConTexto(QStringLiteral("AJENO")));
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            prompts.clear();
            const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, modo, sortida.path());
            fallidos += int(r.fallos.size());
            for (const QString &f : r.fallos)
                QVERIFY2(f.contains(QStringLiteral("un altre procés ha posat un fitxer seu en lloc del document")),
                         qPrintable(f));
            const QString problema = revisar(carpeta, r, modo, false, &correctos);
            QVERIFY2(problema.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(vuelta) + problema));
        }
        // Every document's temporary file was taken (and a file of the
        // other account's left at such a name is taken again at later steps).
        QVERIFY2(ataque.hechos() >= kVueltas * 3, qPrintable(QString::number(ataque.hechos())));
        QCOMPARE(fallidos, kVueltas * 3);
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
            QCOMPARE(r.fallos.size(), 3);
            for (const QString &f : r.fallos)
                QVERIFY2(f.contains(QStringLiteral("un altre procés ha canviat el document mentre es desava")),
                         qPrintable(f));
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
    // folder, and the run reports it as a folder of another account.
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
        ObservarPasosGeneracion([&] {
            if (++pasos > 1)
                return;
            // The run's first step is the new folder, the user's and empty.
            struct stat st {};
            QCOMPARE(::stat(origen.constData(), &st), 0);
            QCOMPARE(st.st_uid, ::geteuid());
            QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
            QCOMPARE(ponerLaSuya(origen, destino), 0);
        });
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, modo, sortida.path());
        ObservarPasosGeneracion({});

        struct stat st {};
        QCOMPARE(::stat(origen.constData(), &st), 0);
        QCOMPARE(st.st_uid, OtraCuenta::Uid);
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(movida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(r.archivos, QStringList());
        QCOMPARE(r.fallos, QStringList{QStringLiteral("Projecte 15: la carpeta %1 és d'un altre usuari de l'ordinador; "
                                                      "no s'hi desa cap document")
                                           .arg(QDir::toNativeSeparators(carpeta))});
        QVERIFY(c.prompts.lastText().contains(r.fallos.at(0)));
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
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path());
        QCOMPARE(r.fallos.size(), 1);
        const QString esperado = enlace ? QStringLiteral("és un enllaç a una altra carpeta")
                                        : QStringLiteral("és d'un altre usuari de l'ordinador");
        QVERIFY2(r.fallos.at(0).startsWith(QStringLiteral("Projecte 15: la carpeta ") + QDir::toNativeSeparators(carpeta)),
                 qPrintable(r.fallos.at(0)));
        QVERIFY2(r.fallos.at(0).contains(esperado), qPrintable(r.fallos.at(0)));
        QVERIFY(prompts.lastText().contains(esperado));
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
};

QTEST_MAIN(TestCarpetaCompartida)
#include "tst_carpetacompartida.moc"
