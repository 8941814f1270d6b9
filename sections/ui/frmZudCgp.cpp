/*
 * Builds a form with two rating lists and a free box for the type; the class adds no loading or
 * saving rules of its own.
 */
#include "sections/ui/frmZudCgp.h"

#include "kit/ui/Controles.h"
#include "store/ProyectoActual.h"
#include <QFormLayout>

using namespace Controles;

frmZudCgp::frmZudCgp(QWidget *opener, ContextoSeccion ctx) : MarcoSeccion(QStringLiteral("frmZudCgp"), ctx, opener)
{
    auto *l = new QFormLayout(contenido());
    // Splitting at the blanks gives four entries, 160 to 600.
    l->addRow(QStringLiteral("Intensitat Base:"),
              combo(contenido(), "InBase", QStringLiteral("160 250 400 600").split(QLatin1Char(' '))));
    l->addRow(QStringLiteral("Intensitat Cartutx:"),
              combo(contenido(), "InCartuix", QStringLiteral("100 150 200 250 315 400 500").split(QLatin1Char(' '))));
    l->addRow(QStringLiteral("Tipus:"), caja(contenido(), "Tipus"));
}
