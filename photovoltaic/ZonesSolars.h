#pragma once

#include <QList>
#include <QString>
#include <optional>

// The five solar zones of the map, from zone 1 in the north to zone 5 in
// the south (zones I to V of the building code's zoning by mean daily
// global solar radiation); a higher coefficient gives more panels.
struct ZonaSolar
{
    QString text;       // "Zona 1"
    QString coeficient; // "1,35", read with the decimal comma
};

const QList<ZonaSolar> &ZonesSolars();

// The coefficient of the zone whose text is exactly `text`; none for any
// other text (the empty text of a list with nothing chosen among them).
std::optional<double> CoeficientZonaSolar(const QString &text);

// The zone (0 to 4, "Zona 1" to "Zona 5": zone I to V) of a province of
// Spain by its INE code ("08"), as the building code's table of solar zones
// (CTE, DB HE) gives it for the places it lists in the province; -1 for a
// code that is no province.
int ZonaSolarProvincia(const QString &codiIne);
