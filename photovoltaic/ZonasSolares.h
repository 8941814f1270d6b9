#pragma once

#include <QList>
#include <QString>
#include <optional>

// The five solar zones of the map, from zone 1 in the north to zone 5 in
// the south; a higher coefficient gives more panels.
struct ZonaSolar
{
    QString texto;       // "Zona 1"
    QString coeficiente; // "1,35", read with the decimal comma
};

const QList<ZonaSolar> &ZonasSolares();

// The coefficient of the zone whose text is exactly `texto`; none for any
// other text (the empty text of a list with nothing chosen among them).
std::optional<double> CoeficientZonaSolar(const QString &texto);
