#include "circuits/SumaPotencias.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestState.h"

#include <QtTest>
#include <memory>

namespace {

const QString kRecalculada = QStringLiteral("La POTENCIA A INSTALAR ha estat recalculada");

} // namespace

class TestSumaPotencias : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { TestState::reset(); }
    // Main-board lines (line 7 and differential 35 included) plus the lines
    // of every optional sub-board, whichever sub-board was opened last.
    void potenciaInstalar_data()
    {
        QTest::addColumn<double>("maxima");
        QTest::addColumn<double>("instalar");
        QTest::addColumn<bool>("avis");
        // lines: 3,68 + 5,75 + 0,1 + 0,2 + 1,15 = 10,88
        QTest::newRow("below the maximum") << 12.0 << 12.0 << false;
        QTest::newRow("equal to the maximum") << 10.88 << 10.88 << true;
        QTest::newRow("above the maximum") << 9.2 << 10.88 << true;
        QTest::newRow("no maximum") << 0.0 << 10.88 << true;
    }
    void potenciaInstalar()
    {
        QFETCH(double, maxima);
        QFETCH(double, instalar);
        QFETCH(bool, avis);

        auto p = std::make_unique<ProyectoActual>();
        p->cabecera.PotenciaMaxima = maxima;
        p->cabecera.PotenciaInstalar = 99;
        p->cuadroGeneral.Linea(1, 0).Kw = 3.68;
        p->cuadroGeneral.Linea(7, 35).Kw = 5.75;
        p->subcuadrosIga.SubcuadroIga(0).Linea(1, 0).Kw = 0.1;
        p->subcuadrosIga.SubcuadroIga(7).Linea(7, 3).Kw = 0.2;
        p->subcuadrosIga.SubcuadroIga(4).Linea(3, 2).Kw = 1.15;
        // spare slots are never counted
        p->cuadroGeneral.Linea(0, 3).Kw = 100;
        p->cuadroGeneral.Linea(2, 36).Kw = 100;
        p->subcuadrosIga.SubcuadroIga(8).Linea(1, 0).Kw = 100;
        p->subcuadrosIga.SubcuadroIga(1).Linea(1, 4).Kw = 100;
        p->subcuadrosIga.SubcuadroIga(1).Linea(0, 1).Kw = 100;
        // the hung sub-board's lines are already in its host line's power
        p->cuadroGeneral.SubcuadroPia(0).Linea(1, 0).Kw = 100;
        sesion().SubcuadroIgaActual = 0;

        ScriptedPrompts prompts;
        SumarPotenciaPias(*p);
        QCOMPARE(p->cabecera.PotenciaInstalar, instalar);
        QCOMPARE(p->cabecera.PotenciaMaxima, maxima);
        if (avis) {
            QCOMPARE(prompts.texts(), QStringList{kRecalculada});
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Info"));
            QCOMPARE(prompts.shown().at(0).icon, PromptIcon::Information);
        } else {
            QVERIFY(prompts.shown().isEmpty());
        }
    }

    // Line powers typed by hand may carry more decimals than the computed
    // ones: the total keeps them, and values that add up to the maximum in
    // decimals count as equal to it.
    void totalSinRedondeo_data()
    {
        QTest::addColumn<QList<double>>("lineas");
        QTest::addColumn<double>("maxima");
        QTest::addColumn<double>("instalar");
        QTest::addColumn<bool>("avis");
        QTest::newRow("three decimals") << QList<double>{1.125, 2.3} << 3.0 << 3.425 << true;
        QTest::newRow("half a hundredth") << QList<double>{0.005, 3.68} << 3.68 << 3.685 << true;
        QTest::newRow("just below") << QList<double>{3.675} << 3.68 << 3.68 << false;
        // 0,7 + 0,1 is 0,7999999999999999 in binary
        QTest::newRow("adds up to the maximum") << QList<double>{0.7, 0.1} << 0.8 << 0.8 << true;
    }
    void totalSinRedondeo()
    {
        QFETCH(QList<double>, lineas);
        QFETCH(double, maxima);
        QFETCH(double, instalar);
        QFETCH(bool, avis);
        auto p = std::make_unique<ProyectoActual>();
        p->cabecera.PotenciaMaxima = maxima;
        for (int i = 0; i < lineas.size(); ++i)
            p->cuadroGeneral.Linea(1 + i % 7, i / 7).Kw = lineas.at(i);
        ScriptedPrompts prompts;
        SumarPotenciaPias(*p);
        QCOMPARE(p->cabecera.PotenciaInstalar, instalar);
        QCOMPARE(prompts.shown().size(), avis ? 1 : 0);
    }

    void projecteBuit()
    {
        auto p = std::make_unique<ProyectoActual>();
        ScriptedPrompts prompts;
        SumarPotenciaPias(*p);
        QCOMPARE(p->cabecera.PotenciaInstalar, 0.0);
        QCOMPARE(prompts.texts(), QStringList{kRecalculada});
    }

    void subcuadroDeLinea()
    {
        auto p = std::make_unique<ProyectoActual>();
        CuadroGeneral &c = p->cuadroGeneral;
        c.SubcuadroPia(5).Linea(1, 0).Kw = 3.68;
        c.SubcuadroPia(5).Linea(7, 3).Kw = 2.3;
        c.SubcuadroPia(5).Linea(4, 1).Kw = 0.1;
        c.SubcuadroPia(5).Linea(4, 2).Kw = 0.2;
        // other differentials and spare slots
        c.SubcuadroPia(4).Linea(1, 0).Kw = 100;
        c.SubcuadroPia(5).Linea(1, 4).Kw = 100;
        c.SubcuadroPia(5).Linea(0, 0).Kw = 100;
        c.Linea(1, 5).Kw = 100;

        QCOMPARE(SumarPotenciasSubcuadro(*p, 5), 3.68 + 2.3 + 0.1 + 0.2);
        QCOMPARE(SumarPotenciasSubcuadro(*p, 6), 0.0);
        QCOMPARE(SumarPotenciasSubcuadro(*p, 35), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSumaPotencias)
#include "tst_sumapotencias.moc"
