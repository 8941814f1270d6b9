/*
 * Checks the photovoltaic calculator against worked figures, from the typed texts to the stored
 * row. ComprovarDadesFotovoltaiques looks for empty boxes, DimensionarFotovoltaica turns the texts
 * and a zone coefficient into a result, and CarregarResultatsFotovoltaics makes display texts from
 * that result and writes it to tempCalcFotovoltaica. The result is kept in the shared
 * calculoFotovoltaico(), which the last two tests use, so TestState::reset has to run before each
 * test. Failures arrive as KarvoError, told apart by number and, in the sizing tests, by message.
 */
#include "photovoltaic/CalculoFotovoltaico.h"
#include "photovoltaic/DimensionatFotovoltaic.h"
#include "photovoltaic/ResultatsFotovoltaics.h"
#include "photovoltaic/ZonesSolars.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "support/ExemplesFotovoltaics.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>
#include <limits>

// The photovoltaic calculator without its windows: the zones, the checks and
// the sizing of the inputs, and the results' loading with the diagram's work
// table.

using namespace ExemplesFotovoltaics;

namespace {

// Returns the single row by column name. With no row or more than one the map stays empty, so a
// lookup gives an invalid value and the caller's comparison with a non-zero figure fails.
QVariantMap filaTaula(Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM tempCalcFotovoltaica"));
    QVariantMap fila;
    if (rs.count() != 1)
        return fila;
    for (int c = 0; c < rs.columns().size(); ++c)
        fila.insert(rs.columns()[c], rs.value(0, c));
    return fila;
}

} // namespace

// The slots ending in _data name columns and rows; the slot of the same name runs once for each
// row, and init before each run.
class TestCalculFotovoltaic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestState::reset(); }

    void zones_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("coeficient"); // 0: no zone
        QTest::newRow("zona 1") << "Zona 1" << 1.35;
        QTest::newRow("zona 2") << "Zona 2" << 1.25;
        QTest::newRow("zona 3") << "Zona 3" << 1.15;
        QTest::newRow("zona 4") << "Zona 4" << 1.05;
        // 1.0 is a real coefficient, not a mark for no zone; only 0 stands for that.
        QTest::newRow("zona 5 is one") << "Zona 5" << 1.0;
        QTest::newRow("none chosen") << "" << 0.0;
        // The text must match exactly: case and a trailing blank both count.
        QTest::newRow("other case") << "zona 1" << 0.0;
        QTest::newRow("blank after") << "Zona 1 " << 0.0;
        QTest::newRow("sixth") << "Zona 6" << 0.0;
    }
    void zones()
    {
        QFETCH(QString, text);
        QFETCH(double, coeficient);
        QCOMPARE(ZonesSolars().size(), 5);
        const std::optional<double> c = CoeficientZonaSolar(text);
        QCOMPARE(c.has_value(), coeficient != 0);
        if (c)
            QCOMPARE(*c, coeficient);
    }

    // The figures follow one rule: round halves to even, then add 1. So 2.5 gives 2 + 1 = 3, 3.5
    // gives 4 + 1 = 5, and a whole number still moves up, 3 to 4. Zero gives 1, which is why an
    // energy of 0 still gets one panel.
    void perExces_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("nombre");
        QTest::newRow("2,4") << 2.4 << 3;
        QTest::newRow("2,5 to even") << 2.5 << 3;
        QTest::newRow("2,6") << 2.6 << 4;
        QTest::newRow("3 is not a ceiling") << 3.0 << 4;
        QTest::newRow("3,5 to even") << 3.5 << 5;
        QTest::newRow("12,5 A") << 12.5 << 13;
        QTest::newRow("13,5 A") << 13.5 << 15;
        QTest::newRow("0") << 0.0 << 1;
    }
    void perExces()
    {
        QFETCH(double, valor);
        QFETCH(int, nombre);
        QCOMPARE(NombrePerExces(valor), nombre);
    }

    void perExcesOverflow()
    {
        QCOMPARE(ArrodonirPerExces(41), 42);
        // 2147483647 is the largest 32-bit int: it fits, but adding 1 takes it over. The other two
        // are already beyond it.
        for (double v : {2147483647.0, 1e12, std::numeric_limits<double>::infinity()}) {
            try {
                NombrePerExces(v);
                // Reached only when nothing was thrown; without it a call that returns normally
                // would pass unnoticed.
                QFAIL("no overflow");
            } catch (const KarvoError &e) {
                QCOMPARE(e.number(), 6);
            }
        }
    }

    // The two worked examples and the edges of the sizing.
    void dimensionat_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<double>("zona");
        QTest::addColumn<double>("energiaPonderada");
        QTest::addColumn<double>("bateriaWh");
        QTest::addColumn<double>("bateriaAh");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("estiu");
        QTest::addColumn<double>("hivern");
        QTest::addColumn<int>("panelsEstiu");
        QTest::addColumn<int>("panelsHivern");
        QTest::addColumn<double>("reguladorEstiu");
        QTest::addColumn<double>("reguladorHivern");
        // The columns hang together: 2.7 rounds to 3, plus 1 gives 4 panels, and 5.0625 gives 5 +
        // 1 = 6. At 5 A a panel the regulators come to 4 x 5 = 20 and 6 x 5 = 30. The battery's
        // 7500 Wh against 625 Ah is 12 V.
        QTest::newRow("zone 1 with battery") << 0 << 1.35 << 1250.0 << 7500.0 << 625.0 << 15.0 << 2.7 << 5.0625 << 4
                                             << 6 << 20.0 << 30.0;
        // 2.5 is the half case: it rounds to 2, so 3 panels and 15 A.
        QTest::newRow("zone 5 without battery") << 1 << 1.0 << 1562.5 << 0.0 << 0.0 << 18.75 << 2.5 << 4.6875 << 3
                                                << 6 << 15.0 << 30.0;
        // Zero days empties the battery and leaves the other figures of the first row as they
        // were.
        QTest::newRow("battery with 0 days") << 2 << 1.35 << 1250.0 << 0.0 << 0.0 << 15.0 << 2.7 << 5.0625 << 4 << 6
                                             << 20.0 << 30.0;
        // No energy still gives one panel a season, and so a regulator current of 5.
        QTest::newRow("energy 0") << 3 << 1.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1 << 1 << 5.0 << 5.0;
        // Without battery the days and depth typed are not read.
        QTest::newRow("no battery ignores days") << 4 << 1.0 << 1562.5 << 0.0 << 0.0 << 18.75 << 2.5 << 4.6875 << 3
                                                 << 6 << 15.0 << 30.0;
    }
    void dimensionat()
    {
        QFETCH(int, cas);
        QFETCH(double, zona);
        DadesFotovoltaiques d = cas == 0 || cas == 2 ? ambBateria() : senseBateria();
        if (cas == 2)
            d.diesAutonomia = QStringLiteral("0");
        if (cas == 3) {
            d.energia = QStringLiteral("0");
            d.profunditatDescarrega = QStringLiteral("0"); // not read without battery
        }
        // A depth of 0 would stop the sizing with error 11 if it were read; the results must equal
        // those of case 1.
        if (cas == 4) {
            d.diesAutonomia = QStringLiteral("7");
            d.profunditatDescarrega = QStringLiteral("0");
        }
        const CalculoFotovoltaico c = DimensionarFotovoltaica(d, zona);
        QCOMPARE(c.CoeficientZona, zona);
        QTEST(c.EnergiaPonderada, "energiaPonderada");
        QTEST(c.CapBateriaWh, "bateriaWh");
        QTEST(c.CapBateriaAh, "bateriaAh");
        QTEST(c.FactorPanel, "factor");
        QTEST(c.CalcPanelsEstiu, "estiu");
        QTEST(c.CalcPanelsHivern, "hivern");
        // QTEST needs the value to have the type of its column, here int.
        QTEST(int(c.NomPanelsEstiu), "panelsEstiu");
        QTEST(int(c.NomPanelsHivern), "panelsHivern");
        QTEST(c.ReguCarNomEstiu, "reguladorEstiu");
        QTEST(c.ReguCarNomHivern, "reguladorHivern");
        // Holder and date take no part in the sums and are carried over as typed.
        QCOMPARE(c.TitularFV, d.titular);
        QCOMPARE(c.DataProjecteFV, d.data);
    }

    // A zero divisor stops the sizing with a message that names the value.
    void divisioPerZero_data()
    {
        QTest::addColumn<bool>("bateria");
        QTest::addColumn<QString>("camp");
        QTest::addColumn<QString>("missatge");
        QTest::newRow("efficiency") << true << "factorRendiment" << "El factor de rendiment de la instal·lació no pot ser 0.";
        // Needs the battery: without one the depth is not read and 0 would pass.
        QTest::newRow("depth with battery") << true << "profunditatDescarrega" << "La profunditat de descàrrega no pot ser 0.";
        QTest::newRow("panel power") << false << "potenciaPanel" << "La potència del panel no pot ser 0.";
        QTest::newRow("zone") << false << "zona" << "Cal triar una zona solar al mapa.";
    }
    void divisioPerZero()
    {
        QFETCH(bool, bateria);
        QFETCH(QString, camp);
        QFETCH(QString, missatge);
        DadesFotovoltaiques d = bateria ? ambBateria() : senseBateria();
        // A valid zone, so that the one zero set below is the only cause of failure.
        double zona = 1.35;
        // The zero is given as text, since the sizing takes the boxes as typed; "0,0" checks that
        // the decimal-comma form counts as zero too.
        if (camp == "factorRendiment")
            d.factorRendiment = QStringLiteral("0");
        else if (camp == "profunditatDescarrega")
            d.profunditatDescarrega = QStringLiteral("0");
        else if (camp == "potenciaPanel")
            d.potenciaPanel = QStringLiteral("0,0");
        else
            zona = 0;
        try {
            DimensionarFotovoltaica(d, zona);
            QFAIL("no failure");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 11);
            QCOMPARE(e.description(), missatge);
        }
    }

    // A result too large to hold stops the sizing as an overflow, before
    // the results window could be handed a capacity it cannot write.
    void massaGran_data()
    {
        QTest::addColumn<QString>("camp");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("missatge");
        // The energy itself fits a double; it is the panel count that passes the integer range.
        QTest::newRow("panels") << "energia" << "1000000000000" << "El nombre de panells és massa gran per calcular-lo.";
        // 1 followed by 306 zeros, 1e306, still fits a double, whose limit is about 1.8e308.
        // Multiplied by the weighted energy, 1250 for this data, it passes the limit.
        QTest::newRow("battery") << "diesAutonomia" << "1" + QString(306, QLatin1Char('0'))
                                 << "La capacitat de la bateria és massa gran per calcular-la.";
        // 1e308 fits too, but the 4 summer panels of this data make it 4e308.
        QTest::newRow("regulator") << "intensitatPanel" << "1" + QString(308, QLatin1Char('0'))
                                   << "La intensitat del regulador és massa gran per calcular-la.";
    }
    void massaGran()
    {
        QFETCH(QString, camp);
        QFETCH(QString, valor);
        QFETCH(QString, missatge);
        DadesFotovoltaiques d = ambBateria();
        (camp == "energia" ? d.energia : camp == "diesAutonomia" ? d.diesAutonomia : d.intensitatPanel) = valor;
        try {
            DimensionarFotovoltaica(d, 1.35);
            QFAIL("no failure");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 6);
            QCOMPARE(e.description(), missatge);
        }
    }

    // The first empty required box, in the window's order.
    void comprovacions_data()
    {
        // Several rows empty a box together with one that comes later, as "energia tensio", so
        // that the answer shows which is asked for first.
        QTest::addColumn<bool>("bateria");
        QTest::addColumn<QString>("buides"); // boxes emptied
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("missatge");
        QTest::newRow("all filled") << true << "" << "" << "";
        QTest::newRow("energy") << true << "energia tensio" << "txtEnergia" << "Falta indicar l'energia";
        QTest::newRow("voltage") << true << "tensio coeficientPerdua" << "cmbTensio" << "Falta seleccionar la tensió";
        QTest::newRow("loss") << true << "coeficientPerdua" << "txtCoeficientPerdua" << "Falta indicar el coeficient de pèrdua";
        QTest::newRow("days") << true << "diesAutonomia factorRendiment" << "txtDiesAutonomia"
                              << "Falta indicar els dies d'autonomia";
        QTest::newRow("depth") << true << "profunditatDescarrega" << "txtProfunditatDescarrega"
                               << "Falta indicar la profunditat de descàrrega";
        QTest::newRow("battery boxes without battery") << false << "diesAutonomia profunditatDescarrega" << "" << "";
        QTest::newRow("efficiency") << false << "factorRendiment potenciaPanel" << "txtFactorRendInst"
                                    << "Falta indicar el factor de rendiment de la instal·lació";
        QTest::newRow("panel power") << true << "potenciaPanel" << "txtPotenciaPanel" << "Falta indicar la potència del panel";
        QTest::newRow("panel current") << true << "intensitatPanel variableFp" << "txtIntensitatNomPanel"
                                       << "Falta indicar la intensitat nominal del panel";
        QTest::newRow("panel variable") << true << "variableFp" << "txtVariableFp" << "Falta indicar la variable factor panel";
        QTest::newRow("holder and date are free") << true << "titular data" << "" << "";
    }
    void comprovacions()
    {
        QFETCH(bool, bateria);
        QFETCH(QString, buides);
        QFETCH(QString, control);
        QFETCH(QString, missatge);
        // Starts from full data in both cases, so that with bateria false the two battery boxes
        // are filled unless the row empties them.
        DadesFotovoltaiques d = ambBateria();
        d.bateria = bateria;
        const QStringList b = buides.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // camps and noms run in parallel: the name at an index must belong to the pointer at the
        // same index, and a box added to one needs its place in the other and in the loop's limit
        // of 11.
        QString *camps[] = {&d.energia, &d.tensio, &d.coeficientPerdua, &d.diesAutonomia, &d.profunditatDescarrega,
                            &d.factorRendiment, &d.potenciaPanel, &d.intensitatPanel, &d.variableFp, &d.titular, &d.data};
        const char *noms[] = {"energia", "tensio", "coeficientPerdua", "diesAutonomia", "profunditatDescarrega",
                              "factorRendiment", "potenciaPanel", "intensitatPanel", "variableFp", "titular", "data"};
        for (int i = 0; i < 11; ++i)
            if (b.contains(QLatin1String(noms[i])))
                camps[i]->clear();
        const std::optional<DadaQueFalta> falta = ComprovarDadesFotovoltaiques(d);
        QCOMPARE(falta.has_value(), !control.isEmpty());
        if (falta) {
            QCOMPARE(falta->control, control);
            QCOMPARE(falta->missatge, missatge);
        }
    }

    void filtre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("queda");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("number") << "2,5" << "2,5";
        QTest::newRow("comma being typed") << "5," << "5,";
        QTest::newRow("pasted negative") << "-3" << "-3";
        // A text that does not pass is dropped whole, not trimmed to its valid part: "12a" leaves
        // nothing, not 12.
        QTest::newRow("letter") << "12a" << "";
        // A minus alone is dropped, though "-3" as a whole stays.
        QTest::newRow("minus first") << "-" << "";
        QTest::newRow("comma first") << "," << "";
        QTest::newRow("point") << "2.5" << "";
    }
    void filtre()
    {
        QFETCH(QString, text);
        QFETCH(QString, queda);
        QCOMPARE(FiltreNumeric(text), queda);
    }

    void textRegulador_data()
    {
        QTest::addColumn<double>("intensitat");
        QTest::addColumn<QString>("text");
        // Left is the current, right the size NombrePerExces picks for it: 20 + 1 = 21, while 12,5
        // rounds to 12 and gives 13.
        QTest::newRow("20 A") << 20.0 << "20 --> 21";
        QTest::newRow("12,5 A") << 12.5 << "12,5 --> 13";
        QTest::newRow("13,5 A") << 13.5 << "13,5 --> 15";
        QTest::newRow("12,6 A") << 12.6 << "12,6 --> 14";
    }
    void textRegulador()
    {
        QFETCH(double, intensitat);
        QFETCH(QString, text);
        QCOMPARE(TextRegulador(intensitat, NombrePerExces(intensitat)), text);
    }

    // Before any sizing: zeros, one panel and regulator size 1 for each
    // season, and the row stored without a date after reporting it.
    void resultatsSenseCalcul()
    {
        TestDatabase t;
        // A reference to the shared result, freshly reset, so CarregarResultatsFotovoltaics
        // changes it in place: its panel counts are checked again below.
        CalculoFotovoltaico &c = calculoFotovoltaico();
        FailureReport informe(QStringLiteral("Resultats"));
        const ResultatsFotovoltaics r = CarregarResultatsFotovoltaics(c, t.db(), informe);
        // Ah and panel factor show two decimals even at zero; the weighted energy and the Wh do
        // not.
        QCOMPARE(QStringList({r.energiaPonderada, r.capacitatBatWh, r.capacitatBatAh, r.factorPanel, r.panelsEstiu,
                              r.panelsHivern, r.reguladorEstiu, r.reguladorHivern}),
                 QStringList({"0", "0", "0,00", "0,00", "1", "1", "0 --> 1", "0 --> 1"}));
        QCOMPARE(c.NomPanelsEstiu, 1);
        QCOMPARE(c.NomPanelsHivern, 1);
        QVERIFY(informe.failed());
        QCOMPARE(informe.last()->number(), 13); // the empty date
        const QVariantMap fila = filaTaula(t.db());
        QCOMPARE(fila.value("IdProyectoFV").toInt(), 1);
        QVERIFY(fila.value("DataProjecte").isNull());
        QCOMPARE(fila.value("NomPanelsEstiu").toInt(), 1);
        QCOMPARE(fila.value("NomPanelsHivern").toInt(), 1);
        // The stored figure is the size after the arrow, 1, not the current 0.
        QCOMPARE(fila.value("ReguCarNomEstiu").toDouble(), 1.0);
        QCOMPARE(fila.value("ReguCarNomHivern").toDouble(), 1.0);
    }

    // The table holds the regulator sizes, the Ah and the panel factor to two
    // decimals, the rest unrounded; a long holder whole; one row however
    // often it is rewritten.
    void resultatsDespresDelCalcul()
    {
        TestDatabase t;
        DadesFotovoltaiques d = ambBateria();
        // 1001 gives figures with enough decimals to show the rounding: 1251,25 for the weighted
        // energy, six times that for the battery, 7507,5, and a twelfth of it for the Ah, 625,625.
        d.energia = QStringLiteral("1001");
        d.titular = QString(60, QLatin1Char('M')) + QStringLiteral(" FINAL");
        CalculoFotovoltaico &c = calculoFotovoltaico();
        c = DimensionarFotovoltaica(d, 1.35);
        // The second pass works on the same result and must give the same texts and still leave
        // one row.
        for (int vegada = 0; vegada < 2; ++vegada) {
            FailureReport informe(QStringLiteral("Resultats"));
            const ResultatsFotovoltaics r = CarregarResultatsFotovoltaics(c, t.db(), informe);
            QVERIFY(!informe.failed());
            QCOMPARE(r.energiaPonderada, "1251,25");
            QCOMPARE(r.capacitatBatWh, "7507,5");
            // The half goes up: rounding to even would give 625,62.
            QCOMPARE(r.capacitatBatAh, "625,63"); // 625,625
            QCOMPARE(r.factorPanel, "15,02");     // 15,015
            QCOMPARE(r.panelsEstiu, "4");
            QCOMPARE(r.reguladorEstiu, "20 --> 21");
            QCOMPARE(r.reguladorHivern, "30 --> 31");
        }
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tempCalcFotovoltaica").toInt(), 1);
        const QVariantMap fila = filaTaula(t.db());
        QCOMPARE(fila.value("Titular").toString(), d.titular);
        QCOMPARE(fila.value("DataProjecte").toDate(), QDate(2026, 12, 17));
        QCOMPARE(fila.value("EnergiaPonderada").toDouble(), 1251.25);
        QCOMPARE(fila.value("CapBateriaWh").toDouble(), 7507.5);
        QCOMPARE(fila.value("CapBateriaAh").toDouble(), 625.63);
        QCOMPARE(fila.value("CoeficientZona").toDouble(), 1.35);
        QCOMPARE(fila.value("FactorPanel").toDouble(), 15.02);
        QCOMPARE(fila.value("ReguCarNomEstiu").toDouble(), 21.0);
        QCOMPARE(fila.value("ReguCarNomHivern").toDouble(), 31.0);
        // The slightly higher energy does not change the panel counts of the first worked example.
        QCOMPARE(fila.value("NomPanelsEstiu").toInt(), 4);
        QCOMPARE(fila.value("NomPanelsHivern").toInt(), 6);
    }
};

QTEST_GUILESS_MAIN(TestCalculFotovoltaic)
#include "tst_calculfotovoltaic.moc"
