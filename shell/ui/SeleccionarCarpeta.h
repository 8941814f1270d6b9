#pragma once

#include <QString>

// The folder chooser: the chosen folder's path, or "" when the user
// cancels. Without a root folder it starts at the desktop. The dialog is
// the prompts service's (Prompts::chooseFolder), so tests answer it.
QString SeleccionarCarpeta(const QString &titulo, const QString &raiz = {});
