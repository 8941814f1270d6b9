#pragma once

#include "store/LineaCircuito.h"
#include "store/ProyectoActual.h"

#include <QString>
#include <QtGlobal>
#include <array>

struct ProyectoActual;

// The three places where a differential lives, each with its own family of
// fields in the in-memory project.
enum class NivelDiferencial {
    Principal,    // differential d of the main board
    SubcuadroIga, // differential j of optional sub-board s
    SubcuadroPia, // differential j of the sub-board hung on a line of d
};

// References to the fields of one differential (its header and its seven
// lines) at one level, so that one editor serves the three levels. Row r
// of the editor is line slot r + 1.
struct VistaDiferencial
{
    NivelDiferencial nivel = NivelDiferencial::Principal;
    qint16 *Tension = nullptr; // voltage code: 230, 400, 232, 231, 0
    qint16 *Intensidad = nullptr;
    qint16 *Sensibilidad = nullptr;
    bool *SinDiferencial = nullptr;
    QString *Classe = nullptr;
    std::array<LineaCircuito *, kLineasPorDiferencial> filas{}; // lines 1..7

    // Slots outside their range throw KarvoError 9.
    static VistaDiferencial principal(ProyectoActual &p, int d);
    static VistaDiferencial subcuadroIga(ProyectoActual &p, int s, int j);
    static VistaDiferencial subcuadroPia(ProyectoActual &p, int d, int j);

    // Empties the header and every line.
    void vaciar() const;
    void copiarDe(const VistaDiferencial &otra) const;
};
