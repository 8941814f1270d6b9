#include "documents/EscritorDocumentos.h"

#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/KarvoError.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

QPrinterInfo EscritorPlantillas::impresora()
{
    QPrinterInfo p = QPrinterInfo::defaultPrinter();
    if (p.isNull()) {
        const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
        if (!todas.isEmpty())
            p = todas.first();
    }
    return p;
}

EscritorPlantillas::EscritorPlantillas(Database &db) : m_db(db) {}

bool EscritorPlantillas::hayImpresora()
{
    return !impresora().isNull();
}

void EscritorPlantillas::imprimir(const DocumentoInforme &documento, int copias)
{
    const QPrinterInfo info = impresora();
    if (info.isNull())
        throw KarvoError(482, QStringLiteral("No hi ha cap impressora"));
    QPrinter impresora(info, QPrinter::HighResolution);
    impresora.setDocName(documento.nombre());
    impresora.setCopyCount(copias);
    impresora.setCollateCopies(false);
    imprimirEn(documento, impresora, copias);
    if (impresora.printerState() == QPrinter::Error)
        throw KarvoError(482, QStringLiteral("La impressora %1 no ha acceptat el document").arg(info.printerName()));
}

void EscritorPlantillas::imprimirEn(const DocumentoInforme &documento, QPrinter &impresora, int copias)
{
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    impresora.setPageOrientation(plantilla.orientacion());
    impresora.setPageSize(QPageSize(plantilla.tamanoPagina()));
    plantilla.imprimir(datos, impresora, copias);
}

void EscritorPlantillas::exportar(const DocumentoInforme &documento, const QString &ruta)
{
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    plantilla.exportarPdf(datos, ruta);
}

QByteArray EscritorPlantillas::pdf(const DocumentoInforme &documento)
{
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(documento.titulo());
        writer.setPageLayout(QPageLayout(QPageSize(plantilla.tamanoPagina()), plantilla.orientacion(), QMarginsF()));
        plantilla.dibujar(writer, datos);
    }
    return bytes;
}
