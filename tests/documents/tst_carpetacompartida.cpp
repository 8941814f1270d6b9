#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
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
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <poppler-qt6.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// An output folder that another account of the machine can write into: a
// company share where every account writes (no sticky bit), or a project
// folder that account made first. That account may put files of its own at
// the names the run writes while it writes them; whatever it does, it never
// gets its own PDF signed with the user's certificate, and a document the
// run reports written holds the program's own pages.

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

// Writes each document as the program does (its bytes through one checked
// handle), as a page that reads "PROPI" and its name; with `esperar`, the
// run goes on only once the other account put its own file at that name
// (or after five seconds).
class EscritorPropio : public EscritorDocumentos
{
public:
    bool esperar = false;

    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    void exportar(const DocumentoInforme &d, const QString &ruta) override
    {
        QByteArray &pdf = m_pdf[d.nombre()];
        if (pdf.isEmpty())
            pdf = pdfConTexto(QStringLiteral("PROPI ") + d.nombre());
        EscrituraArchivo::escribir(ruta, pdf);
        const QByteArray nativa = QFile::encodeName(ruta);
        for (int i = 0; esperar && i < 5000; ++i) {
            struct stat st {};
            if (::lstat(nativa.constData(), &st) == 0 && st.st_uid == OtraCuenta::Uid)
                break;
            QThread::msleep(1);
        }
    }

private:
    QHash<QString, QByteArray> m_pdf;
};

// The other account's loop: every program temporary file of that kind it
// sees written in the folder (not empty; `tipo` its ending, empty: every
// kind) it replaces by its own PDF, written beside it and renamed over it,
// and writes one byte into the pipe for each. It runs in a forked copy of the test, which may
// have other threads: system calls and buffers of its own only, no
// allocation.
int suplantar(const char *carpeta, const char *tipo, const char *ajeno, size_t largoAjeno, int aviso)
{
    const uid_t Uid = ::geteuid();
    const int dirfd = ::open(carpeta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return 3;
    const size_t largoTipo = std::strlen(tipo);
    alignas(8) char entradas[8192];
    for (unsigned n = 0;; ++n) {
        if (::lseek(dirfd, 0, SEEK_SET) != 0)
            return 4;
        long leidos;
        while ((leidos = ::syscall(SYS_getdents64, dirfd, entradas, sizeof entradas)) > 0) {
            for (long pos = 0; pos < leidos;) {
                const auto *e = reinterpret_cast<const struct dirent64 *>(entradas + pos);
                pos += e->d_reclen;
                const size_t largo = std::strlen(e->d_name);
                if (std::strncmp(e->d_name, ".karvo-", 7) != 0 || largo < largoTipo
                    || std::strcmp(e->d_name + largo - largoTipo, tipo) != 0)
                    continue;
                struct stat st {};
                if (::fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid == Uid
                    || st.st_size == 0)
                    continue;
                char propio[32];
                std::snprintf(propio, sizeof propio, ".ajeno-%u", ++n);
                const int fd = ::openat(dirfd, propio, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                if (fd < 0)
                    continue;
                const bool escrito = ::write(fd, ajeno, largoAjeno) == ssize_t(largoAjeno);
                ::close(fd);
                if (escrito && ::renameat(dirfd, propio, dirfd, e->d_name) == 0) {
                    const char uno = 1;
                    (void)!::write(aviso, &uno, 1);
                } else {
                    ::unlinkat(dirfd, propio, 0);
                }
            }
        }
        ::sched_yield();
    }
}

// How many replacements the other account reported.
int avisos(int lectura)
{
    int total = 0;
    char buf[256];
    ssize_t n;
    while ((n = ::read(lectura, buf, sizeof buf)) > 0)
        total += int(n);
    return total;
}

} // namespace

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
        EstadoImpresion &e = estadoImpresion();
        e.CertificadoFirma = m_almacen->huellaFirma();
        e.SujetoCertificado = m_almacen->sujetoFirma();
        e.EmpresaFirma = QStringLiteral("Instal·lacions Prova SL");
        e.PoblacionFirma = QStringLiteral("Vic");
    }

    void cleanupTestCase()
    {
        estadoImpresion().CertificadoFirma.clear();
        sesion().RutaIni.clear();
    }

    // The other account keeps renaming its own PDF onto the run's
    // temporary files of one kind once they are written, while the run
    // writes and signs, run after run; the writer waits for it each time.
    // No file of the folder is ever the other account's PDF signed with the
    // user's certificate, and every document the run did not report failed
    // holds the program's page (signed, in a signed run).
    void anotherAccountsFileIsNeverSigned_data()
    {
        QTest::addColumn<ModoGeneracion>("modo");
        QTest::addColumn<QByteArray>("tipo");
        QTest::newRow("signed run, the written part") << ModoGeneracion::Firma << QByteArray(".part");
        QTest::newRow("signed run, every temporary file") << ModoGeneracion::Firma << QByteArray();
        QTest::newRow("PDF run, the written part") << ModoGeneracion::Pdf << QByteArray(".part");
    }
    void anotherAccountsFileIsNeverSigned()
    {
        OTRA_CUENTA_O_SALTAR();
        QFETCH(ModoGeneracion, modo);
        QFETCH(QByteArray, tipo);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir sortida;
        QVERIFY(::chmod(QFile::encodeName(sortida.path()).constData(), 0777) == 0);
        // The user's own project folder, which every account may write.
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);

        const QByteArray ajeno = pdfConTexto(QStringLiteral("AJENO"));
        int tubo[2];
        QVERIFY(::pipe2(tubo, O_CLOEXEC) == 0);
        QVERIFY(::fcntl(tubo[0], F_SETFL, O_NONBLOCK) == 0);
        const QByteArray nativa = QFile::encodeName(carpeta);
        const pid_t otro = OtraCuenta::iniciar(
            [&] { return suplantar(nativa.constData(), tipo.constData(), ajeno.constData(), size_t(ajeno.size()), tubo[1]); });
        QVERIFY(otro > 0);
        ::close(tubo[1]);

        EscritorPropio escritor;
        escritor.esperar = true;
        GeneracionDocumentos g(db, escritor);
        constexpr int kVueltas = 12;
        int fallidos = 0;
        int correctos = 0;
        QString problema;
        for (int vuelta = 0; vuelta < kVueltas && problema.isEmpty(); ++vuelta) {
            prompts.clear();
            const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, modo, sortida.path());
            fallidos += int(r.fallos.size());
            for (const QString &f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden)) {
                const QByteArray bytes = leer(QDir(carpeta).filePath(f));
                const QString texto = textoPdf(bytes);
                const bool firmado = FirmaPdf::verificarDatos(bytes, m_almacen->huellaFirma());
                if (firmado && !texto.contains(QLatin1String("PROPI")))
                    problema = QStringLiteral("run %1: %2 is another's file, signed").arg(vuelta).arg(f);
                const bool informado = std::any_of(r.fallos.cbegin(), r.fallos.cend(),
                                                   [&](const QString &x) { return x.startsWith(f + ": "); });
                if (f.startsWith(QLatin1String("15_")) && !informado) {
                    if (!texto.contains(QLatin1String("PROPI")) || (modo == ModoGeneracion::Firma && !firmado))
                        problema = QStringLiteral("run %1: %2 reported written, holds \"%3\"%4")
                                       .arg(vuelta)
                                       .arg(f, texto.simplified(), firmado ? QString() : QStringLiteral(", unsigned"));
                    else
                        ++correctos;
                }
            }
        }
        OtraCuenta::terminar(otro);
        const int suplantados = avisos(tubo[0]);
        ::close(tubo[0]);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
        qInfo("%d replacements, %d documents reported failed, %d written whole", suplantados, fallidos, correctos);
        // The other account replaced every written part. A signed run
        // signed its own bytes all the same; a PDF run, which puts the part
        // itself in place, reported each document. The signed copy, when it
        // too is replaced, is put in place or reported as the race goes:
        // only the invariant above holds there.
        QVERIFY(suplantados >= kVueltas * 3);
        if (tipo == ".part") {
            QCOMPARE(fallidos, modo == ModoGeneracion::Firma ? 0 : kVueltas * 3);
            QCOMPARE(correctos, modo == ModoGeneracion::Firma ? kVueltas * 3 : 0);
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
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir sortida;
        QVERIFY(::chmod(QFile::encodeName(sortida.path()).constData(), 0777) == 0);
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
