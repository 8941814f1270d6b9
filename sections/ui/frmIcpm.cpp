/*
 * Builds a form with one combo, cboIcpm, whose entries come from ReglasSecciones::ratingsIcpm at
 * construction, so no later step here has to fill the list.
 */
#include "sections/ui/frmIcpm.h"

#include "circuits/ui/Combos.h"
#include "kit/ui/Controles.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/ReglasSecciones.h"
#include "sections/ui/FiltroSoloLista.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include <QFormLayout>

using namespace Controles;

frmIcpm::frmIcpm(QWidget *opener, ContextoSeccion ctx) : MarcoSeccion(QStringLiteral("frmIcpm"), ctx, opener)
{
    auto *l = new QFormLayout(contenido());
    l->addRow(QStringLiteral("ICPM"), combo(contenido(), "cboIcpm", ReglasSecciones::ratingsIcpm()));
}
