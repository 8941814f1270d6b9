#include "photovoltaic/ui/PhotovoltaicWindows.h"

#include "kit/ui/WindowRegistry.h"
#include "photovoltaic/ui/frmCalcFotov.h"
#include "photovoltaic/ui/frmCalcFotov1.h"
#include "photovoltaic/ui/frmCalcFotov2.h"
#include "photovoltaic/ui/frmMapaSolar.h"
#include "photovoltaic/ui/frmRptImprimirEsquemaFV.h"

void registerPhotovoltaicWindows()
{
    WindowRegistry::add(QStringLiteral("frmMapaSolar"), [](QWidget *o) { return new frmMapaSolar(o); });
    WindowRegistry::add(QStringLiteral("frmCalcFotov"), [](QWidget *o) { return new frmCalcFotov(o); });
    WindowRegistry::add(QStringLiteral("frmCalcFotov1"), [](QWidget *o) { return new frmCalcFotov1(o); });
    WindowRegistry::add(QStringLiteral("frmCalcFotov2"), [](QWidget *o) { return new frmCalcFotov2(o); });
    WindowRegistry::add(QStringLiteral("frmRptImprimirEsquemaFV"),
                        [](QWidget *o) { return new frmRptImprimirEsquemaFV(o); });
}
