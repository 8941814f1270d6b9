/*
 * Draws texts through TextInforme and checks where and how their lines end up. A recorder
 * installed during the drawing collects each piece with its text, rectangle and size, and the
 * tests compare these with expected lines, with the box, or with a second layout of the same text.
 * Justified text is drawn into an image instead of a PDF, since only pixels show how far the ink
 * reaches.
 */
#include "documents/TextInforme.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

// How a text is fitted into its box: on one line when it fits, broken into
// lines before it is made smaller, never below 6 points, then cut with an
// ellipsis; a one-line field prints its line breaks and tabs as spaces;
// a text of any length is laid out from what can fit only.

namespace {

// Receives the drawn pieces for as long as it lives. The destructor installs nullptr and not an
// earlier recorder, so two must not overlap: the end of one would silence the other.
class Gravadora : public TextInforme::Registre
{
public:
    Gravadora() { TextInforme::instalarRegistre(this); }
    ~Gravadora() override { TextInforme::instalarRegistre(nullptr); }
    void nouFull() override {}
    // Keeps the pieces in the order they are drawn, which the tests read as the order of the
    // lines.
    void tros(const TextInforme::Tros &t) override { trossos.append(t); }
    QList<TextInforme::Tros> trossos;
};

// Draws one text the way the templates do: a 600 dpi PDF page, the painter
// in points.
QList<TextInforme::Tros> dibuixar(const QString &text, const QSizeF &caixa, double mida, bool ajusta, int gir = 0)
{
    // The PDF itself is not looked at. The buffer is declared before the writer and the painter so
    // that it outlives both.
    QBuffer sortida;
    sortida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sortida);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    QPainter p(&pdf);
    // Device units are 600 to the inch and points 72, so one point is 600 / 72 = 8.33 units.
    // Boxes, sizes and recorded rectangles can then be given in points.
    p.scale(600 / 72.0, 600 / 72.0);
    Gravadora g;
    TextInforme::dibuixar(p, QRectF(QPointF(100, 100), caixa), text, TextInforme::lletra(p, QString(), mida),
                          Qt::AlignLeft | Qt::AlignVCenter, gir, ajusta);
    p.end();
    return g.trossos;
}

// The single ellipsis character, not three full stops.
const QString kEllipsis(QChar(0x2026));

} // namespace

class TestTextInforme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ajust_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("caixa");
        QTest::addColumn<bool>("ajusta");
        QTest::addColumn<QStringList>("linies"); // as drawn; "*" where only the count and the ellipsis matter
        QTest::addColumn<double>("mida");        // 0: smaller than 8 and at least 6

        QTest::newRow("fits on one line") << "Major 3" << QSizeF(200, 12) << false << QStringList{"Major 3"} << 8.0;
        // ajusta is false and the text is still wrapped: the flag decides what happens to line
        // breaks within the text, as the two "Carrer" cases show, not whether long lines may be
        // broken.
        QTest::newRow("wraps before it shrinks")
            << "Enllumenat de la nau de producció" << QSizeF(110, 30) << false
            << QStringList{"Enllumenat de la nau de", "producció"} << 8.0;
        QTest::newRow("shrinks when its lines do not fit")
            << "Enllumenat de la nau de producció" << QSizeF(120, 12) << false
            << QStringList{"Enllumenat de la nau de producció"} << 0.0;
        QTest::newRow("cut with an ellipsis at 6 pt")
            << QString(300, QLatin1Char('x')) << QSizeF(100, 12) << false << QStringList{"*"} << 6.0;
        // "" stands for a line whose text is not compared but must have no ellipsis: only the last
        // line that fits may carry one.
        QTest::newRow("ellipsis on the last line that fits")
            << QStringLiteral("paraula ").repeated(100) << QSizeF(100, 15) << true << QStringList{"", "*"} << 6.0;
        // The pair \r\n counts as one break and gives one space, not two.
        QTest::newRow("line break and tab of a one-line field")
            << "Carrer\nMajor\t3\r\nbaixos" << QSizeF(200, 12) << false << QStringList{"Carrer Major 3 baixos"} << 8.0;
        QTest::newRow("line breaks of a multi-line field")
            << "Carrer\nMajor" << QSizeF(200, 30) << true << QStringList{"Carrer", "Major"} << 8.0;
        QTest::newRow("a million characters")
            << QString(1000000, QLatin1Char('x')) << QSizeF(500, 20) << true << QStringList{"", "*"} << 6.0;
        QTest::newRow("a million words")
            << QStringLiteral("a ").repeated(500000) << QSizeF(500, 12) << false << QStringList{"*"} << 6.0;
    }
    void ajust()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, caixa);
        QFETCH(bool, ajusta);
        QFETCH(QStringList, linies);
        QFETCH(double, mida);
        const QList<TextInforme::Tros> t = dibuixar(text, caixa, 8, ajusta);
        // Must come first: the loop uses one index for both lists, and the checks after it read
        // t[0].
        QCOMPARE(t.size(), linies.size());
        const QRectF box(QPointF(100, 100), caixa);
        for (int i = 0; i < t.size(); ++i) {
            // Half a point of slack on each side allows for rounding in the measured rectangles.
            QVERIFY2(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t[i].rect), qPrintable(t[i].text));
            // Shrinking applies to the text as a whole, so its lines share one size.
            QCOMPARE(t[i].mida, t[0].mida);
            if (linies[i] == QLatin1String("*"))
                QVERIFY2(t[i].text.endsWith(kEllipsis), qPrintable(t[i].text));
            else if (!linies[i].isEmpty())
                QCOMPARE(t[i].text, linies[i]);
            else
                QVERIFY(!t[i].text.contains(kEllipsis));
        }
        if (mida > 0) {
            QVERIFY2(qAbs(t[0].mida - mida) < 0.01, qPrintable(QString::number(t[0].mida)));
        } else {
            QVERIFY2(t[0].mida < 8 && t[0].mida >= TextInforme::kMidaMinima, qPrintable(QString::number(t[0].mida)));
            // A text that fits after shrinking must be complete; cutting is left for the smallest
            // size.
            QVERIFY(!t[0].text.contains(kEllipsis));
        }
    }

    // Justified text: the ink of every line but a paragraph's last reaches
    // the box's right edge; a paragraph's last line, and a line of one word,
    // stay left.
    void justificat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("ample");
        const QString clausula = QString::fromUtf8(
            "El titular es compromet a permetre l'accés a la instal·lació al personal de l'empresa mantenidora "
            "en horari laboral, i a comunicar-li qualsevol anomalia que observi en el funcionament dels aparells.");
        QTest::newRow("one paragraph") << clausula << 300.0;
        QTest::newRow("two paragraphs") << clausula + QLatin1Char('\n') + clausula << 260.0;
        // The 80 letters cannot share a line of 200 points with other words, which gives lines of
        // a single word, with no space to stretch.
        QTest::newRow("a word wider than the line") << QStringLiteral("curt ") + QString(80, QLatin1Char('m'))
                                                           + QStringLiteral(" i una frase que segueix darrere") << 200.0;
    }
    void justificat()
    {
        QFETCH(QString, text);
        QFETCH(double, ample);
        const double escala = 4; // pixels a point
        QImage imatge(int(600 * escala), int(300 * escala), QImage::Format_RGB32);
        // 72 * 4 = 288 dots an inch, or about 11339 a metre. This agrees with the painter's scale
        // of 4 pixels a point.
        imatge.setDotsPerMeterX(qRound(72 * escala / 0.0254));
        imatge.setDotsPerMeterY(qRound(72 * escala / 0.0254));
        // A new QImage holds undefined pixels; the search for ink needs a white ground.
        imatge.fill(Qt::white);
        const QRectF caixa(100, 20, ample, 260);
        Gravadora g;
        {
            // The block ends the painter before the pixels are read.
            QPainter p(&imatge);
            p.scale(escala, escala);
            TextInforme::dibuixar(p, caixa, text, TextInforme::lletra(p, QString(), 8), Qt::AlignJustify | Qt::AlignTop,
                                  0, true);
        }
        QVERIFY(g.trossos.size() >= 3);
        int darreres = 0;
        for (const TextInforme::Tros &t : std::as_const(g.trossos)) {
            // The rightmost inked column of the line's band.
            int dreta = -1;
            // Leaves out the outermost pixel rows of the band, where a neighbouring line could
            // touch. Each row is searched from the right and only as far as the best column so
            // far, so dreta can only grow.
            for (int y = int(t.rect.top() * escala) + 1; y < int(t.rect.bottom() * escala) - 1; ++y)
                for (int x = imatge.width() - 1; x > dreta; --x)
                    if (qGray(imatge.pixel(x, y)) < 128) {
                        dreta = x;
                        break;
                    }
            // Back from pixels to points: column 1598 is 399.5, just inside the right edge of 400
            // for a width of 300. escala is a double, so nothing is cut off.
            const double fi = dreta / escala;
            const bool unaParaula = !t.text.contains(QLatin1Char(' '));
            if (t.darrera || unaParaula) {
                // A one-word line comes through this branch too but counts only if it closes a
                // paragraph; the total is compared with the number of paragraphs below.
                darreres += t.darrera ? 1 : 0;
                // A last line must stop at least 10 points short of the edge. A line of one word
                // passes at whatever length.
                QVERIFY2(fi < caixa.right() - 10 || unaParaula, qPrintable(t.text));
            } else {
                // Within the last letter's side bearing of the edge.
                QVERIFY2(fi > caixa.right() - 2.0 && fi <= caixa.right() + 0.5,
                         qPrintable(QStringLiteral("%1: ink ends at %2 of %3").arg(t.text).arg(fi).arg(caixa.right())));
            }
        }
        QCOMPARE(darreres, int(text.count(QLatin1Char('\n'))) + 1);
    }

    // A long text is laid out from as much of its beginning as decides its
    // lines: they are those of the whole text laid out, for texts that fill
    // their box just short of, at and past its limit, at every size.
    void principi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("caixa");
        QTest::addColumn<bool>("ajusta");
        QTest::addColumn<int>("gir");

        const QString paraules = QStringLiteral("Enllumenat de la nau de producció ").repeated(40);
        const QString catala = QStringLiteral("L\u2019instal·lació elèctrica – 230 V, 40 A ").repeated(30);
        const QString llarga = QStringLiteral("Carrer Major ") + QString(600, QLatin1Char('x')) + QStringLiteral(" 3");
        const QString xifres = QStringLiteral("1.2.3 ").repeated(60) + QStringLiteral("Receptor");
        const QString hebreu = QStringLiteral("Receptor \u05D0\u05D1\u05D2 ").repeated(40);
        // Each of the four boxes gets eight rows from the inner loop and six more, 56 in all. The
        // box size in the row names keeps them distinct.
        for (const QSizeF caixa : {QSizeF(200, 12), QSizeF(200, 40), QSizeF(60, 200), QSizeF(500, 100)}) {
            const QString mida = QStringLiteral(" %1x%2").arg(caixa.width()).arg(caixa.height());
            for (int n : {257, 400, 900, 2000}) {
                QTest::newRow(qPrintable(QStringLiteral("words, %1 characters").arg(n) + mida))
                    << paraules.left(n) << caixa << false << 0;
                QTest::newRow(qPrintable(QStringLiteral("one word, %1 characters").arg(n) + mida))
                    << QString(n, QLatin1Char('x')) << caixa << false << 0;
            }
            QTest::newRow(qPrintable(QStringLiteral("accents and signs") + mida)) << catala << caixa << false << 0;
            // Turns each comma and space into a line break, giving many short paragraphs; ajusta
            // is true so that the breaks are kept.
            QTest::newRow(qPrintable(QStringLiteral("multi-line") + mida))
                << QString(catala).replace(QStringLiteral(", "), QStringLiteral("\n")) << caixa << true << 0;
            QTest::newRow(qPrintable(QStringLiteral("a word past the box") + mida)) << llarga << caixa << false << 0;
            QTest::newRow(qPrintable(QStringLiteral("figures first") + mida)) << xifres << caixa << false << 0;
            QTest::newRow(qPrintable(QStringLiteral("right to left") + mida)) << hebreu << caixa << false << 0;
            QTest::newRow(qPrintable(QStringLiteral("turned") + mida)) << paraules << caixa << true << 90;
        }
    }
    void principi()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, caixa);
        QFETCH(bool, ajusta);
        QFETCH(int, gir);
        const QList<TextInforme::Tros> principi = dibuixar(text, caixa, 9, ajusta, gir);
        // Switches to laying out whole texts and returns the previous setting, which is put back
        // right after the drawing. A failed check leaves the slot at once, so restoring it later
        // could leave the switch on for other tests.
        const bool abans = TextInforme::maquetarSencers(true);
        const QList<TextInforme::Tros> sencer = dibuixar(text, caixa, 9, ajusta, gir);
        TextInforme::maquetarSencers(abans);
        // Two empty results would also match, so the reference must contain something.
        QVERIFY(!sencer.isEmpty());
        QCOMPARE(principi.size(), sencer.size());
        for (int i = 0; i < sencer.size(); ++i) {
            QCOMPARE(principi[i].text, sencer[i].text);
            QCOMPARE(principi[i].rect, sencer[i].rect);
            QCOMPARE(principi[i].mida, sencer[i].mida);
        }
    }

    // A text turned upwards is recorded where it stands on the sheet.
    void girat()
    {
        const QList<TextInforme::Tros> t = dibuixar(QStringLiteral("RECEPTORS"), QSizeF(12, 80), 8, false, 90);
        QCOMPARE(t.size(), 1);
        // Unturned, the word would be wider than high; a tall rectangle shows that the turn is
        // part of what is recorded. The next check uses the box as it lies on the page, 12 wide
        // and 80 high.
        QVERIFY(t[0].rect.height() > t[0].rect.width());
        QVERIFY(QRectF(100, 100, 12, 80).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t[0].rect));
    }
};

// Fonts and text drawing need a GUI application object, which QTEST_MAIN creates and the guiless
// variant does not.
QTEST_MAIN(TestTextInforme)
#include "tst_textinforme.moc"
