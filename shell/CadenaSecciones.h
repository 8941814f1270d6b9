#pragma once

#include "kit/EstadoBoton.h"
#include "kit/ProtocoloSeccion.h"

#include <QtGlobal>
#include <vector>

class Database;
class FailureReport;
struct ProyectoActual;

// The section buttons of the project form, one per section of
// sections/TablaSecciones, each in an explicit state from which the window
// derives its colours, and the chain by which accepting a section enables
// the buttons that follow it, which the table describes. The project form
// (FormularioProyecto) owns it and tells the window when it changed.
class CadenaSecciones
{
public:
    struct Boton
    {
        EstadoBoton estado = EstadoBoton::Buit;
        bool habilitado = false;
    };

    CadenaSecciones();

    // Every button empty and disabled but the first ("Dades Generals", which
    // follows no section), "Finalitzar" disabled.
    void iniciar();

    const Boton &boton(BotonSeccion b) const { return m_botones.at(size_t(b)); }
    Boton &boton(BotonSeccion b) { return m_botones.at(size_t(b)); }
    bool finalitzarHabilitado() const { return m_finalitzar; }
    void habilitarFinalitzar(bool on) { m_finalitzar = on; }

    // The click protocol: false when the button does nothing (disabled, or
    // its window is open and does not open again); else sets the section's
    // flag to whether it held data and paints the button as being edited.
    bool abrir(BotonSeccion b, bool &indicador);
    // The section accepted: paints its button complete (or empty) and
    // enables the buttons that follow it.
    void aceptar(BotonSeccion b, bool completa);
    // The section cancelled, its flag `indicador`: the button goes back to
    // complete or empty, and a section accepted before enables what follows
    // it again; one never accepted disables it in a new project only (or
    // where its entry says so).
    void cancelar(BotonSeccion b, bool indicador, bool nuevoProyecto);

    // The modify path: every button enabled and painted complete when the
    // stored project `num` holds its section. A failing check is skipped
    // and kept in `report`.
    void pintarGuardado(Database &db, const ProyectoActual &p, qint16 num, FailureReport &report);

private:
    std::vector<Boton> m_botones;
    bool m_finalitzar = false;
};
