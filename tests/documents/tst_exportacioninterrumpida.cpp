#include "support/ProyectosInforme.h"

#include "documents/AlmacenCertificados.h"
#include "documents/ArchivoTemporal.h"
#include "documents/EscritorDocumentos.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler-qt6.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

// The export and the signed export stopped at every step in turn. The run is
// started in a child process of this program that ends at once after its
// k-th step (a file written, put in place or removed), as a crash there
// would, for k = 1, 2, ... until the run gets to its end. After each stop
// every document in the folder is wholly the earlier one or wholly the new
// one, the documents of the kinds not asked for are as they were, no signed
// copy stands beside one, and the next run leaves exactly the new set, the
// user's own file and no temporary file behind.
//
// The temporary files of a process at work are held under a lock: no run
// removes them, whatever the process id in their name says.

using namespace ProyectosInforme;

namespace {

const char *const kHijo = "--execucio-aturada";
const char *const kViu = "--temporal-viu";
const QString kClave = QStringLiteral("KARVO_PROVA_CLAU_MAGATZEM");

// The earlier run wrote the diagrams too; the new one no longer asks for
// them, so that their files stay as they were. The site plan was cleared
// in between: its PDF goes at the new run's end.
const CopiasDocumentos kAnteriores{1, 1, 0, 1, 0, 0};
const CopiasDocumentos kNuevas{1, 0, 0, 1, 0, 0};
const QStringList kNuevos{"12_Baixa_Tensio_I.pdf", "12_Certificat.pdf", "12_Croquis.pdf", "12_Esquema_Unifilar.pdf",
                          "12_Esquema_Unifilar_SubquadreDif_3.pdf", "12_Esquema_Unifilar_SubquadreIGA_1.pdf",
                          "12_Esquema_Unifilar_SubquadreIGA_4.pdf", "notes.txt"};
bool noPedido(const QString &nombre)
{
    return nombre.contains(QLatin1String("_Esquema_Unifilar"));
}

// Writes each document as a one-page PDF that names it and the run.
class EscritorVersion : public EscritorDocumentos
{
public:
    explicit EscritorVersion(const QString &version) : m_version(version) {}
    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    QByteArray pdf(const DocumentoInforme &d) override
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter w(&buffer);
            QPainter p(&w);
            p.drawText(QPointF(300, 300), d.nombre() + QLatin1Char(' ') + m_version);
        }
        return bytes;
    }

private:
    QString m_version;
};

// The child: one run over the full project with the new copies, in the
// given mode, into the given folder, over the given program folder.
// Arguments: mode (pdf, firma), program folder, output folder, settings
// file, certificate, subject.
int ejecucionHija(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8)
        return 2;
    ProgramFolder::setPath(a.at(3));
    Database &db = Database::shared();
    db.open(QDir(a.at(3)).filePath(QStringLiteral("karvo.mdb")));
    const bool firma = a.at(2) == QLatin1String("firma");
    if (firma) {
        sesion().RutaIni = a.at(5);
        if (!AlmacenCertificados::abrir() || !AlmacenCertificados::comprobarClave(qEnvironmentVariable(qPrintable(kClave))))
            return 3;
        DocumentosFixture::ponerCertificado(a.at(6), a.at(7));
    }
    ScriptedPrompts prompts;
    EscritorVersion escritor(QStringLiteral("nou"));
    GeneracionDocumentos g(db, escritor);
    const ResultadoGeneracion r =
        g.ejecutar({kCompleto}, kNuevas, firma ? ModoGeneracion::Firma : ModoGeneracion::Pdf, a.at(4));
    for (const QString &f : r.fallos)
        std::fprintf(stderr, "%s\n", qUtf8Printable(f));
    return r.fallos.isEmpty() ? 0 : 1;
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString textoPdf(const QString &ruta)
{
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(ruta);
    if (!doc || doc->isLocked() || doc->numPages() < 1)
        return QStringLiteral("(no PDF)");
    const std::unique_ptr<Poppler::Page> pagina = doc->page(0);
    return pagina ? pagina->text(QRectF()) : QString();
}

} // namespace

class TestExportacionInterrumpida : public QObject
{
    Q_OBJECT

    std::unique_ptr<AlmacenNssPrueba> m_almacen;
    QTemporaryDir m_temporal; // the temporary folder of the runs
    QTemporaryDir m_config;

    // What stands under a final name after a stop: the earlier file, or
    // the whole new one (signed and verified in a signed run). Empty when
    // so, otherwise what is wrong.
    QString revisar(const QString &carpeta, const QMap<QString, QByteArray> &anteriores, bool firma,
                    bool trasParada) const
    {
        const QStringList propios = GeneracionDocumentos::nombresPropios(kCompleto);
        for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it)
            if (noPedido(it.key()) && !QFileInfo::exists(QDir(carpeta).filePath(it.key())))
                return it.key() + QStringLiteral(": a document not asked for went");
        for (const QString &f : archivos(carpeta)) {
            const QString ruta = QDir(carpeta).filePath(f);
            if (f == QLatin1String("notes.txt")) {
                if (leer(ruta) != "les meves notes")
                    return f + QStringLiteral(": the user's file changed");
                continue;
            }
            if (ArchivoTemporal::esPropio(f)) {
                if (!trasParada)
                    return f + QStringLiteral(": temporary file left");
                continue;
            }
            if (!propios.contains(f))
                return f + QStringLiteral(": not a name of the run's");
            if (noPedido(f)) {
                if (leer(ruta) != anteriores.value(f))
                    return f + QStringLiteral(": a document not asked for changed");
                continue;
            }
            if (trasParada && leer(ruta) == anteriores.value(f))
                continue;
            const QString texto = textoPdf(ruta);
            if (texto == QLatin1String("(no PDF)"))
                return f + QStringLiteral(": neither the earlier file nor a whole new one");
            const bool imagen = f.contains(QLatin1String("Croquis")) || f.contains(QStringLiteral("Emplaçament"));
            if (!imagen && !texto.contains(QLatin1String(" nou")))
                return f + QStringLiteral(": neither the earlier file nor the new one: ") + texto;
            if (firma && !FirmaPdf::verificar(ruta, m_almacen->huellaFirma()))
                return f + QStringLiteral(": new but not signed");
        }
        return {};
    }

    QStringList temporalesEnTemporal() const
    {
        QStringList out;
        for (const QString &f : archivos(m_temporal.path()))
            if (ArchivoTemporal::esPropio(f))
                out << f;
        return out;
    }

    void interrumpida(bool firma)
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        QTemporaryDir sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kCompleto);

        // The earlier set: an unsigned run, the diagrams included, and a
        // file of the user's.
        QMap<QString, QByteArray> anteriores;
        {
            EscritorVersion escritor(QStringLiteral("antic"));
            GeneracionDocumentos g(db, escritor);
            QCOMPARE(g.ejecutar({kCompleto}, kAnteriores, ModoGeneracion::Pdf, sortida.path()).fallos, QStringList());
            QFile notes(carpeta + QStringLiteral("/notes.txt"));
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("les meves notes");
        }
        for (const QString &f : archivos(carpeta))
            anteriores.insert(f, leer(QDir(carpeta).filePath(f)));
        QCOMPARE(anteriores.size(), 9);
        db.execute("UPDATE CabeceraProyecto2 SET RutaEmplaza=NULL WHERE IdProyecto=12");

        if (firma)
            DocumentosFixture::ponerCertificado(m_almacen->huellaFirma(), m_almacen->sujetoFirma());
        int parada = 1;
        for (;; ++parada) {
            QDir(carpeta).removeRecursively();
            QVERIFY(QDir().mkpath(carpeta));
            for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it) {
                QFile f(QDir(carpeta).filePath(it.key()));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(it.value());
            }

            QProcess hijo;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(QStringLiteral("KARVO_PARADA_GENERACION"), QString::number(parada));
            entorno.insert(kClave, m_almacen->clave());
            entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_config.path());
            hijo.setProcessEnvironment(entorno);
            hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            hijo.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kHijo), firma ? QStringLiteral("firma") : QStringLiteral("pdf"),
                        t.folder(), sortida.path(), sesion().RutaIni, m_almacen->huellaFirma(),
                        m_almacen->sujetoFirma()});
            QVERIFY(hijo.waitForFinished(60000));
            QCOMPARE(hijo.exitStatus(), QProcess::NormalExit);
            const bool parado = hijo.exitCode() == 86;
            QVERIFY2(parado || hijo.exitCode() == 0, qPrintable(QString::number(hijo.exitCode())));

            const QString problema = revisar(carpeta, anteriores, firma, true);
            QVERIFY2(problema.isEmpty(), qPrintable(QStringLiteral("stopped after step %1: ").arg(parada) + problema));
            if (!parado)
                break;

            // The next run cleans up after the one that stopped.
            prompts.clear();
            EscritorVersion escritor(QStringLiteral("nou"));
            GeneracionDocumentos g(db, escritor);
            QCOMPARE(g.ejecutar({kCompleto}, kNuevas, firma ? ModoGeneracion::Firma : ModoGeneracion::Pdf,
                                sortida.path()).fallos,
                     QStringList());
            QCOMPARE(archivos(carpeta), kNuevos);
            const QString despues = revisar(carpeta, anteriores, firma, false);
            QVERIFY2(despues.isEmpty(), qPrintable(QStringLiteral("after step %1: ").arg(parada) + despues));
            QCOMPARE(temporalesEnTemporal(), QStringList());
        }
        // The run without a stop: its own steps (three files written and
        // put in place, stamped and signed too in a signed run, and the site
        // plan's removed) and a clean folder.
        QVERIFY2(parada > (firma ? 10 : 7), qPrintable(QString::number(parada)));
        QCOMPARE(archivos(carpeta), kNuevos);
        QCOMPARE(temporalesEnTemporal(), QStringList());
        estadoImpresion().CertificadoFirma.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The runs', this program's and the children's temporary files go
        // into a folder of the test's own, where they can be counted.
        QVERIFY(m_temporal.isValid());
        QVERIFY(QFile::setPermissions(m_config.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("TMPDIR", QFile::encodeName(m_temporal.path()));
        QCOMPARE(QDir::tempPath(), m_temporal.path());
        // Every child opens the store afresh and takes the key from it: a
        // store made with the cheapest key derivation keeps that quick.
        qputenv("NSS_MIN_MP_PBE_ITERATION_COUNT", "1");
        qputenv("NSS_MAX_MP_PBE_ITERATION_COUNT", "1");
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        const QString error = DocumentosFixture::abrirAlmacen(*m_almacen, m_config.filePath(QStringLiteral("karvo.ini")));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() { sesion().RutaIni.clear(); }

    void exportStoppedAtEveryStep() { interrumpida(false); }
    void signedExportStoppedAtEveryStep() { interrumpida(true); }

    // A temporary file is removed only when no process holds it: the
    // file of another process at work stays, also when the process id in its
    // name is not alive here (a process of another container, or of another
    // machine sharing the folder), and the run beside it goes on; once that
    // process ended without cleaning up, the next cleanup removes it. Files
    // of other forms are never touched.
    void onlyTemporariesNoProcessHoldsGo()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=NULL, RutaEmplaza=NULL WHERE IdProyecto=12");
        QTemporaryDir sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kCompleto);
        QVERIFY(QDir().mkpath(carpeta));

        QProcess muerto;
        muerto.start(QStringLiteral("true"), QStringList());
        QVERIFY(muerto.waitForStarted(10000));
        const QString pidMuerto = QString::number(muerto.processId());
        QVERIFY(muerto.waitForFinished(10000));
        QVERIFY(pidMuerto != QLatin1String("0"));

        // Another process's part, under a name whose process id is not
        // alive here.
        QProcess otro;
        otro.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kViu), carpeta});
        QVERIFY(otro.waitForStarted(10000));
        QVERIFY(otro.waitForReadyRead(20000));
        const QString suyo = QString::fromLocal8Bit(otro.readLine()).trimmed();
        QVERIFY2(ArchivoTemporal::esPropio(QFileInfo(suyo).fileName()), qPrintable(suyo));
        const QString ajeno = QDir(carpeta).filePath(".karvo-" + pidMuerto + "-Zz98Yy76.part");
        QVERIFY(QFile::rename(suyo, ajeno));

        ArchivoTemporal propio(carpeta, QStringLiteral("part"));
        QVERIFY(propio.valido());
        QVERIFY(ArchivoTemporal::esPropio(QFileInfo(propio.ruta()).fileName()));
        // Left by processes that ended, this one's own process id too.
        const QStringList dejados{".karvo-" + pidMuerto + "-Ab12cD34.part",
                                  ".karvo-" + QString::number(QCoreApplication::applicationPid()) + "-x.sello"};
        const QStringList otros{"karvo-" + pidMuerto + "-Ab12cD34.part", ".karvo-" + pidMuerto + "-Ab12cD34.part.pdf",
                                "notes.txt"};
        for (const QString &n : dejados + otros) {
            QFile f(QDir(carpeta).filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(ArchivoTemporal::limpiar(carpeta), 2);
        QStringList quedan = otros;
        quedan << QFileInfo(ajeno).fileName() << QFileInfo(propio.ruta()).fileName();
        quedan.sort();
        QCOMPARE(archivos(carpeta), quedan);

        // A run into the folder leaves the other process's file alone.
        EscritorVersion escritor(QStringLiteral("nou"));
        GeneracionDocumentos g(db, escritor);
        QCOMPARE(g.ejecutar({kCompleto}, kNuevas, ModoGeneracion::Pdf, sortida.path()).fallos, QStringList());
        QVERIFY(QFileInfo::exists(ajeno));
        QCOMPARE(leer(ajeno), QByteArray("a mig escriure"));

        // Put in place, the own file is no longer temporary.
        QVERIFY(propio.colocar(QDir(carpeta).filePath(QStringLiteral("12_Certificat.pdf"))));
        QVERIFY(!propio.valido());

        // The other process ends without cleaning up: its file goes with
        // the next cleanup.
        otro.closeWriteChannel();
        QVERIFY(otro.waitForFinished(20000));
        QCOMPARE(otro.exitCode(), 0);
        QVERIFY(QFileInfo::exists(ajeno));
        QCOMPARE(ArchivoTemporal::limpiar(carpeta), 1);
        QVERIFY(!QFileInfo::exists(ajeno));
        {
            ArchivoTemporal perdido(carpeta, QStringLiteral("firma"));
            QVERIFY(perdido.valido());
        }
        for (const QString &f : archivos(carpeta))
            QVERIFY2(!ArchivoTemporal::esPropio(f), qPrintable(f));
        for (const QString &n : otros)
            QVERIFY(QFileInfo::exists(QDir(carpeta).filePath(n)));
    }
};

// The other process of a test: a temporary file in the folder given, its
// path on the standard output, held until the standard input closes; then
// the process ends at once, without removing it, as a crash would.
int temporalViu(const char *carpeta)
{
    ArchivoTemporal t(QString::fromLocal8Bit(carpeta), QStringLiteral("part"));
    if (!t.valido())
        return 1;
    QFile f(t.ruta());
    if (!f.open(QIODevice::WriteOnly) || f.write("a mig escriure") != 14 || !f.flush())
        return 1;
    std::printf("%s\n", qPrintable(t.ruta()));
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    ::_exit(0);
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kHijo) == 0)
        return ejecucionHija(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], kViu) == 0)
        return temporalViu(argv[2]);
    QGuiApplication app(argc, argv);
    TestExportacionInterrumpida test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportacioninterrumpida.moc"
