/*
 * Turns an empty root into the user's desktop location before the prompts service is asked for a
 * folder.
 */
#include "shell/ui/SeleccionarCarpeta.h"

#include "platform/Prompts.h"

#include <QStandardPaths>

QString SeleccionarCarpeta(const QString &titulo, const QString &raiz)
{
    const QString inicio =
        raiz.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : raiz;
    return Prompts::instance().chooseFolder(titulo, inicio);
}
