#pragma once

#include "kit/EstadoBoton.h"

#include <QString>

// The style sheet a button of a state is shown with: its back colour, or
// none for an empty one (the button face).
QString EstiloBoton(EstadoBoton e);
