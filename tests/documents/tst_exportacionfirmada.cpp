/*
 * Stores the example projects, runs the generation in signing mode and checks what is left in the
 * project's folder. The certificate store is opened once for the class, and the certificate must
 * be chosen before the run that signs with it. Each file is verified twice, by the program's own
 * FirmaPdf and by the external pdfsig.
 */
#include "documents/EscritorDocumentos.h"
#include "documents/FirmaPdf.h"
#include "documents/GeneracionDocumentos.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ProyectosInforme;

// A signed run over a stored project with a real certificate store: every
// document is written under its own name, signed and verified; no signed
// copy is left beside it.
class TestExportacionFirmada : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AlmacenNssPrueba> m_almacen;
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        m_almacen = std::make_unique<AlmacenNssPrueba>();
        const QString error = DocumentosFixture::abrirAlmacen(*m_almacen, m_config.filePath(QStringLiteral("karvo.ini")));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The session is shared state, so its settings path is emptied once the tests end.
    void cleanupTestCase() { sesion().RutaIni.clear(); }

    void signedRunReplacesEachDocumentWithItsSignedCopy()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        DocumentosFixture::ponerCertificado(m_almacen->huellaFirma(), m_almacen->sujetoFirma());

        QTemporaryDir sortida;
        EscritorPlantillas escritor(db);
        GeneracionDocumentos g(db, escritor);
        const ResultadoGeneracion r =
            g.ejecutar({kSencillo}, {1, 0, 0, 1, 1, 0}, ModoGeneracion::Firma, sortida.path());
        // A failure is reported in this list rather than thrown, so it is compared before the
        // files are looked at.
        QCOMPARE(r.fallos, QStringList());

        const QDir mtd(sortida.path() + QStringLiteral("/MTD_15"));
        const QStringList fitxers = mtd.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Without a minimum, an empty folder would pass the loop below with nothing checked.
        QVERIFY(fitxers.size() >= 3);
        for (const QString &f : fitxers) {
            QVERIFY2(!f.contains(QStringLiteral("-Signat")), qPrintable(f));
            QVERIFY2(f.endsWith(QStringLiteral(".pdf")), qPrintable(f));
            QVERIFY2(FirmaPdf::verificar(mtd.filePath(f), m_almacen->huellaFirma()), qPrintable(f));
            QProcess pdfsig;
            // Error messages join the normal output and so appear in the text of a failed check.
            pdfsig.setProcessChannelMode(QProcess::MergedChannels);
            // The "sql:" prefix tells NSS that the folder holds a database in its SQLite format.
            pdfsig.start(QStringLiteral("pdfsig"),
                         {QStringLiteral("-nssdir"), QStringLiteral("sql:") + m_almacen->carpeta(), mtd.filePath(f)});
            QVERIFY(pdfsig.waitForFinished(60000));
            const QString informe = QString::fromUtf8(pdfsig.readAll());
            QVERIFY2(informe.contains(QStringLiteral("Signature is Valid")), qPrintable(f + informe));
            // A valid signature may cover only part of a file; this line of pdfsig's report says
            // that it covers the whole document.
            QVERIFY2(informe.contains(QStringLiteral("Total document signed")), qPrintable(f + informe));
        }
        // The chosen certificate is shared state too and must not outlast the test.
        estadoImpresion().CertificadoFirma.clear();
    }
};

QTEST_MAIN(TestExportacionFirmada)
#include "tst_exportacionfirmada.moc"
