/*
 * Checks the power text for a given current and voltage, single-phase and three-phase: kilowatts
 * with three decimals and a decimal comma.
 */
#include "shell/PotenciaContratar.h"

#include <QtTest>

class TestPotenciaContratar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data();
    void cells();
};

void TestPotenciaContratar::cells_data()
{
    QTest::addColumn<int>("amperes");
    QTest::addColumn<int>("volts");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("kw");
    QTest::newRow("10 A, 133 V") << 10 << 133 << false << "1,330";
    QTest::newRow("63 A, 230 V") << 63 << 230 << false << "14,490";
    // Three-phase power takes the square root of 3 as a factor: 1.732 x 10 x 230 is 3983.7 W,
    // rounded to "3,984"; single-phase is the plain product.
    QTest::newRow("10 A, 133/230 V (3X)") << 10 << 230 << true << "3,984";
    QTest::newRow("63 A, 230/400 V (3X)") << 63 << 400 << true << "43,648";
    QTest::newRow("45 A, 230/400 V (3X)") << 45 << 400 << true << "31,177";
}

void TestPotenciaContratar::cells()
{
    QFETCH(int, amperes);
    QFETCH(int, volts);
    QFETCH(bool, threePhase);
    QFETCH(QString, kw);
    QCOMPARE(PotenciaContratar(amperes, volts, threePhase), kw);
}

QTEST_GUILESS_MAIN(TestPotenciaContratar)
#include "tst_potenciacontratar.moc"
