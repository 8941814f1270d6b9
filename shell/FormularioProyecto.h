#pragma once

#include "kit/EstadoBoton.h"
#include "kit/ProtocoloSeccion.h"
#include "sections/TablaSecciones.h"
#include "shell/CadenaSecciones.h"
#include "shell/PanelDiferenciales.h"

#include <QDate>
#include <QObject>
#include <QString>

class Database;
class FailureReport;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// The project form's state: the section buttons (CadenaSecciones) and the
// differential panel (PanelDiferenciales), plus what joins them (the
// installation data and the derivation line set the panel up), the date,
// the label and the deletes that ask first. The window (frmPrincipal)
// shows this state and forwards its clicks here; section windows report
// back through ProtocoloSeccion.
class FormularioProyecto : public QObject, public ProtocoloSeccion
{
    Q_OBJECT
public:
    static constexpr int kFilas = PanelDiferenciales::kFilas;
    static constexpr int kPorPagina = PanelDiferenciales::kPorPagina;

    using Boton = CadenaSecciones::Boton;
    using FilaDiferencial = PanelDiferenciales::FilaDiferencial;

    FormularioProyecto(ProyectoActual &p, Sesion &s, EstadoSecciones &e, QObject *parent = nullptr);

    static const InfoSeccion &info(BotonSeccion b);
    static QString titulo(); // "Dades del Certificat Elèctric"

    // The form's load: clears the section flags and the warnings, disables
    // every button but "Dades Generals", and for a new project resets the
    // in-memory project and takes the next number from the counter.
    void cargar(Database &db, const QDate &hoy = QDate::currentDate());

    // Buttons.
    const Boton &boton(BotonSeccion b) const { return m_secciones.boton(b); }
    void pintar(BotonSeccion b, EstadoBoton e);
    void habilitar(BotonSeccion b, bool on);
    bool finalitzarHabilitado() const { return m_secciones.finalitzarHabilitado(); }
    void habilitarFinalitzar(bool on);
    bool eliminarDifCapVisible() const { return m_eliminarDifCap; }
    bool eliminarSpdVisible() const { return m_eliminarSpd; }
    const QString &etiquetaProyecto() const { return m_etiqueta; }
    const QString &fecha() const { return m_fecha; }
    void setFecha(const QString &texto); // typed into txtFecha

    // Opening a section: applies the click protocol and tells whether its
    // window is to be shown.
    bool abrirSeccion(BotonSeccion b);

    // Section windows report back here.
    void seccionAceptada(BotonSeccion boton, bool completa = true) override;
    void seccionCancelada(BotonSeccion boton) override;
    void diferencialAceptado(int d) override;
    void diferencialCancelado(int d) override;
    void interruptorAceptado(int d) override;
    void interruptorCancelado(int d) override;

    // Deleting the optional head differential and the surge protector (ask
    // first; true when deleted).
    bool eliminarDifOpcional();
    bool eliminarSpd();

    // Differential panel (PanelDiferenciales).
    const FilaDiferencial &fila(int d) const { return m_panel.fila(d); }
    int pagina() const { return m_panel.pagina(); }
    bool paginacionVisible() const { return m_panel.paginacionVisible(); }
    QString tituloPagina(int frame) const { return m_panel.tituloPagina(frame); } // frame 0..2
    void IniciarDif();
    void paginaSiguiente();
    void paginaAnterior();
    void ConfigurarDiferenciales() override;
    void ColorearDiferenciales(int n);
    void deshabilitarDiferenciales();
    bool abrirDiferencial(int d);
    bool abrirInterruptor(int d);
    // Asks, then deletes differential k, moving the later ones up.
    bool eliminarDiferencial(int k);

    // The number of differentials the three group counts give, at most 36.
    static int sumaGrupos(const ProyectoActual &p) { return PanelDiferenciales::sumaGrupos(p); }

    // The modify path, after the stored project was loaded into memory:
    // enables the buttons, paints them from the stored sections and sets up
    // the differential panel. A failing check is skipped and kept in
    // `report`.
    void pintarProyectoGuardado(Database &db, FailureReport &report);

Q_SIGNALS:
    void cambiado();

private:
    void iniciar();
    // The derivation line or the installation data changed: the switches
    // ahead and the rows in use follow the installation's counts.
    void configurarFilas(FailureReport &report);

    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    CadenaSecciones m_secciones;
    PanelDiferenciales m_panel;
    bool m_eliminarDifCap = false;
    bool m_eliminarSpd = true;
    QString m_etiqueta;
    QString m_fecha;
};

// The form of the run, on proyectoActual(), sesion() and estadoSecciones();
// also the protocol of the run, protocoloSeccion().
FormularioProyecto &formularioProyecto();
