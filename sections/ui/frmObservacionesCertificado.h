#pragma once

#include "sections/ui/VentanaSeccion.h"

// Observations of the certificate, of the project or report and of the
// site direction, and the petition number.
class frmObservacionesCertificado : public VentanaSeccion
{
    Q_OBJECT
public:
    explicit frmObservacionesCertificado(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
