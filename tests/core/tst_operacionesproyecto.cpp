/*
 * Checks saving, opening, copying and deleting whole projects against a real SQLite file. Most
 * tests start from Guardado, which stores one filled project, then act on it and compare text
 * dumps of the project's rows taken before and after, together with the number counter and the
 * messages shown. Failures are provoked from inside the database with triggers that refuse rows,
 * or from a second connection that holds the write lock. Triggers and changed counters must come
 * after Guardado is built, because its constructor saves a project itself.
 */
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QtTest>
#include <chrono>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

// The dump follows this order, and so do the terms of the row counts added up in the tests.
const QStringList kTablas = {QStringLiteral("CabeceraProyecto"),  QStringLiteral("CabeceraProyecto2"),
                             QStringLiteral("DetalleProyecto"),   QStringLiteral("Elec5"),
                             QStringLiteral("CabeceraSubcuadro"), QStringLiteral("Subcuadro"),
                             QStringLiteral("CabeceraSubcuadroIga"), QStringLiteral("SubcuadroIga")};

// The stored rows of one project, every table, as text, in key order.
QStringList volcado(Database &db, qint16 num)
{
    // The project number is left out of the text, so the dumps of a project and of its copy can be
    // compared directly. Null is written as <null>, which keeps it apart from an empty text.
    QStringList out;
    for (const QString &tabla : kTablas) {
        // The table name is put into the text because SQL cannot bind a name; the number is bound.
        // ORDER BY goes by column position, so a table listed in kTablas needs at least four
        // columns.
        const RecordSet rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=? ORDER BY 1,2,3,4").arg(tabla), {num});
        for (int r = 0; r < rs.count(); ++r) {
            QStringList campos;
            for (int c = 0; c < rs.columns().size(); ++c) {
                if (rs.columns().at(c).compare(QLatin1String("IdProyecto"), Qt::CaseInsensitive) == 0)
                    continue;
                const QVariant &v = rs.value(r, c);
                campos.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out.append(tabla + QLatin1Char(':') + campos.join(QLatin1Char('|')));
        }
    }
    return out;
}

// The last project number given out, which a new project moves on.
int ultimo(Database &db)
{
    return db.scalar(QStringLiteral("SELECT ultimo FROM Contador WHERE Id=1")).toInt();
}

// A database holding one saved project, with the same project still in memory in p. Messages are
// caught by prompts from before the save, so a test that counts them clears the list first or
// expects the fixture to have shown none.
struct Guardado
{
    TestDatabase t;
    ScriptedPrompts prompts;
    std::unique_ptr<ProyectoActual> p = std::make_unique<ProyectoActual>();
    Sesion s;

    Guardado(qint16 num)
    {
        FixtureProject::prepararTecnico(t.db());
        FixtureProject::llenar(*p);
        // The counter is set one below num, so that saving num as a new project leaves it at num.
        t.db().execute(QStringLiteral("UPDATE Contador SET ultimo=?"), {num - 1});
        // An exception is needed here: a QVERIFY would only return from the constructor, and the
        // test would go on without its project.
        if (!GuardarProyecto(t.db(), *p, num, true))
            throw std::runtime_error("fixture not saved");
    }
};

} // namespace

class TestOperacionesProyecto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveShowsItsFiveStepsAndAdvancesTheCounterOfANewProject()
    {
        Guardado g(41);
        Database &db = g.t.db();
        QCOMPARE(ultimo(db), 41);
        const QStringList antes = volcado(db, 41);
        QStringList pasos;
        // False marks a project that already exists. The callback gets one label for each of five
        // steps, fewer than the eight tables, since a step may cover more than one.
        QVERIFY(GuardarProyecto(db, *g.p, 41, false, [&](const QString &paso) { pasos.append(paso); }));
        QCOMPARE(volcado(db, 41), antes); // saving again stores the same rows
        QCOMPARE(pasos, (QStringList{QStringLiteral("Capçalera Projecte"), QStringLiteral("Detall Projecte"),
                                     QStringLiteral("Elec5"), QStringLiteral("Subquadre de IGA"),
                                     QStringLiteral("Subquadres")}));
        // A modified project leaves the counter alone.
        db.execute(QStringLiteral("UPDATE Contador SET ultimo=50"));
        QVERIFY(GuardarProyecto(db, *g.p, 41, false));
        QCOMPARE(ultimo(db), 50);
    }

    // Each row names the table that is blocked and the title of the message expected from the
    // saver that writes it. The last row matters most for the rollback: by then the earlier savers
    // have done their work.
    void aSaverThatCannotWriteItsTableRollsTheWholeSaveBack_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("header") << "CabeceraProyecto2" << "Funciones - GrabarCabeceraProyecto";
        QTest::newRow("main board") << "DetalleProyecto" << "Funciones - GrabarDetalleProyecto";
        QTest::newRow("optional sub-board circuits") << "SubcuadroIga" << "Funciones - GrabarSubcuadroIga";
        QTest::newRow("hung sub-board circuits, the last saver") << "Subcuadro" << "Funciones - GrabarSubcuadros";
    }
    void aSaverThatCannotWriteItsTableRollsTheWholeSaveBack()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, titulo);
        Guardado g(7);
        Database &db = g.t.db();
        const QStringList antes = volcado(db, 7);
        // In the order of kTablas: 2 header rows, 252 of the main board, 1 of Elec5, 36 sub-boards
        // with 1008 circuits, and 2 optional sub-boards with 56; 1357 in all.
        QCOMPARE(antes.size(), 2 + 252 + 1 + 36 + 1008 + 2 + 56);

        // RAISE(ABORT) undoes only the statement that fired it and leaves the transaction open, so
        // the rows already written go away only if the save rolls back. Inserts and updates need a
        // trigger each, whichever way a saver writes.
        db.execute(QStringLiteral("CREATE TRIGGER Bloqueo BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'tabla bloqueada'); END")
                       .arg(tabla));
        db.execute(QStringLiteral("CREATE TRIGGER BloqueoUpd BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'tabla bloqueada'); END")
                       .arg(tabla));
        // The header, the main board and an optional sub-board all differ from what is stored, so
        // a part left behind by a failed save would show in the dump.
        auto cambiado = std::make_unique<ProyectoActual>(*g.p);
        cambiado->cabecera.NombreCliente = QStringLiteral("CANVIAT");
        cambiado->cuadroGeneral.Linea(1, 0).Pia = QStringLiteral("63");
        cambiado->subcuadrosIga.SubcuadroIga(0).DisjuntorSub = 0;
        g.prompts.clear();
        QVERIFY(!GuardarProyecto(db, *cambiado, 7, true));
        QCOMPARE(g.prompts.shown().size(), 1);
        QCOMPARE(g.prompts.shown().at(0).title, titulo);
        QVERIFY(g.prompts.lastText().contains(QStringLiteral("tabla bloqueada")));
        QCOMPARE(volcado(db, 7), antes);
        QCOMPARE(ultimo(db), 7);

        // A new project made to fail advances nothing.
        QVERIFY(!GuardarProyecto(db, *cambiado, 8, true));
        QCOMPARE(ultimo(db), 7);
        QCOMPARE(volcado(db, 8), QStringList());
        // Neither failed save may leave a transaction open, or the next one would be nested in it.
        QCOMPARE(db.transactionDepth(), 0);
    }

    // Another program holding a write transaction on the file makes a save
    // wait for the busy timeout: released within it, the save goes through;
    // held past it, the save reports the lock and writes nothing.
    void aSaveWaitsForAnotherProgramsWriteTransaction_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("saved");
        // Against the timeout of 600 ms set in the test, 300 is half and 1800 three times as long,
        // which leaves room for a slow machine.
        QTest::newRow("released within the timeout") << 300 << true;
        QTest::newRow("held past the timeout") << 1800 << false;
    }
    void aSaveWaitsForAnotherProgramsWriteTransaction()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, saved);
        constexpr int kTimeoutMs = 600;
        Guardado g(7);
        Database &db = g.t.db();
        const int previousTimeout = db.busyTimeout();
        db.setBusyTimeout(kTimeoutMs);
        // A failing check returns from the test at once, so the old timeout is put back by a guard
        // and not by a last line.
        const auto restore = qScopeGuard([&] { db.setBusyTimeout(previousTimeout); });
        const QStringList antes = volcado(db, 7);
        auto cambiado = std::make_unique<ProyectoActual>(*g.p);
        cambiado->cabecera.NombreCliente = QStringLiteral("CANVIAT");

        // Tells this thread when the lock is held; without it the save could run before the other
        // connection has begun.
        std::promise<bool> locked;
        std::future<bool> isLocked = locked.get_future();
        // A connection of its own, as another program would have. BEGIN IMMEDIATE takes the write
        // lock at once, and the update sets the counter to itself, so no value changes. The result
        // is passed on even when locking fails, so the waiting thread does not hang.
        std::thread other([path = g.t.path().toUtf8(), heldMs, &locked] {
            sqlite3 *conn = nullptr;
            const bool ok = sqlite3_open(path.constData(), &conn) == SQLITE_OK
                && sqlite3_exec(conn, "BEGIN IMMEDIATE; UPDATE Contador SET ultimo = ultimo;", nullptr, nullptr, nullptr)
                    == SQLITE_OK;
            locked.set_value(ok);
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
            sqlite3_exec(conn, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(conn);
        });
        // Destroying a thread that is still joinable ends the whole process, and a failing check
        // can leave the test early. The guard is declared after the thread, so it runs first; it
        // asks joinable() because the last case joins by itself.
        const auto join = qScopeGuard([&] {
            if (other.joinable())
                other.join();
        });
        QVERIFY(isLocked.get());

        g.prompts.clear();
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(GuardarProyecto(db, *cambiado, 7, false), saved);
        // Proves that the save waited and did not fail or pass at once: at least 150 ms in the
        // first case and 300 ms in the second. Half is asked because the lock was taken a little
        // before the clock started.
        QVERIFY(waited.elapsed() >= qMin(heldMs, kTimeoutMs) / 2);
        QCOMPARE(db.transactionDepth(), 0);
        if (saved) {
            QVERIFY(g.prompts.shown().isEmpty());
            QCOMPARE(db.scalar(QStringLiteral("SELECT NombreCliente FROM CabeceraProyecto WHERE IdProyecto=7")).toString(),
                     QStringLiteral("CANVIAT"));
            return;
        }
        QCOMPARE(g.prompts.shown().size(), 1);
        // A lock is reported under this general title, not under that of one of the savers.
        QCOMPARE(g.prompts.shown().at(0).title, QStringLiteral("Dades del Certificat Elèctric"));
        QVERIFY2(g.prompts.lastText().contains(QStringLiteral("database is locked")), qPrintable(g.prompts.lastText()));
        QCOMPARE(volcado(db, 7), antes);
        // Once the other program lets go, the same save goes through.
        other.join();
        QVERIFY(GuardarProyecto(db, *cambiado, 7, false));
        QCOMPARE(volcado(db, 7).size(), antes.size());
        QVERIFY(volcado(db, 7) != antes);
    }

    void aRefusedRowIsSkippedAndTheSaveGoesOn()
    {
        Guardado g(7);
        Database &db = g.t.db();
        // The condition picks out a single row; the other rows of the table go in. This is the
        // opposite of the blocked tables above, where the save fails as a whole.
        db.execute(QStringLiteral("CREATE TRIGGER Fila BEFORE INSERT ON DetalleProyecto "
                                  "WHEN NEW.IdDiferencial=1 AND NEW.IdPia=3 BEGIN SELECT RAISE(ABORT, 'fila refusada'); END"));
        auto cambiado = std::make_unique<ProyectoActual>(*g.p);
        cambiado->cabecera.NombreCliente = QStringLiteral("CANVIAT");
        g.prompts.clear();
        QVERIFY(GuardarProyecto(db, *cambiado, 8, true));
        QCOMPARE(g.prompts.shown().size(), 1);
        QCOMPARE(g.prompts.shown().at(0).title, QStringLiteral("Funciones - GrabarDetalleProyecto"));
        QVERIFY(g.prompts.lastText().contains(QStringLiteral("fila refusada")));
        // Every other row and table is written and the counter advances.
        QCOMPARE(volcado(db, 8).size(), 2 + 251 + 1 + 36 + 1008 + 2 + 56);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DetalleProyecto WHERE IdProyecto=8 AND IdDiferencial=1 AND IdPia=3")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NombreCliente FROM CabeceraProyecto WHERE IdProyecto=8")).toString(),
                 QStringLiteral("CANVIAT"));
        QCOMPARE(ultimo(db), 8);
        QCOMPARE(db.transactionDepth(), 0);
    }

    void copiesTakeTheNextNumbersAndLeaveTheSourceUntouched()
    {
        Guardado g(12);
        Database &db = g.t.db();
        // The counter is moved away from the source's number, so 41 and 42 can only come from the
        // counter and not from 12.
        db.execute(QStringLiteral("UPDATE Contador SET ultimo=40"));
        const QStringList fuente = volcado(db, 12);
        g.s.CopiandoProyecto = false;
        int pasos = 0;
        const ResultadoCopia r = CrearCopiasProyecto(db, *g.p, g.s, 12, 2, [&] { ++pasos; });
        QVERIFY(r.correcto);
        QCOMPARE(r.numeros, (QList<qint16>{41, 42}));
        // Seven steps a copy and four more: 18 for two copies.
        QCOMPARE(pasos, 7 * 2 + 4);
        QCOMPARE(ultimo(db), 42);
        QVERIFY(!g.s.CopiandoProyecto);
        QCOMPARE(volcado(db, 12), fuente);
        // Equal dumps are possible because volcado leaves the project number out.
        QCOMPARE(volcado(db, 41), fuente);
        QCOMPARE(volcado(db, 42), fuente);
        QCOMPARE(g.prompts.shown().size(), 0);

        // No copies: nothing written, counter unchanged.
        const ResultadoCopia cero = CrearCopiasProyecto(db, *g.p, g.s, 12, 0);
        QVERIFY(cero.correcto);
        QVERIFY(cero.numeros.isEmpty());
        QCOMPARE(ultimo(db), 42);
    }

    void aFailedCopyWritesNothing()
    {
        Guardado g(3);
        Database &db = g.t.db();
        // The three copies would be 4, 5 and 6, and the second is refused. Number 4 must vanish
        // too, so the copies stand or fall together.
        db.execute(QStringLiteral("CREATE TRIGGER Bloqueo BEFORE INSERT ON Elec5 WHEN NEW.IdProyecto=5 "
                                  "BEGIN SELECT RAISE(ABORT, 'plena'); END"));
        g.prompts.clear();
        const ResultadoCopia r = CrearCopiasProyecto(db, *g.p, g.s, 3, 3);
        QVERIFY(!r.correcto);
        QCOMPARE(g.prompts.shown().size(), 1);
        QCOMPARE(ultimo(db), 3);
        QCOMPARE(volcado(db, 4), QStringList());
        // The flag must come down after a failure as well as after a success.
        QVERIFY(!g.s.CopiandoProyecto);
    }

    void deletingRemovesEveryRowAndTheNumberIsNotGivenAgain()
    {
        Guardado g(9);
        Database &db = g.t.db();
        // A second project shows that deleting 9 touches only its own rows; it also moves the
        // counter to 10, where the deletion must leave it.
        QVERIFY(GuardarProyecto(db, *g.p, 10, true));
        QVERIFY(EliminarProyecto(db, 9, QStringLiteral("Eliminar")));
        QCOMPARE(volcado(db, 9), QStringList());
        QVERIFY(!volcado(db, 10).isEmpty());
        QCOMPARE(ultimo(db), 10);
    }

    // The project form lets a project be saved once the technician and the
    // derivation section are given; everything else may stay empty without
    // any message on saving, opening or copying it.
    void aProjectWithOnlyItsRequiredDataSavesOpensAndCopiesSilently()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        FixtureProject::prepararTecnico(db);
        db.execute(QStringLiteral("UPDATE Contador SET ultimo=19"));
        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        // Gives the project its starting values; the fields set below are the only ones the test
        // fills in.
        InicializarVariables(*p, s);
        p->cabecera.IdTecnico = 1;
        p->cabecera.SeccionDerivacionIndividual = QStringLiteral("2x6+6TT");
        p->cabecera.TensionPrincipal = QStringLiteral("230");
        p->cabecera.TensionInstalacion = 230;
        p->cabecera.NumDiferenciales = 1;
        // Blanks alone count as no date: the project opened below has an empty text here.
        p->cabecera.FechaProyecto = QStringLiteral("  ");

        QVERIFY(GuardarProyecto(db, *p, 20, true));
        QCOMPARE(prompts.texts(), QStringList());
        // The same count as a full project less the 2 optional sub-boards and their 56 circuits:
        // 1299 rows.
        QCOMPARE(volcado(db, 20).size(), 2 + 252 + 1 + 36 + 1008);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NombreTecnico FROM CabeceraProyecto WHERE IdProyecto=20")).toString(),
                 FixtureProject::nombreTecnico());

        auto q = std::make_unique<ProyectoActual>();
        AbrirProyecto(db, *q, s, 20);
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(q->cabecera.TensionInstalacion, qint16(230));
        QCOMPARE(q->cabecera.FechaProyecto, QString());
        QCOMPARE(q->cabecera.Icpm, QStringLiteral("0"));

        // Copies the project as it was read back, not the one first built, so the values pass
        // through saving and opening before they are compared.
        const ResultadoCopia r = CrearCopiasProyecto(db, *q, s, 20, 1);
        QVERIFY(r.correcto);
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(volcado(db, 21), volcado(db, 20));
    }

    void openingAStoredProjectResetsFirst()
    {
        Guardado g(14);
        Database &db = g.t.db();
        auto q = std::make_unique<ProyectoActual>();
        // Leftovers in the project and the session that opening must clear: a line the stored
        // project has empty, a client field it replaces, and a current sub-board that goes back to
        // 0.
        q->cuadroGeneral.Linea(7, 30).Pia = QStringLiteral("10");
        q->cabecera.DniCliente = QStringLiteral("X");
        g.s.SubcuadroIgaActual = 4;
        AbrirProyecto(db, *q, g.s, 14);
        QCOMPARE(q->cuadroGeneral.Linea(7, 30).Pia, QString());
        QCOMPARE(q->cabecera.DniCliente, g.p->cabecera.DniCliente);
        QCOMPARE(g.s.SubcuadroIgaActual, qint16(0));
    }
};

QTEST_GUILESS_MAIN(TestOperacionesProyecto)
#include "tst_operacionesproyecto.moc"
