/*
 * Stacks three captioned memos in one column and ends with a captioned box on a single row; the
 * constructor is all the class adds to its base.
 */
#include "sections/ui/frmObservacionesCertificado.h"

#include "kit/ui/Controles.h"

#include <QVBoxLayout>

using namespace Controles;

frmObservacionesCertificado::frmObservacionesCertificado(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmObservacionesCertificado"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    l->addWidget(etiqueta(contenido(), QStringLiteral("Observacions del Certificat")));
    l->addWidget(memo(contenido(), "txtObservacionesCertificado"));
    l->addWidget(etiqueta(contenido(), QStringLiteral("Observacions del Projecte o MTD")));
    l->addWidget(memo(contenido(), "txtObsProyecto"));
    l->addWidget(etiqueta(contenido(), QStringLiteral("Direcció d'obra")));
    l->addWidget(memo(contenido(), "txtObsDireccionObra"));
    // This row is created without a parent; adding it to the column below hands over its
    // ownership.
    auto *peticion = new QHBoxLayout;
    peticion->addWidget(etiqueta(contenido(), QStringLiteral("Núm.Petició")));
    peticion->addWidget(caja(contenido(), "txtNumPeticion"));
    l->addLayout(peticion);
}
