#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class RecordSet;

// One report template of the rpt folder: page size and orientation, bands and
// elements, drawn from one recordset of a stored project's data. Templates are
// data files; a change of layout needs no rebuild.
class PlantillaInforme
{
public:
    // Reads a template file; throws KarvoError when it is missing or malformed.
    static PlantillaInforme cargar(const QString &ruta);

    QPageLayout::Orientation orientacion() const;
    QPageSize::PageSizeId tamanoPagina() const;

    // Draws the document for these rows onto a paged device already set up
    // with the template's page layout; returns the number of pages drawn.
    int dibujar(QPagedPaintDevice &dispositivo, const RecordSet &datos) const;

    // Writes the document to a PDF file; throws KarvoError on failure.
    void exportarPdf(const RecordSet &datos, const QString &ruta) const;

    // Prints the document with a number of copies, not collated, without a
    // dialog; throws KarvoError on failure.
    void imprimir(const RecordSet &datos, QPrinter &impresora, int copias) const;

private:
    struct Datos;
    std::shared_ptr<const Datos> m_datos;
};
