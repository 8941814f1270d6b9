#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "documents/AlmacenCertificados.h"
#include "documents/FirmaPdf.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>

// Signing, in a throwaway certificate store made with the system's tools
// (not measured), the stamp and the verification of the signed copy
// included:
// - sign_ms: a 10-page document with FirmarPdf, median of seven signings;
// - sign_set_ms: the full fixture project's 13 documents, as a signed run
//   signs them, median of three passes over the set;
// - signed_overhead_kb: the most that signing adds to one of those files.

namespace {

const qint16 kNum = 12;
const QString kEmpresa = QStringLiteral("Instal·lacions Prova SL");
const QString kPoblacion = QStringLiteral("Girona");

QString unDocumento(const AlmacenNssPrueba &almacen, const BenchFolder &folder)
{
    const QString origen = folder.filePath(QStringLiteral("57_Memoria.pdf"));
    {
        QPdfWriter w(origen);
        QPainter p(&w);
        for (int i = 1; i <= 10; ++i) {
            if (i > 1)
                w.newPage();
            for (int l = 0; l < 40; ++l)
                p.drawText(QPointF(200, 300 + l * 300), QStringLiteral("Pàgina %1, línia %2 del document de prova").arg(i).arg(l));
        }
    }
    bool fallo = false;
    const double ms = Timing::medianMs(7, [&] {
        fallo = FirmarPdf(almacen.huellaFirma(), almacen.sujetoFirma(), kEmpresa, kPoblacion, origen) != 0 || fallo;
    });
    return fallo ? QStringLiteral("n/a (signing failed)") : QString::number(qRound(ms));
}

QList<QPair<QString, QString>> conjunto(const AlmacenNssPrueba &almacen, const BenchFolder &folder)
{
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
    QStringList documentos;
    for (const auto &d : DocumentosFixture::documentosProyecto(db, kNum)) {
        const QString ruta = sortida.filePath(QString::number(kNum) + d.fichero);
        PlantillaInforme::cargar(rpt.filePath(d.plantilla + QStringLiteral(".json"))).exportarPdf(d.datos, ruta);
        documentos << ruta;
    }
    db.close();

    bool fallo = false;
    const auto firmado = [](const QString &ruta) { return ruta.chopped(4) + QStringLiteral(".firmat"); };
    const double ms = Timing::medianMs(3, [&] {
        for (const QString &d : std::as_const(documentos))
            fallo = FirmaPdf::firmarEn(almacen.huellaFirma(), almacen.sujetoFirma(), kEmpresa, kPoblacion, d, firmado(d)) != 0
                || fallo;
    });
    qint64 extra = 0;
    for (const QString &d : std::as_const(documentos))
        extra = std::max(extra, QFileInfo(firmado(d)).size() - QFileInfo(d).size());
    if (fallo)
        return {{QStringLiteral("sign_set_ms"), QStringLiteral("n/a (signing failed)")},
                {QStringLiteral("signed_overhead_kb"), QStringLiteral("n/a (signing failed)")}};
    return {{QStringLiteral("sign_set_ms"), QString::number(qRound(ms))},
            {QStringLiteral("sign_set_files"), QString::number(documentos.size())},
            {QStringLiteral("signed_overhead_kb"), QString::number(double(extra) / 1024, 'f', 1)}};
}

QList<QPair<QString, QString>> measure()
{
    const QList<QPair<QString, QString>> sinAlmacen{
        {QStringLiteral("sign_ms"), QStringLiteral("n/a (no test certificate store)")},
        {QStringLiteral("sign_set_ms"), QStringLiteral("n/a (no test certificate store)")},
        {QStringLiteral("signed_overhead_kb"), QStringLiteral("n/a (no test certificate store)")}};
    AlmacenNssPrueba almacen;
    if (!almacen.valido())
        return sinAlmacen;
    const BenchFolder folder;
    const QString iniAnterior = sesion().RutaIni;
    sesion().RutaIni = folder.filePath(QStringLiteral("karvo.ini"));
    almacen.configurar(sesion().RutaIni);

    QList<QPair<QString, QString>> figuras;
    if (!AlmacenCertificados::abrir() || !AlmacenCertificados::comprobarClave(almacen.clave())) {
        figuras = sinAlmacen;
        for (auto &figura : figuras)
            figura.second = QStringLiteral("n/a (the store did not open)");
    } else {
        figuras << QPair{QStringLiteral("sign_ms"), unDocumento(almacen, folder)};
        figuras << conjunto(almacen, folder);
    }
    sesion().RutaIni = iniAnterior;
    return figuras;
}

const Figures::Registration reg(70, "sign", measure);

} // namespace
