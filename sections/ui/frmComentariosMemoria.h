#pragma once

#include "sections/ui/VentanaSeccion.h"

// Comments of the design report and the building's characteristics.
class frmComentariosMemoria : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmComentariosMemoria(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
