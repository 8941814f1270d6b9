#pragma once

#include <QPrinterInfo>
#include <QString>

class QPrinter;

class Database;
struct DocumentoInforme;

// What the generation run needs to put a document on paper or into a file.
// The program's writer renders the report templates; tests put a writer of
// their own in its place.
class EscritorDocumentos
{
public:
    virtual ~EscritorDocumentos() = default;

    // Whether there is a printer to print on.
    virtual bool hayImpresora() = 0;
    // Prints the document with a number of copies, not collated, without a
    // dialog; throws KarvoError on failure.
    virtual void imprimir(const DocumentoInforme &documento, int copias) = 0;
    // Writes the document as a PDF file at `ruta`; throws KarvoError.
    virtual void exportar(const DocumentoInforme &documento, const QString &ruta) = 0;
};

// The program's writer: each document's data and template through
// PlantillaInforme, printing on the default printer.
class EscritorPlantillas : public EscritorDocumentos
{
public:
    explicit EscritorPlantillas(Database &db);

    bool hayImpresora() override;
    void imprimir(const DocumentoInforme &documento, int copias) override;
    void exportar(const DocumentoInforme &documento, const QString &ruta) override;

    // The document as PDF bytes, for the preview; throws KarvoError.
    QByteArray pdf(const DocumentoInforme &documento);

    // The printer documents go to: the default one, else the first there
    // is; a null one when there is none.
    static QPrinterInfo impresora();

protected:
    // Draws the document onto a printer already set up with its copies (not
    // collated) through the document's template.
    virtual void imprimirEn(const DocumentoInforme &documento, QPrinter &impresora, int copias);

private:
    Database &m_db;
};
