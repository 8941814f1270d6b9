/*
 * Checks that InicializarVariables puts a project back to its starting values while keeping the
 * header fields that carry over and the session values it must not touch. Header cases are rows
 * holding a Campo, a pair of functions that writes a marked value and reads it back as tagged
 * text, so one test body serves fields of different types. The board test marks a few slots, the
 * last ones included, and then sweeps the arrays. Separate tests pin the section flags, the slot
 * range check and the states of Variante.
 */
#include "platform/KarvoError.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/TestState.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The tag keeps values of different types apart, text 0 reading T:0 and number 0 reading I:0. It
// also makes the reading of an empty text T: and not an empty string, which the expected column
// reserves for "kept".
QString show(const QString &v) { return QStringLiteral("T:") + v; }
// Rows must write qint16(0) and not a bare 0: an int converts equally well to qint16, double and
// bool, so the call would be ambiguous.
QString show(qint16 v) { return QStringLiteral("I:%1").arg(v); }
QString show(double v) { return QStringLiteral("D:%1").arg(v); }
QString show(bool v) { return v ? QStringLiteral("B:1") : QStringLiteral("B:0"); }
// The tag shows the state as well as the content, so no value, Null, an empty text and a number
// give four different readings.
QString show(const Variante &v)
{
    switch (v.tipo()) {
    case Variante::Tipo::Vacio:
        return QStringLiteral("V:vacio");
    case Variante::Tipo::Nulo:
        return QStringLiteral("V:null");
    case Variante::Tipo::Texto:
        return QStringLiteral("V:T:") + v.texto();
    case Variante::Tipo::Numero:
        return QStringLiteral("V:N:") + v.texto();
    }
    // Reached only with a tipo outside the four cases above, each of which returns.
    return QString();
}

// One header field seen through two functions. Qt Test stores the row's value in a QVariant, so
// the type must stay default constructible and copyable.
struct Campo
{
    std::function<void(Cabecera &)> mark;
    std::function<QString(const Cabecera &)> read;
};

// A field given a non-default value, and its reading.
#define CAMPO(field, value)                                                                        \
    Campo { [](Cabecera &c) { c.field = value; }, [](const Cabecera &c) { return show(c.field); } }

} // namespace

// Lets a Campo be a column type. It has to stand at global scope, after the complete type and
// before the first addColumn<Campo>.
Q_DECLARE_METATYPE(Campo)

class TestInicializarVariables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each row of a table, so rows
    // do not inherit what an earlier one left in shared state.
    void init() { TestState::reset(); }
    void headerFieldsKeptOrReset_data()
    {
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("expected"); // empty: the marked value is kept

        // The null string that marks a row as "unchanged"; the test body then expects the reading
        // taken before the reset.
        const QString kept;
        // The technician and the installing company.
        QTest::newRow("IdTecnico kept") << CAMPO(IdTecnico, qint16(3)) << kept;
        QTest::newRow("NombreTecnico kept") << CAMPO(NombreTecnico, QStringLiteral("Joan")) << kept;
        QTest::newRow("CarnetTecnico kept") << CAMPO(CarnetTecnico, QStringLiteral("C1")) << kept;
        QTest::newRow("ApellidosTecnico kept") << CAMPO(ApellidosTecnico, QStringLiteral("Puig")) << kept;
        QTest::newRow("DniTecnico kept") << CAMPO(DniTecnico, QStringLiteral("1X")) << kept;
        QTest::newRow("NombreEmpresa kept") << CAMPO(NombreEmpresa, QStringLiteral("E")) << kept;
        QTest::newRow("ReicEmpresa kept") << CAMPO(ReicEmpresa, QStringLiteral("000000001")) << kept;
        QTest::newRow("CompanyiaDistribuidora kept") << CAMPO(CompanyiaDistribuidora, QStringLiteral("D")) << kept;
        // The engineer.
        QTest::newRow("NombreIngeniero kept") << CAMPO(NombreIngeniero, QStringLiteral("I")) << kept;
        QTest::newRow("ColeIngeniero kept") << CAMPO(ColeIngeniero, QStringLiteral("COL")) << kept;
        QTest::newRow("NumIngeniero kept") << CAMPO(NumIngeniero, QStringLiteral("12")) << kept;
        QTest::newRow("NifIngeniero kept") << CAMPO(NifIngeniero, QStringLiteral("N")) << kept;
        // Protection box and earthing.
        QTest::newRow("InBaseCGP kept") << CAMPO(InBaseCGP, qint16(63)) << kept;
        QTest::newRow("InCartutxCGP kept") << CAMPO(InCartutxCGP, qint16(40)) << kept;
        QTest::newRow("TipoCGP kept") << CAMPO(TipoCGP, QStringLiteral("CGP-7")) << kept;
        QTest::newRow("EnlaceTerra kept") << CAMPO(EnlaceTerra, qint16(35)) << kept;
        // Traced through the test: mark stores 12.5, the reading is D:12.5, and it must be D:12.5
        // again after the reset.
        QTest::newRow("ValorTerra kept") << CAMPO(ValorTerra, 12.5) << kept;
        QTest::newRow("TipoTerra kept") << CAMPO(TipoTerra, QStringLiteral("TT")) << kept;
        QTest::newRow("ElectroTerra kept") << CAMPO(ElectroTerra, qint16(2)) << kept;
        // Holder's number, floor and door (the site's are reset).
        QTest::newRow("NumeroCliente kept") << CAMPO(NumeroCliente, QStringLiteral("5")) << kept;
        QTest::newRow("PisoCliente kept") << CAMPO(PisoCliente, QStringLiteral("2")) << kept;
        QTest::newRow("PuertaCliente kept") << CAMPO(PuertaCliente, QStringLiteral("B")) << kept;
        // Differential groups and general data.
        QTest::newRow("NumDiferenciales kept") << CAMPO(NumDiferenciales, qint16(12)) << kept;
        QTest::newRow("DifSubCap1 kept") << CAMPO(DifSubCap1, qint16(1)) << kept;
        QTest::newRow("DifSubCap2 kept") << CAMPO(DifSubCap2, qint16(2)) << kept;
        QTest::newRow("DifSubCap3 kept") << CAMPO(DifSubCap3, qint16(3)) << kept;
        QTest::newRow("CaidaDerivacionIndividual kept") << CAMPO(CaidaDerivacionIndividual, 1.5) << kept;
        QTest::newRow("UbicaDI kept") << CAMPO(UbicaDI, qint16(1)) << kept;
        QTest::newRow("FechaProyecto kept") << CAMPO(FechaProyecto, QStringLiteral("05/07/2019")) << kept;
        QTest::newRow("CaracteristicasEdificio kept") << CAMPO(CaracteristicasEdificio, QStringLiteral("C")) << kept;

        // Reset, with the exceptional reset values.
        // A new project has no surge protector until its window accepts one.
        QTest::newRow("TextoSpd reset") << CAMPO(TextoSpd, QStringLiteral("Permanent")) << show(QString());
        QTest::newRow("TipoSPD reset") << CAMPO(TipoSPD, qint16(2)) << show(qint16(0));
        QTest::newRow("NumeroEmplazamiento reset") << CAMPO(NumeroEmplazamiento, QStringLiteral("5")) << show(QString());
        QTest::newRow("PisoEmplazamiento reset") << CAMPO(PisoEmplazamiento, QStringLiteral("2")) << show(QString());
        QTest::newRow("PuertaEmplazamiento reset") << CAMPO(PuertaEmplazamiento, QStringLiteral("A")) << show(QString());
        QTest::newRow("NombreCliente reset") << CAMPO(NombreCliente, QStringLiteral("X")) << show(QString());
        QTest::newRow("ProvinciaCliente reset") << CAMPO(ProvinciaCliente, QStringLiteral("X")) << show(QString());
        QTest::newRow("NIFTecnico reset") << CAMPO(NIFTecnico, QStringLiteral("X")) << show(QString());
        QTest::newRow("NomSolicitant reset") << CAMPO(NomSolicitant, QStringLiteral("X")) << show(QString());
        QTest::newRow("Contratar reset") << CAMPO(Contratar, true) << show(false);
        QTest::newRow("Contractada reset") << CAMPO(Contractada, 3.45) << show(0.0);
        QTest::newRow("CaidaParcialIga reset") << CAMPO(CaidaParcialIga, 0.5) << show(0.0);
        QTest::newRow("PrevioSubDifOpcional reset") << CAMPO(PrevioSubDifOpcional, qint16(1)) << show(qint16(0));
        QTest::newRow("Numero1 reset") << CAMPO(Numero1, QStringLiteral("4")) << show(QString());
        // This field resets to 1, so it is marked with 0. Marking it with 1 would let the row pass
        // even if the reset never wrote it.
        QTest::newRow("ImpresoElec1 to 1") << CAMPO(ImpresoElec1, qint16(0)) << show(qint16(1));
        QTest::newRow("CertificatBaixaTensio to 1") << CAMPO(CertificatBaixaTensio, qint16(0)) << show(qint16(1));
        QTest::newRow("FotocopiaDni to 1") << CAMPO(FotocopiaDni, qint16(0)) << show(qint16(1));
        QTest::newRow("Proyecto to 0") << CAMPO(Proyecto, qint16(1)) << show(qint16(0));
        QTest::newRow("CroquisEmplaçament to 0") << CAMPO(CroquisEmplaçament, qint16(1)) << show(qint16(0));
        // A text field whose starting value is the character 0, read as T:0; neither an empty text
        // nor the number 0 would match.
        QTest::newRow("TensionPrincipal to \"0\"") << CAMPO(TensionPrincipal, QStringLiteral("230/400")) << show(QStringLiteral("0"));
        QTest::newRow("ConductoEnterradoIga to \"0\"") << CAMPO(ConductoEnterradoIga, QStringLiteral("0,8")) << show(QStringLiteral("0"));
        QTest::newRow("TensionInstalacion to 0") << CAMPO(TensionInstalacion, qint16(400)) << show(qint16(0));
        QTest::newRow("ProyectoMemoria to 0") << CAMPO(ProyectoMemoria, qint16(2)) << show(qint16(0));
        // The reading goes from V:null to V:T:, so a reset that left Null in the memo would fail
        // here.
        QTest::newRow("memo Null to empty text") << CAMPO(ObsProyecto, Variante::nulo()) << show(Variante(QString()));
        QTest::newRow("memo text to empty text") << CAMPO(ComentariosMemoria, Variante(QStringLiteral("x"))) << show(Variante(QString()));
        // Campo is spelled out because CAMPO would assign a value. The empty mark leaves the memo
        // as constructed, and the reset must still turn it into an empty text.
        QTest::newRow("memo never written to empty text") << Campo{[](Cabecera &) {}, [](const Cabecera &c) { return show(c.ObservacionesCertificado); }} << show(Variante(QString()));
    }
    void headerFieldsKeptOrReset()
    {
        QFETCH(Campo, campo);
        QFETCH(QString, expected);
        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        campo.mark(p->cabecera);
        // Read before the reset, because a kept field is compared with this very text.
        const QString marked = campo.read(p->cabecera);
        InicializarVariables(*p, s);
        QCOMPARE(campo.read(p->cabecera), expected.isEmpty() ? marked : expected);
    }

    // Marks the first and last slots of the boards and then checks far more than was marked, so a
    // loop that stops one slot short is caught.
    void boardsAndChecklistResetIncludingSpareSlots()
    {
        auto p = std::make_unique<ProyectoActual>();
        CuadroGeneral &cg = p->cuadroGeneral;
        DatosSubcuadroIga &iga = p->subcuadrosIga;
        // Valid positions run from 0 to 36, so 35 and 36 cover the last ordinary differential and
        // the spare one.
        for (int d : {0, 35, 36}) {
            cg.TensionDif(d) = 400;
            cg.TieneSubcuadro(d) = true;
            cg.InterruptorDif(d) = 25;
            cg.DifClasse(d) = QStringLiteral("Classe A");
            // Linea takes the line first and the differential second. Lines run from 0 to 7, so
            // swapping the arguments would make (7, 36) fail as out of range.
            for (int l : {0, 7}) {
                cg.Linea(l, d).Pia = QStringLiteral("16");
                cg.Linea(l, d).Kw = 2.5;
                cg.Linea(l, d).MonoA400 = true;
                cg.SubcuadroPia(d).EstadoDifSubLinea(l, 4) = Variante(255);
                cg.SubcuadroPia(d).Linea(l, 4).Kw = 1;
            }
            cg.SubcuadroPia(d).DisjuntorSub = 32;
        }
        // Position 8 is the spare sub-board, past the eight ordinary ones.
        for (int s : {0, 8}) {
            iga.SubcuadroIga(s).DisjuntorSub = 40;
            iga.SubcuadroIga(s).DirectoReceptor = true;
            iga.SubcuadroIga(s).EstadoDifSub(4) = Variante(65280);
            iga.SubcuadroIga(s).Linea(7, 4).Pia = QStringLiteral("10");
        }
        p->respuestasElec5.TextoElec5(70) = QStringLiteral("True");
        p->respuestasElec5.TextoElec5(71) = QStringLiteral("x");

        Sesion s;
        InicializarVariables(*p, s);

        // Braces are needed: with round brackets this would declare a function taking a function
        // that returns QString.
        const Variante emptyText{QString()};
        // Visits unmarked slots too, so values the reset itself misplaces are seen.
        for (int d = 0; d < kDiferenciales; ++d) {
            QCOMPARE(cg.TensionDif(d), qint16(0));
            QVERIFY(!cg.TieneSubcuadro(d));
            QCOMPARE(cg.InterruptorDif(d), qint16(0));
            QCOMPARE(cg.DifClasse(d), QString());
            QCOMPARE(cg.SubcuadroPia(d).DisjuntorSub, qint16(0));
            for (int l = 0; l < kLineas; ++l) {
                QCOMPARE(cg.Linea(l, d).Pia, QString());
                // QCOMPARE on doubles is fuzzy in proportion to the operands, so against 0.0
                // nothing but an exact zero passes.
                QCOMPARE(cg.Linea(l, d).Kw, 0.0);
                QVERIFY(!cg.Linea(l, d).MonoA400);
                for (int j = 0; j < kDifSub; ++j) {
                    QCOMPARE(cg.SubcuadroPia(d).Linea(l, j).Kw, 0.0);
                    // Compared with an empty text and not with a default Variante, because the two
                    // are unequal.
                    QVERIFY(cg.SubcuadroPia(d).EstadoDifSubLinea(l, j) == emptyText);
                }
            }
        }
        for (int s2 = 0; s2 < kSubcuadrosIga; ++s2) {
            QCOMPARE(iga.SubcuadroIga(s2).DisjuntorSub, qint16(0));
            QVERIFY(!iga.SubcuadroIga(s2).DirectoReceptor);
            for (int j = 0; j < kDifSub; ++j)
                QVERIFY(iga.SubcuadroIga(s2).EstadoDifSub(j) == emptyText);
            QCOMPARE(iga.SubcuadroIga(s2).Linea(7, 4).Pia, QString());
        }
        for (int i = 0; i < kRespuestasElec5; ++i)
            QCOMPARE(p->respuestasElec5.TextoElec5(i), QString());
    }

    // Sets six session values and one section flag. The three about protection and the IGA
    // sub-board must be cleared; the project number, the new-project mark, the current
    // differential and the flag must survive.
    void sessionFieldsClearedAndTheRestLeftAlone()
    {
        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        s.ProtegerDiferencial = true;
        s.SubcuadroIgaActual = 5;
        s.IgasModificadas = true;
        s.NumProyecto = 17;
        s.NuevoProyecto = true;
        s.DifActual = 3;
        // A reference to the shared flags. InicializarVariables does not receive them as an
        // argument but could reach them through the same function.
        EstadoSecciones &flags = estadoSecciones();
        flags.ModificandoTitular = true;
        InicializarVariables(*p, s);
        QVERIFY(!s.ProtegerDiferencial);
        QCOMPARE(s.SubcuadroIgaActual, qint16(0));
        QVERIFY(!s.IgasModificadas);
        QCOMPARE(s.NumProyecto, qint16(17));
        QVERIFY(s.NuevoProyecto);
        QCOMPARE(s.DifActual, qint16(3));
        QVERIFY(flags.ModificandoTitular);
        // The flags outlive this test, so the one raised above is taken down again.
        flags.BorrarIndicadores();
    }

    // BorrarIndicadores clears sub-board flags 0 to 7 and leaves number 8 as it was. A loop
    // widened to the whole array would break this.
    void borrarIndicadoresLeavesTheSpareSubBoardFlag()
    {
        EstadoSecciones e;
        e.ModificandoDatosGenerales = true;
        e.ModificandoSubcuadroPia = true;
        e.ModificandoSubcuadroIga.fill(true);
        e.BorrarIndicadores();
        QVERIFY(!e.ModificandoDatosGenerales);
        QVERIFY(!e.ModificandoSubcuadroPia);
        for (int s = 0; s < 8; ++s)
            QVERIFY(!e.ModificandoSubcuadroIga[s]);
        QVERIFY(e.ModificandoSubcuadroIga[8]);
    }

    void slotOutsideItsRangeFailsWithNumber9_data()
    {
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("ok");
        QTest::newRow("spare slots") << 0 << 36 << true;
        QTest::newRow("d 37") << 1 << 37 << false;
        QTest::newRow("d -1") << 1 << -1 << false;
        QTest::newRow("l 8") << 8 << 0 << false;
    }
    void slotOutsideItsRangeFailsWithNumber9()
    {
        QFETCH(int, l);
        QFETCH(int, d);
        QFETCH(bool, ok);
        auto p = std::make_unique<ProyectoActual>();
        try {
            // For a bad position Linea throws before anything is assigned. If it returned instead,
            // the QVERIFY(ok) after it would fail, and a throw for a good position fails in the
            // handler.
            p->cuadroGeneral.Linea(l, d).Pia = QStringLiteral("16");
            QVERIFY(ok);
            QCOMPARE(p->cuadroGeneral.Linea(l, d).Pia, QStringLiteral("16"));
        } catch (const KarvoError &e) {
            QVERIFY(!ok);
            QCOMPARE(e.number(), 9);
        }
    }

    void varianteKeepsNoValueNullTextAndNumberApart()
    {
        // The number 0 and the empty text are separate values here, so neither can stand in for
        // the other or for Null.
        const Variante vacio, nulo = Variante::nulo(), texto{QString()}, numero{0};
        QVERIFY(vacio != nulo);
        QVERIFY(vacio != texto);
        QVERIFY(nulo != texto);
        QVERIFY(texto != numero);
        // Null travels as an invalid QVariant in both directions, as this check and the next show.
        QVERIFY(!nulo.aValorBase().isValid());
        QVERIFY(Variante::desdeValorBase(QVariant()).esNulo());
        // A QVariant holding a null QString is still valid, so it comes back as text and not as
        // Null.
        QVERIFY(Variante::desdeValorBase(QVariant(QString())).esTexto());
        // The integer width does not matter: a 64-bit 255 equals one built from an int.
        QVERIFY(Variante::desdeValorBase(QVariant(qint64(255))) == Variante(255));
        // Numbers turn into text with a decimal comma, whatever the point in the C++ literal.
        QCOMPARE(Variante(2.5).texto(), QStringLiteral("2,5"));
    }
};

QTEST_GUILESS_MAIN(TestInicializarVariables)
#include "tst_inicializarvariables.moc"
