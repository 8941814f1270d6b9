#pragma once

#include "sections/ui/MarcoSeccion.h"

// The optional differential at the head of the installation.
class frmDiferencialOpcional : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmDiferencialOpcional(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
