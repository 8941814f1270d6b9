#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Text drawing of the reports. The painter works in points (1/72 inch)
// whatever the device's resolution, so a font is made for the device.
namespace TextInforme {

// A font of `mida` points for the painter's device.
QFont lletra(const QPainter &p, const QString &familia, double mida, bool negreta = false, bool cursiva = false);

// Draws a text inside a box: `gir` 90 turns it to read upwards, -90
// downwards. A text that does not fit on one line is broken into lines
// when `ajusta` is set, and then made smaller, down to half its size; what
// still does not fit is cut at the box.
void dibuixar(QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, Qt::Alignment alinea,
              int gir = 0, bool ajusta = false);

} // namespace TextInforme
