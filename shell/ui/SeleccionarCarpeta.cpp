#include "shell/ui/SeleccionarCarpeta.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

QString dialogoEstandar(const QString &titulo, const QString &inicio)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicio);
}

SelectorCarpeta &selector()
{
    static SelectorCarpeta s = dialogoEstandar;
    return s;
}

} // namespace

QString SeleccionarCarpeta(const QString &titulo, const QString &raiz)
{
    const QString inicio =
        raiz.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : raiz;
    return selector()(titulo, inicio);
}

void EstablecerSelectorCarpeta(SelectorCarpeta s)
{
    selector() = s ? std::move(s) : SelectorCarpeta(dialogoEstandar);
}
