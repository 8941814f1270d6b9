#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"

// The start-up cost of the schema upgrade on an up-to-date database: opening
// the file and running the upgrade steps, against opening the same file and
// reading its schema.

namespace {

QList<QPair<QString, QString>> measure()
{
    const BenchFolder folder(true);
    const QString path = folder.database();
    {
        Database db;
        folder.abrirBaseDatos(db);
    }

    const int runs = 41;
    const double upgrade = Timing::medianMs(runs, [&] {
        Database db;
        AbrirBaseDatos(db, path);
        ActualizarEsquema(db);
        db.close();
    });
    const double schema = Timing::medianMs(runs, [&] {
        Database db;
        db.open(path);
        db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
        db.close();
    });
    return {{QStringLiteral("db_upgrade_ms"), Timing::ms(upgrade)},
            {QStringLiteral("db_upgrade_ratio"), Timing::ms(upgrade / schema)}};
}

const Figures::Registration reg(10, "upgrade", measure);

} // namespace
