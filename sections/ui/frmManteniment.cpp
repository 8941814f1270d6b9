/*
 * Lays out a form in two columns, captions left and boxes right: first cyan boxes that show data,
 * then three that can be filled in. The class overrides none of the loading, checking or saving
 * steps.
 */
#include "sections/ui/frmManteniment.h"

#include "kit/ui/Controles.h"

#include <QGridLayout>

using namespace Controles;

frmManteniment::frmManteniment(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmManteniment"), ctx, opener)
{
    auto *l = new QGridLayout(contenido());
    const QPair<const char *, const char *> resumen[] = {
        {"txtMaximaAdmisible", "Potència màxima admissible"}, {"txtAInstalar", "Potència instal·lada"},
        {"txtActivitat", "Activitat"},                        {"txtSuperficie", "Superfície m²"},
        {"txtTensio", "Tensió"},                              {"txtEmpresa", "Empresa subministradora:"}};
    // One row counter runs through the three loops: the summary takes rows 0 to 5, the two memos 6
    // and 7, the contract boxes 8 to 10.
    int fila = 0;
    for (const auto &[nombre, texto] : resumen) {
        // The captions are char literals with accents, so they are decoded as UTF-8.
        l->addWidget(etiqueta(contenido(), QString::fromUtf8(texto)), fila, 0);
        auto *c = caja(contenido(), nombre, true);
        fondo(c, kCian);
        // Keeps the box out of the tab order and stops a click from focusing it.
        c->setFocusPolicy(Qt::NoFocus);
        l->addWidget(c, fila++, 1);
    }
    for (const auto &[nombre, texto] : {QPair<const char *, const char *>{"txtAltresDades", "Altres dades addicionals:"},
                                        {"txtObservacions", "Observacions:"}}) {
        l->addWidget(etiqueta(contenido(), QString::fromUtf8(texto)), fila, 0);
        auto *m = memo(contenido(), nombre, true, 70);
        fondo(m, kCian);
        m->setFocusPolicy(Qt::NoFocus);
        l->addWidget(m, fila++, 1);
    }
    const QPair<const char *, const char *> contrato[] = {{"txtContractada", "Potència contractada"},
                                                          {"txtNexpedient", "Nº d'expedient BT:"},
                                                          {"txtPolissa", "Polissa de R.C.:"}};
    for (const auto &[nombre, texto] : contrato) {
        l->addWidget(etiqueta(contenido(), QString::fromUtf8(texto)), fila, 0);
        l->addWidget(caja(contenido(), nombre), fila++, 1);
    }
}
