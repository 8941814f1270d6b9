/*
 * Turns a document into PDF bytes by querying its data, choosing and loading a template, and
 * rendering it; printing is refused.
 */
#include "documents/EscritorDocumentos.h"

#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/KarvoError.h"

EscritorPlantillas::EscritorPlantillas(Database &db) : m_db(db) {}

bool EscritorPlantillas::hayImpresora()
{
    return false;
}

void EscritorPlantillas::imprimir(const DocumentoInforme &, int)
{
    throw KarvoError(482, QStringLiteral("No hi ha cap impressora"));
}

QByteArray EscritorPlantillas::pdf(const DocumentoInforme &documento)
{
    // Read before the template, since the choice may depend on the first row.
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    return plantilla.pdf(datos);
}
