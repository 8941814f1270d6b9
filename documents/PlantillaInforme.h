#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class RecordSet;

// One report template of the rpt folder: page size and orientation, bands and
// elements, drawn from one recordset of a stored project's data. Templates are
// data files; a change of layout needs no rebuild.
//
// A template is a JSON file (scripts/plantilles.py lays out the shipped ones): the page
// ("pagina": "A4", "orientacio": "vertical" or "horitzontal"), the default
// font ("lletra", "mida") and its pages ("pagines"), each a list of elements
// in points from the top-left corner of the sheet: texts with "{Field}"
// placeholders, lines, boxes, images, one band repeated over the rows (with
// page breaks) or one single-line diagram, a drawing repeated in a grid as
// many times as a field counts ("repeteix", documents/LectorPlantilla.h),
// and "inclou" to take the elements of another file of the folder.
class PlantillaInforme
{
public:
    // Reads a template file; throws KarvoError when it is missing or malformed.
    static PlantillaInforme cargar(const QString &ruta);

    // The template file of the program folder's rpt folder for a name as
    // the documents know it ("rptElec1.rpt", "\rpt\rptElec1.rpt" or "rptElec1"):
    // rpt/rptElec1.json.
    static QString rutaPlantilla(const QString &nombre);

    // The largest sheet a template can have (A4 or A3), in points: no box of
    // a template is larger.
    static QSizeF fullMesGran();

    QPageLayout::Orientation orientacion() const;
    QPageSize::PageSizeId tamanoPagina() const;
    // The template's page layout: its size and orientation, no margins.
    QPageLayout disposicion() const;

    // The number of pages the document has for these rows.
    int paginas(const RecordSet &datos) const;

    // Where a device puts its origin: at the margins of its page layout (a
    // PDF writer), or at the paper's corner (a printer in full-page mode).
    enum class Origen { Margenes, Papel };

    // Draws the document for these rows onto a paged device already set up
    // with the template's page layout; returns the number of pages drawn.
    int dibuixar(QPagedPaintDevice &dispositivo, const RecordSet &datos, Origen origen = Origen::Margenes) const;

    // The document as a PDF, made whole in memory; throws KarvoError on
    // failure.
    QByteArray pdf(const RecordSet &datos) const;
    // Writes that PDF to a file; throws KarvoError on failure.
    void exportarPdf(const RecordSet &datos, const QString &ruta) const;

    // The name a print job of the document takes when its caller gave none:
    // the template's title, else its file's name; throws KarvoError when no
    // template is loaded.
    QString nombreTrabajo() const;

private:
    struct Datos;
    std::shared_ptr<const Datos> m_datos;
};
