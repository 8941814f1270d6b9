/*
 * Pins down the conversions between numbers, text, dates and integers by tables of cases, with a
 * comma as the decimal sign and halves rounded to the even digit. Each _data method supplies the
 * rows that the method of the same name fetches. Failure takes two forms: the number conversions
 * throw KarvoError, while text that is no date gives an invalid QDate.
 */
#include "platform/Conversions.h"
#include "platform/KarvoError.h"

#include <QtTest>

class TestConversions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 0.5 << "0,5";
        QTest::newRow("one decimal") << 9.2 << "9,2";
        QTest::newRow("integer") << 1.0 << "1";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -3.25 << "-3,25";
        // As a double this sum is 0.30000000000000004. Limited to 15 significant digits it is 0.3
        // again, so the error of the sum does not reach the text.
        QTest::newRow("15 digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("drop") << 0.6211 << "0,6211";
    }
    void numberToText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Conversions::numberToText(value), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "2,5" << true << 2.5;
        QTest::newRow("blanks") << " 16 " << true << 16.0;
        QTest::newRow("sign") << "-0,75" << true << -0.75;
        // A point makes the text invalid; it is not dropped as a thousands separator, which would
        // turn 2.5 into 25.
        QTest::newRow("point is not decimal") << "2.5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "2a" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("comma only") << "," << false << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QCOMPARE(Conversions::isNumeric(text), ok);
        if (ok) {
            QCOMPARE(Conversions::textToNumber(text), value);
        } else {
            // Both functions must agree: text that isNumeric refuses makes textToNumber throw
            // number 13, so a caller can test first instead of catching.
            try {
                Conversions::textToNumber(text);
                QFAIL("no failure");
            } catch (const KarvoError &e) {
                QCOMPARE(e.number(), 13);
            }
        }
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // The nearest double lies just below 2.675, and rounding its binary value would give 2.67.
        // The expected 2.68 treats it as the decimal half it was written as, and 8 is the even
        // neighbour.
        QTest::newRow("2,675") << 2.675 << 2 << 2.68;
        QTest::newRow("0,125 to even") << 0.125 << 2 << 0.12;
        QTest::newRow("0,135 to even") << 0.135 << 2 << 0.14;
        // Also a decimal half, but here the digit before the 5 is 2, already even, so it stays.
        QTest::newRow("9,425") << 9.425 << 2 << 9.42;
        QTest::newRow("above half") << 0.12501 << 2 << 0.13;
        QTest::newRow("negative") << -0.125 << 2 << -0.12;
        // At four decimals this is a half between 0.6210 and 0.6211, and the even 0 wins. In the
        // next row the half lies between 0.6211 and 0.6212, so it goes up.
        QTest::newRow("four decimals") << 0.62105 << 4 << 0.621;
        QTest::newRow("four decimals up") << 0.62115 << 4 << 0.6212;
        QTest::newRow("integer half even") << 2.5 << 0 << 2.0;
        QTest::newRow("integer half odd") << 3.5 << 0 << 4.0;
        QTest::newRow("already short") << 1.5 << 4 << 1.5;
        QTest::newRow("tiny") << 0.00004 << 2 << 0.0;
        QTest::newRow("large") << 12345.675 << 2 << 12345.68;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(Conversions::roundHalfEven(value, decimals), expected);
    }

    void integers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("int16");   // -99999 = overflow
        QTest::newRow("half even") << 0.5 << 0;
        QTest::newRow("one and a half") << 1.5 << 2;
        QTest::newRow("max") << 32767.0 << 32767;
        QTest::newRow("min") << -32768.0 << -32768;
        // The range is checked after rounding: 32767.5 goes to the even 32768, one more than 16
        // bits hold.
        QTest::newRow("overflow") << 32767.5 << -99999;
        QTest::newRow("negative overflow") << -32769.0 << -99999;
    }
    void integers()
    {
        QFETCH(double, value);
        QFETCH(int, int16);
        if (int16 == -99999) {
            try {
                Conversions::toInt16(value);
                QFAIL("no overflow");
            } catch (const KarvoError &e) {
                QCOMPARE(e.number(), 6);
                QCOMPARE(e.description(), QStringLiteral("Desbordamiento"));
            }
        } else {
            QCOMPARE(int(Conversions::toInt16(value)), int16);
        }
    }

    void int32Overflow()
    {
        // A double holds both numbers exactly, so this tests the very edge: the largest 32-bit
        // value passes and the next one throws.
        QCOMPARE(Conversions::toInt32(2147483647.0), 2147483647);
        QVERIFY_THROWS_EXCEPTION(KarvoError, Conversions::toInt32(2147483648.0));
        // Text in a QVariant follows the comma rule and is then rounded half to even, so 40,5
        // gives 40. An empty QVariant throws rather than counting as 0.
        QCOMPARE(Conversions::toInt32(QVariant(QStringLiteral("40,5"))), 40);
        QVERIFY_THROWS_EXCEPTION(KarvoError, Conversions::toInt32(QVariant()));
    }

    void valueToText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty text") << QVariant(QString("")) << "";
        QTest::newRow("double") << QVariant(2.5) << "2,5";
        QTest::newRow("integral double") << QVariant(16.0) << "16";
        QTest::newRow("integer") << QVariant(qlonglong(25)) << "25";
        QTest::newRow("date") << QVariant(QDate(2019, 7, 5)) << "05/07/2019";
        QTest::newRow("text") << QVariant(QString("2x2,5+2,5TT")) << "2x2,5+2,5TT";
    }
    void valueToText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(Conversions::valueToText(value), text);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/07/2019" << QDate(2019, 7, 5);
        QTest::newRow("short day") << "5/7/2019" << QDate(2019, 7, 5);
        QTest::newRow("dashes") << "05-07-2019" << QDate(2019, 7, 5);
        QTest::newRow("dots, two-digit year") << "5.7.19" << QDate(2019, 7, 5);
        // The century depends on the two digits: 19 is read as 2019 and 95 as 1995. These rows do
        // not fix the year where it changes.
        QTest::newRow("two-digit year of the last century") << "5/7/95" << QDate(1995, 7, 5);
        QTest::newRow("ISO") << "2019-07-05" << QDate(2019, 7, 5);
        // A day that the month lacks is refused, not carried over into March.
        QTest::newRow("bad day") << "31/02/2019" << QDate();
        QTest::newRow("bad day, dots") << "31.02.2019" << QDate();
        QTest::newRow("text") << "ahir" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(Conversions::textToDate(text), date);
        // isDate must accept exactly the texts for which textToDate gives a valid date.
        QCOMPARE(Conversions::isDate(text), date.isValid());
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
