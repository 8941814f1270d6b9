#pragma once

#include "sections/ui/MarcoSeccion.h"

// The switch ahead of differential DifActual of the main board.
class frmInterruptor : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmInterruptor(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void llenarListas(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    QComboBox *cboInterruptor;
};
