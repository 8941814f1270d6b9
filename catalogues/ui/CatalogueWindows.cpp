#include "catalogues/ui/CatalogueWindows.h"

#include "catalogues/ui/FrmCatalogo.h"
#include "catalogues/ui/FrmClientes.h"
#include "catalogues/ui/FrmEmpresa.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"

void registerCatalogueWindows()
{
    for (const DefinicionCatalogo *def : DefinicionCatalogo::todas()) {
        WindowRegistry::add(def->formulario, [def](QWidget *opener) -> QWidget * {
            return new FrmCatalogo(Database::shared(), *def, opener);
        });
    }
    WindowRegistry::add(QStringLiteral("frmClientes"),
                        [](QWidget *opener) -> QWidget * { return new FrmClientes(Database::shared(), opener); });
    WindowRegistry::add(QStringLiteral("frmEmpresa"),
                        [](QWidget *opener) -> QWidget * { return new FrmEmpresa(Database::shared(), opener); });
}
