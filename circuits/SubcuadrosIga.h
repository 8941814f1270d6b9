#pragma once

#include "kit/EstadoBoton.h"

#include <array>

class Database;
class OrigenSubcuadro;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// Empties differential j (0..3) of optional sub-board s and moves the
// differentials after it down one place (with their lines, class texts and
// button states); the last place ends empty, its button state empty.
void EliminarLineasSubcuadroIga(ProyectoActual &p, int s, int j);

// Removes optional sub-board i (0..7) and moves the sub-boards after it down
// one place with their differentials and lines; place 7 ends empty.
void EliminarSubcuadroIga(ProyectoActual &p, int i);

// The list of the eight optional sub-boards ("SubQuadres IGA") without its
// window: the state of each sub-board button and delete button, opening,
// deleting, accept and cancel. Reports to the project form through
// seccionAceptada/seccionCancelada of the "SUBQUADRES" button; the
// sub-board editor reports back through OrigenSubcuadro.
class ListaSubcuadrosIga
{
public:
    struct Boton
    {
        EstadoBoton estado = EstadoBoton::Buit;
        bool eliminarVisible = false;
    };

    ListaSubcuadrosIga(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db);

    void cargar();
    const Boton &boton(int i) const { return m_botones.at(i); }
    // Button i: sets the sub-board's flag and the current sub-board; its
    // editor is then shown.
    void abrir(int i);
    // Asks, then deletes sub-board i.
    bool eliminar(int i);
    // True when at least one sub-board exists (the "SUBQUADRES" button
    // turns complete).
    bool aceptar();
    // The "SUBQUADRES" button's state after cancel.
    bool cancelarCompleto() const;

    void subcuadroAceptado(int i);
    void subcuadroCancelado(int i, bool existia);

private:
    bool existe(int i) const;

    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    Database &m_db;
    std::array<Boton, 8> m_botones;
};
