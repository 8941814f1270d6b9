#pragma once

#include <QtGlobal>

// The state of a button of the project form, shown by its back colour:
// empty (button face), being edited (light red), complete (light green).
// The colour is derived from the state and nothing else.
enum class EstadoBoton { Buit, Modificant, Correcte };

// Colours as red, green, blue.
namespace ColorEstado {
constexpr quint32 Modificant = 0xFF8080; // light red
constexpr quint32 Correcte = 0x80FF80;   // light green
constexpr quint32 LlegendaBuit = 0xE0E0E0; // light grey square of the legend
} // namespace ColorEstado
