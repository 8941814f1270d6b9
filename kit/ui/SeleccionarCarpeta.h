#pragma once

#include <QString>

// The folder chooser: the chosen folder's path, or "" when the user
// cancels. It opens on a folder that exists (CarpetaInicial) and remembers
// the folder chosen. The dialog is the prompts service's
// (Prompts::chooseFolder), so tests answer it.
QString SeleccionarCarpeta(const QString &titulo, const QString &raiz = {});

// The folder a chooser opens on: `raiz` when it exists, else the last folder
// used in this run while it still exists, else the home folder.
QString CarpetaInicial(const QString &raiz = {});
// Remembers the folder the user last chose or saved into ("" forgets it).
void RecordarCarpeta(const QString &carpeta);
