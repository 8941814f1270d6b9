#include "circuits/VistaDiferencial.h"

#include "store/ProyectoActual.h"

void VistaLinea::vaciar() const
{
    *MonoA400 = false;
    *D133a230Tri = false;
    *D230a230Tri = false;
    Pia->clear();
    Seccion->clear();
    Receptor->clear();
    *Kw = 0;
    TipoCable->clear();
    TensionNominal->clear();
    Aislamiento->clear();
    *Longitud = 0;
    Tubo->clear();
    Encastado->clear();
    SinEncastar->clear();
    if (EnterradoTexto)
        EnterradoTexto->clear();
    if (EnterradoEntero)
        *EnterradoEntero = 0;
    *CaidaParcial = 0;
}

void VistaLinea::copiarDe(const VistaLinea &o) const
{
    *MonoA400 = *o.MonoA400;
    *D133a230Tri = *o.D133a230Tri;
    *D230a230Tri = *o.D230a230Tri;
    *Pia = *o.Pia;
    *Seccion = *o.Seccion;
    *Receptor = *o.Receptor;
    *Kw = *o.Kw;
    *TipoCable = *o.TipoCable;
    *TensionNominal = *o.TensionNominal;
    *Aislamiento = *o.Aislamiento;
    *Longitud = *o.Longitud;
    *Tubo = *o.Tubo;
    *Encastado = *o.Encastado;
    *SinEncastar = *o.SinEncastar;
    if (EnterradoTexto && o.EnterradoTexto)
        *EnterradoTexto = *o.EnterradoTexto;
    if (EnterradoEntero && o.EnterradoEntero)
        *EnterradoEntero = *o.EnterradoEntero;
    *CaidaParcial = *o.CaidaParcial;
}

VistaDiferencial VistaDiferencial::principal(ProyectoActual &p, int d)
{
    CuadroGeneral &c = p.cuadroGeneral;
    VistaDiferencial v;
    v.nivel = NivelDiferencial::Principal;
    v.Tension = &c.TensionDif(d);
    v.Intensidad = &c.IntensidadDif(d);
    v.Sensibilidad = &c.SensibilidadDif(d);
    v.SinDiferencial = &c.DifSinDiferencial(d);
    v.Classe = &c.DifClasse(d);
    for (int r = 0; r < 7; ++r) {
        const int l = r + 1;
        VistaLinea &f = v.filas[r];
        f.MonoA400 = &c.MonoA400(l, d);
        f.D133a230Tri = &c.D133a230Tri(l, d);
        f.D230a230Tri = &c.D230a230Tri(l, d);
        f.Pia = &c.ValorPia(l, d);
        f.Seccion = &c.SeccionPia(l, d);
        f.Receptor = &c.ReceptorPia(l, d);
        f.Kw = &c.PotenciaPia(l, d);
        f.TipoCable = &c.TipoConductoPia(l, d);
        f.TensionNominal = &c.TensionNominalAillPia(l, d);
        f.Aislamiento = &c.AislamientoPia(l, d);
        f.Longitud = &c.LongitudPia(l, d);
        f.Tubo = &c.ConTuboPia(l, d);
        f.Encastado = &c.EncastadoPia(l, d);
        f.SinEncastar = &c.SinEncastarPia(l, d);
        f.EnterradoTexto = &c.ConductoEnterradoPia(l, d);
        f.CaidaParcial = &c.CParcialPia(l, d);
    }
    return v;
}

VistaDiferencial VistaDiferencial::subcuadroIga(ProyectoActual &p, int s, int j)
{
    DatosSubcuadroIga &g = p.subcuadrosIga;
    VistaDiferencial v;
    v.nivel = NivelDiferencial::SubcuadroIga;
    v.Tension = &g.TensionDiferencialSubIga(s, j);
    v.Intensidad = &g.IntensidadSubIga(s, j);
    v.Sensibilidad = &g.SensibilidadSubIga(s, j);
    v.SinDiferencial = &g.SubSinDiferencialIga(s, j);
    v.Classe = &g.DifClasseSubIga(s, j);
    for (int r = 0; r < 7; ++r) {
        const int l = r + 1;
        VistaLinea &f = v.filas[r];
        f.MonoA400 = &g.MonoA400SubIga(s, l, j);
        f.D133a230Tri = &g.D133a230TriSubIga(s, l, j);
        f.D230a230Tri = &g.D230a230TriSubIga(s, l, j);
        f.Pia = &g.PiaSubIga(s, l, j);
        f.Seccion = &g.SeccionSubIga(s, l, j);
        f.Receptor = &g.ReceptorSubIga(s, l, j);
        f.Kw = &g.KwLineaSubIga(s, l, j);
        f.TipoCable = &g.TipoCableSubIga(s, l, j);
        f.TensionNominal = &g.TensionNominalSubIga(s, l, j);
        f.Aislamiento = &g.AislamientoSubIga(s, l, j);
        f.Longitud = &g.LongitudSubIga(s, l, j);
        f.Tubo = &g.TuboProtectorSubIga(s, l, j);
        f.Encastado = &g.EncastadoSubIga(s, l, j);
        f.SinEncastar = &g.SinEncastarSubIga(s, l, j);
        f.EnterradoEntero = &g.ConductoEnterradoSubIga(s, l, j);
        f.CaidaParcial = &g.CaidaParcialSubIga(s, l, j);
    }
    return v;
}

VistaDiferencial VistaDiferencial::subcuadroPia(ProyectoActual &p, int d, int j)
{
    CuadroGeneral &c = p.cuadroGeneral;
    VistaDiferencial v;
    v.nivel = NivelDiferencial::SubcuadroPia;
    v.Tension = &c.TensionDiferencialSubPia(j, d);
    v.Intensidad = &c.IntensidadSubPia(j, d);
    v.Sensibilidad = &c.SensibilidadSubPia(j, d);
    v.SinDiferencial = &c.SubSinDiferencialPia(j, d);
    v.Classe = &c.DifClasseSubPia(j, d);
    for (int r = 0; r < 7; ++r) {
        const int l = r + 1;
        VistaLinea &f = v.filas[r];
        f.MonoA400 = &c.MonoA400SubPia(l, j, d);
        f.D133a230Tri = &c.D133a230TriSubPia(l, j, d);
        f.D230a230Tri = &c.D230a230TriSubPia(l, j, d);
        f.Pia = &c.PiaSubPia(l, j, d);
        f.Seccion = &c.SeccionSubPia(l, j, d);
        f.Receptor = &c.ReceptorSubPia(l, j, d);
        f.Kw = &c.KwLineaSubPia(l, j, d);
        f.TipoCable = &c.TipoCableSubPia(l, j, d);
        f.TensionNominal = &c.TensionNominalSubPia(l, j, d);
        f.Aislamiento = &c.AislamientoSubPia(l, j, d);
        f.Longitud = &c.LongitudSubPia(l, j, d);
        f.Tubo = &c.TuboProtectorSubPia(l, j, d);
        f.Encastado = &c.EncastadoSubPia(l, j, d);
        f.SinEncastar = &c.SinEncastarSubPia(l, j, d);
        f.EnterradoEntero = &c.ConductoEnterradoSubPia(l, j, d);
        f.CaidaParcial = &c.CaidaParcialSubPia(l, j, d);
    }
    return v;
}

void VistaDiferencial::vaciar() const
{
    *Tension = 0;
    *Intensidad = 0;
    *Sensibilidad = 0;
    *SinDiferencial = false;
    Classe->clear();
    for (const VistaLinea &f : filas)
        f.vaciar();
}

void VistaDiferencial::copiarDe(const VistaDiferencial &o) const
{
    *Tension = *o.Tension;
    *Intensidad = *o.Intensidad;
    *Sensibilidad = *o.Sensibilidad;
    *SinDiferencial = *o.SinDiferencial;
    *Classe = *o.Classe;
    for (int r = 0; r < 7; ++r)
        filas[r].copiarDe(o.filas[r]);
}
