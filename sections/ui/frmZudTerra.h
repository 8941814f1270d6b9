#pragma once

#include "sections/ui/VentanaSeccion.h"

// The earthing link line: type, section, electrodes and measured value.
class frmZudTerra : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmZudTerra(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void cargarDefectos(FailureReport &r) override;
};
