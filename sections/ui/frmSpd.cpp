/*
 * Edits the surge protection choice held in the project header. One box switches the whole
 * definition on, and two more give the kind, of which the transitory one opens the type list. The
 * toggled signals run the rules that enable and clear the controls, so loading sets the boxes
 * first and the type text after them.
 */
#include "sections/ui/frmSpd.h"

#include "circuits/ui/Combos.h"
#include "kit/ui/Controles.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/ReglasSecciones.h"
#include "sections/ui/FiltroSoloLista.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include <QFormLayout>

using namespace Controles;

frmSpd::frmSpd(QWidget *opener, ContextoSeccion ctx) : MarcoSeccion(QStringLiteral("frmSpd"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    chkSPD = marca(contenido(), "chkSPD", QStringLiteral("Definir SPD"));
    chkSPDPermanent = marca(contenido(), "chkSPDPermanent", QStringLiteral("Permanent"));
    chkSPDTransitori = marca(contenido(), "chkSPDTransitori", QStringLiteral("Transitori"));
    cboSpd = combo(contenido(), "cboSpd",
                   {QStringLiteral("Tipus 1"), QStringLiteral("Tipus 2"), QStringLiteral("Tipus 1+2")});
    FiltroSoloLista::instalar(cboSpd, FiltroSoloLista::Modo::Vaciar);
    l->addWidget(chkSPD);
    l->addWidget(chkSPDPermanent);
    auto *transitorio = new QHBoxLayout;
    transitorio->addWidget(chkSPDTransitori);
    transitorio->addWidget(cboSpd);
    l->addLayout(transitorio);
    // Ticking a box by program runs its rule as a click does.
    connect(chkSPD, &QCheckBox::toggled, this, &frmSpd::clicDefinir);
    connect(chkSPDTransitori, &QCheckBox::toggled, this, &frmSpd::clicTransitorio);
}

void frmSpd::clicDefinir()
{
    cboSpd->setEnabled(false);
    if (!chkSPD->isChecked())
        cboSpd->setEditText(QString());
    // Unticking a ticked transitory box also runs clicTransitorio, which empties and disables the
    // type list.
    chkSPDPermanent->setChecked(false);
    chkSPDTransitori->setChecked(false);
    chkSPDPermanent->setEnabled(chkSPD->isChecked());
    chkSPDTransitori->setEnabled(chkSPD->isChecked());
}

void frmSpd::clicTransitorio()
{
    cboSpd->setEditText(QString());
    cboSpd->setEnabled(chkSPDTransitori->isChecked());
}

void frmSpd::cargarDefectos(FailureReport &)
{
    chkSPD->setChecked(false);
    // The signal fires only on a change, so the rule is called directly for a box that was already
    // unticked.
    clicDefinir();
}

void frmSpd::cargarProyecto(FailureReport &r)
{
    const Cabecera &c = ctx().p.cabecera;
    // An empty text means that no device is defined, whatever TipoSPD holds.
    if (c.TextoSpd.isEmpty()) {
        cargarDefectos(r);
        return;
    }
    chkSPD->setChecked(true);
    switch (c.TipoSPD) {
    case 0:
        chkSPDPermanent->setChecked(true);
        chkSPDTransitori->setChecked(false);
        cboSpd->setEditText(QString());
        cboSpd->setEnabled(false);
        break;
    // Type 1 is transitory alone; type 2 ticks both boxes.
    case 1:
    case 2:
        chkSPDTransitori->setChecked(true);
        chkSPDPermanent->setChecked(c.TipoSPD == 2);
        // The text must follow the tick above, because clicTransitorio empties the list when the
        // box changes.
        cboSpd->setEditText(c.TextoSpd);
        cboSpd->setEnabled(true);
        break;
    default:
        break;
    }
}

bool frmSpd::comprobar(FailureReport &)
{
    const QString error = ReglasSecciones::aceptarSpd(ctx().p.cabecera, chkSPD->isChecked(),
                                                      chkSPDPermanent->isChecked(), chkSPDTransitori->isChecked(),
                                                      cboSpd->currentText());
    // The rule answers with a message; an empty one means the choice is accepted.
    if (error.isEmpty())
        return true;
    Prompts::error(error);
    return false;
}

void frmSpd::informarCancelada()
{
    // The header is dealt with before the base class reports the cancellation.
    ReglasSecciones::cancelarSpd(ctx().p.cabecera, ctx().e.ModificandoSpd);
    MarcoSeccion::informarCancelada();
}
