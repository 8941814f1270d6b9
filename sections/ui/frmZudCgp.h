#pragma once

#include "sections/ui/VentanaSeccion.h"

// The general protection box: base and cartridge ratings and its type.
class frmZudCgp : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmZudCgp(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
