#pragma once

#include "photovoltaic/DimensionatFotovoltaic.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Dades principals": the inputs of a stand-alone installation. Opened
// modally from the hub and made anew, from its defaults, at every opening.
// "Acceptar" checks the required boxes, sizes the installation into the
// calculator's record, marks the hub's step, reloads an open results window
// and closes.
class frmCalcFotov1 : public QWidget
{
    Q_OBJECT
public:
    explicit frmCalcFotov1(QWidget *opener = nullptr);

    QLineEdit *txtDataProjecte = nullptr;
    QComboBox *cboTitular = nullptr;
    QComboBox *cboIdTitular = nullptr; // hidden: the holders' keys
    QLineEdit *txtEnergia = nullptr;
    QComboBox *cmbTensio = nullptr;
    QLineEdit *txtCoeficientPerdua = nullptr;
    QRadioButton *optBateriaSi = nullptr;
    QRadioButton *optBateriaNo = nullptr;
    QLineEdit *txtDiesAutonomia = nullptr;
    QLineEdit *txtProfunditatDescarrega = nullptr;
    QLineEdit *txtFactorRendInst = nullptr;
    QLineEdit *txtPotenciaPanel = nullptr;
    QLineEdit *txtIntensitatNomPanel = nullptr;
    QLineEdit *txtVariableFp = nullptr;
    QPushButton *cmdAcceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // The boxes as the sizing reads them.
    DadesFotovoltaiques dades() const;
    void aceptar();

private:
    void bateria(bool si);
};
