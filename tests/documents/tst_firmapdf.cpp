/*
 * Signs PDFs with certificates from a temporary NSS store and checks the results both with the
 * program's own verification and with outside tools: Poppler, pdfsig, pdftotext and openssl.
 * initTestCase builds the store, adds two certificates unfit for signing, points the session at it
 * and unlocks it with its password; the signing tests depend on that unlocked state, which
 * claveIncorrecta breaks and then restores. Working files live in one temporary folder reached
 * through ruta(). The program can also start itself as a child that stamps and stops midway, and
 * main() picks between the two roles.
 */
#include "documents/AlmacenCertificados.h"
#include "documents/FirmaPdf.h"
#include "documents/SelloFirma.h"
#include "platform/Conversions.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifndef POINTERHOLDER_TRANSITION
// Must be set before the first qpdf header. The value 4 makes them use std::shared_ptr alone,
// without the old PointerHolder; the guard lets a value given by the build win.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each page says which one it is, so that firmaTresPaginas can recognise it later. The file is
// complete when the function returns: the painter, declared last, is destroyed first and ends the
// drawing before the writer goes.
void escribirPdf(const QString &ruta, int paginas)
{
    QPdfWriter w(ruta);
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    for (int i = 1; i <= paginas; ++i) {
        // The writer starts with a page already open, so a new one is needed from the second on;
        // otherwise the PDF would begin with a blank page.
        if (i > 1)
            w.newPage();
        // Units are those of the writer's default 1200 dpi: 4000 x 400 is 240 x 24 pt.
        p.drawText(QRectF(0, 0, 4000, 400), QStringLiteral("Pagina de prova %1").arg(i));
    }
}

// A file that cannot be opened reads the same as an empty one, so callers compare against content
// they know.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The data is flushed when the file object goes, before the
// caller can read it. A failed QVERIFY here leaves just this helper: the test is marked as failed,
// but its caller carries on.
void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Error output is merged in, so that a failing check can print the tool's own message.
QString ejecutar(const QString &programa, const QStringList &args, int *codigo = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(60000);
    // A crash gives -1, which cannot be taken for the 0 of success.
    if (codigo)
        *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The signed byte ranges and the signature of the last signature in a
// file, as a detached CMS check over them would take them.
struct PartesFirma
{
    // Both signed ranges joined: the file without the hexadecimal signature text and its angle
    // brackets.
    QByteArray datos;
    // The binary signature, without the zeros that fill its reserved space.
    QByteArray firma;
};

// Works on the raw bytes without a PDF library, so that openssl can judge the signature
// independently. Without a /ByteRange both parts come back empty.
PartesFirma partesFirma(const QByteArray &pdf)
{
    PartesFirma r;
    // Latin-1 turns each byte into one character, so the binary parts of the file do not disturb
    // the search.
    QRegularExpressionMatchIterator it = QRegularExpression(
        QStringLiteral(R"(/ByteRange\s*\[\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*\])")).globalMatch(QString::fromLatin1(pdf));
    // Later signatures are appended to a PDF, so the last match belongs to the newest one.
    QRegularExpressionMatch m;
    while (it.hasNext())
        m = it.next();
    if (!m.hasMatch())
        return r;
    // With [0 1000 5000 600] the signed bytes are 0 to 999 and 5000 to 5599. The 4000 bytes
    // between them hold the signature; without "<" and ">" that is 3998 digits, or 1999 bytes.
    const qint64 a = m.captured(1).toLongLong(), b = m.captured(2).toLongLong(), c = m.captured(3).toLongLong(),
                 d = m.captured(4).toLongLong();
    r.datos = pdf.mid(a, b) + pdf.mid(c, d);
    QByteArray hex = pdf.mid(a + b, c - a - b).trimmed();
    hex = hex.mid(1, hex.size() - 2); // <...>
    QByteArray der = QByteArray::fromHex(hex);
    // The signature is padded with zeros: keep the object's own length
    // (an indefinite length ends at its own end-of-contents mark).
    if (der.size() > 4 && quint8(der[0]) == 0x30 && quint8(der[1]) > 0x80) {
        // In the long form the low seven bits say how many length bytes follow, highest first. 30
        // 82 0A 10 gives n = 2 and largo = 2576, so 2 + 2 + 2576 = 2580 bytes are kept.
        const int n = quint8(der[1]) & 0x7f;
        qint64 largo = 0;
        for (int i = 0; i < n; ++i)
            largo = (largo << 8) | quint8(der[2 + i]);
        der = der.left(2 + n + largo);
    }
    r.firma = der;
    return r;
}

// lstat does not follow links, so for a symbolic link it describes the link itself;
// destinoPlantado needs that to see whether it was replaced. For a path that does not exist the
// result stays all zeros.
struct stat estado(const QString &ruta)
{
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st;
}

// The child run: signs argv[2] into argv[3] with an unknown certificate
// (the stamp is still written); with KARVO_PARADA_GENERACION=1 it ends as a
// crash would right after the stamped copy was written.
constexpr const char *kSelloHijo = "--sello-hijo";

// Makes its own application object because main() comes here before creating one. Returns 2 when
// the paths are missing, otherwise what firmarEn returns, unless the run is stopped before that.
int selloHijo(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Entry 0 is the program and entry 1 the flag, so four entries are needed for both paths to be
    // there.
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    return FirmaPdf::firmarEn(QStringLiteral("00FF"), QStringLiteral("Joan"), QStringLiteral("E"),
                              QStringLiteral("P"), a.at(2), a.at(3));
}

} // namespace

// QtTest runs the slots in the order they are declared, and they share one store and one login. A
// new test that changes the password or locks the store must leave it unlocked, as claveIncorrecta
// does.
class TestFirmaPdf : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase and not with the test object, so that a store that cannot be built
    // is reported as a test failure with its reason.
    std::unique_ptr<AlmacenNssPrueba> m_almacen;
    std::unique_ptr<TempProgramFolder> m_programa;
    QTemporaryDir m_dir;
    QString m_salidaCms; // what the last CMS check printed
    // Fingerprints recorded by initTestCase, which certificadosListados then tries to sign with.
    QStringList m_huellasNoAptes; // certificates with keys unfit for signing

    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }
    // The "sql:" prefix tells the NSS tools to use the SQLite form of the store.
    QString nssdb() const { return QStringLiteral("sql:") + m_almacen->carpeta(); }

    // The CMS check of openssl over the signed ranges; its exit code.
    int verificarCms(const PartesFirma &partes)
    {
        // The signature does not contain the data it signs, so openssl needs both files. -binary
        // keeps it from converting line ends, which would change the digest; -purpose any lifts
        // its demand for an e-mail certificate; -CAfile makes the test's own authority the trusted
        // one.
        escribir(ruta(QStringLiteral("firma.der")), partes.firma);
        escribir(ruta(QStringLiteral("datos.bin")), partes.datos);
        int codigo = -1;
        m_salidaCms = ejecutar(QStringLiteral("openssl"),
                 {"cms", "-verify", "-binary", "-inform", "DER", "-in", ruta(QStringLiteral("firma.der")), "-content",
                  ruta(QStringLiteral("datos.bin")), "-CAfile", m_almacen->certificadoCa(), "-purpose", "any", "-out",
                  ruta(QStringLiteral("salida.bin"))},
                 &codigo);
        return codigo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        QVERIFY2(m_almacen->valido(), qPrintable(m_almacen->error()));
        m_programa = std::make_unique<TempProgramFolder>();
        // The path has to be in the session before the store is opened, and configurar() is given
        // the same file.
        sesion().RutaIni = m_programa->file(QStringLiteral("karvo.ini"));
        QVERIFY(m_almacen->configurar(sesion().RutaIni));

        // Certificates with their keys that may not sign documents: one for
        // enciphering keys only, one that signs for servers only.
        escribir(ruta(QStringLiteral("clau.txt")), m_almacen->clave().toUtf8() + '\n');
        // certutil takes its random seed from this file; without it, it would ask for keys to be
        // typed and the test would wait for input.
        escribir(ruta(QStringLiteral("soroll.bin")), QByteArray(64, 'k'));
        // The first text of each entry is the nickname; the rest are certutil options added to the
        // common ones.
        const QList<QStringList> noAptes = {
            {"Xifratge", "--keyUsage", "keyEncipherment"},
            {"Servidor", "--keyUsage", "digitalSignature", "--extKeyUsage", "serverAuth"},
        };
        for (const QStringList &c : noAptes) {
            // Self-signed with a validity of 12 months and with their private key in the store, so
            // what sets these two apart is their declared usage, not their dates or a missing key.
            QStringList args = {"-S", "-x", "-d", nssdb(), "-n", c.first(), "-s", "CN=Certificat " + c.first(),
                                "-t", "u,u,u", "-v", "12", "-z", ruta(QStringLiteral("soroll.bin")), "-f",
                                ruta(QStringLiteral("clau.txt")), "-k", "rsa", "-g", "2048"};
            args += c.mid(1);
            QVERIFY2(m_almacen->ejecutar(QStringLiteral("certutil"), args), qPrintable(m_almacen->error()));
            QByteArray der;
            // -r prints the certificate as raw DER, from which its fingerprint is computed as the
            // identifier used later.
            QVERIFY2(m_almacen->ejecutar(QStringLiteral("certutil"), {"-L", "-d", nssdb(), "-n", c.first(), "-r"}, &der),
                     qPrintable(m_almacen->error()));
            m_huellasNoAptes.append(AlmacenCertificados::huella(der));
        }

        QString motivo;
        QVERIFY2(AlmacenCertificados::abrir(&motivo), qPrintable(motivo));
        QVERIFY(AlmacenCertificados::necesitaClave());
        // A wrong password must be refused and leave the store locked. The right one after it
        // unlocks the store for all the tests that follow.
        QVERIFY(!AlmacenCertificados::comprobarClave(QStringLiteral("dolenta")));
        QVERIFY(AlmacenCertificados::necesitaClave());
        QVERIFY(AlmacenCertificados::comprobarClave(m_almacen->clave()));
        QVERIFY(!AlmacenCertificados::necesitaClave());
    }

    void cleanupTestCase()
    {
        // The session outlives this test object, so it must not keep a path into a folder that is
        // about to be removed.
        sesion().RutaIni.clear();
    }

    void rutaCopiaFirmada_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("copia");
        QTest::newRow("normal") << "C:\\Docs\\MTD_57\\57_Certificat.pdf" << "C:\\Docs\\MTD_57\\57_Certificat-Signat.pdf";
        // Just the ending of the file name counts. Replacing the first ".pdf" of the whole path
        // would alter the folder arxius.pdf instead of the file.
        QTest::newRow("carpeta .pdf") << "/d/arxius.pdf/MTD_57/57_Certificat.pdf"
                                      << "/d/arxius.pdf/MTD_57/57_Certificat-Signat.pdf";
        QTest::newRow("majuscules") << "/d/57_Certificat.PDF" << "/d/57_Certificat-Signat.pdf";
        QTest::newRow("sense extensio") << "/d/57_Certificat" << "/d/57_Certificat-Signat.pdf";
        QTest::newRow("carpeta .pdf sense extensio") << "/d/x.pdf/57" << "/d/x.pdf/57-Signat.pdf";
    }
    void rutaCopiaFirmada()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, copia);
        QCOMPARE(FirmaPdf::rutaCopiaFirmada(ruta), copia);
    }

    void textoSello()
    {
        const QDate dia(2026, 3, 7);
        // Blanks around each value are dropped, and the date is day first with leading zeros: 7
        // March 2026 gives 07/03/2026. In the next check a blank value keeps its label, so the
        // stamp stays four lines long.
        QCOMPARE(SelloFirma::texto(QStringLiteral("  Joan  "), QStringLiteral(" Llum SL "), QStringLiteral("Vic "), dia),
                 QStringLiteral("Signat Digitalment per Joan\nEmpresa: Llum SL\nPoblació: Vic\nData: 07/03/2026"));
        QCOMPARE(SelloFirma::texto(QStringLiteral("Joan"), QString(), QStringLiteral("   "), dia),
                 QStringLiteral("Signat Digitalment per Joan\nEmpresa: \nPoblació: \nData: 07/03/2026"));
        // No Tahoma.ttf in the program folder: the free font of the system.
        QVERIFY(SelloFirma::rutaFuente().endsWith(QLatin1String("DejaVuSans.ttf")));
        // A copy of the system font under this name is enough to show that the program folder is
        // looked at first. It is removed afterwards so that later stamps use the system font
        // again.
        const QString tahoma = m_programa->file(QStringLiteral("Tahoma.ttf"));
        QVERIFY(QFile::copy(SelloFirma::rutaFuente(), tahoma));
        QCOMPARE(SelloFirma::rutaFuente(), tahoma);
        QVERIFY(QFile::remove(tahoma));
    }

    // The stamp's text lies in the lower-left 380 x 88 pt of the page as the
    // reader sees it, turned pages included, at least 5 mm from the sheet's
    // edges, which printers may leave blank.
    void posicionSello_data()
    {
        QTest::addColumn<int>("giro");
        QTest::newRow("recta") << 0;
        QTest::newRow("girada 90") << 90;
        QTest::newRow("girada 270") << 270;
    }
    void posicionSello()
    {
        QFETCH(int, giro);
        const QString origen = ruta(QStringLiteral("girada.pdf"));
        escribirPdf(origen, 1);
        if (giro != 0) {
            // The original is moved aside because qpdf still reads its input while writing, so the
            // output cannot be the same file. An old recta.pdf is deleted first, as a rename does
            // not overwrite.
            const QString recta = ruta(QStringLiteral("recta.pdf"));
            QFile::remove(recta);
            QVERIFY(QFile::rename(origen, recta));
            QPDF pdf;
            pdf.processFile(QFile::encodeName(recta).constData());
            // /Rotate changes how the page is shown, not its contents, so the stamp has to allow
            // for the turn itself.
            QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().replaceKey(
                "/Rotate", QPDFObjectHandle::newInteger(giro));
            QPDFWriter(pdf, QFile::encodeName(origen).constData()).write();
        }
        // The inner block closes the stamped file before pdftotext opens it; until then part of it
        // could still be in the buffer.
        const QString sellada = ruta(QStringLiteral("girada-sellada.pdf"));
        {
            QFile entrada(origen);
            QVERIFY(entrada.open(QIODevice::ReadOnly));
            QFile sortida(sellada);
            QVERIFY(sortida.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(sortida.write(SelloFirma::estampar(
                        entrada.readAll(), QStringLiteral("Signat Digitalment per X\nEmpresa: E\nPoblació: P\nData: D")))
                    > 0);
        }
        const QString cajas = ejecutar(QStringLiteral("pdftotext"), {"-bbox", sellada, "-"});
        // The raw string needs the "re" delimiter: the pattern contains a bracket followed by a
        // quote, which would end a plain R"(...)" early.
        const QRegularExpressionMatch pagina =
            QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re")).match(cajas);
        const QRegularExpressionMatch palabra =
            QRegularExpression(QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Signat<)re")).match(cajas);
        QVERIFY2(pagina.hasMatch() && palabra.hasMatch(), qPrintable(cajas));
        const double ancho = pagina.captured(1).toDouble(), alto = pagina.captured(2).toDouble();
        // An A4 page turned by 90 or 270 is shown wider than high. This confirms that the turn
        // took effect and that sizes and boxes are those the reader sees.
        QCOMPARE(ancho < alto, giro == 0);
        const QRegularExpressionMatch fecha =
            QRegularExpression(QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)"[^>]*>Data:<)re"))
                .match(cajas);
        QVERIFY2(fecha.hasMatch(), qPrintable(cajas));
        // 5 / 25.4 * 72 = 14.17 pt.
        const double cincoMm = 5 / 25.4 * 72;
        QVERIFY2(palabra.captured(1).toDouble() >= cincoMm && fecha.captured(1).toDouble() >= cincoMm, qPrintable(cajas));
        // Here y grows downwards from the top, so the space under the last line is the page height
        // less yMax: on a page 841.89 high, a line ending at 820 leaves 21.89. The next check does
        // the same with the top of the first line, to keep the whole text within the stamp's
        // height.
        QVERIFY2(alto - fecha.captured(4).toDouble() >= cincoMm, qPrintable(cajas));
        QVERIFY2(alto - palabra.captured(2).toDouble() <= SelloFirma::Alto, qPrintable(cajas));
    }

    void certificadosListados()
    {
        const QDateTime ahora = QDateTime::currentDateTime();
        const QList<CertificadoDisponible> todos = AlmacenCertificados::certificados();
        // The good, the expired and the not yet valid certificate. The two unfit ones from
        // initTestCase are in the store with their keys, but do not count.
        QCOMPARE(todos.size(), 3);
        const QList<CertificadoDisponible> validos = AlmacenCertificados::certificadosValidos(ahora);
        QCOMPARE(validos.size(), 1);
        const CertificadoDisponible &c = validos.first();
        QCOMPARE(c.identificador, m_almacen->huellaFirma());
        QCOMPARE(c.sujeto, m_almacen->sujetoFirma());
        QCOMPARE(c.emisor, m_almacen->emisorFirma());
        // The expired and the not yet valid ones are in the store but not
        // offered.
        for (const QString &h : {m_almacen->huellaCaducat(), m_almacen->huellaFutur()}) {
            QVERIFY(!h.isEmpty());
            const std::optional<CertificadoDisponible> otro = AlmacenCertificados::buscar(h);
            QVERIFY(otro.has_value());
            QVERIFY(!otro->validoEn(ahora));
        }
        // Fingerprints are found whatever their letter case.
        QCOMPARE(AlmacenCertificados::buscar(m_almacen->huellaFirma().toLower())->apodo, c.apodo);

        // Those whose key may not sign are neither offered nor used.
        QCOMPARE(m_huellasNoAptes.size(), 2);
        const QString origen = ruta(QStringLiteral("no-apte.pdf"));
        escribirPdf(origen, 1);
        for (const QString &h : std::as_const(m_huellasNoAptes)) {
            QVERIFY(!AlmacenCertificados::buscar(h).has_value());
            // Signing must refuse them even when called directly with the fingerprint, not just
            // leave them out of the list. Whatever copy remains must not verify.
            QCOMPARE(FirmarPdf(h, QStringLiteral("Joan"), QString(), QString(), origen), qint16(1));
            QVERIFY(!FirmaPdf::verificar(FirmaPdf::rutaCopiaFirmada(origen)));
        }
    }

    void aptoParaFirmar_data()
    {
        QTest::addColumn<QString>("extensiones"); // lines of the certificate's extensions
        QTest::addColumn<bool>("apto");
        QTest::newRow("no key usage stated") << "" << true;
        QTest::newRow("digital signature") << "keyUsage=critical,digitalSignature" << true;
        QTest::newRow("non-repudiation only") << "keyUsage=nonRepudiation" << true;
        // Key usage and extended usage must both allow signing. Server use fails although
        // digitalSignature is there, and the last row fails although e-mail protection would do; a
        // usage that is not stated restricts nothing.
        QTest::newRow("key encipherment only") << "keyUsage=critical,keyEncipherment" << false;
        QTest::newRow("certificate signing only") << "keyUsage=keyCertSign,cRLSign" << false;
        QTest::newRow("signs for servers and clients only")
            << "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth,clientAuth" << false;
        QTest::newRow("e-mail protection") << "keyUsage=digitalSignature\nextendedKeyUsage=emailProtection" << true;
        QTest::newRow("document signing") << "extendedKeyUsage=1.3.6.1.5.5.7.3.36" << true;
        QTest::newRow("document signing, earlier identifier")
            << "keyUsage=nonRepudiation\nextendedKeyUsage=codeSigning,1.3.6.1.4.1.311.10.3.12" << true;
        QTest::newRow("any purpose") << "extendedKeyUsage=anyExtendedKeyUsage" << true;
        QTest::newRow("e-mail protection, key encipherment only")
            << "keyUsage=keyEncipherment\nextendedKeyUsage=emailProtection" << false;
    }
    void aptoParaFirmar()
    {
        QFETCH(QString, extensiones);
        QFETCH(bool, apto);
        const QString config = ruta(QStringLiteral("cert.cnf"));
        // The extension lines go into the last section of the file, so a row can add several,
        // parted by line breaks, without touching the rest.
        escribir(config, "[req]\ndistinguished_name = dn\nx509_extensions = ext\nprompt = no\n"
                         "[dn]\nCN = Prova\n[ext]\n" + extensiones.toLatin1() + "\n");
        const QString der = ruta(QStringLiteral("cert.der"));
        int codigo = -1;
        const QString sortida = ejecutar(QStringLiteral("openssl"),
                                         {"req", "-x509", "-new", "-config", config, "-newkey", "ec", "-pkeyopt",
                                          "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", ruta(QStringLiteral("cert.key")),
                                          "-days", "2", "-outform", "DER", "-out", der},
                                         &codigo);
        QVERIFY2(codigo == 0, qPrintable(sortida));
        QCOMPARE(AlmacenCertificados::aptoParaFirmar(leer(der)), apto);
        // Bytes that cannot be read as a certificate count as unfit.
        QVERIFY(!AlmacenCertificados::aptoParaFirmar(QByteArray("no soc un certificat")));
    }

    // The signed file is written through the file the caller made for it:
    // a link or a second name put in its place is never written through.
    void destinoPlantado_data()
    {
        QTest::addColumn<QString>("que"); // what stands at the destination
        QTest::newRow("the caller's own file") << "propi";
        QTest::newRow("a link to another file") << "enllac";
        QTest::newRow("a second name of another file") << "nom";
    }
    void destinoPlantado()
    {
        QFETCH(QString, que);
        const QString origen = ruta(QStringLiteral("plantat.pdf"));
        escribirPdf(origen, 1);
        const QString victima = ruta(QStringLiteral("victima.txt"));
        escribir(victima, "dades de l'usuari");
        const QString destino = ruta(QStringLiteral("plantat-") + que + QStringLiteral(".firma"));
        // A destination left by an earlier run would make creating the link fail.
        QFile::remove(destino);
        if (que == QLatin1String("propi"))
            escribir(destino, QByteArray());
        else if (que == QLatin1String("enllac"))
            QVERIFY(QFile::link(victima, destino));
        else
            QVERIFY(::link(QFile::encodeName(victima).constData(), QFile::encodeName(destino).constData()) == 0);
        // Taken before signing and compared afterwards. The same inode means the destination was
        // written in place, or left alone, and not swapped for a new file. A hard link shares its
        // inode with the victim, so that case rests on the victim's content and the result 1.
        const ino_t inodo = estado(destino).st_ino;

        const qint16 r = FirmaPdf::firmarEn(m_almacen->huellaFirma(), QString(), QStringLiteral("E"),
                                            QStringLiteral("P"), origen, destino);
        // Checked in all three cases, whatever the signing returned: refusing is not enough if the
        // other file was already touched.
        QCOMPARE(leer(victima), QByteArray("dades de l'usuari"));
        QCOMPARE(estado(destino).st_ino, inodo);
        if (que == QLatin1String("propi")) {
            QCOMPARE(r, qint16(0));
            QVERIFY(FirmaPdf::verificar(destino, m_almacen->huellaFirma()));
        } else {
            QCOMPARE(r, qint16(1));
        }
        QFile::remove(destino);
    }

    // The stamped copy, not yet signed, is made in memory: a run that ends
    // right after stamping has written nothing, neither in the shared
    // temporary folder nor at the destination.
    void selladoSoloEnMemoria()
    {
        QTemporaryDir temporal;
        const QString origen = ruta(QStringLiteral("sellat.pdf"));
        escribirPdf(origen, 1);
        QProcess hijo;
        // Both the temporary and the home folder of the child point to a new empty folder, so a
        // file left in either place is seen by the listing below.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("KARVO_PARADA_GENERACION"), QStringLiteral("1"));
        entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
        entorno.insert(QStringLiteral("HOME"), temporal.path());
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::ForwardedChannels);
        // Starts this same test program again; the flag makes main() run selloHijo instead of the
        // tests.
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kSelloHijo), origen, ruta(QStringLiteral("sellat.firma"))});
        QVERIFY(hijo.waitForFinished(60000));
        // Shows that the child got as far as the stop: selloHijo itself returns 2 for missing
        // paths, and firmarEn gives 0 or 1 in the other tests. A child that failed early would
        // also leave no files, and the two checks below would prove nothing.
        QCOMPARE(hijo.exitCode(), 86);
        QCOMPARE(QDir(temporal.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!QFileInfo::exists(ruta(QStringLiteral("sellat.firma"))));
    }

    void firmaTresPaginas()
    {
        const QString origen = ruta(QStringLiteral("57_Certificat.pdf"));
        escribirPdf(origen, 3);
        const QByteArray antes = leer(origen);
        const QString copia = FirmaPdf::rutaCopiaFirmada(origen);
        // A copy from an earlier signing must be replaced, not taken as a reason to stop.
        escribir(copia, "una copia d'una signatura anterior");

        // The subject argument is not what the stamp names: the certificate's
        // own subject is.
        QCOMPARE(FirmarPdf(m_almacen->huellaFirma(), QStringLiteral("  Algú altre "), QStringLiteral(" Instal·lacions Prova SL "),
                           QStringLiteral("Girona"), origen),
                 qint16(0));
        QCOMPARE(leer(origen), antes);
        // Larger than the original because stamp and signature were added, which also rules out
        // the old short text being still there.
        QVERIFY(QFileInfo(copia).size() > antes.size());

        const QString dia = Conversions::dateToText(QDate::currentDate());
        for (int p = 1; p <= 3; ++p) {
            // Reads one page at a time, so the stamp has to be on each page and not just somewhere
            // in the document.
            const QString text = ejecutar(QStringLiteral("pdftotext"),
                                          {"-f", QString::number(p), "-l", QString::number(p), "-enc", "UTF-8", copia, "-"});
            QVERIFY2(text.contains(QStringLiteral("Pagina de prova %1").arg(p)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Signat Digitalment per ") + m_almacen->sujetoFirma()), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Empresa: Instal·lacions Prova SL")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Població: Girona")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Data: ") + dia), qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("Algú altre")));
        }

        // One visible signature field, on page 1 at 10,10 244 x 55 pt.
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(copia);
        QVERIFY(doc);
        QCOMPARE(doc->signatures().size(), size_t(1));
        for (int p = 0; p < 3; ++p) {
            const std::unique_ptr<Poppler::Page> pagina = doc->page(p);
            int firmas = 0;
            for (const std::unique_ptr<Poppler::FormField> &campo : pagina->formFields()) {
                if (campo->type() != Poppler::FormField::FormSignature)
                    continue;
                ++firmas;
                const QSizeF t = pagina->pageSizeF();
                // Poppler gives the box as fractions of the page with y from the top, so it is
                // multiplied by the page size. On a page 841.89 pt high, a lower edge 831.89 from
                // the top leaves (1 - 0.98812) * 841.89 = 10 pt beneath it.
                const QRectF r = campo->rect();
                QVERIFY(campo->isVisible());
                QVERIFY(qAbs(r.left() * t.width() - 10) < 0.5);
                QVERIFY(qAbs((1 - r.bottom()) * t.height() - 10) < 0.5);
                QVERIFY(qAbs(r.width() * t.width() - 244) < 0.5);
                QVERIFY(qAbs(r.height() * t.height() - 55) < 0.5);
            }
            QCOMPARE(firmas, p == 0 ? 1 : 0);
        }

        // pdfsig works with the test store. "Total document signed" means that the signed ranges
        // reach the end of the file.
        const QString informe = ejecutar(QStringLiteral("pdfsig"), {"-nssdir", nssdb(), copia});
        QVERIFY2(informe.contains(QStringLiteral("Signature is Valid")), qPrintable(informe));
        QVERIFY2(informe.contains(QStringLiteral("Total document signed")), qPrintable(informe));
        QVERIFY2(informe.contains(QStringLiteral("adbe.pkcs7.detached")), qPrintable(informe));
        QVERIFY2(informe.contains(QStringLiteral("SHA-256")), qPrintable(informe));

        const QByteArray firmado = leer(copia);
        const PartesFirma partes = partesFirma(firmado);
        QVERIFY(!partes.firma.isEmpty());
        QVERIFY2(verificarCms(partes) == 0, qPrintable(m_salidaCms));

        // One changed byte inside the signed ranges (halfway into the first
        // one): every check refuses it.
        QByteArray tocado = firmado;
        const QRegularExpressionMatch primerRang =
            QRegularExpression(QStringLiteral(R"(/ByteRange\s*\[\s*0\s+(\d+))")).match(QString::fromLatin1(firmado));
        QVERIFY(primerRang.hasMatch());
        // With a first range of 9000 bytes this is byte 4500. Flipping one bit is sure to change
        // the byte and keeps the file's length, so the offsets in /ByteRange still fit and what
        // fails is the digest.
        const qsizetype pos = primerRang.captured(1).toLongLong() / 2;
        tocado[pos] = char(tocado[pos] ^ 0x01);
        const QString malo = ruta(QStringLiteral("tocat-Signat.pdf"));
        escribir(malo, tocado);
        QVERIFY(!FirmaPdf::verificar(malo));
        QVERIFY(verificarCms(partesFirma(tocado)) != 0);
        QVERIFY(!ejecutar(QStringLiteral("pdfsig"), {"-nssdir", nssdb(), malo}).contains(QStringLiteral("Signature is Valid")));

        // Bytes added after the signature: the signature no longer covers
        // the whole file.
        const QString allargat = ruta(QStringLiteral("allargat-Signat.pdf"));
        // A line starting with % is a PDF comment and the signed bytes are untouched, so this is
        // refused for its coverage alone.
        escribir(allargat, firmado + "\n% afegit\n");
        QVERIFY(!FirmaPdf::verificar(allargat));
        // Given a fingerprint, the check also asks who signed: the same good file passes for its
        // own certificate and fails for another.
        QVERIFY(FirmaPdf::verificar(copia, m_almacen->huellaFirma()));
        QVERIFY(!FirmaPdf::verificar(copia, m_almacen->huellaCaducat()));
    }

    void sinFirma_data()
    {
        QTest::addColumn<QString>("certificado");
        QTest::newRow("desconegut") << QStringLiteral("00FF");
        QTest::newRow("buit") << QString();
        // "caducat" and "futur" are swapped in the test for the fingerprints of the store's
        // expired and not yet valid certificates; the other rows are used as they are.
        QTest::newRow("caducat") << QStringLiteral("caducat");
        QTest::newRow("futur") << QStringLiteral("futur");
    }
    void sinFirma()
    {
        QFETCH(QString, certificado);
        if (certificado == QLatin1String("caducat"))
            certificado = m_almacen->huellaCaducat();
        else if (certificado == QLatin1String("futur"))
            certificado = m_almacen->huellaFutur();
        const QString origen = ruta(QStringLiteral("sense.pdf"));
        escribirPdf(origen, 2);
        const QString copia = FirmaPdf::rutaCopiaFirmada(origen);
        // The result 1 comes with a copy on disk here but without one in archivoNoLegible, so a
        // caller cannot tell from the result alone whether a file was left.
        QCOMPARE(FirmarPdf(certificado, QStringLiteral("Joan"), QStringLiteral("E"), QStringLiteral("P"), origen), qint16(1));
        // The stamped copy is written unsigned, and fails every check.
        QVERIFY(QFileInfo::exists(copia));
        QVERIFY(ejecutar(QStringLiteral("pdftotext"), {copia, "-"}).contains(QStringLiteral("Signat Digitalment per ")));
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(copia);
        QVERIFY(doc);
        QCOMPARE(doc->signatures().size(), size_t(0));
    }

    void archivoNoLegible_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("no existeix") << "cap.pdf" << QByteArray();
        QTest::newRow("no es un pdf") << "brossa.pdf" << QByteArray("no soc un PDF");
        QTest::newRow("sense .pdf") << "certificat.PDF" << QByteArray("%PDF-1.4");
    }
    void archivoNoLegible()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        const QString origen = ruta(nombre);
        // The row without content writes nothing, so its file really is missing when signing is
        // tried.
        if (!contenido.isEmpty())
            escribir(origen, contenido);
        QCOMPARE(FirmarPdf(m_almacen->huellaFirma(), QString(), QString(), QString(), origen), qint16(1));
        const QString copia = FirmaPdf::rutaCopiaFirmada(origen);
        // Either no name is given for the copy or no file stands there: an input that cannot be
        // read must leave nothing behind.
        QVERIFY(copia.isEmpty() || !QFileInfo::exists(copia));
        if (!contenido.isEmpty())
            QCOMPARE(leer(origen), contenido);
    }

    // A wrong password fails at once: the store is asked once, never again.
    void claveIncorrecta()
    {
        const QString origen = ruta(QStringLiteral("clau.pdf"));
        escribirPdf(origen, 1);
        // guardarClave keeps the password without reporting whether it is right, unlike
        // comprobarClave, so the mistake appears at the next use of the store.
        AlmacenCertificados::guardarClave(QStringLiteral("no-es-aquesta"));
        QElapsedTimer t;
        t.start();
        QCOMPARE(FirmarPdf(m_almacen->huellaFirma(), QString(), QString(), QString(), origen), qint16(1));
        // The time limit stands in for counting the requests: asking again and again would take
        // longer than a second.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(AlmacenCertificados::necesitaClave());

        // The library's own password request gets one answer only.
        t.restart();
        // With the wrong password the list comes back empty, not as certificates that could not be
        // used.
        QVERIFY(AlmacenCertificados::certificados().isEmpty());
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));

        // The right password brings back both the list and signing, without opening the store
        // again.
        QVERIFY(AlmacenCertificados::comprobarClave(m_almacen->clave()));
        QCOMPARE(AlmacenCertificados::certificadosValidos(QDateTime::currentDateTime()).size(), 1);
        QCOMPARE(FirmarPdf(m_almacen->huellaFirma(), QString(), QString(), QString(), origen), qint16(0));

        // Logged out, the kept right password opens the session again.
        AlmacenCertificados::olvidarClave();
        QVERIFY(AlmacenCertificados::necesitaClave());
        // This time the password is just kept and not checked, so signing has to log in with it on
        // its own.
        AlmacenCertificados::guardarClave(m_almacen->clave());
        QCOMPARE(FirmarPdf(m_almacen->huellaFirma(), QString(), QString(), QString(), origen), qint16(0));
    }
};

// The flag is looked at before the application object is made, since selloHijo creates its own and
// a process may have just one. It also keeps the child's arguments away from QtTest, which would
// not know them.
int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kSelloHijo) == 0)
        return selloHijo(argc, argv);
    QGuiApplication app(argc, argv);
    TestFirmaPdf test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_firmapdf.moc"
