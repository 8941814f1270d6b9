#pragma once

#include <QString>
#include <QVariant>

// A stored value as a grid cell or a box shows it: numbers with the decimal
// comma, Null as the empty text.
QString TextoCelda(const QVariant &valor);
