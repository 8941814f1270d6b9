#pragma once

#include "sections/ui/VentanaSeccion.h"

// The optional differential at the head of the installation.
class frmDiferencialOpcional : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmDiferencialOpcional(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
