#pragma once

#include "sections/ui/MarcoSeccion.h"

// The maintenance contract: a summary of the installation, read-only, and
// the contracted power, file number and insurance policy.
class frmManteniment : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmManteniment(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
