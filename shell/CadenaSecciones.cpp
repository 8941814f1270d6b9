/*
 * Holds the state of the section buttons and changes it as a section is opened, accepted or
 * cancelled. Which button follows which is read from the section table, so no order is fixed here.
 * abrir reports through its flag whether the section held data, and cancelar needs that flag back
 * to repaint the button, since the state before the click is not kept.
 */
#include "shell/CadenaSecciones.h"

#include "platform/FailureReport.h"
#include "sections/TablaSecciones.h"

#include <algorithm>

CadenaSecciones::CadenaSecciones()
    : m_botones(size_t(TablaSecciones::numBotones()))
{
    iniciar();
}

void CadenaSecciones::iniciar()
{
    std::fill(m_botones.begin(), m_botones.end(), Boton{});
    // The chain starts at the buttons that follow no section.
    for (const InfoSeccion &s : TablaSecciones::todas())
        if (s.boton && !s.sigueA)
            boton(*s.boton).habilitado = true;
    m_finalitzar = false;
}

bool CadenaSecciones::abrir(BotonSeccion b, bool &indicador)
{
    Boton &bt = boton(b);
    if (!bt.habilitado)
        return false;
    // An entry that reopens accepts a click while being edited, and then Modificant counts as
    // holding data.
    if (TablaSecciones::deBoton(b).reabre) {
        indicador = bt.estado != EstadoBoton::Buit;
    } else {
        // Refused before the flag is written, so the value from the first click survives a second
        // one.
        if (bt.estado == EstadoBoton::Modificant)
            return false;
        indicador = bt.estado == EstadoBoton::Correcte;
    }
    bt.estado = EstadoBoton::Modificant;
    return true;
}

void CadenaSecciones::aceptar(BotonSeccion b, bool completa)
{
    boton(b).estado = completa ? EstadoBoton::Correcte : EstadoBoton::Buit;
    // The following buttons are enabled even when the section was accepted incomplete.
    for (BotonSeccion s : TablaSecciones::siguientes(b))
        boton(s).habilitado = true;
    if (TablaSecciones::deBoton(b).habilitaFinalitzar)
        m_finalitzar = true;
}

void CadenaSecciones::cancelar(BotonSeccion b, bool indicador, bool nuevoProyecto)
{
    const InfoSeccion &info = TablaSecciones::deBoton(b);
    boton(b).estado = indicador ? EstadoBoton::Correcte : EstadoBoton::Buit;
    // In a stored project the following buttons keep their state.
    if (!indicador && !nuevoProyecto && !info.cancelarDeshabilitaSiempre)
        return;
    // With a false flag in a new project this disables the followers; with a true flag it enables
    // them in any project.
    for (BotonSeccion s : TablaSecciones::siguientesAlCancelar(b))
        boton(s).habilitado = indicador;
    if (info.habilitaFinalitzar)
        m_finalitzar = indicador;
}

void CadenaSecciones::pintarGuardado(Database &db, const ProyectoActual &p, qint16 num, FailureReport &report)
{
    for (const InfoSeccion &s : TablaSecciones::todas()) {
        if (!s.boton)
            continue;
        Boton &bt = boton(*s.boton);
        bt.habilitado = true;
        // One attempt per section, so a failing check leaves its button enabled with the state it
        // had and the loop goes on. A section without a check counts as complete.
        report.attempt([&] {
            if (!s.hayDatos || s.hayDatos(db, p, num))
                bt.estado = EstadoBoton::Correcte;
        });
    }
    m_finalitzar = true;
}
