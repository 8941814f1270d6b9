/*
 * Draws a single-line electrical diagram with a QPainter from a recordset that holds one
 * differential and its lines per row. grups() turns the rows into groups of lines, fulls() spreads
 * the groups over sheets, and dibuixar() draws one such sheet. A group carries its row number, so
 * dibuixar() needs the same recordset that grups() read. Both fulls() and dibuixar() should get
 * the same rectangle and options, because the column count reserves the room that the labels, the
 * continuation mark and the branch take when drawn.
 */
#include "documents/EsquemaUnifilar.h"

#include "documents/FormatoInforme.h"
#include "documents/TextInforme.h"
#include "platform/Conversions.h"
#include "platform/RecordSet.h"
#include "store/ProyectoActual.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

namespace {

// The trimmed text of a field, or an empty string when the column is missing or the row is out of
// range. Callers rely on this to read row 0 of an empty recordset and columns that only some
// queries have.
QString text(const RecordSet &rs, int fila, const QString &camp)
{
    const int i = rs.indexOf(camp);
    if (i < 0 || fila < 0 || fila >= rs.count())
        return QString();
    return Conversions::valueToText(rs.value(fila, i)).trimmed();
}

// A missing column or row counts as false, with the same bounds as text().
bool cert(const RecordSet &rs, int fila, const QString &camp)
{
    const int i = rs.indexOf(camp);
    return i >= 0 && fila >= 0 && fila < rs.count() && FormatoInforme::esCert(rs.value(fila, i));
}

// A rating worth drawing: not empty and not zero.
bool valorUtil(const QString &v)
{
    if (v.isEmpty())
        return false;
    // Text that is not a number passes, so a cable type is worth drawing while a rating of "0" is
    // not.
    return !(Conversions::isNumeric(v) && Conversions::textToNumber(v) == 0);
}

// The levels of the diagram from the top down, as fractions of its height.
struct Nivell
{
    QString etiqueta;
    double fraccio;
};

// Both variants return eight levels, because dibuixar() indexes franges[0] to franges[7]. The five
// shared fractions add up to 0.71 and the three supply ones to 0.29 in either case, so the levels
// fill the height exactly; a change to one fraction must be made up in another.
QList<Nivell> nivells(const EsquemaUnifilar::Opcions &o)
{
    QList<Nivell> n{{QStringLiteral("POTÈNCIA kW"), 0.07},
                    {QStringLiteral("RECEPTORS"), 0.18},
                    {QString::fromUtf8("SECCIONS EN mm²\n(fases neutre ___)\n(terra .......)"), 0.21},
                    {QStringLiteral("PIA\nA"), 0.10},
                    {QStringLiteral("DIFERENCIALS\nA / mA"), 0.15}};
    if (o.escomesa == EsquemaUnifilar::Escomesa::Principal) {
        n.append({o.difCapcalera ? QStringLiteral("INTERRUPTOR GENERAL\nAUTOMÀTIC A\nI DIFERENCIAL")
                                 : QStringLiteral("INTERRUPTOR GENERAL\nAUTOMÀTIC\nA"),
                  0.13});
        n.append({QStringLiteral("CAIXA\nPER A\nL'ICP"), 0.08});
        n.append({QStringLiteral("COMPTADORS"), 0.08});
    } else {
        n.append({o.difCapcalera ? QStringLiteral("INTERRUPTOR\nI DIFERENCIAL") : QStringLiteral("INTERRUPTOR\nA"),
                  0.11});
        n.append({QStringLiteral("DISJUNTOR\nA"), 0.09});
        n.append({QString::fromUtf8("ALIMENTACIÓ"), 0.09});
    }
    return n;
}

// Drawing helpers for one call of dibuixar(). It holds references to the painter and the options,
// so both must outlive it.
class Tracador
{
public:
    Tracador(QPainter &p, const EsquemaUnifilar::Opcions &o) : m_p(p), m_o(o) {}

    QFont font(double factor = 1.0, bool negreta = false) const
    {
        return TextInforme::lletra(m_p, m_o.lletra, m_o.mida * factor, negreta);
    }

    void linia(double x1, double y1, double x2, double y2) { m_p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

    // A switch on a vertical line from y1 (bottom) to y2 (top) at x: the
    // blade pivots at the lower contact. With `magnetic` a cross marks the
    // fixed contact (a breaker); with `toroide` a ring round the line below
    // it (a residual-current device).
    void interruptor(double x, double y1, double y2, double s, bool magnetic, bool toroide)
    {
        // The y axis grows downwards, so the lower contact has the larger value. From y1 = 100 to
        // y2 = 60 with s = 12, the contacts lie at 86 and 74 and the blade ends 6.6 to the left at
        // 75.2, leaving the switch open.
        const double mig = (y1 + y2) / 2;
        const double a = mig + s / 2; // pivot (lower contact)
        const double b = mig - s / 2; // fixed contact
        linia(x, y1, x, a);
        linia(x, b, x, y2);
        linia(x, a, x - s * 0.55, b + s * 0.1);
        if (magnetic) {
            const double c = s * 0.18;
            linia(x - c, b - c, x + c, b + c);
            linia(x - c, b + c, x + c, b - c);
        }
        if (toroide) {
            // The ring sits halfway between the line's lower end and the pivot, and a dashed link
            // rises from its left edge beside the blade. The pen is put back afterwards so that
            // later strokes are solid.
            const double yt = a + (y1 - a) * 0.5;
            m_p.drawEllipse(QPointF(x, yt), s * 0.45, s * 0.18);
            QPen pen = m_p.pen();
            QPen puntejat = pen;
            puntejat.setStyle(Qt::DashLine);
            m_p.setPen(puntejat);
            linia(x - s * 0.45, yt, x - s * 0.45, a - s * 0.35);
            m_p.setPen(pen);
        }
    }

    void textRotat(const QRectF &r, const QString &t, double factor = 1.0, Qt::Alignment a = Qt::AlignCenter)
    {
        TextInforme::dibuixar(m_p, r, t, font(factor), a, 90, true);
    }

    void textPla(const QRectF &r, const QString &t, double factor = 1.0, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
    {
        TextInforme::dibuixar(m_p, r, t, font(factor), a, 0, true);
    }

    // Texts of one kind, one to a column (receivers, powers, ratings...),
    // turned to read upwards and drawn at one size: the smallest that each
    // needs to fit its box.
    class Fila
    {
    public:
        explicit Fila(double factor, Qt::Alignment a = Qt::AlignCenter) : m_factor(factor), m_a(a) {}
        void afegir(const QRectF &r, const QString &t)
        {
            // Empty texts are dropped here, so callers can add a label without checking it and it
            // has no say in the common size.
            if (!t.isEmpty())
                m_textos.append({r, t});
        }
        void dibuixar(Tracador &t) const
        {
            const QFont f = t.font(m_factor);
            // Starts from the nominal size on the device and goes down to the smallest fitted
            // size, so one long receiver name shrinks its whole row. A first pass measures and a
            // second draws, which is why the texts are gathered beforehand.
            double mida = f.pointSizeF() * t.escala();
            for (const auto &[r, text] : m_textos)
                mida = std::min(mida, TextInforme::midaAjustada(t.m_p, r, text, f, 90, true));
            const QFont igual = TextInforme::lletra(t.m_p, t.m_o.lletra, mida);
            for (const auto &[r, text] : m_textos)
                TextInforme::dibuixar(t.m_p, r, text, igual, m_a, 90, true);
        }

    private:
        double m_factor;
        Qt::Alignment m_a;
        QList<std::pair<QRectF, QString>> m_textos;
    };

    // Points per unit of a font's point size on the painter's device.
    double escala() const
    {
        // A device of 144 dpi gives 2 and one of 72 dpi gives 1. A painter without a device, or
        // one that reports no resolution, is taken as 72 dpi.
        const int dpi = m_p.device() ? m_p.device()->logicalDpiY() : 72;
        return (dpi > 0 ? dpi : 72) / 72.0;
    }

private:
    QPainter &m_p;
    const EsquemaUnifilar::Opcions &m_o;
};

} // namespace

// One group per row that has at least one line. Rows without lines are left out, so a group's
// place in the list can differ from its row, and fila keeps the real one for reading the
// differential's fields later.
QList<EsquemaUnifilar::Grup> EsquemaUnifilar::grups(const RecordSet &files)
{
    QList<Grup> out;
    for (int f = 0; f < files.count(); ++f) {
        Grup g;
        g.fila = f;
        for (int n = 1; n <= kLineasPorDiferencial; ++n) {
            Linia l;
            l.numero = n;
            l.pia = text(files, f, QStringLiteral("Pia%1").arg(n));
            // The breaker rating decides whether a line exists. A gap does not end the search:
            // with Pia1 and Pia3 filled and Pia2 empty, the group gets two lines, numbered 1 and
            // 3.
            if (l.pia.isEmpty())
                continue;
            l.seccio = text(files, f, QStringLiteral("Seccion%1").arg(n));
            l.receptor = text(files, f, QStringLiteral("Receptor%1").arg(n));
            l.potencia = text(files, f, QStringLiteral("Potencia%1").arg(n));
            l.tipusCable = text(files, f, QStringLiteral("TipoCable%1").arg(n));
            g.linies.append(l);
        }
        if (!g.linies.isEmpty())
            out.append(g);
    }
    return out;
}

// Fills pages in order with at most columnesPerPagina lines each. With no groups the result is
// still one empty page, so the caller has a sheet to draw.
QList<QList<EsquemaUnifilar::Grup>> EsquemaUnifilar::pagines(const QList<Grup> &grups, int columnesPerPagina)
{
    // At least one column, or the splitting loop below would make no progress.
    const int max = std::max(1, columnesPerPagina);
    QList<QList<Grup>> out{QList<Grup>()};
    int usades = 0;
    // Taken by value, because splitting shortens the group's list of lines.
    for (Grup g : grups) {
        // A group that fits on a fresh page is not split.
        if (usades > 0 && usades + g.linies.size() > max && g.linies.size() <= max) {
            out.append(QList<Grup>());
            usades = 0;
        }
        // Only a group larger than a page is split, and it first uses up the room left. With 10
        // columns and 6 used, a group of 12 puts 4 lines on this page and 8 on the next. Both
        // parts copy fila, so each sheet draws the differential again.
        while (usades + g.linies.size() > max) {
            Grup part = g;
            part.linies = g.linies.mid(0, max - usades);
            g.linies = g.linies.mid(max - usades);
            out.last().append(part);
            out.append(QList<Grup>());
            usades = 0;
        }
        if (!g.linies.isEmpty()) {
            out.last().append(g);
            usades += int(g.linies.size());
        }
    }
    return out;
}

int EsquemaUnifilar::columnesQueHiCaben(const QRectF &rect, const Opcions &o)
{
    // The 8 units taken off cover the small margins, and the division is rounded down so that no
    // column falls below the minimum width.
    const double ample = rect.width() - (o.etiquetes ? kAmpleEtiquetes : 0) - 8;
    int n = int(ample / kColumnaMinima);
    // The branch to the sub-boards takes a column of its own. It is set aside for every sheet,
    // although only the first or the last one draws it.
    if (o.subquadres != Subquadres::No)
        --n;
    // A rectangle too narrow for a single column still gets one; dibuixar() then draws it narrower
    // than the minimum.
    return std::max(1, n);
}

QList<QList<EsquemaUnifilar::Grup>> EsquemaUnifilar::fulls(const QList<Grup> &grups, const QRectF &rect,
                                                            const Opcions &o)
{
    const int columnes = columnesQueHiCaben(rect, o);
    QList<QList<Grup>> out = pagines(grups, columnes);
    // Several sheets need a column for the mark that leads to the next one, so the lines are
    // shared out again with one column fewer. A group of 12 lines with room for 10 ends up as 9
    // and 3. A single sheet keeps its full width.
    if (out.size() > 1)
        out = pagines(grups, columnes - 1);
    return out;
}

void EsquemaUnifilar::dibuixar(QPainter &p, const QRectF &rect, const RecordSet &files, const QList<Grup> &pagina,
                               const Opcions &o, const Full &full)
{
    // The pen and brush changed below are undone by the restore() at the end, so the caller's
    // painter comes back as it was.
    p.save();
    QPen pen(Qt::black, 0.7);
    // Flat ends stop each line exactly at its coordinates; Qt's default square cap would run half
    // a pen width past them.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    Tracador t(p, o);

    // Levels, from the top.
    const QList<Nivell> ns = nivells(o);
    // The levels are stacked without gaps, so the bottom of one is the top of the next. The
    // vertical lines drawn level by level join up because of this.
    QList<QRectF> franges;
    double y = rect.top();
    for (const Nivell &n : ns) {
        const double h = rect.height() * n.fraccio;
        franges.append(QRectF(rect.left(), y, rect.width(), h));
        y += h;
    }
    const double esquerra = rect.left() + (o.etiquetes ? kAmpleEtiquetes : 0);
    if (o.etiquetes) {
        for (int i = 0; i < ns.size(); ++i) {
            const QRectF f = franges[i].adjusted(1, 1, 0, -1);
            t.textRotat(QRectF(f.left(), f.top(), kAmpleEtiquetes - 8, f.height()), ns[i].etiqueta, 0.95);
            t.linia(esquerra - 4, f.top() + 2, esquerra - 4, f.bottom() - 2);
        }
    }
    const QRectF potencia = franges[0], receptors = franges[1], seccions = franges[2], pia = franges[3],
                 diferencials = franges[4], alimentacio1 = franges[5], alimentacio2 = franges[6],
                 alimentacio3 = franges[7];

    // Columns: one per line, one where the bus goes on to the next sheet
    // and one for the branch to the optional sub-boards.
    int columnes = 0;
    for (const Grup &g : pagina)
        columnes += int(g.linies.size());
    // The branch leaves ahead of the head differential on the first sheet,
    // or after the bus on the last.
    const bool branca = o.subquadres == Subquadres::Abans    ? full.continua == 0
                        : o.subquadres == Subquadres::Despres ? full.segueix == 0
                                                              : false;
    const bool segueix = full.segueix > 0;
    const int total = columnes + (segueix ? 1 : 0) + (branca ? 1 : 0);
    const double disponible = rect.right() - esquerra - 4;
    // Columns share the width but grow to 40 units at most, and the block is then centred. With
    // 500 units available, 10 columns take 40 each and start 50 in, while 20 columns take 25 each
    // and fill the width.
    const double cw = total > 0 ? std::min(40.0, disponible / total) : 40.0;
    const double inici = esquerra + (disponible - cw * total) / 2;
    auto cx = [&](int i) { return inici + cw * (i + 0.5); };

    // Supply, bottom up, on the feed line.
    const double alimentacioX = total > 0 ? (cx(0) + cx(total - 1)) / 2 : esquerra + disponible / 2;
    const double s = std::min({12.0, alimentacio1.height() * 0.3});
    // The bus lies on the border between the differentials and the first supply level, so a supply
    // line drawn to alimentacio1.top() already reaches it.
    const double bus = diferencials.bottom();
    const QRectF etiquetaDreta(alimentacioX + s * 1.7, 0, std::max(60.0, rect.right() - alimentacioX - s * 1.7 - 2), 0);
    // Only the top and height of the band are used, since the horizontal place comes from
    // etiquetaDreta. That is why some callers pass rectangles with zero x and width.
    auto etiqueta = [&](const QRectF &franja, const QString &txt) {
        t.textPla(QRectF(etiquetaDreta.left(), franja.top(), etiquetaDreta.width(), franja.height()), txt, 1.1);
    };
    double brancaY = -1; // where the branch to the optional sub-boards leaves the feed
    if (full.continua > 0) {
        // A later sheet: the bus comes from the sheet before, through a mark
        // that names it.
        const double y0 = alimentacio1.center().y();
        const double a = s * 0.45;
        QPainterPath marca;
        marca.moveTo(alimentacioX - a, y0 + a);
        marca.lineTo(alimentacioX + a, y0 + a);
        marca.lineTo(alimentacioX, y0 - a * 0.6);
        marca.closeSubpath();
        p.setBrush(Qt::black);
        p.drawPath(marca);
        p.setBrush(Qt::NoBrush);
        etiqueta(QRectF(0, alimentacio1.top(), 0, alimentacio1.height()),
                 QStringLiteral("Continuació del full %1").arg(full.continua));
        // The feed of a later sheet starts at the tip of the mark, with no supply devices drawn.
        brancaY = y0 - a * 0.6;
    } else if (o.escomesa == Escomesa::Principal) {
        // Meter.
        const double r = std::min(alimentacio3.height() * 0.3, 9.0);
        const QPointF m(alimentacioX, alimentacio3.center().y());
        // The line stops at the rim of the circle and goes on from its upper side, so it does not
        // cross the text inside.
        t.linia(alimentacioX, alimentacio3.bottom(), alimentacioX, m.y() + r);
        p.drawEllipse(m, r, r);
        TextInforme::dibuixar(p, QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), QStringLiteral("kWh"),
                              TextInforme::lletra(p, o.lletra, TextInforme::kMidaMinima),
                              Qt::AlignCenter);
        t.linia(alimentacioX, m.y() - r, alimentacioX, alimentacio2.bottom());
        // Power-control switch in its box.
        const QString icp = text(files, 0, QStringLiteral("Icpm"));
        const QRectF caixa(alimentacioX - s * 1.4, alimentacio2.top() + 3, s * 2.8, alimentacio2.height() - 6);
        QPen puntejat = pen;
        puntejat.setStyle(Qt::DashLine);
        p.setPen(puntejat);
        p.drawRect(caixa);
        // The solid pen must be back before the switch is drawn, or its contacts and blade would
        // be dashed like the box.
        p.setPen(pen);
        t.interruptor(alimentacioX, alimentacio2.bottom(), alimentacio2.top(), s, true, false);
        etiqueta(alimentacio2, valorUtil(icp) ? QStringLiteral("ICP %1 A").arg(icp) : QStringLiteral("ICP"));
        // General switch, then the head differential.
        const QString iga = text(files, 0, QStringLiteral("InterruptorGeneralAutomatico"));
        if (o.difCapcalera) {
            // The two devices share one level: the general switch takes the lower half and the
            // head differential the upper, each at 0.8 of the usual size.
            const double mig = alimentacio1.center().y();
            t.interruptor(alimentacioX, alimentacio1.bottom(), mig, s * 0.8, true, false);
            etiqueta(QRectF(0, mig, 0, alimentacio1.bottom() - mig), QStringLiteral("IGA %1 A").arg(iga));
            t.interruptor(alimentacioX, mig, alimentacio1.top(), s * 0.8, true, true);
            etiqueta(QRectF(0, alimentacio1.top(), 0, mig - alimentacio1.top()),
                     QStringLiteral("Dif. %1 A / %2 mA")
                         .arg(text(files, 0, QStringLiteral("IntensidadDifOpcional")),
                              text(files, 0, QStringLiteral("SensibilidadDifOpcional"))));
            brancaY = o.subquadres == Subquadres::Abans ? mig : alimentacio1.top();
        } else {
            t.interruptor(alimentacioX, alimentacio1.bottom(), alimentacio1.top(), s, true, false);
            etiqueta(alimentacio1, QStringLiteral("IGA %1 A").arg(iga));
            brancaY = alimentacio1.top();
        }
    } else {
        t.linia(alimentacioX, alimentacio3.bottom(), alimentacioX, alimentacio3.top());
        // The label grows with whatever the project holds. With a section of "6", no cable type
        // and a length of "25", its second line reads "Línia 6, 25 m"; blank or zero values leave
        // no stray commas, and with none of the three the line is left out.
        QString origen = QString::fromUtf8("Des del quadre general");
        if (!o.campDescripcio.isEmpty() && !text(files, 0, o.campDescripcio).isEmpty())
            origen += QStringLiteral(": ") + text(files, 0, o.campDescripcio);
        // The feeder cable: section, type and length.
        QStringList cable;
        for (const QString &c : {o.campSeccioAlimentacio, o.campTipusAlimentacio})
            if (!c.isEmpty() && valorUtil(text(files, 0, c)))
                cable << text(files, 0, c);
        const QString longitud =
            o.campLongitudAlimentacio.isEmpty() ? QString() : text(files, 0, o.campLongitudAlimentacio);
        if (valorUtil(longitud))
            cable << longitud + QStringLiteral(" m");
        if (!cable.isEmpty())
            origen += QString::fromUtf8("\nLínia ") + cable.join(QStringLiteral(", "));
        etiqueta(alimentacio3, origen);
        const QString disjuntor = text(files, 0, o.campDisjuntor);
        t.interruptor(alimentacioX, alimentacio2.bottom(), alimentacio2.top(), s, true, false);
        etiqueta(alimentacio2, QStringLiteral("Disjuntor %1 A").arg(disjuntor));
        const QString interruptor = text(files, 0, o.campInterruptor);
        QStringList nivell1;
        if (valorUtil(interruptor)) {
            t.interruptor(alimentacioX, alimentacio1.bottom(), alimentacio1.top(), s, false, false);
            nivell1 << QStringLiteral("Interruptor %1 A").arg(interruptor);
        } else {
            // Without a switch rating a plain line takes the symbol's place, so the feed has no
            // break.
            t.linia(alimentacioX, alimentacio1.bottom(), alimentacioX, alimentacio1.top());
        }
        if (o.directe)
            nivell1 << QStringLiteral("Directe a receptor");
        etiqueta(alimentacio1, nivell1.join(QLatin1Char('\n')));
        brancaY = alimentacio1.top();
    }

    // The bus over the supply and the branch to the optional sub-boards.
    if (total > 0) {
        // Starting both ends at the feed makes the bus touch it wherever the groups lie. The bus
        // then reaches the centres of the outermost groups, not their outer columns: groups of 3
        // and 1 lines have centres at columns 1 and 3, counted from 0, with the feed at 1.5.
        double primer = alimentacioX;
        double darrer = alimentacioX;
        int col = 0;
        for (const Grup &g : pagina) {
            const double gx = (cx(col) + cx(col + int(g.linies.size()) - 1)) / 2;
            primer = std::min(primer, gx);
            darrer = std::max(darrer, gx);
            col += int(g.linies.size());
        }
        // The branch starts from the bus here, so the bus has to reach the last column.
        if (branca && o.subquadres == Subquadres::Despres)
            darrer = std::max(darrer, cx(total - 1));
        if (segueix) {
            // The bus goes on to the next sheet: it ends in a mark pointing
            // on, in the column after the lines (the branch ahead of the
            // head differential keeps the last), named under the bus.
            const double mx = cx(columnes);
            const double a = s * 0.45;
            QPainterPath marca;
            marca.moveTo(mx - a * 0.6, bus - a);
            marca.lineTo(mx - a * 0.6, bus + a);
            marca.lineTo(mx + a, bus);
            marca.closeSubpath();
            p.setBrush(Qt::black);
            p.drawPath(marca);
            p.setBrush(Qt::NoBrush);
            darrer = std::max(darrer, mx - a * 0.6);
            const double dreta = mx + cw / 2;
            t.textPla(QRectF(esquerra, bus + a + 1, dreta - esquerra, o.mida * 1.1 * 1.5),
                      QStringLiteral("Continua al full %1").arg(full.segueix), 1.1, Qt::AlignRight | Qt::AlignTop);
        }
        t.linia(alimentacioX, brancaY, alimentacioX, bus);
        t.linia(primer, bus, darrer, bus);
        if (branca) {
            // The branch is the last column of the sheet. Its line climbs past the differentials
            // and breakers, and its text takes the height of the receivers and sections above.
            const double bx = cx(total - 1);
            if (o.subquadres == Subquadres::Abans) {
                p.drawEllipse(QPointF(alimentacioX, brancaY), 1.2, 1.2);
                t.linia(alimentacioX, brancaY, bx, brancaY);
                t.linia(bx, brancaY, bx, pia.top());
            } else {
                t.linia(bx, bus, bx, pia.top());
            }
            t.textRotat(QRectF(bx - cw / 2 + 1, receptors.top(), cw - 2, pia.top() - receptors.top()),
                        QStringLiteral("A SUBQUADRES OPCIONALS (vegeu els esquemes annexos)"), 0.95);
        }
    }

    // Differentials and their lines; the texts of each level at one size.
    const Qt::Alignment desDeBaix = Qt::AlignLeft | Qt::AlignVCenter;
    // These rows only gather text while the symbols are drawn. Each has its own common size, so a
    // long receiver name does not shrink the ratings. Turned upwards, left alignment makes a text
    // start at the bottom of its box.
    Tracador::Fila previs(0.85, desDeBaix), difs(0.9, desDeBaix), pias(0.95, desDeBaix), seccionsText(1.0),
        cables(0.85), receptorsText(1.0), potencies(1.0);
    // The switch ahead of a differential and the differential are labelled
    // on one line, upwards: a gap of a line's height parts the two labels.
    const double separacioEtiquetes = o.mida * 1.2;
    int col = 0;
    for (const Grup &g : pagina) {
        const int n = int(g.linies.size());
        const double x1 = cx(col), x2 = cx(col + n - 1);
        const double gx = (x1 + x2) / 2;
        // Half a column wide, but no less than 6 and no more than s, unless s itself is smaller.
        // With s = 12, a column of 18 gives 9 and one of 10 gives 6.
        const double ds = std::min(s, std::max(6.0, cw * 0.5));
        // The switch ahead of the differential, in the lower part of its level.
        // The main board keeps the rating of the switch ahead of a differential
        // after a ";" in the cable type; the sub-boards keep the cable type alone.
        const bool principal = o.escomesa == Escomesa::Principal;
        QString previ;
        if (principal)
            previ = FormatoInforme::formatar(g.linies.first().tipusCable, QStringLiteral("rere")).trimmed();
        // Anything that is not a number is dropped, so other text in the cable type does not turn
        // into a switch.
        if (!Conversions::isNumeric(previ))
            previ.clear();
        // Splits the level in two: the lower 42% belongs to the switch ahead and the rest to the
        // differential. Where there is no switch, a plain line fills the lower part.
        const double partida = diferencials.bottom() - diferencials.height() * 0.42;
        if (valorUtil(previ)) {
            t.interruptor(gx, diferencials.bottom(), partida, ds * 0.8, false, false);
            previs.afegir(QRectF(gx + ds * 0.3, partida + separacioEtiquetes / 2, std::max(cw * n / 2.0, 8.0),
                                 diferencials.bottom() - partida - separacioEtiquetes / 2),
                          QStringLiteral("Int. %1\u00A0A").arg(previ));
        } else {
            t.linia(gx, diferencials.bottom(), gx, partida);
        }
        const double dalt = diferencials.top() + 4;
        QString etiquetaDif;
        const bool senseDispositiu = cert(files, g.fila, o.campSenseDif);
        // Both cases draw a plain line, but only a row marked as having no differential says so. A
        // blank or zero rating leaves the label empty, and Fila then skips it.
        if (senseDispositiu || !valorUtil(text(files, g.fila, QStringLiteral("Intensidad")))) {
            t.linia(gx, partida, gx, dalt);
            if (senseDispositiu)
                etiquetaDif = QStringLiteral("Sense diferencial");
        } else {
            t.interruptor(gx, partida, dalt, ds, false, true);
            // A figure and its unit stay on one line (no-break spaces).
            etiquetaDif = QStringLiteral("%1\u00A0A / %2\u00A0mA")
                              .arg(text(files, g.fila, QStringLiteral("Intensidad")),
                                   text(files, g.fila, QStringLiteral("Sensibilidad")));
            const QString classe = text(files, g.fila, o.campClasse);
            if (!classe.isEmpty())
                etiquetaDif += QLatin1Char(' ') + classe;
        }
        // This box ends half a gap above partida and the one in previs starts half a gap below it,
        // so the two labels stay a full gap apart: 9.6 units for a text size of 8.
        difs.afegir(QRectF(gx + ds * 0.25, dalt, std::max(cw * n / 2.0 - ds * 0.25, 9.0),
                           partida - dalt - separacioEtiquetes / 2),
                    etiquetaDif);
        t.linia(gx, dalt, gx, diferencials.top());
        // The bar from which the group's breakers rise, from its first column to its last; with a
        // single line it has no length.
        t.linia(x1, diferencials.top(), x2, diferencials.top());

        for (const Linia &l : g.linies) {
            const double x = cx(col);
            // Limited by the column so that the blade, which swings left by 0.55 of this size,
            // stays within its own half. A column of 20 with s = 12 gives 9, and the blade reaches
            // about 5 of the 10 units there. The rating goes on the free right side.
            const double ps = std::min(s * 0.8, cw * 0.45);
            t.interruptor(x, pia.bottom(), pia.top(), ps, true, false);
            pias.afegir(QRectF(x + 1, pia.top() + 1, cw / 2 - 1, pia.height() - 2), l.pia + QStringLiteral(" A"));
            t.linia(x, pia.top(), x, seccions.top());
            // The circuit's end dot, under the receiver: its text keeps clear of it.
            const double punt = 1.0;
            // The section is written to the left of the line and the cable type to the right, each
            // in its half of the column.
            seccionsText.afegir(QRectF(x - cw / 2 + 0.5, seccions.top() + 2 + punt, cw / 2 - 1.5, seccions.height() - 4 - punt),
                                l.seccio);
            cables.afegir(QRectF(x + 1, seccions.top() + 2 + punt, cw / 2 - 1.5, seccions.height() - 4 - punt),
                          principal ? FormatoInforme::formatar(l.tipusCable, QStringLiteral("cable")) : l.tipusCable);
            p.drawEllipse(QPointF(x, seccions.top()), punt, punt);
            receptorsText.afegir(QRectF(x - cw / 2 + 1, receptors.top() + 2, cw - 2, receptors.height() - 4 - 2 * punt),
                                 l.receptor);
            potencies.afegir(QRectF(x - cw / 2 + 1, potencia.top() + 2, cw - 2, potencia.height() - 4), l.potencia);
            ++col;
        }
    }
    // The texts are drawn last, once every box on the sheet is known, because the common size of a
    // row depends on all of them.
    for (const Tracador::Fila *f : {&previs, &difs, &pias, &seccionsText, &cables, &receptorsText, &potencies})
        f->dibuixar(t);
    p.restore();
}
