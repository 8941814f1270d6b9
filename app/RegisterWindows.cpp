#include "app/RegisterWindows.h"

#include "catalogues/ui/CatalogueWindows.h"
#include "documents/ui/VentanasFirma.h"
#include "shell/ui/VentanasProyecto.h"

void registerAllWindows()
{
    // One call per subsystem that has windows to open by name.
    registerCatalogueWindows();
    registerShellProjectWindows();
    registerSigningWindows();
}
