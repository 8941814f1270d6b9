/*
 * Ties window names to functions that build the circuit windows, so that they can be opened by
 * name through WindowRegistry. Each lambda creates its window only when called and hands it the
 * opener. This must run before a window is asked for, since ControlesCircuito::ventanaNueva gives
 * nullptr for an unregistered name.
 */
#include "circuits/ui/CircuitWindows.h"

#include "circuits/ui/frmCaidaTension.h"
#include "circuits/ui/frmDiferencial.h"
#include "circuits/ui/frmSubCuadrosIga.h"
#include "circuits/ui/frmSubcuadro.h"
#include "kit/ui/WindowRegistry.h"

void registerCircuitWindows()
{
    // Three names share the class frmDiferencial; only the level passed tells the editors apart.
    WindowRegistry::add(QStringLiteral("frmDiferencial"),
                        [](QWidget *opener) { return new frmDiferencial(NivelDiferencial::Principal, opener); });
    WindowRegistry::add(QStringLiteral("frmDiferencialSub"),
                        [](QWidget *opener) { return new frmDiferencial(NivelDiferencial::SubcuadroIga, opener); });
    WindowRegistry::add(QStringLiteral("frmDiferencialSubPia"),
                        [](QWidget *opener) { return new frmDiferencial(NivelDiferencial::SubcuadroPia, opener); });
    // Likewise one class under two names, told apart by the flag.
    WindowRegistry::add(QStringLiteral("frmSubcuadroPia"), [](QWidget *opener) { return new frmSubcuadro(false, opener); });
    WindowRegistry::add(QStringLiteral("frmSubcuadro"), [](QWidget *opener) { return new frmSubcuadro(true, opener); });
    WindowRegistry::add(QStringLiteral("frmSubCuadrosIga"), [](QWidget *opener) { return new frmSubCuadrosIga(opener); });
    WindowRegistry::add(QStringLiteral("frmCaidaTension"), [](QWidget *opener) { return new frmCaidaTension(opener); });
}
