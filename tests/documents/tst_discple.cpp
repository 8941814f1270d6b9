#include "support/ProyectosInforme.h"

#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
#include "support/DiscoPequeno.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QMap>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

// The export run where the writing fails: an output disk or a temporary
// folder that fills up (a small disk of the test's own), and writers that
// fail or cut a file short on a disk with room. However it fails, every
// document of the earlier set is still there, either as it was or wholly
// new, each failure names its cause, and the run ends with the error
// message.

using namespace ProyectosInforme;

namespace {

const CopiasDocumentos kTodos{1, 1, 1, 1, 1, 1};
const CopiasDocumentos kTres{1, 0, 0, 1, 1, 0};
constexpr qint64 kKiB = 1024;

// A PDF larger than what the small disks have left.
QByteArray pdfGran(const QString &nom)
{
    return "%PDF-1.4\n% " + nom.toUtf8() + '\n' + QByteArray(96 * kKiB, ' ') + "\n%%EOF\n";
}

// How a writer goes wrong, or does not.
enum class Forma { Plantillas, Grande, DiscoLleno, Cortada, Vacia };

// The program's writer (Plantillas), or one of larger documents (Grande),
// or one that fails: it reports a full disk (a disk the writer itself uses),
// cuts the document short without a word, or makes nothing.
class EscritorFallido : public EscritorDocumentos
{
public:
    EscritorFallido(Database &db, Forma forma) : m_plantillas(db), m_forma(forma) {}
    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    QByteArray pdf(const DocumentoInforme &d) override
    {
        if (m_forma == Forma::Plantillas)
            return m_plantillas.pdf(d);
        const QByteArray pdf = pdfGran(d.nombre());
        switch (m_forma) {
        case Forma::Grande:
            return pdf;
        case Forma::DiscoLleno:
            throw KarvoError(61, EscrituraArchivo::causa(ENOSPC) + QStringLiteral(" en escriure ") + d.nombre());
        case Forma::Cortada:
            return pdf.left(pdf.size() / 2);
        case Forma::Vacia:
        case Forma::Plantillas:
            break;
        }
        return {};
    }

private:
    EscritorPlantillas m_plantillas;
    Forma m_forma;
};

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inodo(const QString &ruta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : 0;
}

QMap<QString, QByteArray> contenidos(const QString &carpeta)
{
    QMap<QString, QByteArray> out;
    for (const QString &f : archivos(carpeta))
        out.insert(f, leer(QDir(carpeta).filePath(f)));
    return out;
}

// "" when the folder holds exactly the earlier files, each as it was or a
// whole new PDF (signed with that certificate when one is given); otherwise
// what is wrong.
QString revisar(const QString &carpeta, const QMap<QString, QByteArray> &anteriores, const QString &firma = {})
{
    const QStringList hay = archivos(carpeta);
    if (hay != anteriores.keys())
        return QStringLiteral("files: ") + hay.join(QLatin1Char(' '));
    for (const QString &f : hay) {
        const QString ruta = QDir(carpeta).filePath(f);
        const QByteArray datos = leer(ruta);
        if (datos == anteriores.value(f))
            continue;
        const QString falta = EscrituraArchivo::comprobarPdf(datos);
        if (!falta.isEmpty())
            return f + QStringLiteral(": ") + falta;
        QPdfDocument pdf;
        if (pdf.load(ruta) != QPdfDocument::Error::None || pdf.pageCount() < 1)
            return f + QStringLiteral(": not a whole PDF");
        if (!firma.isEmpty() && !FirmaPdf::verificar(ruta, firma))
            return f + QStringLiteral(": new but not signed");
    }
    return {};
}

// The run's failures each name the cause; the closing message is the error
// message, naming them.
void comprobarFallos(const ResultadoGeneracion &r, const ScriptedPrompts &prompts, const QString &causa)
{
    QVERIFY(!r.fallos.isEmpty());
    for (const QString &f : r.fallos)
        QVERIFY2(f.contains(causa), qPrintable(f));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().at(0).title, "Errors");
    QVERIFY(prompts.lastText().startsWith("Hi ha hagut errors en el proces"));
    QVERIFY(prompts.lastText().contains(causa));
}

void ponerCertificado(const AlmacenNssPrueba &almacen)
{
    DocumentosFixture::ponerCertificado(almacen.huellaFirma(), almacen.sujetoFirma());
}

} // namespace

Q_DECLARE_METATYPE(Forma)

class TestDiscPle : public QObject
{
    Q_OBJECT

    std::unique_ptr<AlmacenNssPrueba> m_almacen; // a store opens once a process
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        const QString error = DocumentosFixture::abrirAlmacen(*m_almacen, m_config.filePath(QStringLiteral("karvo.ini")));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() { sesion().RutaIni.clear(); }

    // The output folder on a disk that is full, or has 28 kB left: a
    // document either fits whole or keeps its earlier file.
    void fullOutputDisk_data()
    {
        QTest::addColumn<Forma>("forma");
        QTest::addColumn<qint64>("lliures");
        QTest::newRow("templates, disk full") << Forma::Plantillas << qint64(0);
        QTest::newRow("templates, 28 kB left") << Forma::Plantillas << 28 * kKiB;
        QTest::newRow("large documents, disk full") << Forma::Grande << qint64(0);
        QTest::newRow("large documents, 28 kB left") << Forma::Grande << 28 * kKiB;
    }
    void fullOutputDisk()
    {
        QFETCH(Forma, forma);
        QFETCH(qint64, lliures);
        DiscoPequeno disc(8 * kKiB * kKiB);
        if (!disc.valido())
            QSKIP(qPrintable(QStringLiteral("no small disk here: ") + disc.motivo()));
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(disc.ruta(), kCompleto);

        EscritorPlantillas plantillas(db);
        GeneracionDocumentos anterior(db, plantillas);
        QCOMPARE(anterior.ejecutar({kCompleto}, kTodos, ModoGeneracion::Pdf, disc.ruta()).fallos, QStringList());
        const QMap<QString, QByteArray> anteriores = contenidos(carpeta);
        QCOMPARE(anteriores.keys(), kArchivos12);

        QVERIFY(disc.omplir(lliures));
        prompts.clear();
        EscritorFallido escritor(db, forma);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, kTodos, ModoGeneracion::Pdf, disc.ruta());
        comprobarFallos(r, prompts, QStringLiteral("No queda espai al disc"));
        if (QTest::currentTestFailed())
            return;
        const QString problema = revisar(carpeta, anteriores);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
        if (forma == Forma::Grande) {
            // Its documents never fit: each is as it was. The picture
            // sheets, written by the program's own writer, may fit whole
            // (revisar saw to that) and then differ in their creation time.
            QMap<QString, QByteArray> documentos = contenidos(carpeta);
            QMap<QString, QByteArray> esperados = anteriores;
            for (auto *m : {&documentos, &esperados})
                m->removeIf([](QMap<QString, QByteArray>::iterator f) {
                    return f.key().endsWith(QStringLiteral("_Croquis.pdf"))
                        || f.key().endsWith(QStringLiteral("_Emplaçament.pdf"));
                });
            QCOMPARE(documentos, esperados);
        }

        // With room again the next run writes the whole set.
        disc.buidar();
        prompts.clear();
        QCOMPARE(anterior.ejecutar({kCompleto}, kTodos, ModoGeneracion::Pdf, disc.ruta()).fallos, QStringList());
        QCOMPARE(archivos(carpeta), kArchivos12);
    }

    // Writers that fail on a disk with room: the earlier documents stay,
    // each failure names its cause.
    void aWriterThatFailsReplacesNothing_data()
    {
        QTest::addColumn<Forma>("forma");
        QTest::addColumn<QString>("causa");
        QTest::newRow("reports a full disk") << Forma::DiscoLleno << "No queda espai al disc en escriure ";
        QTest::newRow("cuts the file short without a word") << Forma::Cortada << "el fitxer ha quedat incomplet";
        QTest::newRow("writes nothing") << Forma::Vacia << "el fitxer ha quedat buit";
    }
    void aWriterThatFailsReplacesNothing()
    {
        QFETCH(Forma, forma);
        QFETCH(QString, causa);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        QVERIFY(QDir().mkpath(carpeta));
        QMap<QString, QByteArray> anteriores;
        for (const char *nom : {"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf", "15_Solicitud.pdf"}) {
            QFile f(QDir(carpeta).filePath(QString::fromUtf8(nom)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("anterior ") + nom);
            anteriores.insert(f.fileName().section(QLatin1Char('/'), -1), QByteArray("anterior ") + nom);
        }
        EscritorFallido escritor(db, forma);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Pdf, sortida.path());
        QCOMPARE(r.fallos.size(), 3);
        comprobarFallos(r, prompts, causa);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(contenidos(carpeta), anteriores);
    }

    // A signed run stamps and signs in memory: a temporary folder that is
    // full, or nearly so, stops nothing and is left as it was, and every
    // document is written anew, signed.
    void fullTemporaryFolderWhileSigning_data()
    {
        QTest::addColumn<qint64>("lliures");
        QTest::newRow("full") << qint64(0);
        QTest::newRow("24 kB left") << 24 * kKiB;
    }
    void fullTemporaryFolderWhileSigning()
    {
        QFETCH(qint64, lliures);
        DiscoPequeno temporal(kKiB * kKiB);
        if (!temporal.valido())
            QSKIP(qPrintable(QStringLiteral("no small disk here: ") + temporal.motivo()));
        const AlmacenNssPrueba &almacen = *m_almacen;
        ponerCertificado(almacen);

        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir sortida;
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(sortida.path(), kSencillo);
        EscritorPlantillas escritor(db);
        GeneracionDocumentos g(db, escritor);
        QCOMPARE(g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path()).fallos, QStringList());
        const QMap<QString, QByteArray> anteriores = contenidos(carpeta);
        QCOMPARE(anteriores.size(), 3);
        QMap<QString, ino_t> inodos;
        for (const QString &f : anteriores.keys())
            inodos.insert(f, inodo(QDir(carpeta).filePath(f)));

        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporal.ruta()));
        QCOMPARE(QDir::tempPath(), temporal.ruta());
        QVERIFY(temporal.omplir(lliures));
        prompts.clear();
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, sortida.path());
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        estadoImpresion().CertificadoFirma.clear();

        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(contenidos(carpeta).keys(), anteriores.keys());
        for (const QString &f : anteriores.keys()) {
            const QString ruta = QDir(carpeta).filePath(f);
            QVERIFY2(inodo(ruta) != inodos.value(f), qPrintable(f)); // written anew
            QVERIFY2(FirmaPdf::verificar(ruta, almacen.huellaFirma()), qPrintable(f));
        }
        QCOMPARE(archivos(temporal.ruta()), QStringList{".omple"});
    }

    // A signed run onto an output disk without room for a signed document:
    // each document keeps its earlier signed file, and the failures say the
    // disk is full.
    void fullOutputDiskWhileSigning()
    {
        DiscoPequeno disc(8 * kKiB * kKiB);
        if (!disc.valido())
            QSKIP(qPrintable(QStringLiteral("no small disk here: ") + disc.motivo()));
        const AlmacenNssPrueba &almacen = *m_almacen;
        ponerCertificado(almacen);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        const QString carpeta = GeneracionDocumentos::carpetaProyecto(disc.ruta(), kSencillo);
        EscritorPlantillas escritor(db);
        GeneracionDocumentos g(db, escritor);
        QCOMPARE(g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, disc.ruta()).fallos, QStringList());
        const QMap<QString, QByteArray> anteriores = contenidos(carpeta);
        QCOMPARE(anteriores.size(), 3);

        QVERIFY(disc.omplir(anteriores.first().size() / 2));
        prompts.clear();
        const ResultadoGeneracion r = g.ejecutar({kSencillo}, kTres, ModoGeneracion::Firma, disc.ruta());
        estadoImpresion().CertificadoFirma.clear();
        comprobarFallos(r, prompts, QStringLiteral("No queda espai al disc"));
        if (QTest::currentTestFailed())
            return;
        const QString problema = revisar(carpeta, anteriores, almacen.huellaFirma());
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }
};

QTEST_MAIN(TestDiscPle)
#include "tst_discple.moc"
