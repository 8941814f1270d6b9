#pragma once

// The plain project of the tests: the full fixture project
// (FixtureProject::llenar) without any sub-board or head differential.

#include "store/ProyectoActual.h"
#include "support/FixtureProject.h"

#include <QString>

namespace ProyectoSencillo {

// The plain project as the saves know it: the customer "PERE SALA CASAS",
// no optional head differential, no optional sub-board, no sub-board hung
// on differential 2, whose line 3 feeds the "Taller" instead; the site, its
// sketch and its site plan are the full project's.
inline void llenar(ProyectoActual &p)
{
    FixtureProject::llenar(p);
    Cabecera &c = p.cabecera;
    c.NombreCliente = QStringLiteral("PERE SALA CASAS");
    c.IntensidadDifOpcional.clear();
    c.SensibilidadDifOpcional.clear();
    for (int k = 0; k < 8; ++k) {
        p.subcuadrosIga.SubcuadroIga(k).DisjuntorSub = 0;
        p.subcuadrosIga.SubcuadroIga(k).DirectoReceptor = false;
    }
    CuadroGeneral &cg = p.cuadroGeneral;
    cg.TieneSubcuadro(2) = false;
    cg.SubcuadroPia(2).DisjuntorSub = 0;
    for (int j = 0; j < 4; ++j)
        for (int l = 1; l <= 7; ++l)
            cg.SubcuadroPia(2).Linea(l, j).Pia.clear();
    cg.Linea(3, 2).Receptor = QStringLiteral("Taller");
}

// The plain project of the documents: the one of llenar() on the site's
// street "Nou", without a sketch or a site plan.
inline void llenarDocumentos(ProyectoActual &p)
{
    llenar(p);
    Cabecera &c = p.cabecera;
    c.DireccionEmplazamiento = QStringLiteral("Nou");
    c.RutaCroquis.clear();
    c.RutaEmplaza.clear();
}

} // namespace ProyectoSencillo
