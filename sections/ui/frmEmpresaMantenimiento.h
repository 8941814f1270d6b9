#pragma once

#include "sections/ui/MarcoSeccion.h"

class QRadioButton;

// Maintenance company: name, register number and category, proposed from
// the installing company.
class frmEmpresaMantenimiento : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmEmpresaMantenimiento(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void llenarListas(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    QRadioButton *optBasica;
    QRadioButton *optEspecialista;
};
