#pragma once

#include "sections/ui/MarcoSeccion.h"

class QLabel;

// The individual derivation line: cable, insulation, length, conduit and
// its partial voltage drop, checked against the general data's limit.
class frmIgaInstalacion : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmIgaInstalacion(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

    // Recomputes the drop (a change of the length, a click in the cable list).
    void calcularCaida();

protected:
    void llenarListas(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    void cargarDefectos(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    void comprobarLimite();
    void ponerCaida(const QString &texto);

    QLabel *lbCparcial;
};
