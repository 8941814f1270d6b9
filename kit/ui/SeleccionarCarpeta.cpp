/*
 * Asks for a folder, opening on the first usable start among the given root, the remembered folder
 * and home.
 */
#include "kit/ui/SeleccionarCarpeta.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString g_ultima;

bool existe(const QString &carpeta)
{
    return !carpeta.isEmpty() && QFileInfo(carpeta).isDir();
}

} // namespace

QString CarpetaInicial(const QString &raiz)
{
    if (existe(raiz))
        return raiz;
    // Tested at each call, as the folder may have gone since.
    if (existe(g_ultima))
        return g_ultima;
    return QDir::homePath();
}

void RecordarCarpeta(const QString &carpeta)
{
    g_ultima = carpeta;
}

QString SeleccionarCarpeta(const QString &titulo, const QString &raiz)
{
    const QString carpeta = Prompts::instance().chooseFolder(titulo, CarpetaInicial(raiz));
    // Cancelling gives an empty path, which would erase the remembered folder.
    if (!carpeta.isEmpty())
        RecordarCarpeta(carpeta);
    return carpeta;
}
