#include "documents/AlmacenCertificados.h"
#include "documents/FirmaPdf.h"
#include "documents/SeleccionCertificado.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

// A certificate store without a password and without any certificate that
// has its key: the choice of a certificate ends with one clear message.
class TestAlmacenVacio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // No store made yet (the folder missing, or without its databases) is
    // an empty store: the same message, naming the folder, and no fault of
    // the certificate components. Runs before any store is opened.
    void almacenSinCrear_data()
    {
        QTest::addColumn<bool>("carpetaCreada");
        QTest::newRow("no folder") << false;
        QTest::newRow("empty folder") << true;
    }
    void almacenSinCrear()
    {
        QFETCH(bool, carpetaCreada);
        TempProgramFolder programa;
        const QString carpeta = programa.file(QStringLiteral("sense-magatzem"));
        if (carpetaCreada)
            QVERIFY(QDir().mkpath(carpeta));
        sesion().RutaIni = programa.file(QStringLiteral("karvo.ini"));
        QVERIFY(EscribirIni(sesion().RutaIni, QStringLiteral("CERTIFICATS"), QStringLiteral("MagatzemNss"), carpeta));

        ScriptedPrompts prompts;
        estadoImpresion().CertificadoFirma.clear();
        SeleccionCertificado seleccion(Database::shared());
        QVERIFY(!seleccion.cargar([]() -> std::optional<QString> { return std::nullopt; }));
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY2(prompts.lastText().startsWith(QStringLiteral("No hi ha cap certificat digital vàlid")),
                 qPrintable(prompts.lastText()));
        QVERIFY(prompts.lastText().contains(QDir::toNativeSeparators(carpeta)));
        QVERIFY(seleccion.certificados().isEmpty());
        QVERIFY(!AlmacenCertificados::abierto());
        QVERIFY(!QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("cert9.db"))));
        sesion().RutaIni.clear();
    }

    void sinCertificados()
    {
        TempProgramFolder programa;
        AlmacenNssPrueba herramientas(false); // only for running the tools
        QVERIFY2(herramientas.valido(), qPrintable(herramientas.error()));
        const QString carpeta = programa.file(QStringLiteral("nssdb"));
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY2(herramientas.ejecutar(QStringLiteral("certutil"),
                                       {"-N", "-d", "sql:" + carpeta, "--empty-password"}),
                 qPrintable(herramientas.error()));
        sesion().RutaIni = programa.file(QStringLiteral("karvo.ini"));
        QVERIFY(EscribirIni(sesion().RutaIni, QStringLiteral("CERTIFICATS"), QStringLiteral("MagatzemNss"), carpeta));

        ScriptedPrompts prompts;
        estadoImpresion().CertificadoFirma.clear();
        SeleccionCertificado seleccion(Database::shared());
        int preguntas = 0;
        QVERIFY(!seleccion.cargar([&]() -> std::optional<QString> {
            ++preguntas;
            return std::nullopt;
        }));
        QCOMPARE(preguntas, 0); // no password on this store
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("No hi ha cap certificat digital vàlid")));
        QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
        QVERIFY(estadoImpresion().CertificadoFirma.isEmpty());
        QVERIFY(!AlmacenCertificados::necesitaClave());
        QVERIFY(AlmacenCertificados::certificados().isEmpty());
        sesion().RutaIni.clear();
    }
};

QTEST_GUILESS_MAIN(TestAlmacenVacio)
#include "tst_almacenvacio.moc"
