#pragma once

#include "kit/EstadoBoton.h"
#include "store/Variante.h"

#include <optional>

// The back colour of a sub-board's differential button as the sub-board's
// record keeps it: the colour numbers of the program's first data files
// (light green 8454016, light red 8421631, the system button face
// -2147483633), stored as numbers and read back from their texts.
Variante colorDeEstado(EstadoBoton estado);
// Empty for a state never stored; a number that is neither green nor red
// reads as the button face.
std::optional<EstadoBoton> estadoDeColor(const Variante &color);
