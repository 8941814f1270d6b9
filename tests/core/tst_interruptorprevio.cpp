/*
 * Checks when the breakers under one differential, or a single current, call for a switch ahead:
 * from 40 A upwards. The differential's ratings are texts stored per line and are added up, while
 * the other function takes the current directly as a number. Table rows drive both, and a separate
 * test covers a rating that cannot be read as a number.
 */
#include "circuits/InterruptorPrevio.h"
#include "platform/KarvoError.h"
#include "store/ProyectoActual.h"

#include <QtTest>
#include <memory>

// The rule that puts a switch ahead of the main board's differentials.
class TestInterruptorPrevio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void diferencial_data()
    {
        // The breakers as "line:rating", on differential 3 unless "d/line:rating".
        QTest::addColumn<QStringList>("pias");
        QTest::addColumn<bool>("pide");

        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("one of 40 A") << QStringList{"1:40"} << true;
        // 16 + 13 + 10 = 39, one below the limit.
        QTest::newRow("39 A over three lines") << QStringList{"1:16", "4:13", "7:10"} << false;
        QTest::newRow("40 A over lines 1 and 7") << QStringList{"1:20", "7:20"} << true;
        // Empty ratings add nothing and raise no error: 25 + 16 = 41.
        QTest::newRow("blank lines count 0") << QStringList{"1:", "2:25", "3:", "5:16"} << true;
        QTest::newRow("line 0 is no line") << QStringList{"0:63", "1:10"} << false;
        // Only the 10 A on differential 3 counts; with its neighbours the sum would be 74.
        QTest::newRow("other differentials apart") << QStringList{"2/1:32", "4/1:32", "1:10"} << false;
    }
    void diferencial()
    {
        QFETCH(QStringList, pias);
        QFETCH(bool, pide);
        auto p = std::make_unique<ProyectoActual>();
        for (const QString &pia : pias) {
            QString lugar = pia.section(QLatin1Char(':'), 0, 0);
            int d = 3;
            if (lugar.contains(QLatin1Char('/'))) {
                d = lugar.section(QLatin1Char('/'), 0, 0).toInt();
                lugar = lugar.section(QLatin1Char('/'), 1);
            }
            p->cuadroGeneral.Linea(lugar.toInt(), d).Pia = pia.section(QLatin1Char(':'), 1);
        }
        QCOMPARE(DiferencialPideInterruptor(p->cuadroGeneral, 3), pide);
    }

    void ratingThatIsNoNumberThrows()
    {
        auto p = std::make_unique<ProyectoActual>();
        p->cuadroGeneral.Linea(1, 0).Pia = QStringLiteral("50");
        p->cuadroGeneral.Linea(2, 0).Pia = QStringLiteral("C16");
        try {
            DiferencialPideInterruptor(p->cuadroGeneral, 0);
            QFAIL("no error");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 13);
        }
    }

    void interruptorGeneral_data()
    {
        QTest::addColumn<double>("intensidad");
        QTest::addColumn<bool>("pide");
        QTest::newRow("none") << 0.0 << false;
        QTest::newRow("25 A") << 25.0 << false;
        // The current is compared unrounded: 39.99 stays below the limit, while exactly 40 in the
        // next row meets it.
        QTest::newRow("just under 40 A") << 39.99 << false;
        QTest::newRow("40 A") << 40.0 << true;
        QTest::newRow("63 A") << 63.0 << true;
    }
    void interruptorGeneral()
    {
        QFETCH(double, intensidad);
        QFETCH(bool, pide);
        QCOMPARE(InterruptorGeneralPideInterruptores(intensidad), pide);
    }
};

QTEST_GUILESS_MAIN(TestInterruptorPrevio)
#include "tst_interruptorprevio.moc"
