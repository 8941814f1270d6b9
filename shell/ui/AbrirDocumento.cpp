/*
 * Opens a document, unless its path is blank, with the desktop's handler for its URL.
 */
#include "shell/ui/AbrirDocumento.h"

#include "shell/Programas.h"

#include <QDesktopServices>

void AbrirDocumento(const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return;
    QDesktopServices::openUrl(UrlDocumento(ruta));
}
