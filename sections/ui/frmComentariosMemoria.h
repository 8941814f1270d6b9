#pragma once

#include "sections/ui/MarcoSeccion.h"

// Comments of the design report and the building's characteristics.
class frmComentariosMemoria : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmComentariosMemoria(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
