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

namespace {

// Differential j of a sub-board of either kind.
VistaDiferencial diferencialDe(Subcuadro &s, int j, NivelDiferencial nivel)
{
    VistaDiferencial v;
    v.nivel = nivel;
    v.Tension = &s.TensionDiferencialSub(j);
    v.Intensidad = &s.IntensidadSub(j);
    v.Sensibilidad = &s.SensibilidadSub(j);
    v.SinDiferencial = &s.SubSinDiferencial(j);
    v.Classe = &s.DifClasseSub(j);
    for (int r = 0; r < 7; ++r) {
        const int l = r + 1;
        VistaLinea &f = v.filas[r];
        f.MonoA400 = &s.MonoA400Sub(l, j);
        f.D133a230Tri = &s.D133a230TriSub(l, j);
        f.D230a230Tri = &s.D230a230TriSub(l, j);
        f.Pia = &s.PiaSub(l, j);
        f.Seccion = &s.SeccionSub(l, j);
        f.Receptor = &s.ReceptorSub(l, j);
        f.Kw = &s.KwLineaSub(l, j);
        f.TipoCable = &s.TipoCableSub(l, j);
        f.TensionNominal = &s.TensionNominalSub(l, j);
        f.Aislamiento = &s.AislamientoSub(l, j);
        f.Longitud = &s.LongitudSub(l, j);
        f.Tubo = &s.TuboProtectorSub(l, j);
        f.Encastado = &s.EncastadoSub(l, j);
        f.SinEncastar = &s.SinEncastarSub(l, j);
        f.EnterradoEntero = &s.ConductoEnterradoSub(l, j);
        f.CaidaParcial = &s.CaidaParcialSub(l, j);
    }
    return v;
}

} // namespace

VistaDiferencial VistaDiferencial::subcuadroIga(ProyectoActual &p, int s, int j)
{
    return diferencialDe(p.subcuadrosIga.SubcuadroIga(s), j, NivelDiferencial::SubcuadroIga);
}

VistaDiferencial VistaDiferencial::subcuadroPia(ProyectoActual &p, int d, int j)
{
    return diferencialDe(p.cuadroGeneral.SubcuadroPia(d), j, NivelDiferencial::SubcuadroPia);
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
