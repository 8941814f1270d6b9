#include "circuits/SubcuadroPia.h"

#include "circuits/VistaDiferencial.h"
#include "store/ProyectoActual.h"

bool SubcuadroPiaConDatos(const ProyectoActual &p, int d)
{
    for (int j = 0; j < 4; ++j)
        for (int l = 1; l <= 7; ++l)
            if (!p.cuadroGeneral.PiaSubPia(l, j, d).isEmpty())
                return true;
    return false;
}

void DescartarSubcuadroPia(ProyectoActual &p, int d)
{
    CuadroGeneral &c = p.cuadroGeneral;
    c.TieneSubcuadro(d) = false;
    c.DisjuntorSubPia(d) = 0;
    c.InterruptorSubPia(d) = 0;
    c.TensionSubcuadroPia(d) = 0;
    c.LongitudDisjuntorPia(d) = 0;
    c.KwDisjuntorPia(d) = 0;
    c.CaidaParcialDisjuntorPia(d) = 0;
    c.CaidaTotalDisjuntorPia(d) = 0;
    c.DescripcioPia(d).clear();
    c.SeccionDisjuntorPia(d).clear();
    c.TipoCableDisjuntorPia(d).clear();
    c.TensionNominalDisjuntorPia(d).clear();
    c.AislamientoDisjuntorPia(d).clear();
    c.TuboProtectorDisjuntorPia(d).clear();
    c.EncastadoDisjuntorPia(d).clear();
    c.SinEncastarDisjuntorPia(d).clear();
    c.ConductoEnterradoDisjuntorPia(d) = QStringLiteral("0");
    for (int j = 0; j < 4; ++j) {
        VistaDiferencial::subcuadroPia(p, d, j).vaciar();
        for (int l = 1; l <= 7; ++l)
            c.EstadoDifSubPia(l, j, d) = Variante(QString());
    }
}
