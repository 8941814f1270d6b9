/*
 * Declares a section window that adds only a constructor to MarcoSeccion.
 */
#pragma once

#include "sections/ui/MarcoSeccion.h"

// The power-control switch rating.
class frmIcpm : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmIcpm(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
