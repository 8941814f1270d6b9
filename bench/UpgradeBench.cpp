#include "bench/Figures.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// The start-up cost of the schema upgrade on an up-to-date database: opening
// the file and running the twelve steps, against opening the same file and
// reading its schema.

namespace {

template<typename Work>
double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QList<QPair<QString, QString>> measure()
{
    QTemporaryDir dir;
    const QString previous = ProgramFolder::path();
    ProgramFolder::setPath(dir.path());
    for (const auto &[name, text] : {std::pair{"Poblacions.txt", "GAVA-08850;Barcelona;08088;Gava;08850\r\n"},
                                     std::pair{"TipusVia.txt", "c.;CARRER\r\n"}}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    const QString path = dir.filePath(QStringLiteral("karvo.mdb"));
    {
        Database db;
        AbrirBaseDatos(db, path);
        ActualizarEsquema(db);
    }

    const int runs = 41;
    const double upgrade = medianMs(runs, [&] {
        Database db;
        AbrirBaseDatos(db, path);
        ActualizarEsquema(db);
        db.close();
    });
    const double schema = medianMs(runs, [&] {
        Database db;
        db.open(path);
        db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
        db.close();
    });
    ProgramFolder::setPath(previous);
    return {{QStringLiteral("db_upgrade_ms"), QString::number(upgrade, 'f', 2)},
            {QStringLiteral("db_upgrade_ratio"), QString::number(upgrade / schema, 'f', 2)}};
}

const Figures::Registration reg(10, measure);

} // namespace
