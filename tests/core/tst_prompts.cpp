#include "platform/Prompts.h"
#include "support/ScriptedPrompts.h"
#include "support/TestState.h"

#include <QProcess>
#include <QtTest>

// Questions in tests are answered on purpose: each case runs in a child
// run of this program (the `caso` function, skipped in the normal run) and
// must fail or pass as a whole.
class TestPrompts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestState::reset(); }

    void estricto_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<QString>("missatge");
        QTest::newRow("question with no service") << "preguntaSenseServei" << true << "with no ScriptedPrompts installed";
        QTest::newRow("question beyond the script") << "preguntaNoPrevista" << true << "Unexpected question";
        QTest::newRow("answer left over") << "respostaSobrant" << true << "never asked for";
        QTest::newRow("folder with no service") << "carpetaSenseServei" << true << "Folder chooser";
        QTest::newRow("folder beyond the script") << "carpetaNoPrevista" << true << "Unexpected folder chooser";
        QTest::newRow("save file with no service") << "fitxerSenseServei" << true << "File chooser";
        QTest::newRow("save file beyond the script") << "fitxerNoPrevist" << true << "Unexpected file chooser";
        QTest::newRow("password with no service") << "claveSenseServei" << true << "Password asked for";
        QTest::newRow("password beyond the script") << "claveNoPrevista" << true << "Unexpected password box";
        QTest::newRow("end of program with no service") << "fiSenseServei" << true << "End of the program";
        QTest::newRow("every answer used") << "respostesUsades" << false << "";
        QTest::newRow("notice with no service") << "avisSenseServei" << false << "";
    }
    void estricto()
    {
        QFETCH(QString, caso);
        QFETCH(bool, falla);
        QFETCH(QString, missatge);
        QProcess fill;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVO_CASO_PROMPTS"), caso);
        fill.setProcessEnvironment(env);
        fill.setProcessChannelMode(QProcess::MergedChannels);
        fill.start(QCoreApplication::applicationFilePath(), {QStringLiteral("caso")});
        QVERIFY(fill.waitForFinished(60000));
        const QString sortida = QString::fromUtf8(fill.readAll());
        QCOMPARE(fill.exitStatus(), QProcess::NormalExit);
        QVERIFY2((fill.exitCode() != 0) == falla, qPrintable(sortida));
        if (falla)
            QVERIFY2(sortida.contains(missatge), qPrintable(sortida));
    }

    // One case of `estricto`, run in the child.
    void caso()
    {
        const QString caso = qEnvironmentVariable("KARVO_CASO_PROMPTS");
        if (caso.isEmpty())
            QSKIP("run by estricto in a child run");
        const QString pregunta = QStringLiteral("Continuar?");
        if (caso == QLatin1String("preguntaSenseServei")) {
            Prompts::yesNo(pregunta);
        } else if (caso == QLatin1String("preguntaNoPrevista")) {
            ScriptedPrompts prompts;
            prompts.answerYes();
            Prompts::yesNo(pregunta);
            Prompts::yesNo(pregunta);
        } else if (caso == QLatin1String("respostaSobrant")) {
            ScriptedPrompts prompts;
            prompts.answerYes();
            prompts.answerNo();
            QVERIFY(Prompts::yesNo(pregunta));
        } else if (caso == QLatin1String("carpetaSenseServei")) {
            Prompts::instance().chooseFolder(QStringLiteral("Carpeta"), QStringLiteral("/tmp"));
        } else if (caso == QLatin1String("carpetaNoPrevista")) {
            ScriptedPrompts prompts;
            prompts.answerYes();
            QVERIFY(Prompts::yesNo(pregunta));
            prompts.answerFolder(QStringLiteral("/tmp"));
            QCOMPARE(Prompts::instance().chooseFolder(QStringLiteral("Carpeta"), QString()), QStringLiteral("/tmp"));
            Prompts::instance().chooseFolder(QStringLiteral("Carpeta"), QString());
        } else if (caso == QLatin1String("fitxerSenseServei")) {
            Prompts::instance().chooseSaveFile(QStringLiteral("Exportar"), QStringLiteral("/tmp/1.pdf"), QString());
        } else if (caso == QLatin1String("fitxerNoPrevist")) {
            ScriptedPrompts prompts;
            prompts.answerSaveFile(QStringLiteral("/tmp/2.pdf"));
            QCOMPARE(Prompts::instance().chooseSaveFile(QStringLiteral("Exportar"), QStringLiteral("/tmp/1.pdf"), QString()),
                     QStringLiteral("/tmp/2.pdf"));
            QCOMPARE(prompts.filesAsked().at(0).second, QStringLiteral("/tmp/1.pdf"));
            Prompts::instance().chooseSaveFile(QStringLiteral("Exportar"), QStringLiteral("/tmp/1.pdf"), QString());
        } else if (caso == QLatin1String("claveSenseServei")) {
            Prompts::instance().askPassword(QStringLiteral("Magatzem"), QStringLiteral("Contrasenya:"));
        } else if (caso == QLatin1String("claveNoPrevista")) {
            ScriptedPrompts prompts;
            prompts.answerPassword(QStringLiteral("clau"));
            QCOMPARE(Prompts::instance().askPassword(QStringLiteral("Magatzem"), QString()), std::optional<QString>(QStringLiteral("clau")));
            Prompts::instance().askPassword(QStringLiteral("Magatzem"), QString());
        } else if (caso == QLatin1String("fiSenseServei")) {
            Prompts::instance().endProgram();
        } else if (caso == QLatin1String("respostesUsades")) {
            ScriptedPrompts prompts;
            prompts.answerNo();
            prompts.answerFolder(QString());
            prompts.answerPassword(std::nullopt);
            prompts.answerSaveFile(QString());
            QVERIFY(!Prompts::yesNo(pregunta));
            QCOMPARE(Prompts::instance().chooseSaveFile(QStringLiteral("Exportar"), QString(), QString()), QString());
            QVERIFY(!Prompts::instance().askPassword(QStringLiteral("Magatzem"), QString()));
            QCOMPARE(Prompts::instance().chooseFolder(QStringLiteral("Carpeta"), QString()), QString());
            Prompts::instance().endProgram();
            QCOMPARE(prompts.programEnds(), 1);
        } else if (caso == QLatin1String("avisSenseServei")) {
            Prompts::info(QStringLiteral("Fet"));
            Prompts::error(QStringLiteral("Error"));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown case ") + caso));
        }
    }
};

QTEST_GUILESS_MAIN(TestPrompts)
#include "tst_prompts.moc"
