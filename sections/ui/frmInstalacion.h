#pragma once

#include "sections/ui/MarcoSeccion.h"

class QRadioButton;

// Installation data: use, surface, project or report, kind of work, the
// differential groups, supply voltage, general switch, derivation section,
// powers, IP degree and breaking capacity.
class frmInstalacion : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmInstalacion(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

    // The reactions to a choice in the voltage and general switch lists
    // (also run by "Afegir IGA" after a catalogue change).
    void elegirTension();
    void elegirIga();
    void afegirIga();

protected:
    void llenarListas(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    void cargarDefectos(FailureReport &r) override;
    bool comprobar(FailureReport &r) override;

private:
    void buscarCodigoUso();
    void cambioSeccion();
    void informe(const std::function<void()> &paso);
    QComboBox *cbo(const char *nombre) const;
    QLineEdit *txt(const char *nombre) const;

    QRadioButton *optProyecto, *optMemoria, *optNueva, *optAmpliacion, *optReforma, *optCambio;
    QRadioButton *optContractarSi, *optContractarNo;
};
