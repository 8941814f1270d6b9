#include "documents/VisualizacionDocumentos.h"

#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"

QList<DocumentoInforme> PrepararVisualizacion(Database &db, qint16 proyecto, const CopiasDocumentos &marcados)
{
    PrepararEsquema(db, proyecto);
    PrepararMemoria(db, proyecto);
    QList<DocumentoInforme> documentos;
    for (const PasoDocumento &p : GeneracionDocumentos::planificar(db, proyecto, marcados)) {
        if (p.preparacion != Preparacion::Esquema && p.preparacion != Preparacion::Memoria)
            GeneracionDocumentos::preparar(db, p.preparacion, proyecto);
        documentos << p.documento;
    }
    return documentos;
}
