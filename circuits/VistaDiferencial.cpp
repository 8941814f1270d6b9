/*
 * Builds sets of pointers into a project's fields, so that one differential is read and written
 * the same way at any of its three levels. The factories take the fields' addresses from the
 * board's accessors and copy no values, so a view is usable only while that project lives. vaciar
 * and copiarDe are const because they leave the pointers alone, yet they change the project behind
 * them.
 */
#include "circuits/VistaDiferencial.h"

#include "store/ProyectoActual.h"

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
    // Rows count from 0 and line slots from 1: filas[0] points to slot 1, filas[6] to slot 7.
    for (int r = 0; r < kLineasPorDiferencial; ++r)
        v.filas[r] = &c.Linea(r + 1, d);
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
    for (int r = 0; r < kLineasPorDiferencial; ++r)
        v.filas[r] = &s.Linea(r + 1, j);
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
    for (LineaCircuito *f : filas)
        *f = {};
}

// Copies values, not addresses, so each view keeps its own differential. Both views must come from
// a factory, as a default one holds null pointers.
void VistaDiferencial::copiarDe(const VistaDiferencial &o) const
{
    *Tension = *o.Tension;
    *Intensidad = *o.Intensidad;
    *Sensibilidad = *o.Sensibilidad;
    *SinDiferencial = *o.SinDiferencial;
    *Classe = *o.Classe;
    for (int r = 0; r < kLineasPorDiferencial; ++r)
        *filas[r] = *o.filas[r];
}
