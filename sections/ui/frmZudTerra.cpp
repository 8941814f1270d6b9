/*
 * Builds a form of two text boxes, a list of sections and a box for the measured value, and gives
 * that last box a starting value from the project header.
 */
#include "sections/ui/frmZudTerra.h"

#include "kit/ui/Controles.h"
#include "store/ProyectoActual.h"
#include <QFormLayout>

using namespace Controles;

frmZudTerra::frmZudTerra(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmZudTerra"), ctx, opener)
{
    auto *l = new QFormLayout(contenido());
    l->addRow(QStringLiteral("Tipus"), caja(contenido(), "txtTipus"));
    l->addRow(QStringLiteral("Línia d'Enllaç (TERRA)"),
              combo(contenido(), "TERRA", QStringLiteral("25 35 50 70").split(QLatin1Char(' '))));
    l->addRow(QStringLiteral("Nombre d' Electrodes"), caja(contenido(), "txtValorElectrodos"));
    l->addRow(QStringLiteral("Valor de la Medició"), caja(contenido(), "txtValorMedicion"));
}

// The box is found by the name given in the constructor, so the two must stay equal.
void frmZudTerra::cargarDefectos(FailureReport &)
{
    // The planned earth resistance is offered when nothing is loaded.
    contenido()->findChild<QLineEdit *>(QStringLiteral("txtValorMedicion"))
        ->setText(ctx().p.cabecera.ResistenciaTierra);
}
