#pragma once

#include <QString>

#include <functional>

// The folder chooser: the chosen folder's path, or "" when the user
// cancels. Without a root folder it starts at the desktop.
QString SeleccionarCarpeta(const QString &titulo, const QString &raiz = {});

// The dialog behind SeleccionarCarpeta, given the title and the starting
// folder; tests put their own in place. An empty function restores the
// standard folder dialog.
using SelectorCarpeta = std::function<QString(const QString &titulo, const QString &inicio)>;
void EstablecerSelectorCarpeta(SelectorCarpeta selector);
