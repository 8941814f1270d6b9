#include "sections/ui/frmComentariosMemoria.h"

#include "kit/ui/Controles.h"

#include <QVBoxLayout>

using namespace Controles;

frmComentariosMemoria::frmComentariosMemoria(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmComentariosMemoria"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    l->addWidget(memo(contenido(), "txtComentariosMemoria"));
    auto *edificio = new QHBoxLayout;
    edificio->addWidget(etiqueta(contenido(), QStringLiteral("Característiques Edifici")));
    edificio->addWidget(caja(contenido(), "txtCarEdifici"));
    l->addLayout(edificio);
}
