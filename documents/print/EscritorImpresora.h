#pragma once

#include "documents/EscritorDocumentos.h"

#include <QPrinterInfo>

class QPrinter;
class PlantillaInforme;
class RecordSet;

// The program's writer: the documents' files as EscritorPlantillas writes
// them, and printing on the default printer.
class EscritorImpresora : public EscritorPlantillas
{
public:
    using EscritorPlantillas::EscritorPlantillas;

    bool hayImpresora() override;
    void imprimir(const DocumentoInforme &documento, int copias) override;

    // The printer documents go to: the default one, else the first there
    // is; a null one when there is none.
    static QPrinterInfo impresora();

    // Prints a template's document for these rows with a number of copies,
    // not collated, without a dialog; throws KarvoError on failure.
    static void imprimirPlantilla(const PlantillaInforme &plantilla, const RecordSet &datos, QPrinter &impresora,
                                  int copias);

protected:
    // Draws the document onto a printer already set up with its copies (not
    // collated) through the document's template.
    virtual void imprimirEn(const DocumentoInforme &documento, QPrinter &impresora, int copias);
};
