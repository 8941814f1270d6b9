/*
 * Maps a button's state to the colour number stored for it and back again.
 */
#include "circuits/ColorBoton.h"

#include "platform/Conversions.h"

namespace {
constexpr double kVerde = 8454016;      // &H80FF80
constexpr double kRojo = 8421631;       // &H8080FF
constexpr double kCara = -2147483633.0; // &H8000000F
} // namespace

Variante colorDeEstado(EstadoBoton estado)
{
    switch (estado) {
    case EstadoBoton::Correcte:
        return Variante(kVerde);
    case EstadoBoton::Modificant:
        return Variante(kRojo);
    // Buit takes this branch, as does any state without a colour of its own.
    default:
        return Variante(kCara);
    }
}

std::optional<EstadoBoton> estadoDeColor(const Variante &color)
{
    const QString texto = color.texto();
    if (texto.isEmpty())
        return std::nullopt;
    // The colour may come back as a number or as its text; a text that is not numeric counts as 0,
    // which matches neither colour and reads as Buit.
    const double n = color.esNumero() ? color.numero()
                     : Conversions::isNumeric(texto) ? Conversions::textToNumber(texto)
                                                     : 0;
    if (n == kVerde)
        return EstadoBoton::Correcte;
    if (n == kRojo)
        return EstadoBoton::Modificant;
    return EstadoBoton::Buit;
}
