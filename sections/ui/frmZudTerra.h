#pragma once

#include "sections/ui/MarcoSeccion.h"

// The earthing link line: type, section, electrodes and measured value.
class frmZudTerra : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmZudTerra(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void cargarDefectos(FailureReport &r) override;
};
