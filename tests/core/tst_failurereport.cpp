/*
 * Puts failing and succeeding steps through both forms of FailureReport: run(), which takes one
 * step and reports it straight away, and an object whose attempt() calls hold a failure back until
 * showIfFailed(). ScriptedPrompts records the message boxes, so each test can count them and read
 * their text.
 */
#include "platform/FailureReport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestState.h"

#include <QtTest>

// The standard way a failing step is reported: skipped, the procedure goes
// on, the last failure shown once at its end.
class TestFailureReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestState::reset(); }

    void unPaso_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("step goes through") << false;
        QTest::newRow("step fails") << true;
    }
    void unPaso()
    {
        QFETCH(bool, falla);
        ScriptedPrompts prompts;
        bool despres = false;
        const bool ok = FailureReport::run(QStringLiteral("Funciones - Prova"), [&] {
            if (falla)
                throw KarvoError(11, QStringLiteral("División por cero"));
            // Not reached when the throw leaves the lambda, so despres shows that the rest of a
            // failed step is skipped.
            despres = true;
        });
        QCOMPARE(ok, !falla);
        QCOMPARE(despres, !falla);
        if (!falla) {
            QVERIFY(prompts.shown().isEmpty());
            return;
        }
        QCOMPARE(prompts.shown().size(), 1);
        const Prompt &p = prompts.shown().front();
        QCOMPARE(p.title, QStringLiteral("Funciones - Prova"));
        QCOMPARE(p.text, QStringLiteral("Se ha producido el siguiente error:\n11, División por cero"));
        QCOMPARE(p.buttons, PromptButtons::Ok);
    }

    void variosPasosMuestranElUltimoFallo()
    {
        ScriptedPrompts prompts;
        FailureReport informe(QStringLiteral("Prova"));
        int pasos = 0;
        informe.attempt([] { throw KarvoError::typeMismatch(); });
        informe.attempt([&] { ++pasos; });
        informe.attempt([] { throw KarvoError::overflow(); });
        informe.attempt([&] { ++pasos; });
        // Each counting step followed a failing one and still ran.
        QCOMPARE(pasos, 2);
        QVERIFY(prompts.shown().isEmpty());
        informe.showIfFailed();
        // The whole list is compared, so the earlier type mismatch must not appear: the overflow
        // has replaced it.
        QCOMPARE(prompts.texts(), QStringList{FailureReport::message(KarvoError::overflow())});
    }
};

QTEST_GUILESS_MAIN(TestFailureReport)
#include "tst_failurereport.moc"
