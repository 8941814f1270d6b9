#include "circuits/VistaSubcuadro.h"

#include "store/ProyectoActual.h"

VistaSubcuadro VistaSubcuadro::dePia(ProyectoActual &p, int d)
{
    CuadroGeneral &c = p.cuadroGeneral;
    VistaSubcuadro v;
    v.indice = d;
    v.Disjuntor = &c.DisjuntorSubPia(d);
    v.Tension = &c.TensionSubcuadroPia(d);
    v.Interruptor = &c.InterruptorSubPia(d);
    v.Descripcion = &c.DescripcioPia(d);
    v.Kw = &c.KwDisjuntorPia(d);
    v.Seccion = &c.SeccionDisjuntorPia(d);
    v.TipoCable = &c.TipoCableDisjuntorPia(d);
    v.TensionNominal = &c.TensionNominalDisjuntorPia(d);
    v.Aislamiento = &c.AislamientoDisjuntorPia(d);
    v.Longitud = &c.LongitudDisjuntorPia(d);
    v.Tubo = &c.TuboProtectorDisjuntorPia(d);
    v.Encastado = &c.EncastadoDisjuntorPia(d);
    v.SinEncastar = &c.SinEncastarDisjuntorPia(d);
    v.Enterrado = &c.ConductoEnterradoDisjuntorPia(d);
    v.CaidaParcial = &c.CaidaParcialDisjuntorPia(d);
    v.CaidaTotal = &c.CaidaTotalDisjuntorPia(d);
    return v;
}

VistaSubcuadro VistaSubcuadro::deIga(ProyectoActual &p, int s)
{
    DatosSubcuadroIga &g = p.subcuadrosIga;
    VistaSubcuadro v;
    v.iga = true;
    v.indice = s;
    v.Disjuntor = &g.DisjuntorSubIga(s);
    v.Tension = &g.TensionSubcuadroIga(s);
    v.Interruptor = &g.InterruptorSubIga(s);
    v.Descripcion = &g.DescripcioIga(s);
    v.Kw = &g.KwDisjuntorIga(s);
    v.Seccion = &g.SeccionDisjuntorIga(s);
    v.TipoCable = &g.TipoCableDisjuntorIga(s);
    v.TensionNominal = &g.TensionNominalDisjuntorIga(s);
    v.Aislamiento = &g.AislamientoDisjuntorIga(s);
    v.Longitud = &g.LongitudDisjuntorIga(s);
    v.Tubo = &g.TuboProtectorDisjuntorIga(s);
    v.Encastado = &g.EncastadoDisjuntorIga(s);
    v.SinEncastar = &g.SinEncastarDisjuntorIga(s);
    v.Enterrado = &g.ConductoEnterradoDisjuntorIga(s);
    v.CaidaParcial = &g.CaidaParcialDisjuntorIga(s);
    v.CaidaTotal = &g.CaidaTotalDisjuntorIga(s);
    v.DirectoReceptor = &g.DirectoReceptorIga(s);
    return v;
}

Variante VistaSubcuadro::estadoDif(const ProyectoActual &p, int j) const
{
    if (iga)
        return p.subcuadrosIga.EstadoDifSubIga(indice, j);
    Variante color;
    for (int l = 1; l <= 7; ++l) {
        const Variante &v = p.cuadroGeneral.EstadoDifSubPia(l, j, indice);
        if (!v.texto().isEmpty())
            color = v;
    }
    return color;
}

void VistaSubcuadro::ponerEstadoDif(ProyectoActual &p, int j, const Variante &color) const
{
    if (iga) {
        p.subcuadrosIga.EstadoDifSubIga(indice, j) = color;
        return;
    }
    for (int l = 1; l <= 7; ++l)
        p.cuadroGeneral.EstadoDifSubPia(l, j, indice) = color;
}
