/*
 * Pins how a cable designation such as 2x2,5+2,5TT is read: the section lies between the x and the
 * plus, the protective section between the plus and the T, both with a decimal comma. One data
 * table serves both readers, with check() handling values and failures alike, and a second test
 * covers the variants that show the error.
 */
#include "circuits/SeccionCable.h"
#include "platform/KarvoError.h"
#include "support/ScriptedPrompts.h"

#include <QtTest>

class TestSeccionCable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A negative expected value means the conversion must fail with 13.
    void secciones_data()
    {
        QTest::addColumn<QString>("designacion");
        QTest::addColumn<double>("seccion");
        QTest::addColumn<double>("proteccion");
        QTest::newRow("single-phase") << "2x2,5+2,5TT" << 2.5 << 2.5;
        QTest::newRow("three-phase") << "4x16+16TT" << 16.0 << 16.0;
        QTest::newRow("upper-case X") << "3X1,5+1,5TT" << 1.5 << 1.5;
        QTest::newRow("different sections") << "4x25+16TT" << 25.0 << 16.0;
        QTest::newRow("blanks passed over") << "2 x 6 + 6 TT" << 6.0 << 6.0;
        // An empty designation is not a failure, unlike a text without a number in the expected
        // place.
        QTest::newRow("empty") << "" << 0.0 << 0.0;
        // The two readers fail independently: without an x the section cannot be read, yet the 2,5
        // after the plus still can.
        QTest::newRow("no x") << "2,5+2,5TT" << -1.0 << 2.5;
        QTest::newRow("no plus") << "2x2,5" << 2.5 << -1.0;
        QTest::newRow("no T reads to the end") << "2x4+4" << 4.0 << 4.0;
        QTest::newRow("lower-case t is passed over") << "2x4+4tt" << 4.0 << 4.0;
        QTest::newRow("nothing between x and plus") << "2x+2,5TT" << -1.0 << 2.5;
        QTest::newRow("comma only") << "2x,+,TT" << -1.0 << -1.0;
        QTest::newRow("nothing between plus and T") << "2x2,5+TT" << 2.5 << -1.0;
        QTest::newRow("plain text") << "cable" << -1.0 << -1.0;
    }
    void secciones()
    {
        QFETCH(QString, designacion);
        QFETCH(double, seccion);
        QFETCH(double, proteccion);
        check([&] { return ObtenerSeccion(designacion); }, seccion);
        check([&] { return ObtenerProteccion(designacion); }, proteccion);
    }

    // The windows' readers: a failure is reported under the function's
    // name and reads as 0.
    void windowsReportAndGoOnWithZero()
    {
        ScriptedPrompts prompts;
        QCOMPARE(ObtenerSeccionInformando(QStringLiteral("2x2,5+2,5TT")), 2.5);
        QCOMPARE(ObtenerProteccionInformando(QStringLiteral("2x2,5+2,5TT")), 2.5);
        QVERIFY(prompts.shown().isEmpty());
        // "cable" has no x and "2x2,5" has no plus, so each call leaves one message, in call
        // order.
        QCOMPARE(ObtenerSeccionInformando(QStringLiteral("cable")), 0.0);
        QCOMPARE(ObtenerProteccionInformando(QStringLiteral("2x2,5")), 0.0);
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - ObtenerSeccion"));
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Funciones - ObtenerProteccion"));
        QVERIFY(prompts.shown().at(0).text.startsWith(QStringLiteral("Se ha producido el siguiente error:\n13, ")));
    }

private:
    // QCOMPARE and QFAIL return from check() alone, so secciones() still tries the second reader
    // after the first has failed.
    template<typename F>
    static void check(F f, double expected)
    {
        // 0 counts as a value, so the empty designation is compared and not expected to throw.
        if (expected >= 0) {
            QCOMPARE(f(), expected);
            return;
        }
        try {
            f();
            QFAIL("no conversion failure");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 13);
        }
    }
};

QTEST_GUILESS_MAIN(TestSeccionCable)
#include "tst_seccioncable.moc"
