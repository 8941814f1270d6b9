#pragma once

// The window that opened a differential editor, one level up: the project
// form for a main-board differential, a sub-board editor for a differential
// of a sub-board. The editor reports how it was left; the opener paints the
// differential's button (complete after accept; back to complete or empty by
// its already-defined flag after cancel) and clears that flag.
class OrigenDiferencial
{
public:
    virtual ~OrigenDiferencial() = default;
    virtual void diferencialAceptado(int indice) = 0;
    virtual void diferencialCancelado(int indice) = 0;
    // Main board only: recomputes whether the differentials need a switch
    // ahead of them, from the breakers just stored.
    virtual void configurarDiferenciales() {}
};
