#include "documents/EscritorDocumentos.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PdfImagen.h"
#include "platform/KarvoError.h"
#include "support/OtraCuenta.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// The picture PDFs, by the path the picture is stored under: what PdfImagen
// makes of it or why it refuses it, and what a PDF run makes of the same
// path as a project's sketch. The picture may lie in a folder other
// accounts can write, so its path may lead anywhere and its bytes may be
// anything.

using namespace ProyectosInforme;

namespace {

// Where the sketch's path leads.
enum class Caso {
    Falta,                 // nothing at that name
    BajoArchivo,           // under a regular file ("fitxer/x.png")
    Tuberia,               // a pipe nobody writes
    Carpeta,               // a folder
    Dispositivo,           // a device
    Justa,                 // exactly PdfImagenMaximo bytes
    UnByteMas,             // one byte more
    Cambiada,              // another picture put at its name once it was read
    EnlaceAjeno,           // another account's link at its name, to the user's private picture
    EnlaceAjenoEnCarpeta,  // another account's link at its folder's name, to the user's private folder
    EnlacePropio,          // the user's own link, relative and through ".."
    EnlaceRaizEnCarpeta,   // root's link at its folder's name
    Bucle,                 // two of the user's links naming each other
    JpegComoSale,          // a progressive JPEG as it was written
    JpegCienPasadas,       // the same, its last scan repeated up to 100 scans
    JpegCientoUna,         // 101 scans
    JpegVeinteMil,         // 20,000 scans
};

// The picture of the user's the made rows show: red, twice as wide as tall.
QByteArray pngRojo()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

void escribirArchivo(const QString &ruta, const QByteArray &bytes, qint64 tamano = -1)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    if (tamano >= 0)
        QVERIFY(f.resize(tamano)); // what follows the picture's end reads as zeros
}

// A progressive greyscale JPEG, as the JPEG library writes one.
QByteArray jpegProgresivo()
{
    QImage img(64, 64, QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setProgressiveScanWrite(true);
    w.write(img);
    return bytes;
}

// The JPEG with its last scan repeated until it holds `pasadas` scans (a
// scan starts at its marker, FF DA, which its coded data cannot hold). With
// a `marco`, its frame claims that many pixels a side.
QByteArray conPasadas(const QByteArray &jpeg, int pasadas, int marco = 0)
{
    const qsizetype ultima = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray escaneo = jpeg.mid(ultima, jpeg.size() - 2 - ultima);
    QByteArray bytes = jpeg.left(ultima) + escaneo.repeated(pasadas - int(jpeg.count("\xFF\xDA")) + 1) + "\xFF\xD9";
    if (marco > 0) {
        const qsizetype sof = bytes.indexOf("\xFF\xC2") + 5; // marker, length, precision
        for (const qsizetype i : {sof, sof + 2}) {
            bytes[i] = char(marco >> 8);
            bytes[i + 1] = char(marco & 0xFF);
        }
    }
    return bytes;
}

// Watches the picture's folder while it is read: counts the openings of the
// picture and, once the picture was read and closed, puts another picture
// at its name.
class Cambiazo
{
public:
    Cambiazo(const QString &carpeta, const QByteArray &nombre, const QByteArray &otro)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_carpeta(QFile::encodeName(carpeta)), m_nombre(nombre),
          m_otro(otro)
    {
        m_vigila = m_fd >= 0 && ::inotify_add_watch(m_fd, m_carpeta.constData(), IN_OPEN | IN_CLOSE_NOWRITE) >= 0;
        if (m_vigila)
            m_hilo = std::thread([this] { vigilar(); });
    }
    ~Cambiazo()
    {
        terminar();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool valido() const { return m_vigila; }
    // Ends the watch once what was done is told: the openings then, and
    // whether the other picture was put in place.
    void terminar()
    {
        m_parar = true;
        if (m_hilo.joinable())
            m_hilo.join();
    }
    int aperturas() const { return m_aperturas; }
    bool cambiada() const { return m_cambiada; }

private:
    void vigilar()
    {
        for (;;) {
            const bool ultima = m_parar; // what was done before the stop is read once more
            pollfd p{m_fd, POLLIN, 0};
            ::poll(&p, 1, ultima ? 0 : 20);
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + i);
                if (e->len > 0 && m_nombre == e->name) {
                    if (e->mask & IN_OPEN)
                        ++m_aperturas;
                    if ((e->mask & IN_CLOSE_NOWRITE) && !m_cambiada)
                        m_cambiada = ::rename((m_carpeta + '/' + m_otro).constData(),
                                              (m_carpeta + '/' + m_nombre).constData())
                                     == 0;
                }
                i += ssize_t(sizeof(inotify_event)) + e->len;
            }
            if (ultima && n <= 0)
                return;
        }
    }

    int m_fd;
    QByteArray m_carpeta;
    QByteArray m_nombre;
    QByteArray m_otro;
    bool m_vigila = false;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_aperturas{0};
    std::atomic<bool> m_cambiada{false};
    std::thread m_hilo;
};

// Stands by a pipe while it is given as the picture: when the read is still
// at it after ten seconds, it waits for a writer, which would hold the run
// up for ever; the pipe's other end is then opened so that the test ends.
class Desatasco
{
public:
    explicit Desatasco(const QString &tuberia)
        : m_hilo([this, t = QFile::encodeName(tuberia)] {
              std::unique_lock bloqueo(m_mutex);
              if (m_cv.wait_for(bloqueo, std::chrono::seconds(10), [this] { return m_hecho; }))
                  return;
              m_esperaba = true;
              const int fd = ::open(t.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~Desatasco() { terminar(); }
    void terminar()
    {
        {
            const std::lock_guard bloqueo(m_mutex);
            m_hecho = true;
        }
        m_cv.notify_all();
        if (m_hilo.joinable())
            m_hilo.join();
    }
    bool esperaba() const { return m_esperaba; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_hecho = false;
    std::atomic<bool> m_esperaba{false};
    std::thread m_hilo;
};

// The colour at the middle of the picture's place on the PDF's page (the
// picture fills the page's width from the top margin); 0 when the PDF has
// no single page.
QRgb colorDelDibujo(const QByteArray &pdf)
{
    QByteArray copia = pdf;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&b);
    if (doc.pageCount() != 1)
        return 0;
    return doc.render(0, QSize(595, 842)).pixel(297, 150);
}

// Writes each document as a small file that passes for a PDF.
class EscritorFijo : public EscritorDocumentos
{
public:
    bool hayImpresora() override { return false; }
    void imprimir(const DocumentoInforme &, int) override {}
    QByteArray pdf(const DocumentoInforme &) override { return "%PDF-1.4\n%%EOF\n"; }
};

} // namespace

Q_DECLARE_METATYPE(Caso)

class TestPdfImagen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each path is given to PdfImagen, then to a PDF run of the full
    // project as its sketch, beside a site plan that is made in every row.
    // A path the run takes for no picture (nothing there, or no file) gives
    // no sketch and no message; a picture refused is reported with its
    // reason, and the other documents are written.
    void aPicturePath_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("error"); // why PdfImagen refuses it ("{}": the path); "" when made
        QTest::addColumn<bool>("callada");  // the run passes it over without a word

        const QString noLlegible = QStringLiteral("No es pot llegir la imatge {}: ");
        const QString noFitxer = noLlegible + QStringLiteral("no és un fitxer");
        const QString ajeno = noLlegible + QStringLiteral("el camí passa per un enllaç d'un altre usuari");
        const QString pasadas = QStringLiteral("La imatge {} és un JPEG de més de 100 passades; no se'n fa el PDF");
        QTest::newRow("missing") << Caso::Falta << QStringLiteral("No s'ha trobat la imatge {}") << true;
        QTest::newRow("under a regular file") << Caso::BajoArchivo << QStringLiteral("No s'ha trobat la imatge {}")
                                              << true;
        QTest::newRow("a pipe nobody writes") << Caso::Tuberia << noFitxer << true;
        QTest::newRow("a folder") << Caso::Carpeta << noFitxer << true;
        QTest::newRow("a device") << Caso::Dispositivo << noFitxer << true;
        QTest::newRow("exactly 64 MiB") << Caso::Justa << QString() << false;
        QTest::newRow("one byte more")
            << Caso::UnByteMas << QStringLiteral("La imatge {} fa més de 64 MB; no se'n fa el PDF") << false;
        QTest::newRow("swapped at its name once read") << Caso::Cambiada << QString() << false;
        QTest::newRow("another account's link at its name") << Caso::EnlaceAjeno << ajeno << false;
        QTest::newRow("another account's link at its folder's name") << Caso::EnlaceAjenoEnCarpeta << ajeno << false;
        QTest::newRow("the user's own link") << Caso::EnlacePropio << QString() << false;
        QTest::newRow("root's link at its folder's name") << Caso::EnlaceRaizEnCarpeta << QString() << false;
        QTest::newRow("a loop of the user's links")
            << Caso::Bucle << noLlegible + QString::fromLocal8Bit(std::strerror(ELOOP)) << true;
        QTest::newRow("a progressive JPEG as written") << Caso::JpegComoSale << QString() << false;
        QTest::newRow("a JPEG of 100 scans") << Caso::JpegCienPasadas << QString() << false;
        QTest::newRow("a JPEG of 101 scans") << Caso::JpegCientoUna << pasadas << false;
        QTest::newRow("a JPEG of 20,000 scans") << Caso::JpegVeinteMil << pasadas << false;
    }
    void aPicturePath()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, error);
        QFETCH(bool, callada);

        // The folders every account may pass through: a share every account
        // may write, without the sticky bit, and the user's private folder
        // with its private picture.
        QTemporaryDir base;
        const QDir dir(base.path());
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        QVERIFY(dir.mkdir("compartida") && dir.mkdir("privada"));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("compartida")).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("privada")).constData(), 0700), 0);
        const QString privada = dir.filePath("privada/secret.png");
        escribirArchivo(privada, pngRojo());
        const QString compartida = dir.filePath("compartida");
        QString ruta = dir.filePath("croquis.png");
        const auto comoOtraCuenta = [](const QString &destino, const QString &enlace) {
            const QByteArray d = QFile::encodeName(destino);
            const QByteArray e = QFile::encodeName(enlace);
            return OtraCuenta::ejecutar([&] { return ::symlink(d.constData(), e.constData()) == 0 ? 0 : errno; });
        };
        std::unique_ptr<Cambiazo> cambiazo;
        std::unique_ptr<Desatasco> desatasco;
        switch (caso) {
        case Caso::Falta:
            break;
        case Caso::BajoArchivo:
            escribirArchivo(dir.filePath("fitxer"), pngRojo());
            ruta = dir.filePath("fitxer/x.png");
            break;
        case Caso::Tuberia:
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0644), 0);
            desatasco = std::make_unique<Desatasco>(ruta);
            break;
        case Caso::Carpeta:
            QVERIFY(dir.mkdir("croquis.png"));
            break;
        case Caso::Dispositivo:
            ruta = QStringLiteral("/dev/null");
            break;
        case Caso::Justa:
            escribirArchivo(ruta, pngRojo(), PdfImagenMaximo);
            break;
        case Caso::UnByteMas:
            escribirArchivo(ruta, pngRojo(), PdfImagenMaximo + 1);
            break;
        case Caso::Cambiada: {
            escribirArchivo(ruta, pngRojo());
            QImage verde(40, 20, QImage::Format_RGB32);
            verde.fill(Qt::green);
            QVERIFY(verde.save(dir.filePath("verd.png")));
            cambiazo = std::make_unique<Cambiazo>(base.path(), "croquis.png", "verd.png");
            QVERIFY(cambiazo->valido());
            break;
        }
        case Caso::EnlaceAjeno:
            OTRA_CUENTA_O_SALTAR();
            ruta = dir.filePath("compartida/croquis.png");
            QCOMPARE(comoOtraCuenta(privada, ruta), 0);
            break;
        case Caso::EnlaceAjenoEnCarpeta:
            OTRA_CUENTA_O_SALTAR();
            QCOMPARE(comoOtraCuenta(dir.filePath("privada"), dir.filePath("compartida/fotos")), 0);
            ruta = dir.filePath("compartida/fotos/secret.png");
            break;
        case Caso::EnlacePropio:
            ruta = dir.filePath("compartida/croquis.png");
            QVERIFY(QFile::link("../privada/secret.png", ruta));
            break;
        case Caso::EnlaceRaizEnCarpeta:
            if (::geteuid() != 0)
                QSKIP("a link of root's is made as root");
            QVERIFY(QFile::link(dir.filePath("privada"), dir.filePath("fotos")));
            QCOMPARE(::lchown(QFile::encodeName(dir.filePath("fotos")).constData(), 0, 0), 0);
            ruta = dir.filePath("fotos/secret.png");
            break;
        case Caso::Bucle:
            QVERIFY(QFile::link("b.png", dir.filePath("a.png")) && QFile::link("a.png", dir.filePath("b.png")));
            ruta = dir.filePath("a.png");
            break;
        case Caso::JpegComoSale:
            ruta = dir.filePath("croquis.jpg");
            escribirArchivo(ruta, jpegProgresivo());
            QVERIFY(jpegProgresivo().count("\xFF\xDA") > 1);
            break;
        case Caso::JpegCienPasadas:
            ruta = dir.filePath("croquis.jpg");
            escribirArchivo(ruta, conPasadas(jpegProgresivo(), 100));
            break;
        case Caso::JpegCientoUna:
            ruta = dir.filePath("croquis.jpg");
            escribirArchivo(ruta, conPasadas(jpegProgresivo(), 101));
            break;
        case Caso::JpegVeinteMil:
            // Its frame claims more pixels than Qt decodes: any decoding would
            // fail with another reason, so the scans are counted first.
            ruta = dir.filePath("croquis.jpg");
            escribirArchivo(ruta, conPasadas(jpegProgresivo(), 20000, 30000));
            break;
        }
        if (QTest::currentTestFailed())
            return;
        error.replace(QStringLiteral("{}"), ruta);
        const bool jpeg = ruta.endsWith(QLatin1String(".jpg"));

        QString obtenido;
        QByteArray pdf;
        try {
            pdf = PdfImagen(ruta);
        } catch (const KarvoError &e) {
            obtenido = e.description();
        }
        if (desatasco) {
            desatasco->terminar();
            QVERIFY2(!desatasco->esperaba(), "the pipe was read as a file, waiting for a writer");
        }
        QCOMPARE(obtenido, error);
        if (cambiazo) {
            // Read once, and made from the bytes read then: the picture put
            // at its name afterwards is not the one shown.
            cambiazo->terminar();
            QVERIFY(cambiazo->cambiada());
            QCOMPARE(cambiazo->aperturas(), 1);
        }
        if (error.isEmpty()) {
            const QRgb color = colorDelDibujo(pdf);
            QVERIFY2(jpeg ? color != 0 : qRed(color) > 240 && qGreen(color) < 16,
                     qPrintable(QString::number(color, 16)));
        }

        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=?, RutaEmplaza=? WHERE IdProyecto=12",
                   {ruta, imagen(base, "planol.png", {30, 60})});
        QTemporaryDir sortida;
        EscritorFijo escritor;
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, {0, 0, 0, 1, 0, 0}, ModoGeneracion::Pdf, sortida.path());
        QStringList fets{"12_Certificat.pdf", "12_Emplaçament.pdf"};
        QStringList fallos;
        if (error.isEmpty())
            fets.insert(1, "12_Croquis.pdf");
        else if (!callada)
            fallos << "12_Croquis.pdf: no s'ha pogut exportar (" + error + ")";
        QCOMPARE(r.fallos, fallos);
        QCOMPARE(archivos(sortida.path() + "/MTD_12"), fets);
    }
};

QTEST_MAIN(TestPdfImagen)
#include "tst_pdfimagen.moc"
