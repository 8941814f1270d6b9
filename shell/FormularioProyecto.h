#pragma once

#include "kit/EstadoBoton.h"
#include "kit/ProtocoloSeccion.h"
#include "sections/TablaSecciones.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class Database;
class FailureReport;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// The project form's state: one button per section and the 36 rows of the
// differential panel, each with an explicit state from which the window
// derives its colours, plus the enabling chain, the paging and the texts.
// The window (frmPrincipal) shows this state and forwards its clicks here;
// section windows report back through ProtocoloSeccion.
class FormularioProyecto : public QObject, public ProtocoloSeccion
{
    Q_OBJECT
public:
    static constexpr int kFilas = 36;
    static constexpr int kPorPagina = 12;

    struct Boton
    {
        EstadoBoton estado = EstadoBoton::Buit;
        bool habilitado = false;
    };
    struct FilaDiferencial
    {
        EstadoBoton dif = EstadoBoton::Buit;
        bool difHabilitado = false;
        bool eliminarVisible = false;
        EstadoBoton interruptor = EstadoBoton::Buit;
        bool interruptorVisible = false;
        bool interruptorHabilitado = false;
    };

    FormularioProyecto(ProyectoActual &p, Sesion &s, EstadoSecciones &e, QObject *parent = nullptr);

    static const InfoSeccion &info(BotonSeccion b);
    // The buttons that accepting section b enables (cmdFinalitzar apart).
    static QList<BotonSeccion> siguientes(BotonSeccion b);
    // The buttons that cancelling section b enables again (accepted before)
    // or disables (never accepted, new project): those of its accept, but
    // the derivation line leaves the surge protector alone.
    static QList<BotonSeccion> siguientesAlCancelar(BotonSeccion b);
    static QString titulo(); // "Dades del Certificat Elèctric"

    // The form's load: clears the section flags and the warnings, disables
    // every button but "Dades Generals", and for a new project resets the
    // in-memory project and takes the next number from the counter.
    void cargar(Database &db, const QDate &hoy = QDate::currentDate());

    // Buttons.
    const Boton &boton(BotonSeccion b) const { return m_botones[int(b)]; }
    void pintar(BotonSeccion b, EstadoBoton e);
    void habilitar(BotonSeccion b, bool on);
    bool finalitzarHabilitado() const { return m_finalitzar; }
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

    // Differential panel.
    const FilaDiferencial &fila(int d) const { return m_filas.at(d); }
    int pagina() const { return m_pagina; }
    bool paginacionVisible() const { return m_paginacion; }
    QString tituloPagina(int frame) const { return m_titulos.at(frame); } // frame 0..2
    void IniciarDif();
    void paginaSiguiente();
    void paginaAnterior();
    // Decides whether the switches ahead of the differentials apply (general
    // switch of 40 A or more, or a differential whose breakers add up to
    // 40 A or more) and sets up their buttons; clears every switch rating
    // when they do not apply. Throws on a count that is not a number.
    void ConfigurarDiferenciales() override;
    // Enables the first n differential buttons and paints complete, with its
    // delete button, each one that holds breakers in the in-memory project.
    void ColorearDiferenciales(int n);
    // Disables every differential button and hides every delete button.
    void deshabilitarDiferenciales();
    bool abrirDiferencial(int d);
    bool abrirInterruptor(int d);
    // Asks, then deletes differential k, moving the later ones up.
    bool eliminarDiferencial(int k);

    // The number of differentials the three group counts give, at most 36.
    static int sumaGrupos(const ProyectoActual &p);

    // The modify path, after the stored project was loaded into memory:
    // enables the buttons, paints them from the stored sections and sets up
    // the differential panel. A failing check is skipped and kept in
    // `report`.
    void pintarProyectoGuardado(Database &db, FailureReport &report);

Q_SIGNALS:
    void cambiado();

private:
    void iniciarBotones();
    void aplicarAbrir(Boton &b, bool &indicador);
    void cancelarDe(BotonSeccion b, bool indicador);
    void habilitarFilas(int n);

    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    std::array<Boton, kBotonesSeccion> m_botones;
    std::array<FilaDiferencial, kFilas> m_filas;
    bool m_finalitzar = false;
    bool m_eliminarDifCap = false;
    bool m_eliminarSpd = true;
    QString m_etiqueta;
    QString m_fecha;
    int m_pagina = 1;
    bool m_paginacion = false;
    std::array<QString, 3> m_titulos;
};

// The form of the run, on proyectoActual(), sesion() and estadoSecciones();
// also the protocol of the run, protocoloSeccion().
FormularioProyecto &formularioProyecto();
