#include "app/RegisterWindows.h"

#include "catalogues/ui/CatalogueWindows.h"
#include "circuits/ui/CircuitWindows.h"
#include "documents/ui/DocumentWindows.h"
#include "photovoltaic/ui/PhotovoltaicWindows.h"
#include "sections/ui/SectionWindows.h"
#include "shell/ui/ShellWindows.h"

void registerAllWindows()
{
    // One call per subsystem that has windows to open by name.
    registerCatalogueWindows();
    registerShellWindows();
    registerSectionWindows();
    registerCircuitWindows();
    registerDocumentWindows();
    registerPhotovoltaicWindows();
}
