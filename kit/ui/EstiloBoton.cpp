/*
 * Turns a button state into a style sheet, writing the colour as six zero-padded hex digits: 0xFF
 * would give #0000ff.
 */
#include "kit/ui/EstiloBoton.h"

QString EstiloBoton(EstadoBoton e)
{
    switch (e) {
    case EstadoBoton::Modificant:
        return QStringLiteral("background-color: #%1;").arg(ColorEstado::Modificant, 6, 16, QLatin1Char('0'));
    case EstadoBoton::Correcte:
        return QStringLiteral("background-color: #%1;").arg(ColorEstado::Correcte, 6, 16, QLatin1Char('0'));
    case EstadoBoton::Buit:
        break;
    }
    return QString();
}
