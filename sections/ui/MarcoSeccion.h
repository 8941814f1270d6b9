#pragma once

#include "sections/ContextoSeccion.h"
#include "sections/SeccionesDelMarco.h"
#include "sections/ui/EnlaceCampos.h"

#include <QDialog>

class FailureReport;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The frame every section window of the project form shares.
//
// Opening: the window is made by the project form (which has already
// painted the section button as being edited), disables the form while it
// is open unless its entry says otherwise, and has no Close item except
// where its entry keeps it. When first shown it fills its lists, then
// fills its controls from the in-memory project, through its table of
// bound fields and its own rules, or shows the defaults of a new section,
// by the section flag and NuevoProyecto.
//
// "Acceptar" runs the window's checks, then refuses a bound number box
// whose text its field cannot take (with the box's message, the window
// open); when they pass it stores the bound controls and the window's own
// fields, reports the section accepted to the form (which paints the
// button and enables the following ones), and closes. "Cancel·lar" stores
// nothing, reports the section cancelled and closes. Run-time failures of the load and of "Acceptar" are shown at
// their end in one report titled by the window.
//
// A window adds its controls to contenido() in reading order (that order
// is also the Tab order, with the two buttons last) and overrides the
// steps it needs.
class MarcoSeccion : public QDialog
{
    Q_OBJECT
public:
    MarcoSeccion(const QString &nombre, ContextoSeccion ctx, QWidget *opener);
    ~MarcoSeccion() override;

    const InfoSeccion &info() const { return m_info; }
    QPushButton *botonAceptar() const { return m_aceptar; }
    QPushButton *botonCancelar() const { return m_cancelar; }

    void aceptar();
    void cancelar();
    // Loads the window now (done by the first show).
    void cargar();

protected:
    QWidget *contenido() const { return m_contenido; }
    const EnlaceCampos &enlace() const { return m_enlace; }
    ContextoSeccion &ctx() { return m_ctx; }
    bool desdeProyecto() const { return m_desdeProyecto; }

    // Steps a window may override; each gets the report of its handler.
    virtual void llenarListas(FailureReport &) {}
    // Before the bound controls are filled from the project: a window whose
    // own rules write bound controls too runs them here, so that the bound
    // fill, done once, writes the project's values last.
    virtual void antesDeCargarProyecto(FailureReport &) {}
    // After the bound controls were filled from the project.
    virtual void cargarProyecto(FailureReport &) {}
    virtual void cargarDefectos(FailureReport &) {}
    // The checks of "Acceptar", in their order; false ends it with the
    // window open. A window that stores fields between its checks does it
    // here, asking enlace().comprobar() for the controls before it stores
    // them.
    virtual bool comprobar(FailureReport &) { return true; }
    // After the bound controls were stored.
    virtual void guardar(FailureReport &) {}
    // Reports to the project form; the switch window reports its row.
    virtual void informarAceptada();
    virtual void informarCancelada();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void ordenTabulacion();

    const InfoSeccion &m_info;
    ContextoSeccion m_ctx;
    QWidget *m_contenido;
    QPushButton *m_aceptar;
    QPushButton *m_cancelar;
    EnlaceCampos m_enlace;
    bool m_cargada = false;
    bool m_desdeProyecto = false;
    bool m_saliendo = false;
};
