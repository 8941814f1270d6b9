/*
 * Gives the two kinds of sub-board one set of pointers to their feeder fields. Both factories go
 * through vistaDe, which also records the kind and the slot. The colour methods hold no pointer:
 * they use that kind and slot to look the sub-board up again, so they must be given the project
 * the view was made from.
 */
#include "circuits/VistaSubcuadro.h"

#include "store/ProyectoActual.h"

namespace {

VistaSubcuadro vistaDe(Subcuadro &s, bool iga, int indice)
{
    VistaSubcuadro v;
    v.iga = iga;
    v.indice = indice;
    v.Disjuntor = &s.DisjuntorSub;
    v.Tension = &s.TensionSubcuadro;
    v.Interruptor = &s.InterruptorSub;
    v.Descripcion = &s.Descripcio;
    v.Kw = &s.KwDisjuntor;
    v.Seccion = &s.SeccionDisjuntor;
    v.TipoCable = &s.TipoCableDisjuntor;
    v.TensionNominal = &s.TensionNominalDisjuntor;
    v.Aislamiento = &s.AislamientoDisjuntor;
    v.Longitud = &s.LongitudDisjuntor;
    v.Tubo = &s.TuboProtectorDisjuntor;
    v.Encastado = &s.EncastadoDisjuntor;
    v.SinEncastar = &s.SinEncastarDisjuntor;
    v.Enterrado = &s.ConductoEnterradoDisjuntor;
    v.CaidaParcial = &s.CaidaParcialDisjuntor;
    v.CaidaTotal = &s.CaidaTotalDisjuntor;
    // For a hung sub-board this pointer stays null and must be tested before use.
    if (iga)
        v.DirectoReceptor = &s.DirectoReceptor;
    return v;
}

} // namespace

VistaSubcuadro VistaSubcuadro::dePia(ProyectoActual &p, int d)
{
    return vistaDe(p.cuadroGeneral.SubcuadroPia(d), false, d);
}

VistaSubcuadro VistaSubcuadro::deIga(ProyectoActual &p, int s)
{
    return vistaDe(p.subcuadrosIga.SubcuadroIga(s), true, s);
}

Variante VistaSubcuadro::estadoDif(const ProyectoActual &p, int j) const
{
    if (iga)
        return p.subcuadrosIga.SubcuadroIga(indice).EstadoDifSub(j);
    // Later slots override earlier ones: with colours in slots 2 and 5, slot 5's is returned. When
    // no slot has text, the result is a default Variante.
    Variante color;
    for (int l = 1; l <= kLineasPorDiferencial; ++l) {
        const Variante &v = p.cuadroGeneral.SubcuadroPia(indice).EstadoDifSubLinea(l, j);
        if (!v.texto().isEmpty())
            color = v;
    }
    return color;
}

void VistaSubcuadro::ponerEstadoDif(ProyectoActual &p, int j, const Variante &color) const
{
    if (iga) {
        p.subcuadrosIga.SubcuadroIga(indice).EstadoDifSub(j) = color;
        return;
    }
    for (int l = 1; l <= kLineasPorDiferencial; ++l)
        p.cuadroGeneral.SubcuadroPia(indice).EstadoDifSubLinea(l, j) = color;
}
