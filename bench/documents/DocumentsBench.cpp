#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "store/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

// The whole document set of the full fixture project written as PDF files,
// without signing: the report work tables filled, each document's rows
// read, its template loaded and the PDF written.

namespace {

const qint16 kNum = 12;

QList<QPair<QString, QString>> measure()
{
    const BenchFolder folder;
    Database &db = Database::shared();
    folder.abrirBaseDatos(db);
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    GuardarProyecto(db, *p, kNum, true);
    DocumentosFixture::prepararEmpresa(db);
    const QDir rpt(QStringLiteral(KARVO_PROGRAM_DIR "/rpt"));
    const QDir sortida(folder.filePath(QStringLiteral("MTD_12")));
    QDir().mkpath(sortida.path());

    double best = 1e18;
    int fitxers = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        fitxers = 0;
        for (const auto &d : DocumentosFixture::documentosProyecto(db, kNum)) {
            PlantillaInforme::cargar(rpt.filePath(d.plantilla + QStringLiteral(".json")))
                .exportarPdf(d.datos, sortida.filePath(QString::number(kNum) + d.fichero));
            ++fitxers;
        }
        best = std::min(best, Timing::elapsedMs(t));
    }
    db.close();
    return {{QStringLiteral("documents_ms"), Timing::ms(best)},
            {QStringLiteral("documents_files"), QString::number(fitxers)}};
}

const Figures::Registration reg(40, measure);

} // namespace
