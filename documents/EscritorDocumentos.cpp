#include "documents/EscritorDocumentos.h"

#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/KarvoError.h"

#include <QBuffer>
#include <QPdfWriter>

EscritorPlantillas::EscritorPlantillas(Database &db) : m_db(db) {}

bool EscritorPlantillas::hayImpresora()
{
    return false;
}

void EscritorPlantillas::imprimir(const DocumentoInforme &, int)
{
    throw KarvoError(482, QStringLiteral("No hi ha cap impressora"));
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
        plantilla.dibuixar(writer, datos);
    }
    return bytes;
}
