#pragma once

#include "sections/ui/MarcoSeccion.h"

// The general protection box: base and cartridge ratings and its type.
class frmZudCgp : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmZudCgp(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
