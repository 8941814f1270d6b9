#include "photovoltaic/ZonasSolares.h"

#include "platform/Conversions.h"

const QList<ZonaSolar> &ZonasSolares()
{
    static const QList<ZonaSolar> z{
        {QStringLiteral("Zona 1"), QStringLiteral("1,35")}, {QStringLiteral("Zona 2"), QStringLiteral("1,25")},
        {QStringLiteral("Zona 3"), QStringLiteral("1,15")}, {QStringLiteral("Zona 4"), QStringLiteral("1,05")},
        {QStringLiteral("Zona 5"), QStringLiteral("1")},
    };
    return z;
}

std::optional<double> CoeficientZonaSolar(const QString &texto)
{
    for (const ZonaSolar &z : ZonasSolares())
        if (texto == z.texto)
            return Conversions::textToNumber(z.coeficiente);
    return std::nullopt;
}
