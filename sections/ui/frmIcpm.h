#pragma once

#include "sections/ui/VentanaSeccion.h"

// The power-control switch rating.
class frmIcpm : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmIcpm(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
