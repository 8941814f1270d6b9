// Every field of a circuit line, a differential and a sub-board goes along
// wherever the program copies, moves or stores a record: the project of
// FixtureProject::llenarCompleto() sets each of them to a value of its own,
// and each test compares whole records with those it should hold.
#include "circuits/ColorBoton.h"
#include "circuits/EditorDiferencial.h"
#include "circuits/EditorSubcuadro.h"
#include "circuits/SubcuadrosIga.h"
#include "circuits/VistaDiferencial.h"
#include "circuits/VistaSubcuadro.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "shell/MoverDiferenciales.h"
#include "shell/OperacionesProyecto.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QtTest>
#include <memory>

namespace {

// The editors, each on a slot of the full project: main-board differential
// 3, differential 1 of the sub-board hung on 3, differential 2 of optional
// sub-board 1 and differential 0 of optional sub-board 3 (to one receiver),
// and the feeders of the hung sub-board and of optional sub-board 1.
enum class Editor { Principal, SubcuadroPia, SubcuadroIga, SubcuadroIgaDirecto, AlimentacionPia, AlimentacionIga };

constexpr int kDif = 3;

void situar(Editor editor)
{
    Sesion &s = sesion();
    s.NuevoProyecto = false;
    s.DifActual = kDif;
    s.DifSubPiaActual = 1;
    s.SubcuadroIgaActual = editor == Editor::SubcuadroIgaDirecto ? 3 : 1;
    s.DifSubActual = editor == Editor::SubcuadroIgaDirecto ? 0 : 2;
}

NivelDiferencial nivelDe(Editor editor)
{
    switch (editor) {
    case Editor::SubcuadroPia:
        return NivelDiferencial::SubcuadroPia;
    case Editor::SubcuadroIga:
    case Editor::SubcuadroIgaDirecto:
        return NivelDiferencial::SubcuadroIga;
    default:
        return NivelDiferencial::Principal;
    }
}

// The differential the session points at, in project p.
VistaDiferencial vistaEn(ProyectoActual &p, NivelDiferencial nivel)
{
    const Sesion &s = sesion();
    switch (nivel) {
    case NivelDiferencial::SubcuadroPia:
        return VistaDiferencial::subcuadroPia(p, s.DifActual, s.DifSubPiaActual);
    case NivelDiferencial::SubcuadroIga:
        return VistaDiferencial::subcuadroIga(p, s.SubcuadroIgaActual, s.DifSubActual);
    default:
        return VistaDiferencial::principal(p, s.DifActual);
    }
}

Subcuadro &subcuadroEn(ProyectoActual &p, Editor editor)
{
    if (editor == Editor::AlimentacionPia)
        return p.cuadroGeneral.SubcuadroPia(sesion().DifActual);
    return p.subcuadrosIga.SubcuadroIga(sesion().SubcuadroIgaActual);
}

std::unique_ptr<EditorDiferencial> abrirDiferencial(Database &db, NivelDiferencial nivel)
{
    auto e = std::make_unique<EditorDiferencial>(proyectoActual(), sesion(), estadoSecciones(), db, nivel, nullptr);
    e->cargar();
    return e;
}

// The drop the editor computes from the line and shows is what its accept
// stores: the expected project takes it from the rows.
void caidasMostradas(ProyectoActual &esperado, const EditorDiferencial &e)
{
    const VistaDiferencial v = vistaEn(esperado, e.nivel());
    for (int i = 0; i < 7; ++i)
        v.filas[i]->CaidaParcial = Conversions::textToNumber(e.fila(i).cparcial);
}

// A project as a reset leaves it, with the technician's surnames and
// identity that a reset keeps from the project in memory.
std::unique_ptr<ProyectoActual> sesionDe(const ProyectoActual &p)
{
    auto q = FixtureProject::vacio();
    q->cabecera.ApellidosTecnico = p.cabecera.ApellidosTecnico;
    q->cabecera.DniTecnico = p.cabecera.DniTecnico;
    return q;
}

// What a load gives back of a saved project: the derived values are not
// loaded, and the mark of a hung sub-board's changed power is not stored
// (a load leaves it as a reset does).
void compararCargado(const ProyectoActual &cargado, const ProyectoActual &guardado)
{
    auto original = std::make_unique<ProyectoActual>(guardado);
    original->cuadroGeneral.PotenciaSubcuadroCambiada.fill(false);
    QVERIFY(cargado.cabecera == original->cabecera);
    QVERIFY(cargado.respuestasElec5 == original->respuestasElec5);
    for (int d = 0; d < 36; ++d)
        QVERIFY2(cargado.cuadroGeneral.SubcuadroPia(d) == original->cuadroGeneral.SubcuadroPia(d),
                 qPrintable(QStringLiteral("hung sub-board %1").arg(d)));
    QVERIFY(cargado.cuadroGeneral == original->cuadroGeneral);
    for (int k = 0; k < 8; ++k)
        QVERIFY2(cargado.subcuadrosIga.SubcuadroIga(k) == original->subcuadrosIga.SubcuadroIga(k),
                 qPrintable(QStringLiteral("optional sub-board %1").arg(k)));
    QVERIFY(cargado.subcuadrosIga == original->subcuadrosIga);
}

} // namespace

Q_DECLARE_METATYPE(Editor)

class TestLineasCompletas : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_t;

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        m_t = std::make_unique<TestDatabase>();
        FixtureProject::llenarCompleto(proyectoActual());
    }
    void cleanup() { m_t.reset(); }

    void theFullProjectSetsEveryLineField()
    {
        // A line of each kind differs from a reset line in every field.
        const auto vacio = FixtureProject::vacio();
        const ProyectoActual &p = proyectoActual();
        QVERIFY(!(p.cuadroGeneral == vacio->cuadroGeneral));
        QVERIFY(p.cuadroGeneral.TieneSubcuadro(35));
        QVERIFY(p.subcuadrosIga.SubcuadroIga(7).DisjuntorSub != 0);
        QVERIFY(p.subcuadrosIga.SubcuadroIga(3).DirectoReceptor);
    }

    void acceptingAnEditorUnchangedKeepsTheProject_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::newRow("main board") << Editor::Principal;
        QTest::newRow("hung sub-board") << Editor::SubcuadroPia;
        QTest::newRow("optional sub-board") << Editor::SubcuadroIga;
        QTest::newRow("optional sub-board to one receiver") << Editor::SubcuadroIgaDirecto;
        QTest::newRow("hung sub-board's feeder") << Editor::AlimentacionPia;
        QTest::newRow("optional sub-board's feeder") << Editor::AlimentacionIga;
    }
    void acceptingAnEditorUnchangedKeepsTheProject()
    {
        QFETCH(Editor, editor);
        ScriptedPrompts prompts;
        situar(editor);
        const auto esperado = std::make_unique<ProyectoActual>(proyectoActual());
        if (editor == Editor::AlimentacionPia || editor == Editor::AlimentacionIga) {
            const bool iga = editor == Editor::AlimentacionIga;
            EditorSubcuadro e(proyectoActual(), sesion(), estadoSecciones(), m_t->db(), iga, nullptr);
            e.cargar();
            // The accept stores the drops it computes, the colours of the
            // differentials' buttons and, in a hung sub-board, takes the mark
            // of a changed power (its host row adds it).
            Subcuadro &sub = subcuadroEn(*esperado, editor);
            sub.CaidaParcialDisjuntor = Conversions::textToNumber(e.cparcial);
            sub.CaidaTotalDisjuntor = esperado->cabecera.CaidaParcialIga + sub.CaidaParcialDisjuntor;
            const VistaSubcuadro v = iga ? VistaSubcuadro::deIga(*esperado, sesion().SubcuadroIgaActual)
                                         : VistaSubcuadro::dePia(*esperado, sesion().DifActual);
            for (int j = 0; j < 4; ++j)
                v.ponerEstadoDif(*esperado, j, colorDeEstado(e.dif(j).estado));
            if (!iga)
                esperado->cuadroGeneral.PotenciaSubcuadroCambiada(sesion().DifActual) = false;
            QVERIFY(e.aceptar());
        } else {
            const auto e = abrirDiferencial(m_t->db(), nivelDe(editor));
            caidasMostradas(*esperado, *e);
            QVERIFY(e->aceptar());
        }
        QCOMPARE(prompts.shown().size(), 0);
        QVERIFY(proyectoActual() == *esperado);
    }

    void deletingALineMovesTheLinesBelowWhole_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<int>("fila");
        QTest::newRow("main board, above the sub-board's line") << Editor::Principal << 1;
        QTest::newRow("main board, below it") << Editor::Principal << 4;
        QTest::newRow("hung sub-board") << Editor::SubcuadroPia << 0;
        QTest::newRow("optional sub-board") << Editor::SubcuadroIga << 2;
    }
    void deletingALineMovesTheLinesBelowWhole()
    {
        QFETCH(Editor, editor);
        QFETCH(int, fila);
        ScriptedPrompts prompts;
        situar(editor);
        const NivelDiferencial nivel = nivelDe(editor);
        const auto esperado = std::make_unique<ProyectoActual>(proyectoActual());
        const auto vacio = FixtureProject::vacio();
        {
            // Line l takes the record of line l + 1; the last one is emptied
            // as the editor empties a row.
            const VistaDiferencial v = vistaEn(*esperado, nivel);
            for (int r = fila; r < 6; ++r)
                *v.filas[r] = *vistaEn(proyectoActual(), nivel).filas[r + 1];
            *v.filas[6] = *vistaEn(*vacio, nivel).filas[6];
            v.filas[6]->TensionNominal = QStringLiteral("0");
            v.filas[6]->Aislamiento = QStringLiteral("0");
            if (nivel == NivelDiferencial::Principal) {
                const int host = proyectoActual().cuadroGeneral.FilaSubcuadro(kDif);
                QVERIFY(host != fila);
                if (host > fila)
                    esperado->cuadroGeneral.FilaSubcuadro(kDif) = qint16(host - 1);
            }
        }
        const auto e = abrirDiferencial(m_t->db(), nivel);
        prompts.answerYes();
        QVERIFY(e->eliminarLinea(fila));
        caidasMostradas(*esperado, *e);
        QVERIFY(e->aceptar());
        QVERIFY(proyectoActual() == *esperado);
    }

    void deletingADifferentialMovesEveryLaterOneWhole_data()
    {
        QTest::addColumn<int>("dif");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 17;
        QTest::newRow("last in use") << 35;
    }
    void deletingADifferentialMovesEveryLaterOneWhole()
    {
        QFETCH(int, dif);
        FixtureProject::Registros r;
        for (int d = dif; d < 35; ++d)
            r.diferenciales[std::size_t(d)] = d + 1;
        r.diferenciales[35] = -1;
        const auto esperado = FixtureProject::vacio();
        FixtureProject::llenarCompleto(*esperado, r);
        // An emptied differential's hung sub-board keeps a burial depth of "0".
        esperado->cuadroGeneral.SubcuadroPia(35).ConductoEnterradoDisjuntor = QStringLiteral("0");

        EliminarDiferencial(proyectoActual().cuadroGeneral, dif);
        for (int d = 0; d < 36; ++d)
            QVERIFY2(proyectoActual().cuadroGeneral.SubcuadroPia(d) == esperado->cuadroGeneral.SubcuadroPia(d),
                     qPrintable(QStringLiteral("hung sub-board %1").arg(d)));
        QVERIFY(proyectoActual() == *esperado);
    }

    void deletingAnOptionalSubBoardMovesTheLaterOnesWhole_data()
    {
        QTest::addColumn<int>("subcuadro");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 7;
    }
    void deletingAnOptionalSubBoardMovesTheLaterOnesWhole()
    {
        QFETCH(int, subcuadro);
        FixtureProject::Registros r;
        for (int k = subcuadro; k < 7; ++k)
            r.subcuadrosIga[std::size_t(k)] = k + 1;
        r.subcuadrosIga[7] = -1;
        const auto esperado = FixtureProject::vacio();
        FixtureProject::llenarCompleto(*esperado, r);

        EliminarSubcuadroIga(proyectoActual(), subcuadro);
        QVERIFY(proyectoActual() == *esperado);
    }

    void deletingAnOptionalSubBoardsDifferentialMovesTheLaterOnesWhole_data()
    {
        QTest::addColumn<int>("dif");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 3;
    }
    void deletingAnOptionalSubBoardsDifferentialMovesTheLaterOnesWhole()
    {
        QFETCH(int, dif);
        const int s = 1;
        const int n = 2000 + s;
        const auto esperado = std::make_unique<ProyectoActual>(proyectoActual());
        Subcuadro &sub = esperado->subcuadrosIga.SubcuadroIga(s);
        sub = SubcuadroVacio();
        FixtureProject::alimentacionCompleta(sub, n, true);
        for (int j = 0; j < 3; ++j)
            FixtureProject::diferencialCompleto(sub, j, 4 * n + (j < dif ? j : j + 1), true);
        sub.EstadoDifSub(3) = Variante(QString());

        EliminarLineasSubcuadroIga(proyectoActual(), s, dif);
        QVERIFY(proyectoActual() == *esperado);
    }

    void saveAndLoadKeepEveryField()
    {
        ScriptedPrompts prompts;
        Database &db = m_t->db();
        FixtureProject::prepararTecnico(db);
        ProyectoActual &p = proyectoActual();
        QVERIFY(GuardarProyecto(db, p, 21, true));
        const auto cargado = sesionDe(p);
        Sesion s;
        AbrirProyecto(db, *cargado, s, 21);
        QCOMPARE(prompts.shown().size(), 0);
        compararCargado(*cargado, p);
    }

    void aCopiedProjectKeepsEveryField()
    {
        ScriptedPrompts prompts;
        Database &db = m_t->db();
        FixtureProject::prepararTecnico(db);
        ProyectoActual &p = proyectoActual();
        db.execute(QStringLiteral("UPDATE Contador SET ultimo=21"));
        QVERIFY(GuardarProyecto(db, p, 21, true));
        const auto original = std::make_unique<ProyectoActual>(p);
        Sesion s;
        const ResultadoCopia r = CrearCopiasProyecto(db, p, s, 21, 1);
        QVERIFY(r.correcto);
        QCOMPARE(r.numeros, QList<qint16>{22});
        const auto copia = sesionDe(*original);
        AbrirProyecto(db, *copia, s, 22);
        QCOMPARE(prompts.shown().size(), 0);
        compararCargado(*copia, *original);
    }
};

QTEST_GUILESS_MAIN(TestLineasCompletas)
#include "tst_lineascompletas.moc"
