#pragma once

#include "kit/EstadoBoton.h"
#include "store/ProyectoActual.h"

#include <QString>
#include <array>

struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// The differential panel of the project form: the 36 rows of the main
// board's differentials on three pages of twelve, each row with its
// differential button, its delete button and the button of the switch
// ahead of it, each in an explicit state from which the window derives its
// colours. The project form (FormularioProyecto) owns it and tells the
// window when it changed.
class PanelDiferenciales
{
public:
    static constexpr int kFilas = kDiferencialesEnUso;
    static constexpr int kPorPagina = 12;

    struct FilaDiferencial
    {
        EstadoBoton dif = EstadoBoton::Buit;
        bool difHabilitado = false;
        bool eliminarVisible = false;
        EstadoBoton interruptor = EstadoBoton::Buit;
        bool interruptorVisible = false;
        bool interruptorHabilitado = false;
    };

    PanelDiferenciales(ProyectoActual &p, Sesion &s, EstadoSecciones &e);

    // Every row empty and disabled, the first page of one.
    void iniciar();

    const FilaDiferencial &fila(int d) const { return m_filas.at(d); }
    int pagina() const { return m_pagina; }
    bool paginacionVisible() const { return m_paginacion; }
    QString tituloPagina(int frame) const { return m_titulos.at(frame); } // frame 0..2

    // The paging for NumDiferenciales: the pages' titles and whether the
    // paging buttons show; stays on the last page that has rows in use.
    void IniciarDif();
    // False when there is no page to go to.
    bool paginaSiguiente();
    bool paginaAnterior();

    // Decides whether the switches ahead of the differentials apply
    // (circuits/InterruptorPrevio: a general switch or a differential of
    // 40 A or more) and sets up their buttons; clears every switch rating
    // when they do not apply. Throws on a count that is not a number.
    void ConfigurarDiferenciales();
    // Enables the first n differential buttons and paints complete, with its
    // delete button, each one that holds breakers in the in-memory project.
    void ColorearDiferenciales(int n);
    // Disables every differential button and hides every delete button.
    void deshabilitarDiferenciales();
    // Enables the first n differential buttons (and, in a stored project,
    // shows their delete buttons); disables the others.
    void habilitarFilas(int n);

    // Opening a row's differential editor or switch window: applies the
    // click protocol and tells whether the window is to be shown.
    bool abrirDiferencial(int d);
    bool abrirInterruptor(int d);
    void diferencialAceptado(int d);
    void diferencialCancelado(int d);
    void interruptorAceptado(int d);
    void interruptorCancelado(int d);
    // Deletes differential k of the in-memory project, the later ones and
    // their buttons moving up (the question is the caller's).
    void eliminarDiferencial(int k);

    // The number of differentials the three group counts give, at most 36.
    static int sumaGrupos(const ProyectoActual &p);

private:
    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    std::array<FilaDiferencial, kFilas> m_filas;
    int m_pagina = 1;
    bool m_paginacion = false;
    std::array<QString, 3> m_titulos;
};
