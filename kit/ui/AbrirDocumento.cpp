#include "kit/ui/AbrirDocumento.h"

#include "kit/Programas.h"

#include <QDesktopServices>

void AbrirDocumento(const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return;
    QDesktopServices::openUrl(UrlDocumento(ruta));
}
