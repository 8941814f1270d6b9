#include "documents/TextInforme.h"

#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <atomic>

namespace TextInforme {

namespace {

std::atomic<Registre *> g_registre{nullptr};
std::atomic<int> g_peces{0};

// No character is narrower than this, in points, at the smallest size: it
// bounds how much of a text can ever show in a box.
constexpr double kAmpleMinimCaracter = 1.0;

// Texts are laid out at one resolution whatever the device, so that a
// document breaks its lines alike on screen, in a PDF file and on paper.
constexpr int kDpiMaquetacio = 600;

QPaintDevice *dispositiuMaquetacio()
{
    static QImage imatge = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int puntsPerMetre = qRound(kDpiMaquetacio / 0.0254);
        i.setDotsPerMeterX(puntsPerMetre);
        i.setDotsPerMeterY(puntsPerMetre);
        return i;
    }();
    return &imatge;
}

int dpiY(const QPainter &p)
{
    const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
    return dpi > 0 ? dpi : 72;
}

// The part of a text that could show in a box of this size at the smallest
// font; one character more, so that what is cut off is still known to be
// there. Line breaks and tabs of a one-line field become spaces.
QString preparat(const QString &text, const QSizeF &mida, bool ajusta)
{
    const qsizetype limit = caractersVisibles(mida);
    QString t = text.size() > limit ? text.left(limit) : text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : t) {
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                 || c == QChar::ParagraphSeparator)
            c = ajusta ? QChar(QChar::LineSeparator) : QLatin1Char(' ');
    }
    return t;
}

struct Linia
{
    QString text;
    double ample = 0;
    bool darrera = false; // the last line of its paragraph
};

struct Maquetacio
{
    QList<Linia> linies;
    double alcadaLinia = 0;
    double ascendent = 0;
    bool cap = false; // the whole text fits
};

// Characters past a character whose shape and width are known to be those
// it has in the whole text, when a layout stops before the text's end.
constexpr qsizetype kContext = 32;
// The first part of a long text laid out; doubled until it decides.
constexpr qsizetype kPrimerTros = 256;

// The text broken into lines of the box's width at this font, at most as
// many as the box's height holds (one at least), between words. At the
// smallest size (`tallar`) a word wider than the box is broken too, and
// when the text needs more lines the last one takes the rest, cut with an
// ellipsis.
//
// Only the text's first `n` characters are laid out; `decidit` tells
// whether they give what the whole text gives: with the line past the
// box's last ending well before the cut, the box's lines were broken as in
// the whole text (a greedy break looks no further than just past each
// line); at a size that breaks only between words, a last line that
// reaches the cut as one word already wider than the box tells only that
// the text does not fit, its lines being of no use then.
Maquetacio maquetarPrincipi(const QString &text, qsizetype n, const QFont &f, QPaintDevice *dispositiu,
                            const QSizeF &mida, bool tallar, bool &decidit)
{
    const bool tot = n >= text.size();
    const QString tros = tot ? text : text.left(n);
    decidit = tot;
    Maquetacio m;
    const QFontMetricsF fm(f, dispositiu);
    m.alcadaLinia = fm.height();
    m.ascendent = fm.ascent();
    const int maxLinies = std::max(1, int((mida.height() + 0.5) / m.alcadaLinia));
    QTextLayout layout(tros, f, dispositiu);
    QTextOption opcio;
    opcio.setWrapMode(tallar ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(opcio);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    int darrerInici = 0;
    bool sobra = false;
    QTextLine darreraLinia;
    for (;;) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(std::max(0.0, mida.width()));
        if (m.linies.size() == maxLinies) {
            sobra = true;
            decidit = decidit || l.textStart() + l.textLength() <= n - kContext;
            break;
        }
        darreraLinia = l;
        darrerInici = l.textStart();
        QString t = tros.mid(l.textStart(), l.textLength());
        const bool darrera = l.textStart() + l.textLength() >= text.size() || t.endsWith(QChar::LineSeparator);
        while (!t.isEmpty() && (t.back().isSpace() || t.back() == QChar::LineSeparator))
            t.chop(1);
        m.linies.append({t, l.naturalTextWidth(), darrera});
    }
    if (!decidit && !sobra && !tallar && darreraLinia.isValid() && darreraLinia.textStart() < n - kContext) {
        // The word measured on its own, less what its kerning where the
        // layout splits long runs (every 4096 characters) may differ by.
        QTextBoundaryFinder trencs(QTextBoundaryFinder::Line, tros);
        trencs.setPosition(darreraLinia.textStart());
        const QString paraula = tros.mid(darreraLinia.textStart(), n - kContext - darreraLinia.textStart());
        const double marge = fm.maxWidth() * double(2 + paraula.size() / 4096);
        decidit = trencs.toNextBoundary() > n - kContext
            && fm.horizontalAdvance(paraula) - marge > mida.width() + 0.01;
    }
    layout.endLayout();
    if (!decidit)
        return m;
    bool ample = true;
    for (const Linia &l : std::as_const(m.linies))
        ample = ample && l.ample <= mida.width() + 0.01;
    m.cap = tot && !sobra && ample && m.alcadaLinia * m.linies.size() <= mida.height() + 0.5;
    if (!m.cap && tallar && !m.linies.isEmpty()) {
        QString resta = text.mid(darrerInici);
        resta.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString tallat = fm.elidedText(resta.trimmed(), Qt::ElideRight, std::max(0.0, mida.width()));
        m.linies.last() = {tallat, fm.horizontalAdvance(tallat), true};
    }
    return m;
}

// Whether the layout of a text's beginning can stand for the whole text's:
// a text written left to right only (the direction of a right-to-left
// text, and of the signs among it, is decided by what follows them) and
// without surrogate pairs. From how many characters on it can: past the
// first letter of a script, with some to spare (signs common to scripts,
// at the start, take the script of the letters after them).
qsizetype principiFiable(const QString &text)
{
    qsizetype primeraLletra = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate())
            return -1;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return -1;
        default:
            break;
        }
        const QChar::Script script = c.script();
        if (primeraLletra < 0 && script != QChar::Script_Common && script != QChar::Script_Inherited
            && script != QChar::Script_Unknown)
            primeraLletra = i;
    }
    return primeraLletra < 0 ? 0 : primeraLletra + kContext + 1;
}

std::atomic<bool> g_sencers{false};

Maquetacio maquetar(const QString &text, const QFont &f, QPaintDevice *dispositiu, const QSizeF &mida, bool tallar)
{
    bool decidit = false;
    if (text.size() > kPrimerTros && !g_sencers.load(std::memory_order_relaxed)) {
        const qsizetype fiable = principiFiable(text);
        for (qsizetype n = kPrimerTros; fiable >= 0 && n < text.size(); n *= 2) {
            if (n < fiable)
                continue;
            Maquetacio m = maquetarPrincipi(text, n, f, dispositiu, mida, tallar, decidit);
            if (decidit)
                return m;
        }
    }
    return maquetarPrincipi(text, text.size(), f, dispositiu, mida, tallar, decidit);
}

// The last layouts made, most recent first: a text laid out again at the
// same font in a box of the same size (a sheet's heading repeated on every
// sheet, a size found for texts drawn alike and then drawn) is broken into
// lines once. A layout depends on nothing but these.
struct MaquetacioFeta
{
    QString text;
    QFont font;
    QPaintDevice *dispositiu = nullptr;
    QSizeF mida;
    bool tallar = false;
    Maquetacio m;
};

constexpr qsizetype kMaquetacionsFetes = 64;

Maquetacio maquetarUnCop(const QString &text, const QFont &f, QPaintDevice *dispositiu, const QSizeF &mida,
                         bool tallar)
{
    if (g_sencers.load(std::memory_order_relaxed))
        return maquetar(text, f, dispositiu, mida, tallar);
    thread_local QList<MaquetacioFeta> fetes;
    for (qsizetype i = 0; i < fetes.size(); ++i) {
        const MaquetacioFeta &feta = fetes.at(i);
        // Sizes compared exactly (QSizeF's == is fuzzy), as the font's.
        if (feta.tallar == tallar && feta.dispositiu == dispositiu && feta.mida.width() == mida.width()
            && feta.mida.height() == mida.height() && feta.font.pointSizeF() == f.pointSizeF() && feta.font == f
            && feta.text == text) {
            fetes.move(i, 0);
            return fetes.constFirst().m;
        }
    }
    if (fetes.size() == kMaquetacionsFetes)
        fetes.removeLast();
    fetes.prepend({text, f, dispositiu, mida, tallar, maquetar(text, f, dispositiu, mida, tallar)});
    return fetes.constFirst().m;
}

// Draws a line of words from `origen` (its baseline) so that its last word
// ends at `ample`: the room left is shared between the gaps between words.
// Words are measured with `mesura`, the font the line was broken with.
// False, and nothing drawn, for a line of one word.
bool justificar(QPainter &p, const QString &text, const QPointF &origen, double ample, const QFont &mesura)
{
    const QStringList paraules = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (paraules.size() < 2)
        return false;
    const QFontMetricsF fm(mesura, dispositiuMaquetacio());
    QList<double> amples;
    double total = 0;
    for (const QString &w : paraules) {
        amples.append(fm.horizontalAdvance(w));
        total += amples.back();
    }
    const double espai = (ample - total) / double(paraules.size() - 1);
    double x = origen.x();
    for (qsizetype i = 0; i < paraules.size(); ++i) {
        // The last word is set against the right edge, so that rounding
        // never leaves the line short.
        const double xi = i + 1 == paraules.size() ? origen.x() + ample - amples[i] : x;
        p.drawText(QPointF(xi, origen.y()), paraules[i]);
        x += amples[i] + espai;
    }
    return true;
}

} // namespace

qsizetype caractersVisibles(const QSizeF &caixa)
{
    const double alcadaMinima = kMidaMinima; // a line is taller than its font's size
    const qsizetype linies = std::max<qsizetype>(1, qsizetype(caixa.height() / alcadaMinima) + 1);
    const qsizetype perLinia = qsizetype(std::max(0.0, caixa.width()) / kAmpleMinimCaracter) + 2;
    return linies * perLinia + 1;
}

qsizetype caractersVisiblesFull(const QSizeF &full)
{
    return std::max(caractersVisibles(full), caractersVisibles(full.transposed()));
}

QFont lletra(const QPainter &p, const QString &familia, double mida, bool negreta, bool cursiva)
{
    QFont f(familia.isEmpty() ? QStringLiteral("DejaVu Sans") : familia);
    f.setPointSizeF(mida * 72.0 / dpiY(p));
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

// A text fitted into a box of this size (unturned): the font for the
// device, the one it was measured with, and its lines.
struct Ajust
{
    QFont f;
    QFont mesura;
    Maquetacio m;
    double mida = 0; // points
};

// The sizes tried, from the font's own down to the smallest: at each the
// text may take several lines.
Ajust ajustar(const QPainter &p, const QString &t, const QFont &font, const QSizeF &r)
{
    const double escala = dpiY(p) / 72.0; // the font's size is for the device
    const double original = font.pointSizeF() * escala;
    const double minima = std::min(original, kMidaMinima);
    Ajust a;
    a.f = font;
    for (double mida = original;; mida = std::max(minima, mida * 0.92)) {
        a.f.setPointSizeF(mida / escala);
        a.mesura = a.f;
        a.mesura.setPointSizeF(mida * 72.0 / kDpiMaquetacio);
        a.mida = mida;
        const bool darrera = mida <= minima + 1e-9;
        a.m = maquetarUnCop(t, a.mesura, dispositiuMaquetacio(), r, darrera);
        if (a.m.cap || darrera)
            break;
    }
    return a;
}

QSizeF midaGirada(const QRectF &caixa, int gir)
{
    return gir == 90 || gir == -90 ? caixa.size().transposed() : caixa.size();
}

} // namespace

double midaAjustada(const QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, int gir, bool ajusta)
{
    const QSizeF r = midaGirada(caixa, gir);
    const QString t = preparat(text, r, ajusta);
    if (t.trimmed().isEmpty())
        return font.pointSizeF() * dpiY(p) / 72.0;
    return ajustar(p, t, font, r).mida;
}

void dibuixar(QPainter &p, const QRectF &caixa, const QString &text, const QFont &font, Qt::Alignment alinea, int gir,
              bool ajusta)
{
    if (text.isEmpty())
        return;
    QRectF r = caixa;
    QTransform transformacio;
    if (gir == 90 || gir == -90) {
        transformacio.translate(caixa.center().x(), caixa.center().y());
        transformacio.rotate(-gir);
        r = QRectF(-caixa.height() / 2, -caixa.width() / 2, caixa.height(), caixa.width());
    }
    const QString t = preparat(text, r.size(), ajusta);
    if (t.trimmed().isEmpty())
        return;

    const double escala = dpiY(p) / 72.0;
    const Ajust ajust = ajustar(p, t, font, r.size());
    const QFont &f = ajust.f;
    const QFont &mesuraDibuix = ajust.mesura;
    const Maquetacio &m = ajust.m;

    p.save();
    p.setTransform(transformacio, true);
    p.setFont(f);
    p.setClipRect(r.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    const double total = m.alcadaLinia * m.linies.size();
    double y = r.top();
    if (alinea.testFlag(Qt::AlignBottom))
        y = r.bottom() - total;
    else if (!alinea.testFlag(Qt::AlignTop))
        y = r.top() + (r.height() - total) / 2;
    Registre *registre = g_registre.load(std::memory_order_relaxed);
    const QTransform aPunts = registre ? p.transform() * QTransform::fromScale(1 / escala, 1 / escala) : QTransform();
    const int peca = g_peces.fetch_add(1, std::memory_order_relaxed);
    for (const Linia &l : std::as_const(m.linies)) {
        double x = r.left();
        double ample = l.ample;
        if (alinea.testFlag(Qt::AlignJustify) && !l.darrera && justificar(p, l.text, QPointF(x, y + m.ascendent),
                                                                           r.width(), mesuraDibuix)) {
            ample = r.width();
        } else {
            if (alinea.testFlag(Qt::AlignRight))
                x = r.right() - l.ample;
            else if (alinea.testFlag(Qt::AlignHCenter))
                x = r.left() + (r.width() - l.ample) / 2;
            p.drawText(QPointF(x, y + m.ascendent), l.text);
        }
        if (registre && !l.text.isEmpty())
            registre->tros({l.text, aPunts.mapRect(QRectF(x, y, ample, m.alcadaLinia)), aPunts.mapRect(r),
                            f.pointSizeF() * escala, alinea, l.darrera, peca, gir});
        y += m.alcadaLinia;
    }
    p.restore();
}

bool maquetarSencers(bool sencers)
{
    return g_sencers.exchange(sencers);
}

Registre *instalarRegistre(Registre *r)
{
    return g_registre.exchange(r);
}

Registre *registre()
{
    return g_registre.load(std::memory_order_relaxed);
}

} // namespace TextInforme
