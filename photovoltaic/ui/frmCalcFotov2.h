#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// "Resultats": the sizing held in the calculator's record, written at every
// loading to the diagram's work table, and the diagram's preview, printing
// and PDF export. Modeless and single; pressing "Resultats" on the hub
// while it is open only brings it forward, and an accepted new sizing
// reloads it.
class frmCalcFotov2 : public QWidget
{
    Q_OBJECT
public:
    explicit frmCalcFotov2(QWidget *opener = nullptr);

    QLabel *EnergiaPonderada = nullptr;
    QLabel *CapacitatBatWh = nullptr;
    QLabel *CapacitatBatAh = nullptr;
    QLabel *FactorPanel = nullptr;
    QLabel *NPEstiu = nullptr;
    QLabel *NPHivern = nullptr;
    QLabel *ReguladorCarregaAproxEstiu = nullptr;
    QLabel *ReguladorCarregaAproxHivern = nullptr;
    QToolButton *btnVisualitzarEsquema = nullptr;
    QToolButton *btnImprimirCalcFotov = nullptr;
    QToolButton *btnGenerarPDF = nullptr;
    QPushButton *cmdAcceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // Fills the labels from the record and rewrites the work table; a
    // failing step is reported at the end under the window's caption.
    void carregar();

    void visualitzar();
    void imprimir();
    void generarPdf();
    void aceptar();
    void cancelar();

    // The results window when it is open.
    static frmCalcFotov2 *obert();
};
