/*
 * Drives the circuit editors and the section field tables without opening their windows, to check
 * how typed text is taken. The editor tests load an editor, give it the values a voltage drop
 * needs, then send a designation one key at a time and watch both the drop and the recorded
 * prompts. The remaining tests compare field filters and the effect of a cancel directly. The
 * editors and the cancel test work on the shared project and session, which init() sets up anew
 * before each test row.
 */
#include "circuits/EditorDiferencial.h"
#include "circuits/EditorSubcuadro.h"
#include "circuits/OrigenDiferencial.h"
#include "circuits/SeccionCable.h"
#include "circuits/VistaDiferencial.h"
#include "sections/CampoSeccion.h"
#include "sections/TablaSecciones.h"
#include "sections/ReglasSecciones.h"
#include "sections/SeccionesDelMarco.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>
#include <memory>

using F = CampoSeccion::Filtro;
using Cv = CampoSeccion::Conversion;
// Test columns store their values as QVariant, which needs both types declared as metatypes. The
// macro specialises a Qt template, so it has to stand outside any namespace and before the first
// use.
Q_DECLARE_METATYPE(CampoSeccion::Filtro)
Q_DECLARE_METATYPE(CampoSeccion)

namespace {

// Ignores both notices, so an editor can be given an origin without any window behind it.
struct Nulo : OrigenDiferencial
{
    void diferencialAceptado(int) override {}
    void diferencialCancelado(int) override {}
};

// Types a text the way the box sees it: one more character at each key.
template<typename Escribir>
void teclaATecla(const QString &texto, Escribir escribir)
{
    // Each call passes the whole text so far, not just the new character: "2x6" arrives as "2",
    // "2x", "2x6". Counting starts at 1, so an empty text makes no call.
    for (qsizetype n = 1; n <= texto.size(); ++n)
        escribir(texto.left(n));
}

} // namespace

// The rules behind what a user types: designations read only once they are
// complete, the key filter a box gets from its field, the surge protector a
// cancel leaves.
class TestValoresEscritos : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;
    // A member rather than a local, so that it outlives the editor that is given its address.
    Nulo m_origen;
    int m_avisos = 0;

private Q_SLOTS:
    // Qt Test runs this before every row of every test, so a value changed by one row does not
    // reach the next.
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        InicializarVariables();
        proyectoActual().cabecera.TensionInstalacion = 400;
        sesion().NuevoProyecto = true;
        sesion().DifActual = 2;
        sesion().SubcuadroIgaActual = 0;
        m_avisos = 0;
    }
    // Runs after the test slot has returned, when the local editors that were given this database
    // are already gone.
    void cleanup() { m_t.reset(); }

    // Complete means a count, an x, a section, a plus, a second section and both letters TT.
    // Blanks and letter case do not matter. Most of the refused rows are stages that typing
    // "2x2,5+2,5TT" passes through.
    void completeDesignations_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("completa");
        QTest::newRow("list entry") << "2x2,5+2,5TT" << true;
        QTest::newRow("whole sections") << "4x16+16TT" << true;
        QTest::newRow("capital X, blanks") << " 3X 10 + 10 TT " << true;
        QTest::newRow("lower-case tt") << "2x6+6tt" << true;
        QTest::newRow("count only") << "2" << false;
        QTest::newRow("up to the x") << "2x" << false;
        QTest::newRow("comma pending") << "2x2," << false;
        // A section can already be read here, yet the text counts as incomplete because the user
        // may be about to type the plus.
        QTest::newRow("no protective conductor") << "2x2,5" << false;
        QTest::newRow("protective conductor pending") << "2x2,5+" << false;
        QTest::newRow("one T") << "2x2,5+2,5T" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("words") << "cable" << false;
    }
    void completeDesignations()
    {
        QFETCH(QString, texto);
        QFETCH(bool, completa);
        QCOMPARE(DesignacionCompleta(texto), completa);
    }

    // Typed key by key into a line with a power and a length, a designation
    // is read once it is complete: no report of an unreadable one on the way.
    void typedSectionIsReadWhenComplete()
    {
        // Records the prompts, so the test can tell silence while typing from a report on leaving
        // the box.
        ScriptedPrompts prompts;
        EditorDiferencial e(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), NivelDiferencial::Principal,
                            &m_origen);
        e.avisoCaida = [this] { ++m_avisos; };
        e.cargar();
        e.elegirOpcion(230);
        e.elegirPia(0, QStringLiteral("16"));
        e.escribirLongitud(0, QStringLiteral("20"));
        const QString caidaCatalogo = e.fila(0).cparcial;
        // Makes sure there is a real drop to start from; with "0,0" the later checks that the drop
        // changed would prove little.
        QVERIFY(caidaCatalogo != QLatin1String("0,0"));

        // Seven calls, from "2" to "2x6+6TT"; only the last text is complete, so only that one may
        // be read.
        teclaATecla(QStringLiteral("2x6+6TT"), [&](const QString &t) { e.teclearSeccion(0, t); });
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(e.fila(0).seccion, QStringLiteral("2x6+6TT"));
        const QString caida6 = e.fila(0).cparcial;
        QVERIFY(caida6 != caidaCatalogo);
        e.dejarSeccion(0); // nothing left to read
        QCOMPARE(e.fila(0).cparcial, caida6);

        // An incomplete one waits for the box to be left, then is read.
        teclaATecla(QStringLiteral("2x4"), [&](const QString &t) { e.teclearSeccion(0, t); });
        QVERIFY(prompts.shown().isEmpty());
        // The box now says "2x4", but the drop is still the one worked out for "2x6+6TT", because
        // nothing has been read since.
        QCOMPARE(e.fila(0).cparcial, caida6);
        e.dejarSeccion(0);
        QVERIFY(prompts.shown().isEmpty());
        // Leaving the box reads "2x4" even without its protective conductor: incomplete only means
        // postponed, not invalid.
        QVERIFY(e.fila(0).cparcial != caida6);

        // Left unreadable, it is reported as before, once.
        teclaATecla(QStringLiteral("2x"), [&](const QString &t) { e.teclearSeccion(0, t); });
        QVERIFY(prompts.shown().isEmpty());
        e.dejarSeccion(0);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - ObtenerSeccion"));
        // Leaving the box again without typing must not repeat the report, so the count stays at
        // 1.
        e.dejarSeccion(0);
        QCOMPARE(prompts.shown().size(), 1);
    }

    // The same rule in the feeder's editor, which holds a single line: its calls take no row
    // number and the results are read from the editor itself.
    void typedFeederSectionIsReadWhenComplete()
    {
        ScriptedPrompts prompts;
        EditorSubcuadro e(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), true, nullptr);
        e.avisoCaida = [this] { ++m_avisos; };
        e.cargar();
        e.elegirTension(QStringLiteral("400"));
        e.elegirDisjuntor(QStringLiteral("16"));
        e.escribirLongitud(QStringLiteral("30"));
        // Taken after the voltage, breaker and length are set, so that a later difference can come
        // only from the typed section.
        const QString antes = e.cparcial;
        teclaATecla(QStringLiteral("4x10+10TT"), [&](const QString &t) { e.teclearSeccion(t); });
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(e.seccion, QStringLiteral("4x10+10TT"));
        QVERIFY(e.cparcial != antes);
        // Starts over from "4", replacing the complete designation; the unreadable "4x" stays
        // silent until the box is left.
        teclaATecla(QStringLiteral("4x"), [&](const QString &t) { e.teclearSeccion(t); });
        QVERIFY(prompts.shown().isEmpty());
        e.dejarSeccion();
        QCOMPARE(prompts.texts().size(), 1);
    }

    // The filter in a field's entry is not always the one applied. A decimal or whole-number
    // conversion overrides a numeric filter of the other kind, while text fields keep the filter
    // they were given.
    void keyFilterFollowsTheField_data()
    {
        QTest::addColumn<CampoSeccion>("campo");
        QTest::addColumn<F>("filtro");
        QTest::newRow("decimals, whole-number entry")
            << CampoSeccion{"a", &Cabecera::ValorTerra, Cv::DecimalBlanco, F::Entero} << F::Decimal;
        QTest::newRow("decimals") << CampoSeccion{"a", &Cabecera::PotenciaMaxima, Cv::Decimal, F::Decimal} << F::Decimal;
        QTest::newRow("whole number, decimal entry")
            << CampoSeccion{"a", &Cabecera::ElectroTerra, Cv::EnteroBlanco, F::Decimal} << F::Entero;
        QTest::newRow("text of a whole number")
            << CampoSeccion{"a", &Cabecera::TensionNominalIga, Cv::Texto, F::Entero} << F::Entero;
        QTest::newRow("text of a decimal") << CampoSeccion{"a", &Cabecera::Icpm, Cv::Texto, F::Decimal} << F::Decimal;
        QTest::newRow("no digits") << CampoSeccion{"a", &Cabecera::TuboProtectorIga, Cv::Texto, F::NoNumero}
                                   << F::NoNumero;
        // Having no filter is a choice that stands: the decimal conversion does not turn it into a
        // decimal filter.
        QTest::newRow("no filter") << CampoSeccion{"a", &Cabecera::CapacidadCorte, Cv::Decimal, F::Ninguno}
                                   << F::Ninguno;
    }
    void keyFilterFollowsTheField()
    {
        QFETCH(CampoSeccion, campo);
        QFETCH(F, filtro);
        QCOMPARE(campo.filtroTeclas(), filtro);
    }

    // Every bound box of every section window: a field holding decimals
    // takes the decimal comma, a whole number only digits.
    void everyNumericBoxFiltersItsFieldsKind()
    {
        for (const InfoSeccion &v : SeccionesDelMarco::todas()) {
            for (const CampoSeccion &c : TablaSecciones::campos(QLatin1String(v.nombre))) {
                // Names the window and the control in a failure message, since one loop covers
                // them all.
                const QString donde = QLatin1String(v.nombre) + QLatin1Char(' ') + QLatin1String(c.control);
                // A whole-number filter would refuse the comma, so 2,5 could not be typed into a
                // field that can hold it.
                if (std::holds_alternative<double Cabecera::*>(c.campo))
                    QVERIFY2(c.filtroTeclas() != F::Entero, qPrintable(donde));
                // This looks at the filter as written in the table, not at the one applied.
                // filtroTeclas() would correct a wrong entry, as the first row of the table above
                // shows, and so hide it.
                if (c.conversion == Cv::Decimal || c.conversion == Cv::DecimalVacioCero
                    || c.conversion == Cv::DecimalBlanco || c.conversion == Cv::DecimalOCero)
                    QVERIFY2(c.filtro != F::Entero, qPrintable(donde));
                if (std::holds_alternative<qint16 Cabecera::*>(c.campo))
                    QVERIFY2(c.filtroTeclas() != F::Decimal, qPrintable(donde));
            }
        }
    }

    // Whether the text survives a cancel depends on an earlier acceptance in the project: with
    // one, "Tipus 2" stays.
    void cancelledSurgeProtector_data()
    {
        QTest::addColumn<bool>("aceptadaAntes");
        QTest::addColumn<QString>("queda");
        QTest::newRow("never accepted in the project") << false << "";
        QTest::newRow("accepted before") << true << "Tipus 2";
    }
    void cancelledSurgeProtector()
    {
        QFETCH(bool, aceptadaAntes);
        QFETCH(QString, queda);
        // A reference into the shared project, not a copy; init() resets it before the next row.
        Cabecera &c = proyectoActual().cabecera;
        c.TextoSpd = QStringLiteral("Tipus 2");
        c.TipoSPD = 1;
        ReglasSecciones::cancelarSpd(c, aceptadaAntes);
        QCOMPARE(c.TextoSpd, queda);
        // The type number stays 1 in both rows; the cancel leaves it alone. The cast gives both
        // sides the same type, as QCOMPARE expects.
        QCOMPARE(c.TipoSPD, qint16(1));
    }
};

QTEST_MAIN(TestValoresEscritos)
#include "tst_valoresescritos.moc"
