#include "app/RegisterWindows.h"

#include "catalogues/ui/CatalogueWindows.h"
#include "circuits/ui/VentanasCircuitos.h"
#include "documents/ui/VentanasDocumentos.h"
#include "documents/ui/VentanasFirma.h"
#include "photovoltaic/ui/VentanasFotovoltaica.h"
#include "sections/ui/SectionWindows.h"
#include "shell/ui/VentanasProyecto.h"

void registerAllWindows()
{
    // One call per subsystem that has windows to open by name.
    registerCatalogueWindows();
    registerShellProjectWindows();
    registerSectionWindows();
    registerCircuitWindows();
    registerDocumentWindows();
    registerSigningWindows();
    registerPhotovoltaicWindows();
}
