#pragma once

#include "documents/DocumentoInforme.h"
#include "platform/RecordSet.h"

#include <QList>
#include <QString>

class AlmacenNssPrueba;
class Database;

// The documents of a stored project with the recordset each report template
// is given, for the renderer's tests, the template pictures and the
// benchmark. The documents, their work tables and their recordsets come from
// the program's own run: the plan of the print dialog, the work-table
// preparations before the documents that read them, and each document's
// query and template choice.
namespace DocumentosFixture {

struct Documento
{
    QString plantilla; // "rptElec1"
    QString fichero;   // "_Baixa_Tensio_I.pdf", with the sheet number for sub-boards
    RecordSet datos;
    DocumentoInforme documento;
};

// Writes the installing company's row and the holder's phone of the
// fixture project (customer 7), which the fixture itself leaves empty.
void prepararEmpresa(Database &db);

// Stores the fixture project (or the one with long texts) under that number
// with its technician and installing company, as the documents' tests and
// pictures start from. False when the save failed.
bool guardarProyecto(Database &db, qint16 proyecto, bool textosLlargs = false);

// The project's document set, as a PDF run with every document asked for
// makes it: Elec1, the main diagram (the variant the project calls for),
// one diagram per optional sub-board and per sub-board on a line, the
// calculations of the main board and of each sub-board, the certificate,
// the application form and both parts of the maintenance contract. Each
// document's recordset is read right after the preparation it follows.
QList<Documento> documentosProyecto(Database &db, qint16 proyecto);

// One document per template file, the advice sheet included: the variants
// that the project does not call for get the recordset of the document they
// stand for. The photovoltaic diagrams, with and without battery, come from
// the calculator's two worked examples with the project's holder as theirs.
QList<Documento> unaPerPlantilla(Database &db, qint16 proyecto);

// Every template file name.
QStringList plantillas();

// Opens the test certificate store for the run's signing, its settings
// written to the ini at `rutaIni`, which becomes the session's, and gives
// it its password: "" when done, otherwise what failed.
QString abrirAlmacen(const AlmacenNssPrueba &almacen, const QString &rutaIni);

// Chooses that certificate for the run's signing, as the certificate window
// does, with the test company and town of the stamp.
void ponerCertificado(const QString &huella, const QString &sujeto);

} // namespace DocumentosFixture
