/*
 * Calls the windows' own registration functions; this must happen before MDIfrmMain::abrir can
 * find them.
 */
#include "shell/ui/ShellWindows.h"

#include "shell/ui/frmActualizar.h"
#include "shell/ui/frmCopiarProyecto.h"
#include "shell/ui/frmModEli.h"
#include "shell/ui/frmPrincipal.h"

void registerShellWindows()
{
    registerFrmPrincipal();
    registerFrmModEli();
    registerFrmCopiarProyecto();
    registerFrmActualizar();
}
