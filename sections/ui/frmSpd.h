/*
 * Declares the section window whose tick boxes and type list depend on one another.
 */
#pragma once

#include "sections/ui/MarcoSeccion.h"

class QCheckBox;

// The surge protective device.
class frmSpd : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmSpd(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void cargarProyecto(FailureReport &r) override;
    void cargarDefectos(FailureReport &r) override;
    bool comprobar(FailureReport &r) override;
    void informarCancelada() override;

private:
    // Both run on the toggled signals, so changes made by program trigger them too.
    void clicDefinir();
    void clicTransitorio();

    QCheckBox *chkSPD;
    QCheckBox *chkSPDPermanent;
    QCheckBox *chkSPDTransitori;
    QComboBox *cboSpd;
};
