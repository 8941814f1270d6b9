#include "circuits/SubcuadrosIga.h"

#include "circuits/VistaDiferencial.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"
#include "store/Sesion.h"

#include <type_traits>

namespace {

// Applies f to every array of the optional sub-boards, with the number of
// slot numbers after the sub-board's place.
template<typename F>
void porCadaCampo(DatosSubcuadroIga &g, F f)
{
    f(g.TensionSubcuadroIga);
    f(g.DisjuntorSubIga);
    f(g.DescripcioIga);
    f(g.InterruptorSubIga);
    f(g.DirectoReceptorIga);
    f(g.SeccionDisjuntorIga);
    f(g.KwDisjuntorIga);
    f(g.TipoCableDisjuntorIga);
    f(g.TensionNominalDisjuntorIga);
    f(g.AislamientoDisjuntorIga);
    f(g.TuboProtectorDisjuntorIga);
    f(g.EncastadoDisjuntorIga);
    f(g.SinEncastarDisjuntorIga);
    f(g.ConductoEnterradoDisjuntorIga);
    f(g.LongitudDisjuntorIga);
    f(g.CaidaParcialDisjuntorIga);
    f(g.CaidaTotalDisjuntorIga);
    f(g.TensionDiferencialSubIga);
    f(g.IntensidadSubIga);
    f(g.SensibilidadSubIga);
    f(g.SubSinDiferencialIga);
    f(g.DifClasseSubIga);
    f(g.EstadoDifSubIga);
    f(g.MonoA400SubIga);
    f(g.D133a230TriSubIga);
    f(g.D230a230TriSubIga);
    f(g.PiaSubIga);
    f(g.SeccionSubIga);
    f(g.ReceptorSubIga);
    f(g.KwLineaSubIga);
    f(g.TipoCableSubIga);
    f(g.TensionNominalSubIga);
    f(g.AislamientoSubIga);
    f(g.LongitudSubIga);
    f(g.TuboProtectorSubIga);
    f(g.EncastadoSubIga);
    f(g.SinEncastarSubIga);
    f(g.ConductoEnterradoSubIga);
    f(g.CaidaParcialSubIga);
}

template<typename T>
T vacioDe()
{
    if constexpr (std::is_same_v<T, Variante>)
        return Variante(QString());
    else
        return T{};
}

// Copies place `desde` of one array to place `hasta` and clears `desde`.
template<typename T, int... R>
void moverPlaza(Tabla<T, kSubcuadrosIga, R...> &t, int desde, int hasta)
{
    const T vacio = vacioDe<T>();
    if constexpr (sizeof...(R) == 0) {
        t(hasta) = t(desde);
        t(desde) = vacio;
    } else if constexpr (sizeof...(R) == 1) {
        for (int a = 0; a < kDifSub; ++a) {
            t(hasta, a) = t(desde, a);
            t(desde, a) = vacio;
        }
    } else {
        for (int a = 0; a < kLineas; ++a)
            for (int b = 0; b < kDifSub; ++b) {
                t(hasta, a, b) = t(desde, a, b);
                t(desde, a, b) = vacio;
            }
    }
}

} // namespace

void EliminarLineasSubcuadroIga(ProyectoActual &p, int s, int j)
{
    DatosSubcuadroIga &g = p.subcuadrosIga;
    VistaDiferencial::subcuadroIga(p, s, j).vaciar();
    g.EstadoDifSubIga(s, j) = Variante(QString());
    for (int k = j + 1; k < 4; ++k) {
        const VistaDiferencial desde = VistaDiferencial::subcuadroIga(p, s, k);
        VistaDiferencial::subcuadroIga(p, s, k - 1).copiarDe(desde);
        g.EstadoDifSubIga(s, k - 1) = g.EstadoDifSubIga(s, k);
        desde.vaciar();
        g.EstadoDifSubIga(s, k) = Variante(QString());
    }
}

void EliminarSubcuadroIga(ProyectoActual &p, int i)
{
    // Place 8 never holds a sub-board, so place 7 ends empty.
    for (int k = i; k < 8; ++k)
        porCadaCampo(p.subcuadrosIga, [k](auto &tabla) { moverPlaza(tabla, k + 1, k); });
}

ListaSubcuadrosIga::ListaSubcuadrosIga(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db)
    : m_p(p), m_s(s), m_e(e), m_db(db)
{
}

bool ListaSubcuadrosIga::existe(int i) const
{
    return HaySubcuadrosIga(m_db, m_p, m_s.NumProyecto, qint16(i));
}

void ListaSubcuadrosIga::cargar()
{
    const bool vacia = m_s.NuevoProyecto && !m_e.ModificandoSubcuadrosIga;
    for (int i = 0; i < 8; ++i) {
        const bool hay = !vacia && existe(i);
        m_botones[i] = {hay ? EstadoBoton::Correcte : EstadoBoton::Buit, hay};
    }
}

void ListaSubcuadrosIga::abrir(int i)
{
    m_e.ModificandoSubcuadroIga.at(std::size_t(i)) = m_botones.at(i).estado != EstadoBoton::Buit;
    m_botones[i].estado = EstadoBoton::Modificant;
    m_s.SubcuadroIgaActual = qint16(i);
}

bool ListaSubcuadrosIga::eliminar(int i)
{
    m_s.SubcuadroIgaActual = qint16(i);
    if (!Prompts::yesNo(QStringLiteral("Vol eliminar el Subcuadre %1?").arg(i + 1), QStringLiteral("Info"),
                        PromptIcon::Critical))
        return false;
    m_botones.at(i) = {EstadoBoton::Buit, false};
    for (int k = i; k < 8; ++k) {
        const bool siguiente = k + 1 < 8 && m_p.subcuadrosIga.DisjuntorSubIga(k + 1) != 0;
        m_botones[k] = {siguiente ? EstadoBoton::Correcte : EstadoBoton::Buit, siguiente};
    }
    EliminarSubcuadroIga(m_p, i);
    Prompts::instance().show({QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"),
                              QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
    return true;
}

bool ListaSubcuadrosIga::aceptar()
{
    bool alguno = false;
    for (int i = 0; i < 8; ++i)
        if (existe(i)) {
            m_botones[i].estado = EstadoBoton::Correcte;
            alguno = true;
        }
    return alguno;
}

bool ListaSubcuadrosIga::cancelarCompleto() const
{
    return m_e.ModificandoSubcuadrosIga;
}

void ListaSubcuadrosIga::subcuadroAceptado(int i)
{
    m_botones.at(i) = {EstadoBoton::Correcte, true};
}

void ListaSubcuadrosIga::subcuadroCancelado(int i, bool existia)
{
    m_botones.at(i).estado = existia ? EstadoBoton::Correcte : EstadoBoton::Buit;
}
