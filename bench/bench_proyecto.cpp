/*
 * Times the program's project save and load in step with hand-written SQLite statements that move
 * the same rows, and reports medians and ratios. The fixture project is saved once and its stored
 * rows are captured in memory; each round then saves, rewrites the captured rows directly, loads,
 * and reads directly, all on one shared connection. The capture must come after the first save and
 * before the rounds, because the direct write deletes what is stored and puts back only what was
 * captured. The copies are timed last, with the project object the rounds loaded.
 */
#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"

#include <QElapsedTimer>
#include <memory>
#include <vector>
#include <sqlite3.h>

// Whole-project save, load and copy of the full fixture project, against
// the same rows written and read with plain prepared statements.

using Timing::ms;

namespace {

const qint16 kNum = 100;

// Each table here needs an IdProyecto column, since the capture and the delete filter by it.
// lecturaDirecta names the same eight tables itself, so a change here has to be made there too.
const char *const kTablas[] = {"CabeceraProyecto", "CabeceraProyecto2",    "DetalleProyecto", "Elec5",
                               "CabeceraSubcuadroIga", "SubcuadroIga", "CabeceraSubcuadro", "Subcuadro"};

// Each row of filas keeps its values in the order of columnas; the direct INSERT binds them by
// position and relies on this.
struct Tabla
{
    QString nombre;
    QStringList columnas;
    QVector<QVector<QVariant>> filas;
};

// The caller owns the returned statement and must finalize it. The length is passed in bytes, so a
// statement of 40 UTF-16 units gives 80.
sqlite3_stmt *preparar(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &s, nullptr);
    return s;
}

void ligar(sqlite3_stmt *s, int n, const QVariant &v)
{
    // Tested before the switch: an invalid value has no type of its own and would otherwise be
    // stored as empty text instead of NULL.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, n);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_bind_int64(s, n, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(s, n, v.toDouble());
        break;
    default: {
        const QString t = v.toString();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because t is gone before the
        // statement is stepped.
        sqlite3_bind_text16(s, n, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// The stored rows of the project, read once (not timed).
QList<Tabla> filasGuardadas(Database &db)
{
    QList<Tabla> out;
    for (const char *t : kTablas) {
        const RecordSet rs =
            db.query(QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=?").arg(QLatin1String(t)), {kNum});
        Tabla tabla{QLatin1String(t), rs.columns(), {}};
        for (int r = 0; r < rs.count(); ++r)
            tabla.filas.append(rs.row(r));
        out.append(tabla);
    }
    return out;
}

// The same rows, deleted and inserted with plain prepared statements in
// one transaction.
double escrituraDirecta(sqlite3 *db, const QList<Tabla> &tablas)
{
    QElapsedTimer t;
    t.start();
    // One transaction means one commit for all the tables; without it each DELETE and INSERT would
    // commit alone and commits would swamp the time.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Tabla &tabla : tablas) {
        // Deleting first lets every round insert the same rows again without adding to those
        // already stored.
        sqlite3_stmt *del = preparar(db, QStringLiteral("DELETE FROM %1 WHERE IdProyecto=?").arg(tabla.nombre));
        sqlite3_bind_int(del, 1, kNum);
        sqlite3_step(del);
        sqlite3_finalize(del);
        QStringList marcas;
        for (int i = 0; i < tabla.columnas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        QStringList cols;
        for (const QString &c : tabla.columnas)
            cols.append(QLatin1Char('"') + c + QLatin1Char('"'));
        sqlite3_stmt *ins = preparar(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(tabla.nombre, cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (const auto &fila : tabla.filas) {
            // A statement that has been stepped must be reset before it takes new values; one
            // prepared INSERT thus serves all rows of the table.
            sqlite3_reset(ins);
            for (int i = 0; i < fila.size(); ++i)
                ligar(ins, i + 1, fila[i]);
            sqlite3_step(ins);
        }
        sqlite3_finalize(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return Timing::elapsedMs(t);
}

// The queries of a load, every column of every row read into a value.
double lecturaDirecta(sqlite3 *db)
{
    QElapsedTimer t;
    t.start();
    // The number beside each query is its sub-board, or -1 where the query takes only the project
    // number. Six plain queries and two for each of eight sub-boards make 22.
    QList<QPair<QString, int>> consultas;
    for (const char *tabla : {"CabeceraProyecto", "DetalleProyecto", "CabeceraProyecto2", "Elec5", "Subcuadro",
                              "CabeceraSubcuadro"})
        consultas.append({QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=?").arg(QLatin1String(tabla)), -1});
    for (int s = 0; s < 8; ++s) {
        consultas.append({QStringLiteral("SELECT * FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=?"), s});
        consultas.append({QStringLiteral("SELECT * FROM CabeceraSubcuadroIga WHERE IdProyecto=? AND SubCuadro=?"), s});
    }
    qint64 total = 0;
    for (const auto &[sql, s] : consultas) {
        sqlite3_stmt *q = preparar(db, sql);
        sqlite3_bind_int(q, 1, kNum);
        if (s >= 0)
            sqlite3_bind_int(q, 2, s);
        const int n = sqlite3_column_count(q);
        while (sqlite3_step(q) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                // The type is asked before the value is fetched, because SQLite leaves it
                // undefined once a fetch has converted the value.
                switch (sqlite3_column_type(q, i)) {
                case SQLITE_INTEGER:
                    total += sqlite3_column_int64(q, i);
                    break;
                case SQLITE_FLOAT:
                    total += qint64(sqlite3_column_double(q, i));
                    break;
                case SQLITE_TEXT: {
                    const QString v = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_text16(q, i)),
                                                         sqlite3_column_bytes16(q, i) / 2);
                    total += v.size();
                    break;
                }
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(q);
    }
    Q_UNUSED(total);
    return Timing::elapsedMs(t);
}

QList<QPair<QString, QString>> medir()
{
    const BenchFolder folder;
    Database &db = Database::shared();
    folder.abrirBaseDatos(db);
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    GuardarProyecto(db, *p, kNum, false); // warm up

    // Each measure and its plain counterpart run in turn, round after
    // round, so that a busy spell of the machine falls on both alike; the
    // medians are printed.
    auto q = std::make_unique<ProyectoActual>();
    Sesion s;
    // Depends on the save above, which stored the rows read here.
    const QList<Tabla> filas = filasGuardadas(db);
    std::vector<double> guardar, cargar, escribir, leer;
    for (int i = 0; i < Timing::kRunsShort; ++i) {
        QElapsedTimer t;
        t.start();
        GuardarProyecto(db, *p, kNum, false);
        guardar.push_back(Timing::elapsedMs(t));
        escribir.push_back(escrituraDirecta(db.handle(), filas));
        // The timer kept running through the direct write, so it restarts to leave that time out
        // of the load.
        t.restart();
        // Loading into q leaves p untouched, so every round saves the same content.
        AbrirProyecto(db, *q, s, kNum);
        cargar.push_back(Timing::elapsedMs(t));
        leer.push_back(lecturaDirecta(db.handle()));
    }
    const double guardarMs = Timing::median(guardar), cargarMs = Timing::median(cargar);
    const double escribirMs = Timing::median(escribir), leerMs = Timing::median(leer);
    // Timed after the rounds, so rows added by copying cannot weigh on the save and load figures.
    const double copiar = Timing::medianMs(Timing::kRunsShort, [&] { CrearCopiasProyecto(db, *q, s, kNum, 10); });
    db.close();
    // A ratio is the program's median over the plain one: 12 ms against 4 ms prints 3.00.
    return {{QStringLiteral("save_ms"), ms(guardarMs)},
            {QStringLiteral("load_ms"), ms(cargarMs)},
            {QStringLiteral("copy10_ms"), ms(copiar)},
            {QStringLiteral("save_ratio"), ms(guardarMs / escribirMs)},
            {QStringLiteral("load_ratio"), ms(cargarMs / leerMs)},
            {QStringLiteral("save_plain_ms"), ms(escribirMs)},
            {QStringLiteral("load_plain_ms"), ms(leerMs)}};
}

static Figures::Registration reg(30, "project", [] { return medir(); });

} // namespace
