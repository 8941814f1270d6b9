#include "documents/ui/DocumentWindows.h"

#include "documents/ui/FrmSelecCertificado.h"
#include "documents/ui/VentanaInforme.h"
#include "documents/ui/frmImprimir.h"
#include "documents/ui/frmVisualizar.h"
#include "kit/ui/WindowRegistry.h"

void registerDocumentWindows()
{
    registerFrmImprimir();
    registerFrmVisualizar();
    for (const MiembroInforme &m : MiembrosInforme()) {
        if (m.informe == Informe::EsquemaFV)
            continue; // the photovoltaic calculator's own window (registerPhotovoltaicWindows)
        const Informe informe = m.informe;
        WindowRegistry::add(m.ventana, [informe](QWidget *opener) { return new VentanaInforme(informe, opener); });
    }
    registerFrmSelecCertificado();
}
