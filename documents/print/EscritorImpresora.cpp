#include "documents/print/EscritorImpresora.h"

#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/KarvoError.h"
#include "platform/RecordSet.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

QPrinterInfo EscritorImpresora::impresora()
{
    QPrinterInfo p = QPrinterInfo::defaultPrinter();
    if (p.isNull()) {
        const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
        if (!todas.isEmpty())
            p = todas.first();
    }
    return p;
}

bool EscritorImpresora::hayImpresora()
{
    return !impresora().isNull();
}

void EscritorImpresora::imprimir(const DocumentoInforme &documento, int copias)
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

void EscritorImpresora::imprimirEn(const DocumentoInforme &documento, QPrinter &impresora, int copias)
{
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    impresora.setPageOrientation(plantilla.orientacion());
    impresora.setPageSize(QPageSize(plantilla.tamanoPagina()));
    imprimirPlantilla(plantilla, datos, impresora, copias);
}

void EscritorImpresora::imprimirPlantilla(const PlantillaInforme &plantilla, const RecordSet &datos, QPrinter &impresora,
                                          int copias)
{
    const QString nombre = plantilla.nombreTrabajo();
    if (!impresora.isValid())
        throw KarvoError(482, QStringLiteral("No hi ha cap impressora disponible"));
    // A printer may refuse margins smaller than its own: the size and the
    // orientation are set apart, and the full page is drawn on in any case.
    impresora.setFullPage(true);
    impresora.setPageSize(QPageSize(plantilla.tamanoPagina()));
    impresora.setPageOrientation(plantilla.orientacion());
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    impresora.setCopyCount(std::max(1, copias));
    impresora.setCollateCopies(false);
    // The job keeps the name the caller gave it (the document's file name).
    if (impresora.docName().isEmpty())
        impresora.setDocName(nombre);
    plantilla.dibuixar(impresora, datos, PlantillaInforme::Origen::Papel);
}
