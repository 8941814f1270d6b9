#pragma once

#include "sections/ui/MarcoSeccion.h"

// Documents presented with the application: eleven tick boxes, the sketch
// picture and the applicant.
class frmDocumentosPresentados : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmDocumentosPresentados(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

protected:
    void cargarDefectos(FailureReport &r) override;
};
