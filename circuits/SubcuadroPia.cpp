#include "circuits/SubcuadroPia.h"

#include "store/ProyectoActual.h"

bool SubcuadroPiaConDatos(const ProyectoActual &p, int d)
{
    for (int j = 0; j < 4; ++j)
        for (int l = 1; l <= kLineasPorDiferencial; ++l)
            if (!p.cuadroGeneral.SubcuadroPia(d).Linea(l, j).Pia.isEmpty())
                return true;
    return false;
}

void DescartarSubcuadroPia(ProyectoActual &p, int d)
{
    CuadroGeneral &c = p.cuadroGeneral;
    c.TieneSubcuadro(d) = false;
    Subcuadro &s = c.SubcuadroPia(d);
    s = SubcuadroVacio();
    s.ConductoEnterradoDisjuntor = QStringLiteral("0");
}
