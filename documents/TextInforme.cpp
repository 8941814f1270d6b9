#include "documents/TextInforme.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace TextInforme {

QFont lletra(const QPainter &p, const QString &familia, double mida, bool negreta, bool cursiva)
{
    QFont f(familia.isEmpty() ? QStringLiteral("DejaVu Sans") : familia);
    const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
    f.setPointSizeF(mida * 72.0 / (dpi > 0 ? dpi : 72));
    f.setBold(negreta);
    f.setItalic(cursiva);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fl" or "fi" drawn as one glyph would not be found by a
    // search of the PDF's text. Any letter spacing turns them off.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return f;
}

namespace {

// The size at which the text fits the box (at least half the font's).
QFont ajustada(QPainter &p, const QSizeF &mida, const QString &text, QFont f, bool ajusta)
{
    const double original = f.pointSizeF();
    for (double factor = 1.0; factor >= 0.5; factor -= 0.1) {
        f.setPointSizeF(original * factor);
        p.setFont(f);
        const QFontMetricsF fm(f, p.device());
        const int flags = ajusta ? Qt::TextWordWrap : 0;
        const QRectF r = fm.boundingRect(QRectF(QPointF(0, 0), QSizeF(mida.width(), 1e6)), flags, text);
        if (r.width() <= mida.width() + 0.01 && (!ajusta || r.height() <= mida.height() + 0.5))
            return f;
    }
    return f;
}

} // namespace

void dibuixar(QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, Qt::Alignment alinea,
              int gir, bool ajusta)
{
    if (text.isEmpty())
        return;
    p.save();
    QRectF r = caixa;
    if (gir == 90 || gir == -90) {
        p.translate(caixa.center());
        p.rotate(-gir);
        r = QRectF(-caixa.height() / 2, -caixa.width() / 2, caixa.height(), caixa.width());
    }
    const QFont f = ajustada(p, r.size(), text, font, ajusta);
    p.setFont(f);
    p.setClipRect(r.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    p.drawText(r, int(alinea) | (ajusta ? Qt::TextWordWrap : 0), text);
    p.restore();
}

} // namespace TextInforme
