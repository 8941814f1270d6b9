/*
 * Puts four windows into the registry by calling each one's own register function once, in turn.
 */
#include "shell/ui/VentanasProyecto.h"

#include "shell/ui/frmActualizar.h"
#include "shell/ui/frmCopiarProyecto.h"
#include "shell/ui/frmModEli.h"
#include "shell/ui/frmPrincipal.h"

void registerShellProjectWindows()
{
    registerFrmPrincipal();
    registerFrmModEli();
    registerFrmCopiarProyecto();
    registerFrmActualizar();
}
