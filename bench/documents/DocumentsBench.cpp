#include "bench/Figures.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"
#include "store/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

// The whole document set of the full fixture project written as PDF files,
// without signing: the report work tables filled, each document's rows
// read, its template loaded and the PDF written.

namespace {

const qint16 kNum = 12;

QList<QPair<QString, QString>> measure()
{
    QTemporaryDir dir;
    const QString previous = ProgramFolder::path();
    ProgramFolder::setPath(dir.path());
    Database &db = Database::shared();
    AbrirBaseDatos(db, dir.filePath(QStringLiteral("karvo.mdb")));
    ActualizarEsquema(db);
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    GuardarProyecto(db, *p, kNum, true);
    DocumentosFixture::prepararEmpresa(db);
    const QDir rpt(QStringLiteral(KARVO_PROGRAM_DIR "/rpt"));
    const QDir sortida(dir.filePath(QStringLiteral("MTD_12")));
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
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    db.close();
    ProgramFolder::setPath(previous);
    return {{QStringLiteral("documents_ms"), QString::number(best, 'f', 2)},
            {QStringLiteral("documents_files"), QString::number(fitxers)}};
}

const Figures::Registration reg(40, measure);

} // namespace
