#include "support/ProyectosInforme.h"

#include "documents/ArchivoTemporal.h"
#include "documents/DialogoImpresion.h"
#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/FirmaExportacion.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PrepararEsquema.h"
#include "documents/VisualizacionDocumentos.h"
#include "platform/FailureReport.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/EstadoImpresion.h"
#include "support/MemoriaMaxima.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <new>

#include <sys/stat.h>

// The generation run of the print dialog over the two stored projects, with a
// document writer that records what it was asked and writes small files.

using namespace ProyectosInforme;

namespace {

// A file that passes for a whole PDF: its header, a text and its closing
// marker.
QByteArray pdfPrueba(const QByteArray &text)
{
    return "%PDF-" + text + "\n%%EOF\n";
}

class EscritorPrueba : public EscritorDocumentos
{
public:
    explicit EscritorPrueba(Database &db) : m_db(db) {}

    bool impresora = true;
    QStringList fallan;  // document names (no ".pdf") that fail
    QStringList sinMemoria; // document names that run out of memory
    QStringList llamadas; // "name copies template rows" or "name template rows"

    bool hayImpresora() override { return impresora; }
    void imprimir(const DocumentoInforme &d, int copias) override
    {
        if (sinMemoria.contains(d.nombre()))
            throw std::bad_alloc();
        llamadas << QStringLiteral("%1 x%2").arg(d.nombre()).arg(copias);
        if (fallan.contains(d.nombre()))
            throw KarvoError(482, QStringLiteral("impressora aturada"));
    }
    QByteArray pdf(const DocumentoInforme &d) override
    {
        if (sinMemoria.contains(d.nombre()))
            throw std::bad_alloc();
        // What the document would be rendered from, read when it is made.
        const RecordSet datos = d.datos(m_db);
        llamadas << QStringLiteral("%1 %2 %3%4").arg(d.nombre(), d.plantilla(m_db, datos)).arg(datos.count())
                        .arg(d.directo ? QStringLiteral(" directe") : QString());
        if (fallan.contains(d.nombre()))
            throw KarvoError(75, QStringLiteral("plantilla malmesa"));
        return pdfPrueba("prova " + d.nombre().toUtf8());
    }

private:
    Database &m_db;
};

class FirmantePrueba : public FirmantePdf
{
public:
    int resultado = 0;
    bool escribe = true;
    QList<QByteArray> recibidos; // the bytes given to sign
    int firmar(const QByteArray &origen, QByteArray &firmado) override
    {
        recibidos << origen;
        if (escribe)
            firmado = pdfPrueba("signat");
        return resultado;
    }
};

// A document put in place has a new file's usual mode, writable by the user
// alone, though it was written as a temporary file readable by the user
// alone.
bool modoUsual(const QString &ruta)
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && (st.st_mode & 0777) == (0644 & ~mascara);
}

// What keeps a document from being made in the tests of a failure that
// stays the document's own.
enum class Tropiezo {
    MemoriaPdf,       // the writer runs out of memory making the certificate
    MemoriaImpresora, // the writer runs out of memory printing it
    MemoriaEntreDos,  // memory runs out between two documents (the progress text)
    CarpetaEnSuNombre, // a folder stands at the certificate's name
};

QString contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const CopiasDocumentos kTodos{3, 3, 3, 3, 3, 3};

} // namespace

Q_DECLARE_METATYPE(Tropiezo)

class TestGeneracionDocumentos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfRunOverTwoProjects()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        QStringList progreso;
        g.setProgreso([&](const QString &p) { progreso << p; });
        const ResultadoGeneracion r = g.ejecutar({kCompleto, kSencillo}, kTodos, ModoGeneracion::Pdf, sortida.path() + " ");

        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(archivos(sortida.path() + "/MTD_12"), kArchivos12);
        QCOMPARE(archivos(sortida.path() + "/MTD_15"),
                 (QStringList{"15_Baixa_Tensio_I.pdf", "15_Calcul_Justificatiu.pdf", "15_Certificat.pdf",
                              "15_Esquema_Unifilar.pdf", "15_Manteniment.pdf", "15_Manteniment2.pdf",
                              "15_Solicitud.pdf"}));
        QCOMPARE(r.archivos.size(), kArchivos12.size() + 7);
        // Order, templates and the rows each document is rendered from.
        QCOMPARE(escritor.llamadas, (QStringList{
                                        "12_Baixa_Tensio_I rptElec1.rpt 1",
                                        "12_Esquema_Unifilar rptElec2DifCabPrevSub.rpt 36",
                                        "12_Esquema_Unifilar_SubquadreIGA_1 rptElec2SubcuadroIga.rpt 4",
                                        "12_Esquema_Unifilar_SubquadreIGA_4 rptElec2SubcuadroIga_Dir.rpt 4 directe",
                                        "12_Esquema_Unifilar_SubquadreDif_3 rptElec2Subcuadro.rpt 4",
                                        "12_Calcul_Justificatiu rptMemoria.rpt 12",
                                        "12_Calcul_Justificatiu_SubquadreIGA_1 rptMemoriaSubcuadroIga.rpt 6",
                                        "12_Calcul_Justificatiu_SubquadreIGA_4 rptMemoriaSubcuadroIga.rpt 1",
                                        "12_Calcul_Justificatiu_SubquadreDif_3 rptMemoriaSubcuadro.rpt 4",
                                        "12_Certificat rptCertificatTitular.rpt 1",
                                        "12_Solicitud rptSolicitud.rpt 1",
                                        "12_Manteniment rptManteniment.rpt 1",
                                        "12_Manteniment2 rptManteniment2.rpt 0",
                                        "15_Baixa_Tensio_I rptElec1.rpt 1",
                                        "15_Esquema_Unifilar rptElec2.rpt 36",
                                        "15_Calcul_Justificatiu rptMemoria.rpt 12",
                                        "15_Certificat rptCertificatTitular.rpt 1",
                                        "15_Solicitud rptSolicitud.rpt 1",
                                        "15_Manteniment rptManteniment.rpt 1",
                                        "15_Manteniment2 rptManteniment2.rpt 0",
                                    }));
        QCOMPARE(contenido(sortida.path() + "/MTD_12/12_Certificat.pdf"), pdfPrueba("prova 12_Certificat"));
        QVERIFY(modoUsual(sortida.path() + "/MTD_12/12_Certificat.pdf"));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.lastText(), "Documentació generada correctament en carpeta " + sortida.path() + "/MTD_15");
        QCOMPARE(r.ultimaCarpeta, sortida.path() + "/MTD_15");
        QVERIFY(progreso.contains("Projecte 15 (2 de 2)"));
        QVERIFY(progreso.contains("Projecte 12: 12_Esquema_Unifilar_SubquadreDif_3"));

        // The picture PDFs: one A4 page, the picture as large as the page
        // allows above the signature stamp's band with its aspect kept,
        // centred across the page from the top margin.
        const QList<QPair<const char *, double>> pdfs{{"/MTD_12/12_Croquis.pdf", 2.0}, {"/MTD_12/12_Emplaçament.pdf", 0.5}};
        for (const auto &[nom, aspecte] : pdfs) {
            QPdfDocument pdf;
            QCOMPARE(pdf.load(sortida.path() + QString::fromUtf8(nom)), QPdfDocument::Error::None);
            QCOMPARE(pdf.pageCount(), 1);
            const QSizeF mida = pdf.pagePointSize(0);
            QVERIFY2(qAbs(mida.width() - 595) < 2 && qAbs(mida.height() - 842) < 2, qPrintable(QString::number(mida.width())));
            const QImage pagina = pdf.render(0, QSize(595, 842));
            QRect caixa;
            for (int y = 0; y < pagina.height(); ++y)
                for (int x = 0; x < pagina.width(); ++x)
                    if (qAlpha(pagina.pixel(x, y)) > 128 && qGreen(pagina.pixel(x, y)) < 200 && qRed(pagina.pixel(x, y)) < 100)
                        caixa = caixa.united(QRect(x, y, 1, 1));
            QVERIFY(!caixa.isEmpty());
            QVERIFY2(qAbs(caixa.center().x() - 297) <= 3 && qAbs(caixa.top() - 28) <= 3, nom);
            QVERIFY2(caixa.bottom() < 842 - 88, nom);
            QVERIFY2(qAbs(double(caixa.width()) / caixa.height() - aspecte) < 0.05,
                     qPrintable(QStringLiteral("%1 %2x%3 at %4,%5").arg(QString::fromUtf8(nom)).arg(caixa.width()).arg(caixa.height()).arg(caixa.x()).arg(caixa.y())));
            // Fills the page's width or the height above the band but for the margins.
            QVERIFY2(caixa.width() > 520 || caixa.height() > 700, nom);
        }
    }

    void templateChoiceAndNames()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        const auto plantilla = [&](Informe i, qint16 p, bool directo = false) {
            const DocumentoInforme d{i, p, 0, directo};
            return d.plantilla(db, d.datos(db));
        };
        QVERIFY(PrepararEsquema(db, kSencillo));
        QCOMPARE(plantilla(Informe::Elec2, kSencillo), "rptElec2.rpt");
        QCOMPARE(plantilla(Informe::Elec2DifOpc, kSencillo), "rptElec2DifCab.rpt");
        QVERIFY(PrepararEsquema(db, kCompleto));
        QCOMPARE(plantilla(Informe::Elec2, kCompleto), "rptElec2Sub.rpt");
        QCOMPARE(plantilla(Informe::Elec2DifOpc, kCompleto), "rptElec2DifCabPrevSub.rpt");
        QCOMPARE(plantilla(Informe::Elec2SubcuadroIga, kCompleto, true), "rptElec2SubcuadroIga_Dir.rpt");
        QCOMPARE(plantilla(Informe::Elec2SubcuadroIga, kCompleto, false), "rptElec2SubcuadroIga.rpt");
        db.execute("UPDATE CabeceraProyecto2 SET PrevioSubDifOpcional=0 WHERE IdProyecto=12");
        QCOMPARE(plantilla(Informe::Elec2DifOpc, kCompleto), "rptElec2DifCabSub.rpt");
        db.execute("DELETE FROM CabeceraProyecto2 WHERE IdProyecto=12"); // the column is then empty
        QCOMPARE(plantilla(Informe::Elec2DifOpc, kCompleto), "rptElec2DifCabSub.rpt");
        QVERIFY(PrepararEsquema(db, kSencillo)); // no row of 12 left: the test counts as met
        QCOMPARE(plantilla(Informe::Elec2DifOpc, kCompleto), "rptElec2DifCabPrevSub.rpt");
        // Only optional sub-board 7.
        db.execute("INSERT INTO SubcuadroIga (IdProyecto, SubCuadro, IdDiferencial, IdPia, Disjuntor) VALUES (15, 7, 0, 1, 16)");
        QCOMPARE(plantilla(Informe::Elec2, kSencillo), "rptElec2Sub.rpt");

        const DocumentoInforme ultima{Informe::MemSubcuadro, 12, 35, false};
        QCOMPARE(ultima.nombreArchivo(), "12_Calcul_Justificatiu_SubquadreDif_36.pdf");
        QCOMPARE(ultima.titulo(), "Imprimir Elec3 Subquadre Dif. 36");
        const DocumentoInforme iga{Informe::Elec2SubcuadroIga, 12, 0, false};
        QCOMPARE(iga.titulo(), "Imprimir Elec 2 Subquadre Iga 1");
        QCOMPARE(iga.nombreArchivo(), "12_Esquema_Unifilar_SubquadreIGA_1.pdf");
        QCOMPARE((DocumentoInforme{Informe::Manteniment2, 57, 0, false}).nombreArchivo(), "57_Manteniment2.pdf");
        QCOMPARE((DocumentoInforme{Informe::Elec1, 12, 0, false}).titulo(), "Imprimir Elec1");
        QCOMPARE(Miembro(Informe::Memoria).orientacion, QPageLayout::Landscape);
        QCOMPARE(Miembro(Informe::Elec2).orientacion, QPageLayout::Portrait);
        QCOMPARE(prompts.shown().size(), 0);
    }

    // Documents that fail keep their earlier files and are named in the
    // closing message with their cause; a picture that cannot be read is
    // one of them, a picture whose file is gone is not: it gives no PDF.
    void failedDocumentsKeepTheirEarlierFiles()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        QFile noImatge(fotos.filePath("trencat.png"));
        QVERIFY(noImatge.open(QIODevice::WriteOnly));
        noImatge.write("no és una imatge");
        noImatge.close();
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=?, RutaEmplaza=? WHERE IdProyecto=12",
                   {fotos.filePath("no_hi_es.png"), noImatge.fileName()});
        QTemporaryDir sortida;
        const QString carpeta = sortida.path() + "/MTD_12";
        QVERIFY(QDir().mkpath(carpeta));
        const QStringList anteriors{"notes.txt", "12_Certificat.pdf", "12_Certificat-Signat.pdf",
                                    "12_Solicitud-Signat.pdf", "12_Croquis.pdf", "12_Emplaçament.pdf",
                                    "12_Esquema_Unifilar_SubquadreIGA_4.pdf"};
        for (const QString &nom : anteriors) {
            QFile f(carpeta + "/" + nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        EscritorPrueba escritor(db);
        escritor.fallan = QStringList{"12_Certificat", "12_Esquema_Unifilar_SubquadreIGA_4"};
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, {0, 1, 0, 1, 1, 0}, ModoGeneracion::Pdf, sortida.path());

        const QStringList fallits{"12_Esquema_Unifilar_SubquadreIGA_4.pdf: no s'ha pogut exportar (plantilla malmesa)",
                                  "12_Certificat.pdf: no s'ha pogut exportar (plantilla malmesa)",
                                  "12_Emplaçament.pdf: no s'ha pogut exportar (No es pot llegir la imatge "};
        QCOMPARE(r.fallos.size(), fallits.size());
        for (int i = 0; i < fallits.size(); ++i)
            QVERIFY2(r.fallos.at(i).startsWith(fallits.at(i)), qPrintable(r.fallos.at(i)));
        // What failed is there as it was, and so is the signed copy beside
        // the certificate, not written anew; the sketch whose picture is
        // gone has no sheet any more; the new application form's old signed
        // copy goes; no temporary file is left behind.
        QCOMPARE(archivos(carpeta), (QStringList{"12_Certificat-Signat.pdf", "12_Certificat.pdf", "12_Emplaçament.pdf",
                                                 "12_Esquema_Unifilar.pdf", "12_Esquema_Unifilar_SubquadreDif_3.pdf",
                                                 "12_Esquema_Unifilar_SubquadreIGA_1.pdf",
                                                 "12_Esquema_Unifilar_SubquadreIGA_4.pdf", "12_Solicitud.pdf",
                                                 "notes.txt"}));
        for (const char *nom : {"notes.txt", "12_Certificat.pdf", "12_Certificat-Signat.pdf", "12_Emplaçament.pdf",
                                "12_Esquema_Unifilar_SubquadreIGA_4.pdf"})
            QCOMPARE(contenido(carpeta + "/" + QString::fromUtf8(nom)), "anterior");
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Errors");
        QCOMPARE(prompts.shown().at(0).icon, PromptIcon::Critical);
        QVERIFY(prompts.lastText().startsWith("Hi ha hagut errors en el proces"));
        for (const QString &f : r.fallos)
            QVERIFY(prompts.lastText().contains(f));
        QVERIFY(!prompts.lastText().contains("Croquis"));
    }

    // What keeps one document from being made fails that document alone,
    // with its cause, and the run goes on with the next document and the
    // next project; what fails between two documents fails the project's
    // remaining ones. The closing message lists exactly those lines.
    void aDocumentThatCannotBeMadeFailsAlone_data()
    {
        QTest::addColumn<Tropiezo>("tropiezo");
        QTest::addColumn<QStringList>("fallos");
        QTest::addColumn<QStringList>("hechos"); // the files written, or the documents printed
        const QStringList de12{"12_Baixa_Tensio_I.pdf", "12_Certificat.pdf", "12_Solicitud.pdf"};
        QTest::newRow("out of memory making a PDF")
            << Tropiezo::MemoriaPdf << QStringList{"15_Certificat.pdf: no queda prou memòria per fer-lo"}
            << QStringList{"15_Baixa_Tensio_I.pdf", "15_Solicitud.pdf"} + de12;
        QTest::newRow("out of memory printing")
            << Tropiezo::MemoriaImpresora
            << QStringList{"15_Certificat: no s'ha pogut imprimir (no queda prou memòria per fer-lo)"}
            << QStringList{"15_Baixa_Tensio_I x1", "15_Solicitud x1", "12_Baixa_Tensio_I x1", "12_Certificat x1",
                           "12_Solicitud x1"};
        QTest::newRow("out of memory between two documents")
            << Tropiezo::MemoriaEntreDos << QStringList{"Projecte 15: no queda prou memòria per fer-lo"}
            << QStringList{"15_Baixa_Tensio_I.pdf"} + de12;
        QTest::newRow("a folder at its name")
            << Tropiezo::CarpetaEnSuNombre
            << QStringList{"15_Certificat.pdf: no s'ha pogut desar amb el seu nom (" + EscrituraArchivo::causa(EISDIR) + ")"}
            << QStringList{"15_Baixa_Tensio_I.pdf", "15_Solicitud.pdf"} + de12;
    }
    void aDocumentThatCannotBeMadeFailsAlone()
    {
        QFETCH(Tropiezo, tropiezo);
        QFETCH(QStringList, fallos);
        QFETCH(QStringList, hechos);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=NULL, RutaEmplaza=NULL");
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        ModoGeneracion modo = ModoGeneracion::Pdf;
        switch (tropiezo) {
        case Tropiezo::MemoriaImpresora:
            modo = ModoGeneracion::Impresora;
            [[fallthrough]];
        case Tropiezo::MemoriaPdf:
            escritor.sinMemoria = QStringList{"15_Certificat"};
            break;
        case Tropiezo::MemoriaEntreDos:
            g.setProgreso([](const QString &p) {
                if (p == "Projecte 15: 15_Certificat")
                    throw std::bad_alloc();
            });
            break;
        case Tropiezo::CarpetaEnSuNombre:
            QVERIFY(QDir().mkpath(sortida.path() + "/MTD_15/15_Certificat.pdf"));
            break;
        }
        const ResultadoGeneracion r =
            g.ejecutar({kSencillo, kCompleto}, {1, 0, 0, 1, 1, 0}, modo, sortida.path());
        QCOMPARE(r.fallos, fallos);
        QCOMPARE(prompts.texts(), QStringList{"Hi ha hagut errors en el proces:\n" + fallos.join('\n')});
        if (modo == ModoGeneracion::Impresora) {
            QCOMPARE(escritor.llamadas, hechos);
            QCOMPARE(r.impresos, int(hechos.size()));
            return;
        }
        QStringList escritos;
        for (const QString &a : r.archivos)
            escritos << QFileInfo(a).fileName();
        QCOMPARE(escritos, hechos);
        QCOMPARE(archivos(sortida.path() + "/MTD_15") + archivos(sortida.path() + "/MTD_12"), hechos);
    }

    // The picture is read through one open file and no further than the
    // bound, whatever length the file shows (another account may make one in
    // a shared folder any length): a 1 TiB picture fails its own PDF with
    // the reason, takes no more memory than the bound, and every other
    // document and picture is made.
    void aHugePictureFailsAlone()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        const QString enorme = fotos.filePath("enorme.xpm");
        {
            QFile f(enorme);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("/* XPM */\nstatic char *enorme[] = {\n\"1 1 1 1\",\n\"a c #00ff00\",\n\"") > 0);
            QVERIFY(f.resize(qint64(1) << 40));
        }
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=? WHERE IdProyecto=12", {enorme});
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        const long memoria = memoriaMaxima();
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, {0, 0, 0, 1, 0, 0}, ModoGeneracion::Pdf, sortida.path());
        QCOMPARE(r.fallos, QStringList{"12_Croquis.pdf: no s'ha pogut exportar (La imatge " + enorme
                                       + " fa més de 64 MB; no se'n fa el PDF)"});
        QCOMPARE(archivos(sortida.path() + "/MTD_12"), (QStringList{"12_Certificat.pdf", "12_Emplaçament.pdf"}));
        const long crecida = memoriaMaxima() - memoria;
        QVERIFY2(crecida < 256 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(crecida)));
    }

    // A PDF run over a folder that holds the project's whole earlier set,
    // with signed copies beside two documents and a file of the user's:
    // what the run writes anew, what goes because the run no longer makes
    // it (of a chosen kind only: the pictures are made in every PDF run),
    // and everything else stays byte for byte.
    void anEarlierSetKeepsWhatTheRunDoesNotRemake_data()
    {
        QTest::addColumn<QList<int>>("copies");
        QTest::addColumn<QString>("canvi");
        QTest::addColumn<QStringList>("nous");
        QTest::addColumn<QStringList>("retirats");
        const QStringList fotos{"12_Croquis.pdf", "12_Emplaçament.pdf"};
        QTest::newRow("certificate only") << QList<int>{0, 0, 0, 1, 0, 0} << QString()
                                          << fotos + QStringList{"12_Certificat.pdf"}
                                          << QStringList{"12_Certificat-Signat.pdf"};
        QTest::newRow("diagrams after an optional sub-board went")
            << QList<int>{0, 1, 0, 0, 0, 0}
            << "UPDATE SubcuadroIga SET Disjuntor=0 WHERE IdProyecto=12 AND SubCuadro=3"
            << fotos + QStringList{"12_Esquema_Unifilar.pdf", "12_Esquema_Unifilar_SubquadreDif_3.pdf",
                                   "12_Esquema_Unifilar_SubquadreIGA_1.pdf"}
            << QStringList{"12_Esquema_Unifilar_SubquadreIGA_4.pdf"};
        QTest::newRow("sketch path cleared")
            << QList<int>{1, 0, 0, 0, 0, 0} << "UPDATE CabeceraProyecto2 SET RutaCroquis=NULL WHERE IdProyecto=12"
            << QStringList{"12_Baixa_Tensio_I.pdf", "12_Emplaçament.pdf"}
            << QStringList{"12_Baixa_Tensio_I-Signat.pdf", "12_Croquis.pdf"};
        QTest::newRow("site plan's file gone")
            << QList<int>{0, 0, 0, 0, 1, 0}
            << "UPDATE CabeceraProyecto2 SET RutaEmplaza='/no/hi/es/planol.jpg' WHERE IdProyecto=12"
            << QStringList{"12_Solicitud.pdf", "12_Croquis.pdf"} << QStringList{"12_Emplaçament.pdf"};
        QTest::newRow("every document") << QList<int>{1, 1, 1, 1, 1, 1} << QString() << kArchivos12
                                        << QStringList{"12_Baixa_Tensio_I-Signat.pdf", "12_Certificat-Signat.pdf"};
    }
    void anEarlierSetKeepsWhatTheRunDoesNotRemake()
    {
        QFETCH(QList<int>, copies);
        QFETCH(QString, canvi);
        QFETCH(QStringList, nous);
        QFETCH(QStringList, retirats);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        if (!canvi.isEmpty())
            db.execute(canvi);
        QTemporaryDir sortida;
        const QString carpeta = sortida.path() + "/MTD_12";
        QVERIFY(QDir().mkpath(carpeta));
        const QStringList anteriors =
            kArchivos12 + QStringList{"12_Baixa_Tensio_I-Signat.pdf", "12_Certificat-Signat.pdf", "notes.txt"};
        for (const QString &nom : anteriors) {
            QFile f(carpeta + "/" + nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior " + nom.toUtf8());
        }
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        const CopiasDocumentos c{copies[0], copies[1], copies[2], copies[3], copies[4], copies[5]};
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, c, ModoGeneracion::Pdf, sortida.path());
        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(prompts.texts(), QStringList{"Documentació generada correctament en carpeta " + carpeta});

        QStringList esperats = anteriors;
        for (const QString &n : retirats)
            QVERIFY(esperats.removeOne(n));
        esperats.sort();
        QCOMPARE(archivos(carpeta), esperats);
        for (const QString &n : esperats) {
            const QString ara = contenido(carpeta + "/" + n);
            if (nous.contains(n))
                QVERIFY2(ara.startsWith("%PDF-"), qPrintable(n));
            else
                QCOMPARE(ara, "anterior " + n);
        }
    }

    // A sheet whose work table could not be rebuilt is not exported from
    // the rows an earlier preparation left there, and its earlier file
    // stays as it was; the sheets of the other tables are made all the same.
    void failedPreparationProducesNoDocument()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=NULL, RutaEmplaza=NULL WHERE IdProyecto=12");
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        const CopiasDocumentos esquemaICalcul{0, 1, 1, 0, 0, 0};
        QCOMPARE(g.ejecutar({kCompleto}, esquemaICalcul, ModoGeneracion::Pdf, sortida.path()).fallos, QStringList());
        const QString carpeta = sortida.path() + "/MTD_12";
        QVERIFY(QFileInfo::exists(carpeta + "/12_Esquema_Unifilar_SubquadreIGA_4.pdf"));

        prompts.clear();
        escritor.llamadas.clear();
        db.execute("CREATE TRIGGER falla BEFORE INSERT ON tempEsquemaSubIga BEGIN SELECT RAISE(ABORT, 'no'); END");
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, esquemaICalcul, ModoGeneracion::Pdf, sortida.path());
        QCOMPARE(r.fallos, (QStringList{"Projecte 12: no s'han pogut preparar les dades de 12_Esquema_Unifilar_SubquadreIGA_1",
                                        "Projecte 12: no s'han pogut preparar les dades de 12_Esquema_Unifilar_SubquadreIGA_4"}));
        for (const QString &l : escritor.llamadas)
            QVERIFY2(!l.startsWith("12_Esquema_Unifilar_SubquadreIGA"), qPrintable(l));
        QCOMPARE(escritor.llamadas.size(), 6);
        QCOMPARE(archivos(carpeta), (QStringList{"12_Calcul_Justificatiu.pdf", "12_Calcul_Justificatiu_SubquadreDif_3.pdf",
                                                 "12_Calcul_Justificatiu_SubquadreIGA_1.pdf",
                                                 "12_Calcul_Justificatiu_SubquadreIGA_4.pdf", "12_Esquema_Unifilar.pdf",
                                                 "12_Esquema_Unifilar_SubquadreDif_3.pdf",
                                                 "12_Esquema_Unifilar_SubquadreIGA_1.pdf",
                                                 "12_Esquema_Unifilar_SubquadreIGA_4.pdf"}));
        QCOMPARE(contenido(carpeta + "/12_Esquema_Unifilar_SubquadreIGA_4.pdf"),
                 pdfPrueba("prova 12_Esquema_Unifilar_SubquadreIGA_4"));
        QCOMPARE(prompts.shown().last().title, "Errors");
    }

    // A re-export after an optional sub-board and the site plan were
    // removed leaves no file of theirs; the user's own files in the folder
    // stay, one named almost like a sheet too.
    void reExportLeavesNoStaleFile()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        QCOMPARE(g.ejecutar({kCompleto}, kTodos, ModoGeneracion::Pdf, sortida.path()).fallos, QStringList());
        const QString carpeta = sortida.path() + "/MTD_12";
        QCOMPARE(archivos(carpeta), kArchivos12);
        const QStringList delUsuari{"notes.txt", "12_Esquema_Unifilar_SubquadreIGA_4 (còpia).pdf", "12_Croquis.png",
                                    "13_Certificat.pdf"};
        for (const QString &n : delUsuari) {
            QFile f(carpeta + "/" + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("meu");
        }

        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        p->subcuadrosIga.SubcuadroIga(3).DisjuntorSub = 0;
        p->subcuadrosIga.SubcuadroIga(3).DirectoReceptor = false;
        QVERIFY(GuardarProyecto(db, *p, kCompleto, false));
        db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=?, RutaEmplaza=NULL WHERE IdProyecto=12",
                   {fotos.filePath("croquis.png")});
        prompts.clear();
        const ResultadoGeneracion r = g.ejecutar({kCompleto}, kTodos, ModoGeneracion::Pdf, sortida.path());
        QCOMPARE(r.fallos, QStringList());
        QStringList esperat = kArchivos12 + delUsuari;
        for (const char *fora : {"12_Esquema_Unifilar_SubquadreIGA_4.pdf", "12_Calcul_Justificatiu_SubquadreIGA_4.pdf",
                                 "12_Emplaçament.pdf"})
            QVERIFY(esperat.removeOne(QString::fromUtf8(fora)));
        esperat.sort();
        QCOMPARE(archivos(carpeta), esperat);
        for (const QString &n : delUsuari)
            QCOMPARE(contenido(carpeta + "/" + n), "meu");
    }

    void printRun()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        ResultadoGeneracion r = g.ejecutar({kSencillo}, {7, 0, 2, 0, 0, 1}, ModoGeneracion::Impresora);
        QCOMPARE(escritor.llamadas, (QStringList{"15_Baixa_Tensio_I x7", "15_Calcul_Justificatiu x2",
                                                 "15_Manteniment x1", "15_Manteniment2 x1"}));
        QCOMPARE(r.impresos, 4);
        QCOMPARE(prompts.lastText(), "Documentació impresa correctament");

        // A document that cannot be printed is named in the closing message.
        prompts.clear();
        escritor.llamadas.clear();
        escritor.fallan = QStringList{"15_Calcul_Justificatiu"};
        r = g.ejecutar({kSencillo}, {1, 0, 1, 0, 0, 0}, ModoGeneracion::Impresora);
        QCOMPARE(r.impresos, 1);
        QCOMPARE(prompts.shown().at(0).title, "Errors");
        QVERIFY(prompts.lastText().contains("15_Calcul_Justificatiu: no s'ha pogut imprimir (impressora aturada)"));

        // A preparation that fails is shown and the document is reported,
        // not printed from what an earlier preparation left.
        prompts.clear();
        escritor.fallan.clear();
        escritor.llamadas.clear();
        db.execute("CREATE TRIGGER falla BEFORE INSERT ON tempDetalleProyecto BEGIN SELECT RAISE(ABORT, 'no'); END");
        r = g.ejecutar({kSencillo}, {0, 0, 1, 0, 0, 0}, ModoGeneracion::Impresora);
        QCOMPARE(escritor.llamadas, QStringList());
        QCOMPARE(r.impresos, 0);
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(prompts.shown().at(0).title, "Funciones - PrepararMemoria");
        QCOMPARE(prompts.shown().at(1).title, "Errors");
        QVERIFY(prompts.lastText().contains("Projecte 15: no s'han pogut preparar les dades de 15_Calcul_Justificatiu"));

        // Without a printer one clear message and nothing printed.
        prompts.clear();
        escritor.llamadas.clear();
        escritor.impresora = false;
        r = g.ejecutar({kSencillo, kCompleto}, kTodos, ModoGeneracion::Impresora);
        QVERIFY(!r.ejecutada);
        QCOMPARE(escritor.llamadas, QStringList());
        QCOMPARE(prompts.texts(), QStringList{GeneracionDocumentos::mensajeSinImpresora()});
    }

    // The diagram's run rebuilds the optional sub-boards' table also for a
    // project without any: the earlier project's rows do not stay behind.
    void diagramTablesHoldTheLastProjectOnly()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        const CopiasDocumentos esquema{0, 1, 0, 0, 0, 0};
        g.ejecutar({kCompleto}, esquema, ModoGeneracion::Impresora);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSubIga WHERE IdProyecto=12").toInt(), 8);
        g.ejecutar({kSencillo}, esquema, ModoGeneracion::Impresora);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSubIga").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquema WHERE IdProyecto=15").toInt(), 36);

        // The preview likewise.
        FailureReport informe(QStringLiteral("Visualització"));
        PrepararVisualizacion(db, kCompleto, esquema, informe);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSubIga WHERE IdProyecto=12").toInt(), 8);
        QCOMPARE(PrepararVisualizacion(db, kSencillo, esquema, informe).size(), 1);
        QVERIFY(!informe.failed());
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tempEsquemaSubIga").toInt(), 0);
        QCOMPARE(prompts.texts(), (QStringList{"Documentació impresa correctament", "Documentació impresa correctament"}));
    }

    void signedCopyName_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("copia");
        QTest::newRow("plain") << "/out/MTD_12/12_Certificat.pdf" << "/out/MTD_12/12_Certificat-Signat.pdf";
        QTest::newRow("folder with .pdf") << "/out/docs.pdf/MTD_12/12_Certificat.pdf"
                                          << "/out/docs.pdf/MTD_12/12_Certificat-Signat.pdf";
        QTest::newRow("upper case") << "/out/x.PDF" << "/out/x-Signat.pdf";
        QTest::newRow("name with .pdf inside") << "/out/a.pdf.pdf" << "/out/a.pdf-Signat.pdf";
    }
    void signedCopyName()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, copia);
        QCOMPARE(FirmaPdf::rutaCopiaFirmada(ruta), copia);
    }

    void signedRun()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir sortida;
        EscritorPrueba escritor(db);
        GeneracionDocumentos g(db, escritor);
        const CopiasDocumentos certificat{0, 0, 0, 1, 0, 0};

        // The program's signer signs with the chosen certificate; a run
        // without a signer writes nothing.
        QCOMPARE(g.firmante(), FirmaExportacion::firmante());
        g.setFirmante(nullptr);
        ResultadoGeneracion r = g.ejecutar({kSencillo}, certificat, ModoGeneracion::Firma, sortida.path());
        QVERIFY(!r.ejecutada);
        QCOMPARE(prompts.texts(), QStringList{FirmaExportacion::mensajeNoDisponible()});
        QVERIFY(!QDir(sortida.path() + "/MTD_15").exists());

        FirmantePrueba firmante;
        g.setFirmante(&firmante);
        r = g.ejecutar({kSencillo}, certificat, ModoGeneracion::Firma, sortida.path());
        QCOMPARE(r.fallos, QStringList());
        QCOMPARE(archivos(sortida.path() + "/MTD_15"), QStringList{"15_Certificat.pdf"});
        QCOMPARE(contenido(sortida.path() + "/MTD_15/15_Certificat.pdf"), pdfPrueba("signat"));
        QVERIFY(modoUsual(sortida.path() + "/MTD_15/15_Certificat.pdf"));
        // The signer is given the very bytes the writer wrote; the signed
        // copy is what takes the document's name.
        QCOMPARE(firmante.recibidos,
                 QList<QByteArray>{pdfPrueba("prova " + DocumentoInforme{Informe::Certificat, kSencillo, 0, false}.nombre().toUtf8())});

        // A signature that does not verify, or no signed copy: the earlier
        // signed document stays as it was, the document is reported, and no
        // temporary file is left; alone, as a report window exports it, the
        // same.
        QVERIFY(QDir().mkpath(sortida.path() + "/sol"));
        QFile anterior(sortida.path() + "/sol/15_Certificat.pdf");
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
        anterior.close();
        for (int cas = 0; cas < 2; ++cas) {
            prompts.clear();
            firmante.resultado = cas == 0 ? 1 : 0;
            firmante.escribe = cas == 0;
            r = g.ejecutar({kSencillo}, certificat, ModoGeneracion::Firma, sortida.path());
            QCOMPARE(r.fallos.size(), 1);
            QVERIFY(r.fallos.at(0).startsWith("15_Certificat.pdf: "));
            QCOMPARE(archivos(sortida.path() + "/MTD_15"), QStringList{"15_Certificat.pdf"});
            QCOMPARE(contenido(sortida.path() + "/MTD_15/15_Certificat.pdf"), pdfPrueba("signat"));
            QCOMPARE(prompts.shown().at(0).title, "Errors");
            QVERIFY(!g.producir({Informe::Certificat, kSencillo, 0, false}, 1, sortida.path() + "/sol", true).isEmpty());
            QCOMPARE(archivos(sortida.path() + "/sol"), QStringList{"15_Certificat.pdf"});
            QCOMPARE(contenido(sortida.path() + "/sol/15_Certificat.pdf"), "anterior");
        }
    }

    // The whole run through the report templates of the program folder.
    void pdfRunWithTemplates()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        QTemporaryDir fotos;
        ponerFotos(db, fotos);
        QTemporaryDir sortida;
        EscritorPlantillas escritor(db);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r = g.ejecutar({kCompleto, kSencillo}, {1, 1, 1, 1, 1, 1}, ModoGeneracion::Pdf,
                                                 sortida.path());
        QVERIFY2(r.fallos.isEmpty(), qPrintable(r.fallos.join(QLatin1Char('\n'))));
        QCOMPARE(archivos(sortida.path() + "/MTD_12"), kArchivos12);
        for (const QString &f : kArchivos12) {
            QPdfDocument pdf;
            QCOMPARE(pdf.load(sortida.path() + "/MTD_12/" + f), QPdfDocument::Error::None);
            QVERIFY(pdf.pageCount() >= 1);
            const QSizeF mida = pdf.pagePointSize(0);
            const bool apaisat = f.contains("Calcul_Justificatiu");
            QVERIFY2(qAbs(qMax(mida.width(), mida.height()) - 842) < 2 && qAbs(qMin(mida.width(), mida.height()) - 595) < 2,
                     qPrintable(f));
            QVERIFY2((mida.width() > mida.height()) == apaisat, qPrintable(f));
        }
        const auto text = [&](const QString &f) {
            QProcess p;
            p.start("pdftotext", {"-layout", sortida.path() + "/MTD_12/" + f, "-"});
            p.waitForFinished(20000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        for (const char *f : {"12_Baixa_Tensio_I.pdf", "12_Certificat.pdf", "12_Solicitud.pdf"})
            QVERIFY2(text(QString::fromUtf8(f)).contains("MARIA FERRER VIDAL"), f);
        QVERIFY(text("12_Baixa_Tensio_I.pdf").contains("Major"));
        for (const char *f : {"12_Esquema_Unifilar.pdf", "12_Calcul_Justificatiu.pdf"})
            for (const char *receptor : {"Enllumenat", "Endolls", "Cuina", "Motor", "Bomba", "Forn", "Rentadora"})
                QVERIFY2(text(QString::fromUtf8(f)).contains(QString::fromUtf8(receptor)), receptor);
        QVERIFY(text("12_Esquema_Unifilar_SubquadreDif_3.pdf").contains("Serra"));
        QVERIFY(text("12_Esquema_Unifilar_SubquadreIGA_4.pdf").contains("Bomba de calor"));
        QVERIFY(text("12_Calcul_Justificatiu_SubquadreIGA_1.pdf").contains("Endolls"));
    }

    void dialogButtons()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        db.execute("UPDATE CabeceraProyecto2 SET NumeroEmplazamiento='5', PisoEmplazamiento='2', PuertaEmplazamiento='1' "
                   "WHERE IdProyecto=12");
        db.execute("UPDATE CabeceraProyecto2 SET NumeroEmplazamiento='7 ', PisoEmplazamiento=' ', PuertaEmplazamiento='3' "
                   "WHERE IdProyecto=15");
        db.execute("INSERT INTO CabeceraProyecto (IdProyecto, NombreCliente) VALUES (20, 'JOAN D''ARC')");
        db.execute("INSERT INTO CabeceraProyecto (IdProyecto) VALUES (21)");
        EscritorPrueba escritor(db);
        DialogoImpresion d(db, escritor);

        const QList<DialogoImpresion::Fila> totes = d.buscar(QString());
        QCOMPARE(totes.size(), 3);
        QCOMPARE(totes.at(0).id, "12");
        QCOMPARE(totes.at(0).adreca, "Major 5 2-1");
        QCOMPARE(totes.at(1).adreca, "Nou 7");
        QCOMPARE(totes.at(2).nom, "JOAN D'ARC");
        QCOMPARE(totes.at(2).adreca, QString());
        QCOMPARE(d.buscar("'").size(), 1);
        QCOMPARE(d.buscar("ferrer").size(), 1);

        QCOMPARE(DialogoImpresion::proyectosSeleccionados({"12", " 15 "}), "12;15;");

        // No selection: the dialog stays open.
        QStringList copies{"3", "3", "3", "3", "3", "3"};
        QVERIFY(!d.imprimir({}, copies));
        QCOMPARE(prompts.lastText(), "No ha seleccionat cap projecte...");

        // Every box 0: the copies message, no folder asked, the dialog closes.
        prompts.clear();
        copies = QStringList{"0", "", "x", "0", "0", "0"};
        bool preguntada = false;
        estadoImpresion().ModoDocumentos = true;
        QVERIFY(d.pdf({"12"}, copies, [&] { preguntada = true; return QString(); }));
        QCOMPARE(copies, (QStringList{"0", "0", "0", "0", "0", "0"}));
        QVERIFY(!preguntada);
        QCOMPARE(prompts.lastText(), "No s'ha entrat cap valor de Còpies");
        QVERIFY(!estadoImpresion().ModoDocumentos);

        // A PDF run limits the copies to one and signs nothing, whatever an
        // earlier run chose; a cancelled folder ends it quietly.
        prompts.clear();
        copies = QStringList{"7", "0", "0", "1", "0", "0"};
        estadoImpresion().CertificadoFirma = "cert-anterior";
        QVERIFY(d.pdf({"15"}, copies, [] { return QString(); }));
        QCOMPARE(copies.at(0), "1");
        QVERIFY(estadoImpresion().CertificadoFirma.isEmpty());
        QCOMPARE(prompts.shown().size(), 0);
        QCOMPARE(estadoImpresion().ProyectosSeleccionados, "15;");

        QTemporaryDir sortida;
        QVERIFY(d.pdf({"15"}, copies, [&] { return sortida.path(); }));
        QCOMPARE(archivos(sortida.path() + "/MTD_15"), (QStringList{"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf"}));

        // The certificate choice cancelled: one message, the dialog stays
        // open, the boxes as normalised, nothing written.
        prompts.clear();
        copies = QStringList{"5", "0", "0", "0", "0", "0"};
        estadoImpresion().CertificadoFirma = "cert-anterior";
        int eleccions = 0;
        QVERIFY(!d.firmar({"12"}, copies, [&] {
            ++eleccions;
            [&] { QVERIFY(estadoImpresion().CertificadoFirma.isEmpty()); }();
            return true;
        }, [&] { return sortida.path(); }));
        QCOMPARE(eleccions, 1);
        QCOMPARE(copies.at(0), "1");
        QCOMPARE(prompts.texts(), QStringList{"No ha seleccionat cap certificat"});
        QCOMPARE(prompts.shown().at(0).title, "Error");
        QVERIFY(!QDir(sortida.path() + "/MTD_12").exists());

        // A certificate store that could not be listed has already said so:
        // no second message, nothing written.
        prompts.clear();
        QVERIFY(!d.firmar({"12"}, copies, [] { return false; }, [&] { return sortida.path(); }));
        QCOMPARE(prompts.shown().size(), 0);
        QVERIFY(!QDir(sortida.path() + "/MTD_12").exists());

        // A certificate chosen: the signed run writes the signed documents
        // under their own names; the earlier run's installation model, not
        // asked for this time, stays.
        prompts.clear();
        FirmantePrueba firmante;
        d.generacion().setFirmante(&firmante);
        copies = QStringList{"0", "0", "0", "1", "0", "0"};
        QVERIFY(d.firmar({"15"}, copies, [] {
            estadoImpresion().CertificadoFirma = "cert";
            return true;
        },
                         [&] { return sortida.path(); }));
        QCOMPARE(archivos(sortida.path() + "/MTD_15"), (QStringList{"15_Baixa_Tensio_I.pdf", "15_Certificat.pdf"}));
        QFile signat(sortida.path() + "/MTD_15/15_Certificat.pdf");
        QVERIFY(signat.open(QIODevice::ReadOnly));
        QCOMPARE(signat.readAll(), pdfPrueba("signat"));
    }
};

QTEST_MAIN(TestGeneracionDocumentos)
#include "tst_generaciondocumentos.moc"
