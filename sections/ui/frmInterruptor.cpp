/*
 * Edits one number of the main board, the switch entry of the differential that DifActual points
 * at. The choices come from the database, and loading and saving both go through that same entry,
 * as text in a single box.
 */
#include "sections/ui/frmInterruptor.h"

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

frmInterruptor::frmInterruptor(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmInterruptor"), ctx, opener)
{
    auto *l = new QFormLayout(contenido());
    cboInterruptor = combo(contenido(), "cboInterruptor");
    FiltroSoloLista::instalar(cboInterruptor, FiltroSoloLista::Modo::Vaciar);
    l->addRow(QStringLiteral("Interruptor"), cboInterruptor);
}

void frmInterruptor::llenarListas(FailureReport &r)
{
    r.attempt([&] { cboInterruptor->addItems(ReglasSecciones::interruptores(ctx().db)); });
    // Adding items to an empty list makes the first one current, so index and text are both
    // cleared to leave nothing preselected.
    cboInterruptor->setCurrentIndex(-1);
    cboInterruptor->setEditText(QString());
}

void frmInterruptor::cargarProyecto(FailureReport &r)
{
    r.attempt([&] {
        cboInterruptor->setEditText(QString::number(ctx().p.cuadroGeneral.InterruptorDif(ctx().s.DifActual)));
    });
}

void frmInterruptor::guardar(FailureReport &r)
{
    // An empty box is stored as 0, while the text "40" becomes the 16-bit number 40.
    r.attempt([&] {
        const QString t = cboInterruptor->currentText();
        ctx().p.cuadroGeneral.InterruptorDif(ctx().s.DifActual) =
            t.isEmpty() ? 0 : Conversions::toInt16(Conversions::textToNumber(t));
    });
}
