#pragma once

#include "sections/ReglasSecciones.h"
#include "sections/ui/MarcoSeccion.h"

class QRadioButton;

// General data: the drop limit of the individual derivation line, where it
// starts, the signing technician and the distribution company.
class frmDatosGenerales : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmDatosGenerales(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void llenarListas(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    void cargarDefectos(FailureReport &r) override;
    bool comprobar(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    QRadioButton *opt[6] = {};
    QComboBox *cboTecnico;
};
