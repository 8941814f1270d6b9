#pragma once

#include "circuits/EditorDiferencial.h"

// The window that opened a sub-board editor: the main-board differential
// editor for the sub-board hung on one of its lines, the list of optional
// sub-boards for those fed from the general switch. The sub-board editor
// reports how it was left; it never reaches into its opener's controls.
class OrigenSubcuadro
{
public:
    virtual ~OrigenSubcuadro() = default;
    // Accepted: the feeder's data to copy into the host line (the hung
    // sub-board only) and whether the host line's power is to be summed
    // again from the sub-board's lines.
    virtual void subcuadroAceptado(int indice, const AlimentacionSubcuadro &alimentacion, bool sumarPotencia) = 0;
    // Cancelled: `existia` tells whether the sub-board existed (or was being
    // edited again) when its editor was opened.
    virtual void subcuadroCancelado(int indice, bool existia) = 0;
};
