/*
 * Checks the phase rule, line power, contracted power and voltage drop formulas against
 * hand-worked values. Qt Test runs each slot once per row of the table built by the slot of the
 * same name ending in _data, and the slot fetches the columns by name. Failures in these formulas
 * surface as a message plus a neutral result (0 or an empty optional), so a ScriptedPrompts object
 * is created before the call and asked afterwards which messages appeared. Expected values stand
 * in the tables as literals or as the formula written out, which keeps them independent of the
 * code under test.
 */
#include "circuits/FormulasElectricas.h"
#include "circuits/ReglaFase.h"
#include "platform/Conversions.h"
#include "support/ScriptedPrompts.h"

#include <QtTest>

// Lets an optional travel through the test table as a column type. The macro specialises a
// template, so it has to stay at global scope and ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

const QString kSinTension = QStringLiteral("Falta seleccionar la Tensió del Diferencial");

} // namespace

class TestFormulasElectricas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The phase rule for every differential voltage and every combination
    // of the three line marks, with the power of a 16 A line under it.
    void reglaFase_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("monoA400");
        QTest::addColumn<bool>("d133");
        QTest::addColumn<bool>("d230");
        QTest::addColumn<int>("tension"); // 0: none chosen
        QTest::addColumn<bool>("trifasica");
        QTest::addColumn<double>("kw16");  // rounded to 2 decimals, except 2,128

        // 232 and 231 are the codes of the two 230 V variants, III and IV. Codes 0 and 125 match
        // no branch below, so their rows keep voltage 0 and power 0 and expect no phase rule at
        // all.
        const QList<QPair<int, const char *>> codigos = {
            {230, "230"}, {400, "400"}, {232, "230 III"}, {231, "230 IV"}, {0, "none"}, {125, "unknown"}};
        for (const auto &[codigo, nombre] : codigos) {
            // The three low bits of marks are the three line marks, which gives 6 codes by 8
            // combinations, 48 rows. For example marks 5 is binary 101: mono and d230 set, d133
            // clear.
            for (int marks = 0; marks < 8; ++marks) {
                const bool mono = marks & 1, d133 = marks & 2, d230 = marks & 4;
                int tension = 0;
                bool tri = false;
                double kw = 0;
                // At 230 the marks change nothing: 16·230/1000 = 3,68 kW, single-phase.
                if (codigo == 230) {
                    tension = 230, kw = 3.68;
                } else if (codigo == 400) {
                    // At 400 just the mono mark counts. Without it the line is three-phase:
                    // 16·400·√3·0,85/1000 = 9,422, rounded to 9,42.
                    if (mono)
                        tension = 230, kw = 3.68;
                    else
                        tension = 400, tri = true, kw = 9.42;
                } else if (codigo == 232 || codigo == 231) {
                    // The order fixes the precedence: with both marks set (marks 6) the 230 V mark
                    // wins over the 133 V one. The mono mark is ignored for these codes. Unmarked
                    // lines are three-phase: 16·230·√3·0,85/1000 = 5,418, rounded to 5,42.
                    if (d230)
                        tension = 230, kw = 3.68;
                    else if (d133)
                        tension = 133, kw = 2.128;
                    else
                        tension = 230, tri = true, kw = 5.42;
                }
                QTest::addRow("%s mono=%d 133=%d 230=%d", nombre, mono, d133, d230)
                    << codigo << mono << d133 << d230 << tension << tri << kw;
            }
        }
    }
    void reglaFase()
    {
        QFETCH(int, codigo);
        QFETCH(bool, monoA400);
        QFETCH(bool, d133);
        QFETCH(bool, d230);
        QFETCH(int, tension);
        QFETCH(bool, trifasica);
        QFETCH(double, kw16);

        const std::optional<FaseLinea> fase = ReglaFase(codigo, monoA400, d133, d230);
        // An empty optional is how the rule says that no voltage applies, so it must coincide with
        // the table's 0. The fields are read only after this check, since an empty optional has
        // none.
        QCOMPARE(fase.has_value(), tension != 0);
        if (fase) {
            QCOMPARE(fase->tension, tension);
            QCOMPARE(fase->trifasica, trifasica);
        }

        ScriptedPrompts prompts;
        const double kw = CalculoKwEnLinea(QStringLiteral("16"), codigo, monoA400, d133, d230);
        // The 133 V result is compared as it comes, because rounding would turn 2,128 into 2,13. A
        // result that misses 2,128 by any amount gets rounded and then fails the comparison.
        QCOMPARE(kw == 2.128 ? kw : Conversions::round2(kw), kw16);
        if (tension == 0) {
            // Comparing the whole list also proves that exactly one message appeared, so reading
            // entry 0 below is valid.
            QCOMPARE(prompts.texts(), QStringList{kSinTension});
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Info"));
            QCOMPARE(prompts.shown().at(0).icon, PromptIcon::Critical);
        } else {
            QVERIFY(prompts.shown().isEmpty());
        }
    }

    void codigoTension()
    {
        QCOMPARE(CodigoTension(true, false, false, false), 230);
        QCOMPARE(CodigoTension(false, true, false, false), 400);
        // The third flag maps to 231 and the fourth to 232, so the flag order follows the codes
        // and not the III, IV order of the names. With no flag set the result is 0, the code
        // treated as no voltage chosen.
        QCOMPARE(CodigoTension(false, false, true, false), 231);
        QCOMPARE(CodigoTension(false, false, false, true), 232);
        QCOMPARE(CodigoTension(false, false, false, false), 0);
    }

    // Unrounded line powers: evaluation order (I·V)·√3·0,85/1000.
    void kwEnLinea_data()
    {
        QTest::addColumn<QString>("pia");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<double>("kw");
        QTest::addColumn<QString>("error"); // "" for none
        QTest::newRow("single-phase exact") << "16" << 230 << 3.68 << "";
        QTest::newRow("three-phase 400") << "16" << 400 << 6400 * std::sqrt(3.0) * 0.85 / 1000 << "";
        QTest::newRow("three-phase 230") << "25" << 232 << 5750 * std::sqrt(3.0) * 0.85 / 1000 << "";
        // The rating is read with a decimal comma and becomes a whole number before multiplying:
        // 16,5 is a tie and goes to the even 16, so the power is 16·230/1000 = 3,68 and not 3,795.
        QTest::newRow("decimal rating, half to even") << "16,5" << 230 << 3.68 << "";
        QTest::newRow("blank rating") << "" << 230 << 0.0 << "13";
        QTest::newRow("rating not a number") << "16A" << 400 << 0.0 << "13";
        // 9999999·400 = 3999999600 exceeds 2147483647, the largest signed 32-bit value. The
        // volt-ampere product must be reported as error 6 instead of wrapping round.
        QTest::newRow("product past 32 bits") << "9999999" << 400 << 0.0 << "6";
    }
    void kwEnLinea()
    {
        QFETCH(QString, pia);
        QFETCH(int, codigo);
        QFETCH(double, kw);
        QFETCH(QString, error);
        ScriptedPrompts prompts;
        // All marks are false, so codes 400 and 232 take their three-phase branch and 230 stays
        // single-phase.
        QCOMPARE(CalculoKwEnLinea(pia, codigo, false, false, false), kw);
        if (error.isEmpty()) {
            QVERIFY(prompts.shown().isEmpty());
        } else {
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CalculoKwEnLinea"));
            // The comma and blank after the number close it, so a message with a longer number
            // starting with the same digits cannot match.
            QVERIFY(prompts.lastText().startsWith("Se ha producido el siguiente error:\n" + error + ", "));
        }
    }

    void kwEnLineaSub_data()
    {
        QTest::addColumn<QString>("pia");
        QTest::addColumn<QString>("tension");
        QTest::addColumn<std::optional<double>>("kw"); // rounded to 2 decimals
        QTest::addColumn<bool>("report");
        QTest::newRow("230") << "25" << "230" << std::optional<double>(5.75) << false;
        QTest::newRow("400") << "25" << "400" << std::optional<double>(14.72) << false;
        // A blank rating or a voltage other than 230 and 400 yields no value and no message. Text
        // that cannot be read as a number, in either argument, yields no value and one message.
        QTest::newRow("blank rating") << "  " << "400" << std::optional<double>() << false;
        QTest::newRow("voltage 125") << "25" << "125" << std::optional<double>() << false;
        QTest::newRow("voltage 0") << "25" << "0" << std::optional<double>() << false;
        QTest::newRow("voltage not a number") << "25" << "" << std::optional<double>() << true;
        QTest::newRow("rating not a number") << "x" << "230" << std::optional<double>() << true;
    }
    void kwEnLineaSub()
    {
        QFETCH(QString, pia);
        QFETCH(QString, tension);
        QFETCH(std::optional<double>, kw);
        QFETCH(bool, report);
        ScriptedPrompts prompts;
        std::optional<double> got = CalculoKwEnLineaSub(pia, tension);
        // Rounding applies to a present value alone: 25·400·√3·0,85/1000 = 14,722 becomes 14,72.
        // An empty result stays empty and can then be compared with the empty expectation.
        if (got)
            got = Conversions::round2(*got);
        QCOMPARE(got, kw);
        QCOMPARE(prompts.shown().size(), report ? 1 : 0);
        if (report)
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CalculoKwEnLineaSub"));
    }

    void potencia_data()
    {
        QTest::addColumn<int>("u");
        QTest::addColumn<double>("i");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("kw");
        QTest::newRow("230 two conductors") << 230 << 40.0 << 2 << 9.2;
        // Three or four conductors at 230 V mean three-phase, here without the 0,85 factor:
        // 40·230·√3/1000 = 15,935, stored as 15,93. At 400 V even two conductors count as
        // three-phase, while five at 230 V fall back to 40·230/1000 = 9,2.
        QTest::newRow("230 four conductors") << 230 << 40.0 << 4 << 15.93;
        QTest::newRow("230 three conductors") << 230 << 25.0 << 3 << 9.96;
        QTest::newRow("400 two conductors") << 400 << 25.0 << 2 << 17.32;
        QTest::newRow("400 four conductors") << 400 << 25.0 << 4 << 17.32;
        QTest::newRow("230 five conductors") << 230 << 40.0 << 5 << 9.2;
        QTest::newRow("half to even down") << 230 << 5.5 << 2 << 1.26;  // 1,265
        QTest::newRow("half to even down 2") << 230 << 1.5 << 2 << 0.34; // 0,345
        QTest::newRow("half to even up") << 230 << 2.5 << 2 << 0.58;     // 0,575
        QTest::newRow("no current") << 230 << 0.0 << 2 << 0.0;
    }
    void potencia()
    {
        QFETCH(int, u);
        QFETCH(double, i);
        QFETCH(int, n);
        QFETCH(double, kw);
        // The columns are int because QFETCH needs the exact column type; the casts narrow them to
        // the parameter types, so table values must fit in 16 bits.
        QCOMPARE(CalculoPotencia(qint16(u), i, qint16(n)), kw);
    }

    // Worked values, and cases written from the regulation's formula with
    // the power in W: single-phase e = 2·P·L/(γ·S·U) volts, three-phase
    // e = P·L/(γ·S·U) volts, in percent 100·e/U; γ 56 copper, 35 aluminium.
    void caidaParcial_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("l");
        QTest::addColumn<double>("s");
        QTest::addColumn<int>("u");
        QTest::addColumn<double>("c");
        QTest::addColumn<bool>("tri");
        QTest::addColumn<double>("caida");
        QTest::newRow("worked three-phase") << 2.3 << 20 << 2.5 << 230 << 56.0 << true << 0.6211;
        QTest::newRow("worked single-phase") << 2.3 << 20 << 2.5 << 230 << 56.0 << false << 1.2422;
        QTest::newRow("worked 16 mm²") << 9.2 << 20 << 16.0 << 230 << 56.0 << false << 0.7764;
        // 2·3680·25/(56·2,5·230) = 5,7143 V of 230 V
        QTest::newRow("rule 3,68 kW 230 V") << 3.68 << 25 << 2.5 << 230 << 56.0 << false << 2.4845;
        // 9420·40/(56·6·400) = 2,8036 V of 400 V
        QTest::newRow("rule 9,42 kW 400 V") << 9.42 << 40 << 6.0 << 400 << 56.0 << true << 0.7009;
        // 5420·15/(56·4·230) = 1,5780 V of 230 V
        QTest::newRow("rule 5,42 kW 230 V III") << 5.42 << 15 << 4.0 << 230 << 56.0 << true << 0.6861;
        // 2·2128·10/(56·1,5·133) = 3,8095 V of 133 V
        QTest::newRow("rule 2,128 kW 133 V") << 2.128 << 10 << 1.5 << 133 << 56.0 << false << 2.8643;
        // 14720·50/(56·10·400) = 3,2857 V of 400 V
        QTest::newRow("rule 14,72 kW feeder") << 14.72 << 50 << 10.0 << 400 << 56.0 << true << 0.8214;
        // 2·5750·30/(35·16·230) = 2,6786 V of 230 V
        QTest::newRow("rule aluminium") << 5.75 << 30 << 16.0 << 230 << 35.0 << false << 1.1646;
        // e = P·L/5,6 at S 1, U 100, γ 56: exact halves at the fifth decimal
        QTest::newRow("half 0,00125") << 0.007 << 1 << 1.0 << 100 << 56.0 << true << 0.0012;
        // Results have four decimals and ties go to the even digit: 0,0126/5,6 = 0,00225 drops to
        // 0,0022, while 0,021/5,6 = 0,00375 rises to 0,0038.
        QTest::newRow("half 0,00225") << 0.0126 << 1 << 1.0 << 100 << 56.0 << true << 0.0022;
        QTest::newRow("half 0,00375") << 0.021 << 1 << 1.0 << 100 << 56.0 << true << 0.0038;
        // A zero section or voltage would be a divisor, yet both give 0 without a message. Zero
        // conductivity is treated differently and is covered by caidaParcialFallida.
        QTest::newRow("no section") << 2.3 << 20 << 0.0 << 230 << 56.0 << false << 0.0;
        QTest::newRow("no voltage") << 2.3 << 20 << 2.5 << 0 << 56.0 << false << 0.0;
        QTest::newRow("no length") << 2.3 << 0 << 2.5 << 230 << 56.0 << true << 0.0;
        QTest::newRow("no power") << 0.0 << 20 << 2.5 << 230 << 56.0 << false << 0.0;
    }
    void caidaParcial()
    {
        QFETCH(double, p);
        QFETCH(int, l);
        QFETCH(double, s);
        QFETCH(int, u);
        QFETCH(double, c);
        QFETCH(bool, tri);
        QFETCH(double, caida);
        ScriptedPrompts prompts;
        QCOMPARE(CalculoCaidaParcial(p, qint16(l), s, u, c, tri), caida);
        QVERIFY(prompts.shown().isEmpty());
    }

    void caidaParcialFallida_data()
    {
        QTest::addColumn<int>("u");
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("error");
        QTest::newRow("no conductivity") << 230 << 0.0 << 11;
        // 50000² = 2500000000 is past the signed 32-bit limit; 46340 is the largest voltage whose
        // square still fits.
        QTest::newRow("voltage squared past 32 bits") << 50000 << 56.0 << 6;
    }
    void caidaParcialFallida()
    {
        QFETCH(int, u);
        QFETCH(double, c);
        QFETCH(int, error);
        ScriptedPrompts prompts;
        QCOMPARE(CalculoCaidaParcial(2.3, 20, 2.5, u, c, true), 0.0);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CalculoCaidaParcial"));
        QVERIFY(prompts.lastText().contains(QStringLiteral("\n%1, ").arg(error)));
    }
};

// Builds a main function without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFormulasElectricas)
#include "tst_formulaselectricas.moc"
