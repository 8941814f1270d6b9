#pragma once

#include "documents/DocumentoInforme.h"
#include "documents/GeneracionDocumentos.h"

#include <QList>

class Database;

// The preview of a stored project's documents: rebuilds the diagram's and the
// calculation's work tables (whatever is ticked), then those of the ticked
// documents, and gives the documents to show in their order, one per window:
// the main sheets and one per sub-board sheet. `marcados` holds 1 for each
// ticked document.
QList<DocumentoInforme> PrepararVisualizacion(Database &db, qint16 proyecto, const CopiasDocumentos &marcados);
