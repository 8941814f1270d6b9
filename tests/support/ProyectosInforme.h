#pragma once

// Two stored projects for the document tests: the full fixture project
// (optional sub-boards 0 and 3, 3 straight to a receiver, a sub-board hung on
// differential 2, an optional head differential) and a plain one without any
// sub-board or head differential.

#include "platform/Database.h"
#include "store/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/FixtureProject.h"

#include <QtTest>
#include <memory>

namespace ProyectosInforme {

constexpr qint16 kCompleto = 12;
constexpr qint16 kSencillo = 15;

inline void llenarSencillo(ProyectoActual &p)
{
    FixtureProject::llenar(p);
    Cabecera &c = p.cabecera;
    c.NombreCliente = QStringLiteral("PERE SALA CASAS");
    c.DireccionEmplazamiento = QStringLiteral("Nou");
    c.IntensidadDifOpcional.clear();
    c.SensibilidadDifOpcional.clear();
    c.RutaCroquis.clear();
    c.RutaEmplaza.clear();
    for (int k = 0; k < 8; ++k) {
        p.subcuadrosIga.DisjuntorSubIga(k) = 0;
        p.subcuadrosIga.DirectoReceptorIga(k) = false;
    }
    CuadroGeneral &cg = p.cuadroGeneral;
    cg.TieneSubcuadro(2) = false;
    cg.DisjuntorSubPia(2) = 0;
    for (int j = 0; j < 4; ++j)
        for (int l = 1; l <= 7; ++l)
            cg.PiaSubPia(l, j, 2).clear();
    cg.ReceptorPia(3, 2) = QStringLiteral("Taller");
}

// Saves both projects; returns false when a save failed.
inline bool guardarAmbos(Database &db)
{
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    if (!GuardarProyecto(db, *p, kCompleto, true))
        return false;
    auto s = std::make_unique<ProyectoActual>();
    llenarSencillo(*s);
    return GuardarProyecto(db, *s, kSencillo, true);
}

} // namespace ProyectosInforme
