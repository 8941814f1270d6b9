/*
 * Keeps the button states and the paging of the differential rows in step with the project in
 * memory. Opening a row sets its button to Modificant and notes in EstadoSecciones whether it was
 * complete; the matching accept or cancel call then settles the next state. Rows count from 0
 * across the pages, so row 12 is the first of page 2. The paging follows cabecera.NumDiferenciales
 * while ConfigurarDiferenciales adds up the group texts, so the two agree only if NumDiferenciales
 * is kept up to date.
 */
#include "shell/PanelDiferenciales.h"

#include "circuits/InterruptorPrevio.h"
#include "platform/Conversions.h"
#include "shell/MoverDiferenciales.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QVariant>

PanelDiferenciales::PanelDiferenciales(ProyectoActual &p, Sesion &s, EstadoSecciones &e)
    : m_p(p)
    , m_s(s)
    , m_e(e)
{
    iniciar();
}

void PanelDiferenciales::iniciar()
{
    m_filas.fill(FilaDiferencial{});
    m_pagina = 1;
    m_paginacion = false;
    m_titulos = {QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("3/3")};
}

void PanelDiferenciales::IniciarDif()
{
    const int n = m_p.cabecera.NumDiferenciales;
    m_paginacion = n > kPorPagina;
    m_titulos[0] = QStringLiteral("1/1");
    m_titulos[1] = QStringLiteral("2/2");
    m_titulos[2] = QStringLiteral("3/3"); // the third page only ever shows as the last of three
    // The two tests build on each other: 30 differentials pass both, so the titles end as 1/3, 2/3
    // and 3/3, while 20 pass only this one and give 1/2 and 2/2.
    if (n > kPorPagina) {
        m_titulos[0] = QStringLiteral("1/2");
        m_titulos[1] = QStringLiteral("2/2");
    }
    if (n > 2 * kPorPagina) {
        m_titulos[0] = QStringLiteral("1/3");
        m_titulos[1] = QStringLiteral("2/3");
    }
    // Fewer differentials than before: a page left without rows in use
    // would hide them and its paging buttons, so go back to the last page
    // that has some.
    const int paginas = qMax(1, (qMin(n, int(kFilas)) + kPorPagina - 1) / kPorPagina);
    // The page count is rounded up: 12 differentials give 1 page, 13 give 2, and none still gives
    // 1. The page only ever moves back here, never forward.
    m_pagina = qMin(m_pagina, paginas);
}

bool PanelDiferenciales::paginaSiguiente()
{
    // With 24 differentials page 2 is the last, as 2 * 12 reaches 24; with 25 page 3 opens. The
    // limit of 3 holds even if the stored count is above 36.
    if (m_pagina * kPorPagina >= m_p.cabecera.NumDiferenciales || m_pagina >= 3)
        return false;
    ++m_pagina;
    return true;
}

bool PanelDiferenciales::paginaAnterior()
{
    if (m_pagina == 1)
        return false;
    --m_pagina;
    return true;
}

int PanelDiferenciales::sumaGrupos(const ProyectoActual &p)
{
    int n = 0;
    // A blank count counts 0.
    for (const QString *t : {&p.cabecera.Numero1, &p.cabecera.Numero2, &p.cabecera.Numero3})
        if (!t->trimmed().isEmpty())
            n += Conversions::toInt32(QVariant(*t));
    // Counts of 20, 14 and 8 add up to 42 and come back as 36, so callers can use the result as a
    // bound for the rows.
    return qMin(n, kFilas);
}

void PanelDiferenciales::ConfigurarDiferenciales()
{
    const int n = sumaGrupos(m_p);
    CuadroGeneral &c = m_p.cuadroGeneral;
    // Worked out afresh over the rows in use before any button is touched, since the test below
    // depends on the final value.
    m_s.ProtegerDiferencial = false;
    for (int d = 0; d < n; ++d)
        if (DiferencialPideInterruptor(c, d))
            m_s.ProtegerDiferencial = true;
    // Hidden first, so that the early return below leaves no switch button showing.
    for (FilaDiferencial &f : m_filas)
        f.interruptorVisible = false;
    if (!InterruptorGeneralPideInterruptores(m_p.cabecera.InterruptorGeneralAutomatico) && !m_s.ProtegerDiferencial) {
        // Goes over all the rows, not just the first n, so no old rating stays in the project
        // data.
        for (int d = 0; d < kFilas; ++d)
            c.InterruptorDif(d) = 0;
        return;
    }
    for (int d = 0; d < kFilas; ++d) {
        FilaDiferencial &f = m_filas[d];
        f.interruptorVisible = true;
        // Rows from n on are shown but disabled, and keep the button state they had.
        f.interruptorHabilitado = d < n;
        if (d < n)
            f.interruptor = c.InterruptorDif(d) != 0 ? EstadoBoton::Correcte : EstadoBoton::Buit;
    }
}

void PanelDiferenciales::ColorearDiferenciales(int n)
{
    // Only adds: a row without breakers keeps its colour, and rows from n on are not disabled
    // here. Use deshabilitarDiferenciales first when old rows must go dark.
    for (int i = 0; i < qMin(n, int(kFilas)); ++i) {
        m_filas[i].difHabilitado = true;
        if (DiferencialConPias(m_p.cuadroGeneral, i)) {
            m_filas[i].dif = EstadoBoton::Correcte;
            m_filas[i].eliminarVisible = true;
        }
    }
}

void PanelDiferenciales::deshabilitarDiferenciales()
{
    for (FilaDiferencial &f : m_filas) {
        f.difHabilitado = false;
        f.eliminarVisible = false;
    }
}

void PanelDiferenciales::habilitarFilas(int n)
{
    for (int d = 0; d < kFilas; ++d) {
        m_filas[d].difHabilitado = d < n;
        // Only turns the delete button on. A row that falls out of use keeps its own until
        // deshabilitarDiferenciales hides it.
        if (d < n && !m_s.NuevoProyecto)
            m_filas[d].eliminarVisible = true;
    }
}

bool PanelDiferenciales::abrirDiferencial(int d)
{
    FilaDiferencial &f = m_filas.at(d);
    // A row already in Modificant is refused, so a second click does not overwrite the flag set
    // below.
    if (!f.difHabilitado || f.dif == EstadoBoton::Modificant)
        return false;
    m_s.DifActual = qint16(d);
    // Must be read before the state changes to Modificant, because diferencialCancelado restores
    // the button from it. All rows share this one flag, so it describes the row opened last.
    m_e.ModificandoDiferencial = f.dif == EstadoBoton::Correcte;
    f.dif = EstadoBoton::Modificant;
    return true;
}

bool PanelDiferenciales::abrirInterruptor(int d)
{
    FilaDiferencial &f = m_filas.at(d);
    if (!f.interruptorVisible || !f.interruptorHabilitado || f.interruptor == EstadoBoton::Modificant)
        return false;
    m_s.DifActual = qint16(d);
    m_e.ModificandoInterruptor = f.interruptor == EstadoBoton::Correcte;
    f.interruptor = EstadoBoton::Modificant;
    return true;
}

void PanelDiferenciales::diferencialAceptado(int d)
{
    m_e.ModificandoDiferencial = false;
    m_filas.at(d).dif = EstadoBoton::Correcte;
    m_filas.at(d).eliminarVisible = true;
}

void PanelDiferenciales::diferencialCancelado(int d)
{
    // Uses the flag before the next line clears it: a row that was complete goes back to Correcte,
    // a new one to Buit.
    m_filas.at(d).dif = m_e.ModificandoDiferencial ? EstadoBoton::Correcte : EstadoBoton::Buit;
    m_e.ModificandoDiferencial = false;
}

void PanelDiferenciales::interruptorAceptado(int d)
{
    // Follows the rating in the project, so the window must have stored it before this call; a
    // rating of 0 counts as no switch.
    m_filas.at(d).interruptor = m_p.cuadroGeneral.InterruptorDif(d) != 0 ? EstadoBoton::Correcte : EstadoBoton::Buit;
}

void PanelDiferenciales::interruptorCancelado(int d)
{
    m_filas.at(d).interruptor = m_e.ModificandoInterruptor ? EstadoBoton::Correcte : EstadoBoton::Buit;
}

void PanelDiferenciales::eliminarDiferencial(int k)
{
    // The project data moves first, then the buttons by the same shift. Neither step changes
    // NumDiferenciales or the group counts.
    EliminarDiferencial(m_p.cuadroGeneral, k);
    // The buttons move with their differentials; the last place ends empty.
    for (int i = k; i < kFilas; ++i) {
        FilaDiferencial &f = m_filas[i];
        if (i + 1 < kFilas) {
            // Going upwards, each row is read before it is overwritten in its turn. The enabled
            // flags and interruptorVisible stay put, as they belong to the position and not to the
            // differential that moves.
            const FilaDiferencial &g = m_filas[i + 1];
            f.dif = g.dif;
            f.eliminarVisible = g.dif != EstadoBoton::Buit;
            f.interruptor = g.interruptor;
        } else {
            f.dif = EstadoBoton::Buit;
            f.eliminarVisible = false;
            f.interruptor = EstadoBoton::Buit;
        }
    }
}
