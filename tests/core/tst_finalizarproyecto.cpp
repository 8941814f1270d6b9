/*
 * Saves a whole project through FinalizarProyecto and checks what reaches the tables, the project
 * in memory, the prompts and the progress display. The typed date is checked first, then consent
 * is asked, and only after a yes is the progress opened and the project written. The session
 * supplies the project number and the two flags that decide whether the counter advances and
 * whether the power is recomputed.
 */
#include "platform/Database.h"
#include "shell/FinalizarProyecto.h"
#include "shell/Progreso.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>

namespace {
// Writes the progress calls into one list, in call order, so a single comparison covers the title,
// the number of steps, their sequence and the closing.
class ProgresoGrabado : public Progreso
{
public:
    QStringList registro;
    void abrir(int total, const QString &titulo) override { registro << QStringLiteral("%1 %2").arg(titulo).arg(total); }
    void paso(const QString &comentario) override { registro << comentario; }
    void cerrar() override { registro << QStringLiteral("fi"); }
};
} // namespace

class TestFinalizarProyecto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void save_data()
    {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<bool>("recalcular");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("fechaGuardada");
        QTest::newRow("new project") << true << false << "1/2/2020" << "01/02/2020";
        QTest::newRow("date typed with dashes") << true << false << "01-02-2020" << "01/02/2020";
        QTest::newRow("date typed with dots") << false << false << "1.2.2020" << "01/02/2020";
        // A blank date is accepted too and reads back as blank.
        QTest::newRow("modified, power typed by hand") << false << true << "" << "";
    }
    void save()
    {
        QFETCH(bool, nuevo);
        QFETCH(bool, recalcular);
        QFETCH(QString, fecha);
        QFETCH(QString, fechaGuardada);
        TestDatabase t;
        Database &db = t.db();
        FixtureProject::prepararTecnico(db);
        db.execute(QStringLiteral("UPDATE Contador SET ultimo=40"));
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        p->cabecera.PotenciaMaxima = 1;
        // 99 marks the typed power: it has to survive the save unless RecalcularPotencia is set.
        p->cabecera.PotenciaInstalar = 99;
        Sesion s;
        s.NuevoProyecto = nuevo;
        s.RecalcularPotencia = recalcular;
        s.NumProyecto = 41;
        ScriptedPrompts prompts;
        prompts.answerYes();
        ProgresoGrabado progreso;

        QCOMPARE(FinalizarProyecto(db, *p, s, fecha, progreso), ResultadoFinalizar::Guardado);
        // The 5 after the title is the total given to abrir, and five paso calls follow before
        // cerrar.
        QCOMPARE(progreso.registro,
                 (QStringList{"Desant Projecte nº 41 5", "Capçalera Projecte", "Detall Projecte", "Elec5",
                              "Subquadre de IGA", "Subquadres", "fi"}));
        // The counter moves from 40 to the session's 41 for a new project only; saving a stored
        // one leaves it.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), nuevo ? 41 : 40);
        const RecordSet rs = db.query(QStringLiteral("SELECT PotenciaInstalar, FechaProyecto FROM CabeceraProyecto "
                                                     "WHERE IdProyecto=41"));
        QCOMPARE(rs.count(), 1);
        // The power to install is recomputed from the lines only when one
        // was typed by hand, before the header is written.
        const double potencia = rs.field(QStringLiteral("PotenciaInstalar")).toDouble();
        QCOMPARE(potencia, p->cabecera.PotenciaInstalar);
        QCOMPARE(potencia != 99, recalcular);
        QCOMPARE(prompts.texts().contains(QStringLiteral("La POTENCIA A INSTALAR ha estat recalculada")), recalcular);
        QCOMPARE(p->cabecera.FechaProyecto, fechaGuardada);
        // Stored as dd/mm/yyyy whichever separator was typed.
        QCOMPARE(rs.field(QStringLiteral("FechaProyecto")).toString(), fechaGuardada);
        QVERIFY(s.RecalcularPotencia == recalcular); // cleared only when the form loads
    }

    void nothingHappensWithoutConsent()
    {
        TestDatabase t;
        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        s.NuevoProyecto = true;
        s.NumProyecto = 41;
        ScriptedPrompts prompts;
        ProgresoGrabado progreso;
        // February has no 31st, so the call ends with an error box before consent is asked, and no
        // answer is scripted yet.
        QCOMPARE(FinalizarProyecto(t.db(), *p, s, QStringLiteral("31/02/2020"), progreso),
                 ResultadoFinalizar::FechaNoValida);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Error"));
        prompts.answerNo();
        QCOMPARE(FinalizarProyecto(t.db(), *p, s, QStringLiteral("28/02/2020"), progreso),
                 ResultadoFinalizar::NoGuardado);
        // Neither refusal got as far as opening the progress. The valid 28/02/2020 was not copied
        // into the project either, since the date is taken over only after a yes.
        QVERIFY(progreso.registro.isEmpty());
        QVERIFY(p->cabecera.FechaProyecto.isEmpty());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFinalizarProyecto)
#include "tst_finalizarproyecto.moc"
