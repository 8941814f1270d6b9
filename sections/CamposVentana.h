#pragma once

#include "sections/CampoSeccion.h"

namespace CamposVentana {
// The bound controls of a section window by its name; empty for a window
// whose controls are all handled by its own rules.
CamposSeccion de(const QString &ventana);
} // namespace CamposVentana
