#include "documents/ui/VentanasFirma.h"

#include "documents/ui/FrmSelecCertificado.h"

void registerSigningWindows()
{
    registerFrmSelecCertificado();
}
