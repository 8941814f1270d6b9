/*
 * Runs the example photovoltaic calculations, loads their results into the work table and exports
 * the diagram from there. The PDF is then examined from outside: Qt renders it so that pixels can
 * be tested, and the pdftotext program gives back its text. One test follows the whole export into
 * a folder, with the choice of template and the printed figures; another overwrites the panel
 * count in the table and counts the panels drawn. The order is fixed: calculation, work table,
 * document, since the document reads its data from the database.
 */
#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/EscrituraArchivo.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PlantillaInforme.h"
#include "photovoltaic/CalculoFotovoltaico.h"
#include "photovoltaic/DimensionatFotovoltaic.h"
#include "photovoltaic/ResultatsFotovoltaics.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "support/ExemplesFotovoltaics.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The photovoltaic diagram: its template chosen by the battery capacity of
// the calculator's record, exported as EsquemaPlaquesSolars.pdf with the
// figures of the work table.

namespace {

// The final "-" sends the text to standard output, where it is read back. When the program cannot
// start or overruns its 30 seconds there may be no output, and the text searches of the callers
// then fail.
QString pdftotext(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

DocumentoInforme esquema()
{
    DocumentoInforme d;
    d.informe = Informe::EsquemaFV;
    return d;
}

// The panels drawn inside a rectangle of the page (in points), on the page
// rendered at two pixels a point: each drawn shape (what is neither blank
// nor white, joined where it touches) that holds some of the panels'
// light blue.
int panellsDibuixats(const QImage &pagina, const QRectF &zona)
{
    // Points become pixels by doubling, which holds only for a page rendered at that scale. A zone
    // at 48, 158 of 218 x 82 points becomes x 96 to 531 and y 316 to 479, both ends included.
    const QRect r(int(zona.x() * 2), int(zona.y() * 2), int(zona.width() * 2), int(zona.height() * 2));
    const auto ple = [&](QPoint p) {
        const QRgb c = pagina.pixel(p);
        return qAlpha(c) > 128 && qGray(c) < 250;
    };
    const auto blau = [&](QPoint p) {
        const QRgb c = pagina.pixel(p);
        // Grey, black and white have equal red and blue, so their difference is 0 and they never
        // count; a light blue such as red 200, blue 240 gives 40.
        return qAlpha(c) > 128 && qBlue(c) - qRed(c) >= 15;
    };
    // One flag for each pixel of the rectangle, row by row. With the left edge at 96, the top at
    // 316 and a width of 436, pixel (97, 317) has index 1 * 436 + 1 = 437.
    QList<bool> vist(r.width() * r.height(), false);
    const auto marcat = [&](QPoint p) -> QList<bool>::reference {
        return vist[(p.y() - r.top()) * r.width() + p.x() - r.left()];
    };
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (marcat({x, y}) || !ple({x, y}))
                continue;
            bool panell = false;
            QList<QPoint> pila{QPoint(x, y)};
            // A pixel is marked when it is put on the stack, not when it is taken off, so that no
            // neighbour can add it a second time.
            marcat({x, y}) = true;
            // Flood fill with a stack of its own: a panel covers many pixels, and a recursive call
            // for each could exhaust the call stack.
            while (!pila.isEmpty()) {
                const QPoint q = pila.takeLast();
                panell = panell || blau(q);
                // Only the four direct neighbours join a shape, so two shapes that meet just at a
                // corner count as two.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint v = q + d;
                    // The bounds test has to come first, because the index into the flags is valid
                    // only inside the rectangle.
                    if (r.contains(v) && !marcat(v) && ple(v)) {
                        marcat(v) = true;
                        pila.append(v);
                    }
                }
            }
            // A shape adds one however many blue pixels it has; lines and dots without blue add
            // nothing.
            n += panell ? 1 : 0;
        }
    return n;
}

} // namespace

class TestEsquemaFotovoltaic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so the state is
    // reset between rows as well.
    void init() { TestState::reset(); }

    void membre()
    {
        const MiembroInforme &m = Miembro(Informe::EsquemaFV);
        QCOMPARE(m.ventana, "frmRptImprimirEsquemaFV");
        QCOMPARE(m.titulo, "Esquema Panells Solars");
        QCOMPARE(esquema().nombreArchivo(), "EsquemaPlaquesSolars.pdf");
        QCOMPARE(esquema().titulo(), "Esquema Panells Solars");
    }

    void exportat_data()
    {
        QTest::addColumn<bool>("bateria");
        QTest::addColumn<QString>("dies");
        QTest::addColumn<double>("zona");
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("with battery") << true << "3" << 1.35 << "rptEsquemaPlaques.rpt"
                                      << QStringList{"MARIA FERRER VIDAL", "17/12/2026", "1250 Wh", "7500 Wh",
                                                     "625,00 Ah", "15,00", "1,35", "4 panells (estiu)",
                                                     "6 panells (tot l'any)", "21 A (estiu)", "31 A (tot l'any)"};
        QTest::newRow("without battery") << false << "0" << 1.0 << "rptEsquemaPlaquesNoBat.rpt"
                                         << QStringList{"MARIA FERRER VIDAL", "1562,5 Wh", "Sense bateria", "18,75",
                                                        "3 panells (estiu)", "6 panells (tot l'any)", "16 A (estiu)",
                                                        "31 A (tot l'any)"};
        // Battery data with no days of autonomy: the template is the one without battery, yet the
        // figures stay at 1250 Wh and 15,00 as in the first row, not the 1562,5 Wh and 18,75 of
        // the second.
        QTest::newRow("battery of 0 days") << true << "0" << 1.35 << "rptEsquemaPlaquesNoBat.rpt"
                                           << QStringList{"1250 Wh", "Sense bateria", "15,00"};
    }
    void exportat()
    {
        QFETCH(bool, bateria);
        QFETCH(QString, dies);
        QFETCH(double, zona);
        QFETCH(QString, plantilla);
        QFETCH(QStringList, figures);
        TestDatabase t;
        DadesFotovoltaiques d = bateria ? ExemplesFotovoltaics::ambBateria() : ExemplesFotovoltaics::senseBateria();
        // The days replace those of the example before the calculation, which takes them as text.
        d.diesAutonomia = dies;
        calculoFotovoltaico() = DimensionarFotovoltaica(d, zona);
        FailureReport informe(QStringLiteral("Resultats"));
        CarregarResultatsFotovoltaics(calculoFotovoltaico(), t.db(), informe);
        QVERIFY(!informe.failed());

        const DocumentoInforme doc = esquema();
        const RecordSet datos = doc.datos(t.db());
        QCOMPARE(datos.count(), 1);
        QCOMPARE(doc.plantilla(t.db(), datos), plantilla);
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(plantilla));
        QCOMPARE(p.tamanoPagina(), QPageSize::A4);
        QCOMPARE(p.orientacion(), QPageLayout::Portrait);

        // Exported twice into the same folder: the same one file.
        QTemporaryDir dir;
        EscritorPlantillas escritor(t.db());
        GeneracionDocumentos g(t.db(), escritor);
        // An empty string means success. The two spaces after the folder must be dropped, or this
        // call and the next would not write to the same place.
        QCOMPARE(g.producir(doc, 1, dir.path() + QStringLiteral("  "), false), QString());
        QCOMPARE(g.producir(doc, 1, dir.path(), false), QString());
        // Hidden files are listed too, so that a leftover temporary file with a leading dot would
        // fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EsquemaPlaquesSolars.pdf"});
        const QString pdf = dir.filePath(QStringLiteral("EsquemaPlaquesSolars.pdf"));

        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        // The lower-left 380 x 88 points stay empty for a stamp, as on every document.
        const QSizeF mida = document.pagePointSize(0);
        // One pixel a point, so the limits 380 and 88 serve directly as pixels. Image rows count
        // from the top: on a page 842 points high the strip is rows 754 to 841.
        const QImage imatge = document.render(0, mida.toSize());
        for (int y = imatge.height() - 88; y < imatge.height(); ++y)
            for (int x = 0; x < 380; ++x)
                QVERIFY2(qAlpha(imatge.pixel(x, y)) == 0, qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));

        // The layout option pads columns with runs of spaces; reduced to single ones, a figure
        // such as "4 panells (estiu)" can be found as written.
        const QString text = pdftotext(pdf).simplified();
        for (const QString &f : figures)
            QVERIFY2(text.contains(f), qPrintable(f + QStringLiteral(" not in\n") + text));
        QCOMPARE(text.contains(QStringLiteral("Bateria d'acumulació")), plantilla == "rptEsquemaPlaques.rpt");
    }

    // The panel field draws each of the whole-year panels it states, in both
    // layouts, and nothing hidden: past sixty it draws three, an ellipsis
    // and the last one; none when there are none.
    void panells_data()
    {
        QTest::addColumn<bool>("bateria");
        QTest::addColumn<int>("panells");
        QTest::addColumn<int>("dibuixats");
        QTest::newRow("none") << true << 0 << 0;
        QTest::newRow("one") << true << 1 << 1;
        QTest::newRow("two, without battery") << false << 2 << 2;
        QTest::newRow("six") << true << 6 << 6;
        QTest::newRow("thirteen") << false << 13 << 13;
        QTest::newRow("thirty-seven") << true << 37 << 37;
        QTest::newRow("sixty") << true << 60 << 60;
        // The first count above the limit: three panels and the last make 4, as the ellipsis has
        // no light blue to be counted.
        QTest::newRow("sixty-one") << true << 61 << 4;
        QTest::newRow("two hundred, without battery") << false << 200 << 4;
    }
    void panells()
    {
        QFETCH(bool, bateria);
        QFETCH(int, panells);
        QFETCH(int, dibuixats);
        TestDatabase t;
        calculoFotovoltaico() = DimensionarFotovoltaica(
            bateria ? ExemplesFotovoltaics::ambBateria() : ExemplesFotovoltaics::senseBateria(), 1.35);
        FailureReport informe(QStringLiteral("Resultats"));
        CarregarResultatsFotovoltaics(calculoFotovoltaico(), t.db(), informe);
        QVERIFY(!informe.failed());
        // Sets the count directly, without looking for a consumption that yields it. This must
        // follow the loading of the results, which fills the table.
        t.db().execute(QStringLiteral("UPDATE tempCalcFotovoltaica SET NomPanelsHivern = ?"), {panells});

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("esquema.pdf"));
        EscrituraArchivo::escribir(pdf, EscritorPlantillas(t.db()).pdf(esquema()));
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // The factor 2 has to match the one in panellsDibuixats, or the rectangle would fall on
        // another part of the page.
        const QImage pagina = document.render(0, (document.pagePointSize(0) * 2).toSize());
        // The field's drawing area, under its title and above its figures.
        const QRectF camp(48, 158, 218, 82);
        QCOMPARE(panellsDibuixats(pagina, camp), dibuixats);

        // Reads only the text inside the drawing area, which must be empty. At its default
        // resolution pdftotext takes these measures in points, and as whole numbers, so the sides
        // of the area must be whole too.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-x"), QString::number(camp.x()), QStringLiteral("-y"),
                                              QString::number(camp.y()), QStringLiteral("-W"),
                                              QString::number(camp.width()), QStringLiteral("-H"),
                                              QString::number(camp.height()), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).simplified(), QString());
        // The stated figure remains the full count even when fewer panels are drawn: 200 is
        // printed beside 4 drawn panels.
        QVERIFY(pdftotext(pdf).contains(QString::number(panells) + QStringLiteral(" panells (tot l'any)")));
    }
};

QTEST_MAIN(TestEsquemaFotovoltaic)
#include "tst_esquemafotovoltaic.moc"
