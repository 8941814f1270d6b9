#pragma once

#include "sections/ui/MarcoSeccion.h"

// Observations of the certificate, of the project or report and of the
// site direction, and the petition number.
class frmObservacionesCertificado : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmObservacionesCertificado(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());
};
