#include "documents/VisualizacionDocumentos.h"

#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"

QList<DocumentoInforme> PrepararVisualizacion(Database &db, qint16 proyecto, const CopiasDocumentos &marcados)
{
    PrepararEsquema(db, proyecto);
    PrepararMemoria(db, proyecto);
    QList<DocumentoInforme> documentos;
    for (const PasoDocumento &p : GeneracionDocumentos::planificar(db, proyecto, marcados)) {
        // The main diagram's and the calculation's tables are ready.
        if (p.preparacion == Preparacion::EsquemaConSubcuadrosIga)
            GeneracionDocumentos::preparar(db, Preparacion::EsquemaSubcuadroIga, proyecto);
        else if (p.preparacion != Preparacion::Esquema && p.preparacion != Preparacion::Memoria)
            GeneracionDocumentos::preparar(db, p.preparacion, proyecto);
        documentos << p.documento;
    }
    return documentos;
}
