#pragma once

#include "documents/DocumentoInforme.h"
#include "documents/GeneracionDocumentos.h"

#include <QList>

class Database;
class FailureReport;

// The preview of a stored project's documents: rebuilds the diagram's and the
// calculation's work tables (whatever is ticked), then those of the ticked
// documents, and gives the documents to show in their order, one per window:
// the main sheets and one per sub-board sheet. `marcados` holds 1 for each
// ticked document.
//
// Each ticked document is planned and prepared on its own: one whose sheets
// cannot be planned, or whose work tables could not be rebuilt, is left out
// (the failure is kept in `informe`, or was shown by the preparation) and the
// others are still given.
QList<DocumentoInforme> PrepararVisualizacion(Database &db, qint16 proyecto, const CopiasDocumentos &marcados,
                                              FailureReport &informe);

// Rebuilds the work tables that `documento` reads, as the preview did before
// showing it (nothing for the documents read from the project's own tables):
// a report window does it again before it prints or exports, since a later
// preview or run may have filled the tables with another project. False when
// a preparation failed (it was shown).
bool PrepararDocumento(Database &db, const DocumentoInforme &documento);
