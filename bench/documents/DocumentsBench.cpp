#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <memory>

// The whole document set of the full fixture project written as PDF files,
// without signing: the report work tables filled, each document's rows
// read, its template loaded and the PDF written. Then the same with a text
// of 1,000,000 characters in every free-text field the documents show, one
// document's rows in memory at a time: the time and the peak memory of
// the process.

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

// The free-text fields made long: the holder's, the site's, the
// installer's and the companies' names, addresses and towns, the
// observations, the sub-boards' descriptions and every line's receiver,
// each line's a text of its own (no two rows share it).
void textosLlargs(Database &db)
{
    const QString llarg(1000000, QLatin1Char('x'));
    const QString p = QString::number(kNum);
    const QStringList sentencies{
        QStringLiteral("UPDATE CabeceraProyecto SET NombreCliente=?1, DireccionCliente=?1, PoblacionCliente=?1, "
                       "DireccionEmplazamiento=?1, PoblacionEmplazamiento=?1, NombreEmpresa=?1, NombreTecnico=?1, "
                       "EmpresaMantenimiento=?1, campo5=?1, UsoDestino=?1, "
                       "ObservacionesCertificado=?1, NomSolicitant=?1 WHERE IdProyecto=")
            + p,
        QStringLiteral("UPDATE Empresa SET Nombre=?1, DireccionCompleta=?1, Poblacion=?1 WHERE IdEmpresa=1"),
        QStringLiteral("UPDATE Clientes SET Titular=?1 WHERE IdCliente=7"),
        // Each line's receiver a text of its own.
        QStringLiteral("UPDATE DetalleProyecto SET ReceptorPia=IdDiferencial||'.'||IdPia||?1 "
                       "WHERE ValorPia<>'' AND IdProyecto=") + p,
        QStringLiteral("UPDATE Subcuadro SET ReceptorSub=IdDiferencial||'.'||IdDiferencialSub||'.'||IdPia||?1, "
                       "DescripcioPia=?1 WHERE PiaSub<>'' AND IdProyecto=") + p,
        QStringLiteral("UPDATE SubcuadroIga SET ReceptorSub=SubCuadro||'.'||IdDiferencial||'.'||IdPia||?1, "
                       "DescripcioIga=?1 WHERE PiaSub<>'' AND IdProyecto=") + p,
    };
    for (const QString &s : sentencies)
        db.execute(s, {llarg});
}

// The peak resident memory of the process in MB, counted again from now
// on by reset.
double memoriaMaxima(bool reset)
{
    if (reset) {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
        return 0;
    }
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

QList<QPair<QString, QString>> measureLongText()
{
    const BenchFolder folder;
    Database &db = Database::shared();
    folder.abrirBaseDatos(db);
    FixtureProject::prepararTecnico(db);
    {
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        GuardarProyecto(db, *p, kNum, true);
    }
    DocumentosFixture::prepararEmpresa(db);
    textosLlargs(db);
    const QDir rpt(QStringLiteral(KARVO_PROGRAM_DIR "/rpt"));
    const QDir sortida(folder.filePath(QStringLiteral("MTD_12")));
    QDir().mkpath(sortida.path());

    CopiasDocumentos copias;
    copias.elec1 = copias.elec2 = copias.elec3 = copias.certi = copias.solicitud = copias.mante = 1;
    memoriaMaxima(true);
    QElapsedTimer t;
    t.start();
    int fitxers = 0;
    for (const PasoDocumento &paso : GeneracionDocumentos::planificar(db, kNum, copias)) {
        GeneracionDocumentos::preparar(db, paso.preparacion, kNum);
        const RecordSet datos = paso.documento.datos(db);
        QString plantilla = paso.documento.plantilla(db, datos);
        plantilla.chop(plantilla.endsWith(QLatin1String(".rpt")) ? 4 : 0);
        PlantillaInforme::cargar(rpt.filePath(plantilla + QStringLiteral(".json")))
            .exportarPdf(datos, sortida.filePath(paso.documento.nombreArchivo()));
        ++fitxers;
    }
    const double ms = Timing::elapsedMs(t);
    const double mb = memoriaMaxima(false);
    db.close();
    return {{QStringLiteral("documents_longtext_ms"), Timing::ms(ms)},
            {QStringLiteral("documents_longtext_mb"), QString::number(mb, 'f', 1)},
            {QStringLiteral("documents_longtext_files"), QString::number(fitxers)}};
}

const Figures::Registration reg(40, "documents", measure);
const Figures::Registration regLongText(41, "documents_longtext", measureLongText);

} // namespace
