#pragma once

#include <QString>

// Opens a file or web address with the desktop's handler and returns at
// once; a failure is not reported.
void AbrirDocumento(const QString &ruta);
