#include "circuits/SubcuadroPia.h"

#include "circuits/VistaDiferencial.h"
#include "store/ProyectoActual.h"

bool SubcuadroPiaConDatos(const ProyectoActual &p, int d)
{
    for (int j = 0; j < 4; ++j)
        for (int l = 1; l <= 7; ++l)
            if (!p.cuadroGeneral.SubcuadroPia(d).PiaSub(l, j).isEmpty())
                return true;
    return false;
}

void DescartarSubcuadroPia(ProyectoActual &p, int d)
{
    CuadroGeneral &c = p.cuadroGeneral;
    c.TieneSubcuadro(d) = false;
    c.SubcuadroPia(d).DisjuntorSub = 0;
    c.SubcuadroPia(d).InterruptorSub = 0;
    c.SubcuadroPia(d).TensionSubcuadro = 0;
    c.SubcuadroPia(d).LongitudDisjuntor = 0;
    c.SubcuadroPia(d).KwDisjuntor = 0;
    c.SubcuadroPia(d).CaidaParcialDisjuntor = 0;
    c.SubcuadroPia(d).CaidaTotalDisjuntor = 0;
    c.SubcuadroPia(d).Descripcio.clear();
    c.SubcuadroPia(d).SeccionDisjuntor.clear();
    c.SubcuadroPia(d).TipoCableDisjuntor.clear();
    c.SubcuadroPia(d).TensionNominalDisjuntor.clear();
    c.SubcuadroPia(d).AislamientoDisjuntor.clear();
    c.SubcuadroPia(d).TuboProtectorDisjuntor.clear();
    c.SubcuadroPia(d).EncastadoDisjuntor.clear();
    c.SubcuadroPia(d).SinEncastarDisjuntor.clear();
    c.SubcuadroPia(d).ConductoEnterradoDisjuntor = QStringLiteral("0");
    for (int j = 0; j < 4; ++j) {
        VistaDiferencial::subcuadroPia(p, d, j).vaciar();
        for (int l = 1; l <= 7; ++l)
            c.SubcuadroPia(d).EstadoDifSubLinea(l, j) = Variante(QString());
    }
}
