#include "sections/ui/frmDiferencialOpcional.h"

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

frmDiferencialOpcional::frmDiferencialOpcional(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmDiferencialOpcional"), ctx, opener)
{
    auto *l = new QFormLayout(contenido());
    auto *intensidad = combo(contenido(), "cboIntensidadDifOpc");
    LlenarComboIntensidades(intensidad);
    intensidad->setEditText(QString());
    auto *sensibilidad = combo(contenido(), "cboSensibilidadDifOpc");
    LlenarComboSensibilidades(sensibilidad);
    sensibilidad->setEditText(QString());
    FiltroSoloLista::instalar(intensidad, FiltroSoloLista::Modo::Vaciar);
    FiltroSoloLista::instalar(sensibilidad, FiltroSoloLista::Modo::Vaciar);
    l->addRow(QStringLiteral("Intensitat :"), intensidad);
    l->addRow(QStringLiteral("Sensibilitat :"), sensibilidad);
    l->addRow(marca(contenido(), "chkPrevioSubcuadro", QStringLiteral("Situat ABANS del SubQuadre")));
}
