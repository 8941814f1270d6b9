/*
 * Checks how typed Spanish tax identifiers are cleaned, how the NIF letter is worked out and which
 * texts pass as NIF or CIF. A slot ending in _data fills a table, and Qt Test then runs the slot
 * of the same name without that ending once per row, where QFETCH picks the columns up by name and
 * type. The test object keeps no state, so a new case is just one more row.
 */
#include "catalogues/IdentificadorFiscal.h"

#include <QtTest>

class TestIdentificadorFiscal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void limpiar_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Blanks, points and the dash are dropped and the letter is raised, so 12.345.678 - z ends
        // as 12345678Z.
        QTest::newRow("blanks, dashes, points") << " 12.345.678 - z " << "12345678Z";
        QTest::newRow("organisation") << "b-58.378.431" << "B58378431";
        QTest::newRow("tab") << "x\t1234567l" << "X1234567L";
        QTest::newRow("already clean") << "Q2826000H" << "Q2826000H";
        QTest::newRow("empty") << "" << "";
    }
    void limpiar()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(LimpiarIdentificador(typed), stored);
    }

    void letraNIF_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("letra");
        // The letter follows from the number modulo 23: 12345678 leaves 14, which is Z, and
        // 1234567 leaves 19, which is L.
        QTest::newRow("eight digits") << "12345678" << "Z";
        QTest::newRow("seven digits") << "1234567" << "L";
        // A leading zero does not change the number, so the remainder is again 19 and the letter
        // L.
        QTest::newRow("leading zero") << "01234567" << "L";
        QTest::newRow("remainder 0") << "00000023" << "T";
        QTest::newRow("largest 32-bit") << "2147483647" << "M"; // remainder 5
        // One past the largest signed 32-bit value. The remainder would be 6, yet no letter is
        // expected.
        QTest::newRow("above 32-bit") << "2147483648" << "";
        QTest::newRow("six digits") << "123456" << "";
        QTest::newRow("letters") << "1234567A" << "";
        // Eight characters that a number parser would accept, refused because a sign is not a
        // digit.
        QTest::newRow("sign") << "-1234567" << "";
        QTest::newRow("empty") << "" << "";
    }
    void letraNIF()
    {
        QFETCH(QString, numero);
        QFETCH(QString, letra);
        const QChar c = LetraNIF(numero);
        // A null QChar means no letter. It is mapped to an empty string first, since QString(c)
        // would hold one null character and differ from the empty column.
        QCOMPARE(c.isNull() ? QString() : QString(c), letra);
    }

    // Every identifier is checked by both routines: a NIF is never a CIF and
    // an organisation identifier or NIE is never a NIF.
    void identificadores_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("nif");
        QTest::addColumn<bool>("cif");
        // identity numbers
        QTest::newRow("NIF 12345678Z") << "12345678Z" << true << false;
        QTest::newRow("NIF lower-case letter") << "12345678z" << true << false;
        QTest::newRow("NIF wrong letter") << "12345678A" << false << false;
        QTest::newRow("NIF seven digits") << "1234567L" << true << false;
        QTest::newRow("NIF six digits") << "123456T" << false << false;
        QTest::newRow("NIF no letter") << "12345678" << false << false;
        QTest::newRow("NIF surrounded by blanks") << " 12345678Z " << true << false;
        QTest::newRow("NIF too large") << "2147483648Z" << false << false;
        // foreigners' numbers
        QTest::newRow("NIE X") << "X1234567L" << false << true;
        // Y counts as a leading 1 and Z as a leading 2: 11234567 leaves 10 modulo 23, giving X,
        // and 21234567 leaves 1, giving R.
        QTest::newRow("NIE Y") << "Y1234567X" << false << true;
        QTest::newRow("NIE Z") << "Z1234567R" << false << true;
        QTest::newRow("NIE lower case") << "x1234567l" << false << true;
        QTest::newRow("NIE wrong letter") << "X1234567T" << false << false;
        // control digit only: A B E H
        QTest::newRow("A digit") << "A11111119" << false << true;
        QTest::newRow("B digit") << "B58378431" << false << true;
        // Digits in odd places are doubled and their figures added: 1, 3, 5, 7 give 2 + 6 + 1 + 5
        // = 14. The even places add 2 + 4 + 6 = 12, the total is 26, and 10 - 6 gives control 4.
        QTest::newRow("B worked example") << "B12345674" << false << true;
        QTest::newRow("B wrong digit") << "B12345675" << false << false;
        QTest::newRow("E digit") << "E12345674" << false << true;
        QTest::newRow("H digit") << "H12345674" << false << true;
        // The total is 11 and the control 9, whose letter is I, so the row fails on the kind of
        // control and not on its value.
        QTest::newRow("A with letter") << "A1111111I" << false << false;
        QTest::newRow("B with letter") << "B1234567D" << false << false;
        // control letter only: N P Q R S W
        QTest::newRow("N letter") << "N0032484H" << false << true;
        QTest::newRow("P letter") << "P1234567D" << false << true;
        QTest::newRow("Q letter") << "Q2826000H" << false << true;
        // A total ending in 0 gives control 0, not 10, and its letter is J.
        QTest::newRow("Q sum 0 gives J") << "Q0000000J" << false << true;
        QTest::newRow("R letter") << "R5000274J" << false << true;
        QTest::newRow("S letter") << "S1234567D" << false << true;
        QTest::newRow("W letter") << "W8265365J" << false << true;
        QTest::newRow("P with digit") << "P12345674" << false << false;
        QTest::newRow("N with digit") << "N00324848" << false << false;
        QTest::newRow("Q wrong letter") << "Q2826000A" << false << false;
        // either: C D F G J U V
        QTest::newRow("C digit") << "C12345674" << false << true;
        QTest::newRow("D letter") << "D1234567D" << false << true;
        QTest::newRow("F digit") << "F12345674" << false << true;
        QTest::newRow("G letter") << "G1234567D" << false << true;
        QTest::newRow("J digit") << "J12345674" << false << true;
        QTest::newRow("U letter") << "U7654321D" << false << true;
        QTest::newRow("V digit") << "V76543214" << false << true;
        QTest::newRow("G wrong digit") << "G12345675" << false << false;
        QTest::newRow("J wrong letter") << "J1234567E" << false << false;
        // personal identifiers K L M: the NIF letter of the seven digits
        QTest::newRow("K NIF letter") << "K1234567L" << false << true;
        QTest::newRow("L NIF letter") << "L1234567L" << false << true;
        QTest::newRow("M NIF letter") << "M1234567L" << false << true;
        // D is the letter the organisation sum gives for 1234567; K needs the modulo 23 letter,
        // which is L.
        QTest::newRow("K organisation letter") << "K1234567D" << false << false;
        // shape
        QTest::newRow("type letter I") << "I1234567A" << false << false;
        // Control digit 4 is right for 1234567, so the type letter alone makes this row and the
        // next fail.
        QTest::newRow("type letter O") << "O12345674" << false << false;
        QTest::newRow("type letter T") << "T12345674" << false << false;
        QTest::newRow("ten characters") << "B123456744" << false << false;
        QTest::newRow("eight characters") << "B1234567" << false << false;
        QTest::newRow("letter among digits") << "B12A45674" << false << false;
        QTest::newRow("uncleaned") << "B-12345674" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void identificadores()
    {
        QFETCH(QString, id);
        QFETCH(bool, nif);
        QFETCH(bool, cif);
        QCOMPARE(ValidarNIF(id), nif);
        QCOMPARE(ValidarCIF(id), cif);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include has to follow because a
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestIdentificadorFiscal)
#include "tst_identificadorfiscal.moc"
