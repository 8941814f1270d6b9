#pragma once

#include "sections/HojaElec5.h"
#include "sections/ui/MarcoSeccion.h"

#include <array>

class QCheckBox;
class QRadioButton;

// The specific-installations checklist ("Altres Dades"): the window shows
// a HojaElec5 and forwards every click to it.
class frmElec5 : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmElec5(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

    const HojaElec5 &hoja() const { return m_hoja; }

protected:
    void cargarProyecto(FailureReport &r) override;
    bool comprobar(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    void refrescar();

    HojaElec5 m_hoja;
    std::array<QCheckBox *, HojaElec5::kChecks + 1> m_checks{};
    std::array<QRadioButton *, HojaElec5::kOpciones + 1> m_opciones{};
};
