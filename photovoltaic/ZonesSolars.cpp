#include "photovoltaic/ZonesSolars.h"

#include "platform/Conversions.h"

const QList<ZonaSolar> &ZonesSolars()
{
    static const QList<ZonaSolar> z{
        {QStringLiteral("Zona 1"), QStringLiteral("1,35")}, {QStringLiteral("Zona 2"), QStringLiteral("1,25")},
        {QStringLiteral("Zona 3"), QStringLiteral("1,15")}, {QStringLiteral("Zona 4"), QStringLiteral("1,05")},
        {QStringLiteral("Zona 5"), QStringLiteral("1")},
    };
    return z;
}

std::optional<double> CoeficientZonaSolar(const QString &text)
{
    for (const ZonaSolar &z : ZonesSolars())
        if (text == z.text)
            return Conversions::textToNumber(z.coeficient);
    return std::nullopt;
}

int ZonaSolarProvincia(const QString &codiIne)
{
    // Zone I to V of each province at the place of its INE code (1 to 52);
    // every place the table lists in a province has the same zone.
    static const char kZones[] = "02455454334545524354154534324552214524513534454414445";
    bool ok = false;
    const int codi = codiIne.toInt(&ok);
    if (!ok || codiIne.size() != 2 || codi < 1 || codi > 52)
        return -1;
    return kZones[codi] - '1';
}
