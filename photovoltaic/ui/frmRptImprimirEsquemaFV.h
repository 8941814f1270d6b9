#pragma once

#include "documents/ui/VentanaInforme.h"
#include "platform/KarvoError.h"

#include <optional>

class EscritorDocumentos;

// "Esquema Panells Solars": the diagram of the installation held in the
// calculator's work table, in the layout with or without battery as its
// row says. A report window (preview with Cargar_Report) that
// also prints one copy and exports EsquemaPlaquesSolars.pdf, without
// showing or closing itself; both tell their caller the failure, if any.
class frmRptImprimirEsquemaFV : public VentanaInforme
{
    Q_OBJECT
public:
    explicit frmRptImprimirEsquemaFV(QWidget *opener = nullptr);

    // Whether there is a printer to print on.
    bool HayImpresora();
    // One copy on the default printer, without a dialog.
    std::optional<KarvoError> ImprimirReport();
    // EsquemaPlaquesSolars.pdf in the folder (blanks around it trimmed),
    // replacing a file of that name only once the new one is complete.
    std::optional<KarvoError> GenerarPDF(const QString &carpeta);

    // The writer that prints and exports (the templates' by default); tests
    // put one of their own. Not owned.
    void setEscritor(EscritorDocumentos *escritor) { m_escritor = escritor; }

private:
    EscritorDocumentos *m_escritor = nullptr;
};
