#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Text drawing of the reports. The painter works in points (1/72 inch)
// whatever the device's resolution, so a font is made for the device.
namespace TextInforme {

// No text is made smaller than this, in points.
constexpr double kMidaMinima = 6.0;

// How much of a text a box of this size (in points) could ever show, at
// the smallest size and with the narrowest characters, and one character
// more: only that much of a text is laid out in it.
qsizetype caractersVisibles(const QSizeF &caixa);

// The most of a text that any box no larger than a sheet of this size, in
// either orientation, could ever show: all that a document needs to hold of
// a text.
qsizetype caractersVisiblesFull(const QSizeF &full);

// A font of `mida` points for the painter's device.
QFont lletra(const QPainter &p, const QString &familia, double mida, bool negreta = false, bool cursiva = false);

// Draws a text inside a box: `gir` 90 turns it to read upwards, -90
// downwards. A text that does not fit on one line is broken into lines
// where the box is tall enough, then made smaller, never below
// kMidaMinima (nor above its own size); what still does not fit is cut
// with an ellipsis on the last line that fits. Justified text
// (Qt::AlignJustify) stretches every line but a paragraph's last to the
// box's width; a line of one word stays left. Unless `ajusta` is set the
// text is a one-line field, whose line breaks and tabs print as spaces.
// Only as much of the text as could ever fit in the box is laid out, so a
// text of any length costs about the same.
void dibuixar(QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, Qt::Alignment alinea,
              int gir = 0, bool ajusta = false);

// Texts are laid out from as much of their beginning as decides their
// lines; with `sencers` set, whole, as the layouts that check the two give
// the same lines do. Returns the setting it replaces.
bool maquetarSencers(bool sencers);

// The size in points that dibuixar gives this text in this box: the font's
// own when it fits, else the size it is made smaller to (the font's own for
// an empty text). Texts drawn alike side by side take the smallest of their
// sizes, so that they print at one size.
double midaAjustada(const QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, int gir = 0,
                    bool ajusta = false);

// One line of text as drawn: in points from the sheet's top-left corner,
// the line's extent and the box it was given, its size in points, the
// text's alignment, whether it ends its paragraph, which text it belongs
// to (the lines of one text share the number) and its turn.
struct Tros
{
    QString text;
    QRectF rect;
    QRectF caixa;
    double mida = 0;
    Qt::Alignment alinea;
    bool darrera = true;
    int peca = 0;
    int gir = 0;
};

// Receives every line the reports draw while it is installed (the layout
// tests install one); with none installed nothing is recorded.
class Registre
{
public:
    virtual ~Registre() = default;
    virtual void nouFull() = 0; // a new sheet begins
    virtual void tros(const Tros &t) = 0;
};

// Installs a recorder (nullptr removes it); returns the one it replaces.
Registre *instalarRegistre(Registre *r);
Registre *registre();

} // namespace TextInforme
