/*
 * Builds report templates, rows and pictures in code, runs them through PlantillaInforme,
 * FormatoInforme, EsquemaUnifilar and EscritorImpresora, and checks what comes out. Template text
 * goes through a temporary folder: a helper writes it, the loader reads it back, and the PDF made
 * from it is read again as text with pdftotext or as pages and pixels with QPdfDocument. Field
 * formats and conditions are checked without a PDF, by handing values or a row straight to
 * FormatoInforme. Each test builds its own data and folder, so the tests share only the helpers
 * and the one banded template and can run in any order.
 */
#include "documents/EsquemaUnifilar.h"
#include "documents/FormatoInforme.h"
#include "documents/PlantillaInforme.h"
#include "documents/print/EscritorImpresora.h"
#include "platform/KarvoError.h"
#include "platform/RecordSet.h"

#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The report renderer: reading templates, field formats, bands over the
// rows with page breaks, the single-line diagram, PDF and printer output.

namespace {

// The file closes, and so is flushed, when `f` goes out of scope on return, so the caller can load
// the path at once. The path is good only while the caller's QTemporaryDir lives, since that
// removes the folder when it is destroyed.
QString escriure(const QTemporaryDir &dir, const QString &nom, const QByteArray &contingut)
{
    QFile f(dir.filePath(nom));
    f.open(QIODevice::WriteOnly);
    f.write(contingut);
    return f.fileName();
}

// Runs the pdftotext program, which must be on the PATH; "-" sends its text to standard output
// instead of a file. The call blocks for up to 30 seconds. When the program cannot start, the
// result is an empty string, so the callers' text checks fail rather than pass.
QString pdftotext(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The values of a row stand in the order of `columnes`; a template finds them by the column's
// name.
RecordSet files(const QStringList &columnes, const QVector<QVector<QVariant>> &valors)
{
    return RecordSet(columnes, valors);
}

// A template with one band of three rows per page and a page number.
const QByteArray kBanda = "{\n"
" \"pagina\": \"A4\", \"orientacio\": \"vertical\",\n"
" \"pagines\": [\n"
"  {\"elements\": [\n"
"   {\"text\": \"Titular: {Nom}\", \"x\": 40, \"y\": 40, \"w\": 300},\n"
"   {\"banda\": {\"y\": 100, \"alcada\": 20, \"fins\": 160, \"elements\": [\n"
"     {\"text\": \"Fila {#}: {Receptor} {Potencia:2} kW\", \"x\": 40, \"y\": 0, \"w\": 400, \"h\": 18}\n"
"   ]}},\n"
"   {\"text\": \"Pàgina {pagina} de {pagines}\", \"x\": 400, \"y\": 800, \"w\": 150}\n"
"  ]},\n"
"  {\"elements\": [{\"text\": \"Segona {Nom}\", \"x\": 40, \"y\": 40, \"w\": 300}]}\n"
" ]\n"
"}";

} // namespace

// Qt Test runs each slot as a test, and a slot named with `_data` fills the table for the slot of
// the same name without it. The QFETCH names and types must match the addColumn calls, so a column
// is renamed in both places.
class TestPlantillaInforme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a malformed template with a fragment its error message must hold, often the
    // offending key or value itself. A fragment is enough to tell that the template was refused
    // for the intended reason and not for another one.
    void errorsDeLectura_data()
    {
        QTest::addColumn<QByteArray>("contingut");
        QTest::addColumn<QString>("missatge");
        // The text breaks off inside the array, so this is a syntax error, and its message has to
        // speak of a line.
        QTest::newRow("not JSON") << QByteArray("{\n \"pagina\": \"A4\",\n \"pagines\": [\n") << "línia";
        QTest::newRow("no pages") << QByteArray("{\"pagina\": \"A4\"}") << "pagines";
        QTest::newRow("unknown key") << QByteArray("{\"pagines\": [{\"elements\": []}], \"color\": 1}") << "color";
        // The word taken for a landscape sheet is "horitzontal", as the printer test below uses
        // it; another word is refused instead of falling back to a default.
        QTest::newRow("orientation") << QByteArray("{\"orientacio\": \"apaisat\", \"pagines\": [{\"elements\": []}]}")
                                     << "apaisat";
        QTest::newRow("page size") << QByteArray("{\"pagina\": \"B5\", \"pagines\": [{\"elements\": []}]}") << "B5";
        QTest::newRow("no kind") << QByteArray("{\"pagines\": [{\"elements\": [{\"x\": 1}]}]}") << "sense tipus";
        // The keys "text" and "linia" each name a kind of element, and one element may be of one
        // kind only.
        QTest::newRow("two kinds") << QByteArray("{\"pagines\": [{\"elements\": [{\"text\": \"a\", \"linia\": [0,0,1,1]}]}]}")
                                   << "un sol tipus";
        QTest::newRow("misspelt key") << QByteArray("{\"pagines\": [{\"elements\": [{\"text\": \"a\", \"negrta\": true}]}]}")
                                      << "negrta";
        // Formats and braces inside a text are checked when the template is read, before there is
        // a row to print.
        QTest::newRow("unknown format") << QByteArray("{\"pagines\": [{\"elements\": [{\"text\": \"{Camp:zz}\"}]}]}")
                                        << "format desconegut";
        QTest::newRow("unclosed field") << QByteArray("{\"pagines\": [{\"elements\": [{\"text\": \"{Camp\"}]}]}")
                                        << "sense tancar";
        QTest::newRow("line of three") << QByteArray("{\"pagines\": [{\"elements\": [{\"linia\": [0, 0, 1]}]}]}")
                                       << "4 nombres";
        QTest::newRow("band without height")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"banda\": {\"y\": 10, \"fins\": 100, \"elements\": []}}]}]}")
            << "alcada";
        // The band starts at 90 and a row is 20 high, so the first row would end at 110, past the
        // limit of 100: not even one row fits.
        QTest::newRow("band without room")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"banda\": {\"y\": 90, \"alcada\": 20, \"fins\": 100, \"elements\": []}}]}]}")
            << "fins";
        // From 100 to 364 there are 264 points, and 264 / 16 = 16.5 rows. The height has to divide
        // the room exactly, as in the shared template, where (160 - 100) / 20 = 3.
        QTest::newRow("band of a part row")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"banda\": {\"y\": 100, \"alcada\": 16, \"fins\": 364, \"elements\": []}}]}]}")
            << "nombre enter de files";
        QTest::newRow("justified one-line field")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"text\": \"a b\", \"alinea\": \"justifica\"}]}]}")
            << "justifica";
        // A band and a diagram can each spread over several sheets, so they count together: one
        // page of the template may hold one of them, not both.
        QTest::newRow("two bands")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"banda\": {\"y\": 0, \"alcada\": 20, \"fins\": 100, \"elements\": []}},\n"
"                                                      {\"esquema\": [0, 0, 100, 100]}]}]}")
            << "com a molt";
        // The temporary folder holds only rptProva.json, so the included file cannot be found.
        QTest::newRow("missing include") << QByteArray("{\"pagines\": [{\"elements\": [{\"inclou\": \"_cap.json\"}]}]}")
                                         << "_cap.json";
        // The message must be about the folder, not about a file that is missing: an include is
        // named within the template's own folder.
        QTest::newRow("include outside") << QByteArray("{\"pagines\": [{\"elements\": [{\"inclou\": \"../x.json\"}]}]}")
                                         << "mateixa carpeta";
        // The picture is looked for when the template is read, so its absence shows up here and
        // not at the first printing.
        QTest::newRow("missing image") << QByteArray("{\"pagines\": [{\"elements\": [{\"imatge\": \"logo.png\"}]}]}")
                                       << "logo.png";
        QTest::newRow("diagram option")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"esquema\": [0, 0, 100, 100], \"subquadres\": \"sempre\"}]}]}")
            << "sempre";
        QTest::newRow("repeat without count")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"repeteix\": [0, 0, 100, 50], \"mida\": [3, 4], "
                          "\"elements\": []}]}]}")
            << "nombre";
        // The drawing's own size is 3 by 4 in the other rows; a width of 0 leaves nothing that
        // could be scaled or set side by side.
        QTest::newRow("repeat of nothing wide")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"repeteix\": [0, 0, 100, 50], \"nombre\": \"N\", "
                          "\"mida\": [0, 4], \"minima\": 1, \"elements\": []}]}]}")
            << "mida";
        QTest::newRow("repeat without narrowest width")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"repeteix\": [0, 0, 100, 50], \"nombre\": \"N\", "
                          "\"mida\": [3, 4], \"elements\": []}]}]}")
            << "minima";
        // This and the next row are complete repeated drawings except for what they contain: first
        // a text, then a box with a condition. Lines and boxes without "si" are what a drawing
        // accepts.
        QTest::newRow("text in a drawing")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"repeteix\": [0, 0, 100, 50], \"nombre\": \"N\", "
                          "\"mida\": [3, 4], \"minima\": 1, \"elements\": [{\"text\": \"{N}\"}]}]}]}")
            << "només té línies i caixes";
        QTest::newRow("condition in a drawing")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"repeteix\": [0, 0, 100, 50], \"nombre\": \"N\", "
                          "\"mida\": [3, 4], \"minima\": 1, \"elements\": [{\"caixa\": [0, 0, 3, 4], \"si\": \"N\"}]}]}]}")
            << "\"si\"";
        // The key is refused on a line that stands directly on the page; it belongs to the
        // elements of a repeated drawing.
        QTest::newRow("width outside a drawing")
            << QByteArray("{\"pagines\": [{\"elements\": [{\"linia\": [0, 0, 1, 1], \"amplada\": 2}]}]}")
            << "amplada";
    }
    // The error must carry number 75, the expected fragment and the template's file name, so that
    // whoever reads the message knows which file to correct. The name in the check has to stay the
    // one given to `escriure`.
    void errorsDeLectura()
    {
        QFETCH(QByteArray, contingut);
        QFETCH(QString, missatge);
        QTemporaryDir dir;
        const QString ruta = escriure(dir, QStringLiteral("rptProva.json"), contingut);
        try {
            PlantillaInforme::cargar(ruta);
            QFAIL("a malformed template was read");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 75);
            QVERIFY2(e.description().contains(missatge), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("rptProva.json")), qPrintable(e.description()));
        }
    }

    // A template that does not exist gives number 53, apart from the 75 of one that exists but is
    // malformed, so a caller can tell the two cases by number.
    void plantillaQueNoHiEs()
    {
        try {
            PlantillaInforme::cargar(QStringLiteral("/no/such/folder/rptElec1.json"));
            QFAIL("a missing template was read");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 53);
            QVERIFY(e.description().contains(QStringLiteral("rptElec1.json")));
        }
    }

    void rutaDeLaPlantilla()
    {
        // The four spellings lead to one file: the ".rpt" ending is dropped in either case, and
        // folders are cut off at both "/" and "\". The backslash needs handling of its own,
        // because QFileInfo does not take it for a separator on Linux and would keep it in the
        // name.
        for (const QString &nom : {QStringLiteral("rptElec1"), QStringLiteral("rptElec1.rpt"),
                                   QStringLiteral("\\rpt\\rptElec1.rpt"), QStringLiteral("rpt/rptElec1.RPT")})
            QCOMPARE(QFileInfo(PlantillaInforme::rutaPlantilla(nom)).fileName(), QStringLiteral("rptElec1.json"));
        QVERIFY(PlantillaInforme::rutaPlantilla(QStringLiteral("rptElec1")).endsWith(QStringLiteral("/rpt/rptElec1.json")));
    }

    // A path that cannot be written must end in an error naming the file, not in a silent return
    // without a PDF.
    void pdfQueNoEsPotEscriure()
    {
        QTemporaryDir dir;
        const PlantillaInforme p = PlantillaInforme::cargar(escriure(dir, QStringLiteral("rptBanda.json"), kBanda));
        try {
            p.exportarPdf(RecordSet(), dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
            QFAIL("a PDF was written into a missing folder");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 75);
            QVERIFY(e.description().contains(QStringLiteral("x.pdf")));
        }
        // Here the folder exists, so the error comes from the template: a default-constructed one
        // was never loaded and refuses to export.
        QVERIFY_THROWS_EXCEPTION(KarvoError, PlantillaInforme().exportarPdf(RecordSet(), dir.filePath(QStringLiteral("y.pdf"))));
    }

    // The columns are the raw value, the format as it is written after the colon in a field, and
    // the text to print. An empty format is a field without a colon.
    void formats_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("double") << QVariant(2.5) << "" << "2,5";
        QTest::newRow("two decimals") << QVariant(17.3205080756888) << "2" << "17,32";
        // The nearest double to 2.675 lies slightly below it, so printing it directly with two
        // decimals would give 2.67. The expected 2,68 needs the tie to be seen in decimal and then
        // settled on the even digit, 8.
        QTest::newRow("half to even") << QVariant(2.675) << "2" << "2,68";
        QTest::newRow("padded") << QVariant(3.0) << "3" << "3,000";
        // Numbers stored as text are read with a decimal comma, so "0,8" is rounded and padded
        // like a number. Text that is no number passes through unchanged, as "SI" does in the next
        // row.
        QTest::newRow("text number") << QVariant(QStringLiteral("0,8")) << "2" << "0,80";
        QTest::newRow("not a number") << QVariant(QStringLiteral("SI")) << "2" << "SI";
        // -0.001 rounds to zero at two decimals, and the sign must go with it.
        QTest::newRow("no minus zero") << QVariant(-0.001) << "2" << "0,00";
        QTest::newRow("null") << QVariant() << "2" << "";
        // Text dates are read day first, so "5/7/2019" is the fifth of July, the same day the ISO
        // row gives; both print with two-digit day and month.
        QTest::newRow("date text") << QVariant(QStringLiteral("5/7/2019")) << "data" << "05/07/2019";
        QTest::newRow("date iso") << QVariant(QStringLiteral("2019-07-05")) << "data" << "05/07/2019";
        // True may come as the number -1 or as the word "True"; zero as text and Null leave the
        // box blank.
        QTest::newRow("x true") << QVariant(-1) << "x" << "X";
        QTest::newRow("x text") << QVariant(QStringLiteral("True")) << "x" << "X";
        QTest::newRow("x false") << QVariant(QStringLiteral("0")) << "x" << "";
        QTest::newRow("x null") << QVariant() << "x" << "";
        QTest::newRow("sino") << QVariant(0) << "sino" << "No";
        QTest::newRow("plus one") << QVariant(2) << "+1" << "3";
        // A stored value may hold two parts joined by ";": "cable" takes what is before it and
        // "rere" what is after it. Without a ";" there is no second part, and "rere" gives nothing
        // instead of the whole value.
        QTest::newRow("cable") << QVariant(QStringLiteral("H07V-K;40")) << "cable" << "H07V-K";
        QTest::newRow("ahead") << QVariant(QStringLiteral("H07V-K;40")) << "rere" << "40";
        QTest::newRow("ahead none") << QVariant(QStringLiteral("H07V-K")) << "rere" << "";
        QTest::newRow("upper") << QVariant(QStringLiteral("Vic")) << "maj" << "VIC";
        // The insulation as the derivation line window stores it: ohms with a thousands point.
        QTest::newRow("ohms in MOhm") << QVariant(QStringLiteral("500.000")) << "Mohm" << "0,5";
        QTest::newRow("ohms in MOhm, 250") << QVariant(QStringLiteral("250.000")) << "Mohm" << "0,25";
        QTest::newRow("ohms in MOhm, millions") << QVariant(QStringLiteral("1.500.000")) << "Mohm" << "1,5";
        // The points only group thousands: "380.000" is 380000 ohms, which is 380 kOhm, just as
        // "500.000" above is 0,5 MOhm. Reading the point as a decimal mark would make the result a
        // thousand times too small.
        QTest::newRow("ohms in kOhm") << QVariant(QStringLiteral("380.000")) << "kohm" << "380";
        // A value with no digits before the point counts as not filled in and prints blank, not as
        // 0. Text that is no number is blank too, unlike with the decimals formats, which let it
        // through.
        QTest::newRow("ohms left blank") << QVariant(QStringLiteral(".000")) << "Mohm" << "";
        QTest::newRow("ohms not a number") << QVariant(QStringLiteral("alt")) << "kohm" << "";
        QTest::newRow("ohms null") << QVariant() << "Mohm" << "";
        // Option answers of the checklist: exactly the two words it writes for true.
        QTest::newRow("option True") << QVariant(QStringLiteral("True")) << "opcio" << "X";
        QTest::newRow("option Verdadero") << QVariant(QStringLiteral("Verdadero")) << "opcio" << "X";
        QTest::newRow("option other case") << QVariant(QStringLiteral("true")) << "opcio" << "";
        QTest::newRow("option 1") << QVariant(QStringLiteral("1")) << "opcio" << "";
        QTest::newRow("option False") << QVariant(QStringLiteral("False")) << "opcio" << "";
        // Only the leading "IP" is removed, since what follows is kept to the letter, double blank
        // included; a value without the prefix stays whole.
        QTest::newRow("protection degree") << QVariant(QStringLiteral("IP44  (Lluminàries exteriors)")) << "ip"
                                           << "44  (Lluminàries exteriors)";
        QTest::newRow("protection degree without IP") << QVariant(QStringLiteral("54")) << "ip" << "54";
        // Characters are counted from one, so "car2" of "08500" is its second digit, 8. A text
        // shorter than the position gives nothing.
        QTest::newRow("character") << QVariant(QStringLiteral("08500")) << "car2" << "8";
        QTest::newRow("character past the end") << QVariant(QStringLiteral("085")) << "car5" << "";
    }
    void formats()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(FormatoInforme::formatar(valor, format), text);
    }

    // One row is enough to cover texts and conditions. The context holds a pointer to the
    // RecordSet, so `rs` has to outlive it, and it reads the first row until `fila` is changed.
    void textsICondicions()
    {
        const RecordSet rs = files({QStringLiteral("Nom"), QStringLiteral("Tipo"), QStringLiteral("Kw")},
                                   {{QStringLiteral("MARIA"), 2, 3.25}});
        FormatoInforme::Context c;
        c.datos = &rs;
        c.pagina = 2;
        c.pagines = 5;
        // 3.25 at one decimal is a tie and goes to the even digit, 3,2. Doubled braces print as
        // single ones. `Cap` is not a column, so it gives nothing, and the blank between it and
        // the page count goes as well.
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("{Nom} ({Kw:1} kW) {{x}} {pagina}/{pagines} {Cap}"), c),
                 QStringLiteral("MARIA (3,2 kW) {x} 2/5"));
        QVERIFY(FormatoInforme::condicio(QStringLiteral("Tipo=2"), c));
        QVERIFY(!FormatoInforme::condicio(QStringLiteral("Tipo=1"), c));
        QVERIFY(FormatoInforme::condicio(QStringLiteral("Tipo!=1"), c));
        // Comparison ignores case, so "maria" matches the stored "MARIA".
        QVERIFY(FormatoInforme::condicio(QStringLiteral("Nom=maria"), c));
        QVERIFY(FormatoInforme::condicio(QStringLiteral("Kw"), c));
        QVERIFY(FormatoInforme::condicio(QStringLiteral("!Cap"), c));
        QVERIFY(!FormatoInforme::condicio(QStringLiteral("Cap"), c));
        // "&" asks for every part to hold. "Nom!=" with nothing after it compares with the empty
        // text, which makes it a test that the field is filled in.
        QVERIFY(FormatoInforme::condicio(QStringLiteral("Tipo=2 & !Cap & Nom!="), c));
        QVERIFY(!FormatoInforme::condicio(QStringLiteral("Tipo=2 & Cap"), c));
        c.fila = 1; // past the last row: every field is Null
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("[{Nom}]"), c), QStringLiteral("[]"));
        // Null counts as empty text here, so "Nom!=" is false past the last row.
        QVERIFY(!FormatoInforme::condicio(QStringLiteral("Nom!="), c));
    }

    // Fields parted by blanks, as the parts of an address: an empty one
    // leaves no blank behind; the template's own text stays as written.
    void campsSeguits_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<QString>("text");
        QTest::newRow("street type given") << "{Tipus} {Carrer}"
                                           << "av. Major";
        QTest::newRow("no street type") << "{Via} {Carrer}"
                                        << "Major";
        QTest::newRow("Null in the middle") << "{Carrer} {Pis} {Porta}"
                                            << "Major A";
        QTest::newRow("empty at the end") << "{Carrer} {Num} {Pis}"
                                          << "Major 3";
        QTest::newRow("blanks only") << "{Blancs} {Carrer}"
                                     << "Major";
        QTest::newRow("none gives text") << "[{Via} {Pis}]"
                                         << "[]";
        // Between two values that are both filled in, the blanks are kept as written; they are not
        // reduced to one.
        QTest::newRow("two blanks between two values") << "{Carrer}  {Num}"
                                                       << "Major  3";
        // The comma breaks the run of fields, so it stays, with its blank, even though the field
        // before it is empty.
        QTest::newRow("a comma is the template's") << "{Via}, {Carrer}"
                                                   << ", Major";
        QTest::newRow("a unit is the template's") << "{Pis} kW"
                                                  << " kW";
        // The blanks stand before and after a lone field, not between two fields, so both stay and
        // the result is two blanks.
        QTest::newRow("blanks round the run") << " {Via} "
                                              << "  ";
        // Doubled braces are the template's text and not a field, so the blank between the empty
        // field and them remains.
        QTest::newRow("braces are text") << "{Via} {{x}}"
                                         << " {x}";
        // Page numbers count as fields of the run: the empty one between them takes one of the two
        // blanks with it, leaving "2 5".
        QTest::newRow("names of the page") << "{pagina} {Via} {pagines}"
                                           << "2 5";
        // The dash splits the text into two runs, each closed up by itself: the first loses its
        // empty start, the second its Null, and the blanks round the dash stay.
        QTest::newRow("runs apart") << "{Via} {Carrer} - {Pis} {Num}"
                                    << "Major - 3";
    }
    void campsSeguits()
    {
        QFETCH(QString, plantilla);
        QFETCH(QString, text);
        // The row holds three sorts of empty value: an empty string in `Via`, a Null in `Pis` and
        // only blanks in `Blancs`. All three must be treated alike.
        const RecordSet rs = files({QStringLiteral("Tipus"), QStringLiteral("Via"), QStringLiteral("Carrer"),
                                    QStringLiteral("Num"), QStringLiteral("Pis"), QStringLiteral("Porta"),
                                    QStringLiteral("Blancs")},
                                   {{QStringLiteral("av."), QString(), QStringLiteral("Major"), 3, QVariant(),
                                     QStringLiteral("A"), QStringLiteral("  ")}});
        FormatoInforme::Context c;
        c.datos = &rs;
        c.pagina = 2;
        c.pagines = 5;
        QCOMPARE(FormatoInforme::expandir(plantilla, c), text);
    }

    // Products of fields (a moment: power times length) and alternatives
    // (the measured value, else the planned one).
    void productesIAlternatives_data()
    {
        QTest::addColumn<QVariant>("kw");
        QTest::addColumn<QVariant>("mesura");
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("terra");
        // `Long` is 20 in every row, so 2.5 gives 2.5 * 20 = 50,00. The measured 12.5 is there, so
        // the planned 2,5 is not used.
        QTest::newRow("both") << QVariant(2.5) << QVariant(12.5) << "50,00" << "12,5";
        // Power as text with a comma is multiplied too: 2,3 * 20 = 46,00. A measure of 0 counts as
        // not measured and lets the planned value through.
        QTest::newRow("text power, nothing measured") << QVariant(QStringLiteral("2,3")) << QVariant(0.0) << "46,00"
                                                     << "2,5";
        // A Null factor counts as zero and prints 0,00, whereas a text that is no number, in the
        // next row, leaves the product blank.
        QTest::newRow("null power, null measure") << QVariant() << QVariant() << "0,00" << "2,5";
        QTest::newRow("power not a number") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral(" ")) << ""
                                            << "2,5";
    }
    void productesIAlternatives()
    {
        QFETCH(QVariant, kw);
        QFETCH(QVariant, mesura);
        QFETCH(QString, moment);
        QFETCH(QString, terra);
        const RecordSet rs = files({QStringLiteral("Kw"), QStringLiteral("Long"), QStringLiteral("Mesura"),
                                    QStringLiteral("Previst")},
                                   {{kw, 20, mesura, QStringLiteral("2,5")}});
        FormatoInforme::Context c;
        c.datos = &rs;
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("{Kw*Long:2}"), c), moment);
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("{Mesura|Previst}"), c), terra);
        // A field the row does not have gives nothing, in a product or as the only alternative.
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("[{Kw*Falta:2}][{Falta|Mesura2}]"), c), QStringLiteral("[][]"));
        c.fila = 1; // past the last row, as the empty rows that fill a band: nothing
        QCOMPARE(FormatoInforme::expandir(QStringLiteral("[{Kw*Long:2}][{Mesura|Previst}]"), c), QStringLiteral("[][]"));
        // `revisar` checks a text without any row and returns the complaint, or an empty string
        // when there is none. It finds a missing name on either side of "*" or "|", and refuses
        // "car0" because characters are counted from one.
        QVERIFY(FormatoInforme::revisar(QStringLiteral("{Kw*:2}")).startsWith(QLatin1String("camp sense nom")));
        QVERIFY(FormatoInforme::revisar(QStringLiteral("{|Previst}")).startsWith(QLatin1String("camp sense nom")));
        QVERIFY(FormatoInforme::revisar(QStringLiteral("{A:car0}")).startsWith(QLatin1String("format desconegut")));
        QVERIFY(FormatoInforme::revisar(QStringLiteral("{Kw*Long:2} {Mesura|Previst:Mohm} {Cp:car5}")).isEmpty());
    }

    // The total is the band's sheets plus one for the template's second page. Seven rows at three
    // a sheet need 3 sheets, so 4 pages in all; no rows still take one band sheet, so 2.
    void bandaRepetidaAmbSaltsDePagina_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("pagines");
        QTest::newRow("none") << 0 << 2;
        QTest::newRow("one page") << 3 << 2;
        QTest::newRow("break") << 4 << 3;
        QTest::newRow("three pages") << 7 << 4;
    }
    void bandaRepetidaAmbSaltsDePagina()
    {
        QFETCH(int, files);
        QFETCH(int, pagines);
        QTemporaryDir dir;
        const PlantillaInforme p = PlantillaInforme::cargar(escriure(dir, QStringLiteral("rptBanda.json"), kBanda));
        QVector<QVector<QVariant>> valors;
        for (int i = 0; i < files; ++i)
            valors.append({QStringLiteral("TITULAR"), QStringLiteral("Receptor%1").arg(i + 1), 1.5 + i});
        // The RecordSet is built directly because the fetched `files` number hides the helper
        // function of that name within this test.
        const RecordSet rs(QStringList{QStringLiteral("Nom"), QStringLiteral("Receptor"), QStringLiteral("Potencia")},
                           valors);
        // The count is worked out without drawing, while the PDF's own count comes from the sheets
        // really written; the printed "de {pagines}" is right only if the two agree.
        QCOMPARE(p.paginas(rs), pagines);
        const QString pdf = dir.filePath(QStringLiteral("banda.pdf"));
        p.exportarPdf(rs, pdf);
        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(doc.pageCount(), pagines);
        const QString text = pdftotext(pdf);
        // The first `arg` fills both places marked %1, the second the power, whose point becomes a
        // comma: for i = 0 the text sought is "Fila 1: Receptor1 1,50 kW".
        for (int i = 0; i < files; ++i)
            QVERIFY2(text.contains(QStringLiteral("Fila %1: Receptor%1 %2 kW")
                                       .arg(i + 1)
                                       .arg(QString::number(1.5 + i, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))),
                     qPrintable(text));
        // Counting over the whole PDF shows that no row is printed twice across a page break and
        // that the unused room of a band prints no numbered empty rows.
        QCOMPARE(text.count(QStringLiteral("Fila ")), files);
        // The last band sheet is the one before the closing page, hence `pagines - 1`. Finding the
        // right total on it shows that the total was known while the earlier sheets were drawn.
        QVERIFY(text.contains(QStringLiteral("Pàgina %1 de %2").arg(pagines - 1).arg(pagines)));
        // Only the page with the band is repeated over the sheets; the template's second page
        // comes once.
        QCOMPARE(text.count(QStringLiteral("Segona")), 1);
        // Each band sheet holds three rows: the fourth row starts the second sheet.
        if (files >= 4) {
            QVERIFY(doc.pageCount() >= 3);
            // pdftotext ends each page with a form feed (0x0c), so the first section is the text
            // of the first sheet.
            const QString primera = text.section(QChar(0x0c), 0, 0);
            QVERIFY(primera.contains(QStringLiteral("Receptor3")));
            QVERIFY(!primera.contains(QStringLiteral("Receptor4")));
        }
    }

    // Checks drawn elements by their pixels, as text extraction says nothing about them. The
    // points sampled are the template's own coordinates, which works because the page is rendered
    // at one pixel per point.
    void imatgeEncaixadaIElementsDibuixats()
    {
        QTemporaryDir dir;
        QImage img(40, 20, QImage::Format_RGB32); // twice as wide as high
        img.fill(Qt::red);
        QVERIFY(img.save(dir.filePath(QStringLiteral("logo.png"))));
        const PlantillaInforme p = PlantillaInforme::cargar(escriure(dir, QStringLiteral("rptImatge.json"), "{\n"
"          \"pagines\": [{\"elements\": [\n"
"            {\"imatge\": \"logo.png\", \"x\": 100, \"y\": 100, \"w\": 200, \"h\": 200},\n"
"            {\"caixa\": [100, 400, 100, 50], \"fons\": \"#0000ff\", \"gruix\": 0},\n"
"            {\"linia\": [100, 500, 300, 500], \"gruix\": 4}\n"
"          ]}]}"));
        const QString pdf = dir.filePath(QStringLiteral("imatge.pdf"));
        p.exportarPdf(RecordSet(), pdf);
        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        const QImage pagina = doc.render(0, QSize(595, 842)); // one pixel per point
        // Compares each channel with a tolerance of 40, which leaves room for smoothing and colour
        // conversion yet still keeps red, blue, black and white apart.
        auto es = [&](int x, int y, QColor c) {
            QColor px = pagina.pixelColor(x, y);
            if (px.alpha() < 128) // the rendered sheet is transparent where nothing is drawn
                px = Qt::white;
            return qAbs(px.red() - c.red()) < 40 && qAbs(px.green() - c.green()) < 40 && qAbs(px.blue() - c.blue()) < 40;
        };
        // 200 x 100, centred in its 200 x 200 box: from y 150 to 250.
        QVERIFY(es(200, 200, Qt::red));
        // Ten points above the picture but still inside its box, which starts at y 100: white
        // here, and likewise at 260 below, shows that the picture kept its proportions and was not
        // stretched to fill the box.
        QVERIFY(es(200, 140, Qt::white));
        QVERIFY(es(200, 260, Qt::white));
        QVERIFY(es(150, 425, Qt::blue));
        // The line is 4 thick and centred on y 500, so this pixel is well inside it.
        QVERIFY(es(200, 500, Qt::black));
    }

    void esquemaDivideixLesColumnesEnPagines()
    {
        // Two differentials of 7 lines and one of 3: 17 columns.
        QStringList columnes{QStringLiteral("Intensidad"), QStringLiteral("Sensibilidad")};
        for (const char *g : {"Pia", "Seccion", "Receptor", "Potencia", "TipoCable"})
            for (int n = 1; n <= 7; ++n)
                columnes.append(QLatin1String(g) + QString::number(n));
        QVector<QVector<QVariant>> valors;
        // Four rows with 7, 0, 7 and 3 lines. A value such as D3L3G2 names its row, line and kind,
        // so a value that ends up in the wrong place can be recognised.
        for (int d = 0; d < 4; ++d) {
            QVector<QVariant> fila{25, 30};
            const int linies = d == 1 ? 0 : (d == 3 ? 3 : 7);
            for (int g = 0; g < 5; ++g)
                for (int n = 1; n <= 7; ++n)
                    fila.append(n <= linies ? QVariant(QStringLiteral("D%1L%2G%3").arg(d).arg(n).arg(g)) : QVariant(QString()));
            valors.append(fila);
        }
        const RecordSet rs(columnes, valors);
        const auto grups = EsquemaUnifilar::grups(rs);
        QCOMPARE(grups.size(), 3); // the differential without lines has no column
        QCOMPARE(grups[0].linies.size(), 7);
        // `fila` is the row's index in the RecordSet, not the group's position: the skipped row 1
        // makes the third group point to row 3.
        QCOMPARE(grups[2].fila, 3);
        QCOMPARE(grups[2].linies.size(), 3);
        QCOMPARE(grups[2].linies[2].receptor, QStringLiteral("D3L3G2"));
        // Eight columns a page: whole groups move on, a wider one is split.
        const auto pagines = EsquemaUnifilar::pagines(grups, 8);
        // 7 + 7 and 7 + 3 both exceed 8, so no two neighbouring groups share a page and each gets
        // its own.
        QCOMPARE(pagines.size(), 3);
        QCOMPARE(pagines[0].size(), 1);
        QCOMPARE(pagines[0][0].linies.size(), 7);
        QCOMPARE(pagines[2][0].linies.size(), 3);
        // With room for 5, the groups of seven must be split. The sum of 17 checks that the split
        // neither loses a line nor repeats one.
        const auto estretes = EsquemaUnifilar::pagines(grups, 5);
        int total = 0;
        for (const auto &p : estretes)
            for (const auto &g : p) {
                QVERIFY(g.linies.size() <= 5);
                total += int(g.linies.size());
            }
        QCOMPARE(total, 17);
        // Without groups there is still one page, so an empty diagram keeps its sheet.
        QCOMPARE(EsquemaUnifilar::pagines({}, 8).size(), 1);
        // A diagram's sheets: as many columns as fit while it takes one sheet;
        // over several, one fewer each, for the column that carries the bus on.
        const EsquemaUnifilar::Opcions o;
        // Builds an area just wide enough for the given number of columns at their minimum width,
        // so that the expected number can be checked exactly.
        const auto ample = [](int columnes) {
            return QRectF(0, 0, EsquemaUnifilar::kAmpleEtiquetes + 8 + columnes * EsquemaUnifilar::kColumnaMinima + 1, 500);
        };
        QCOMPARE(EsquemaUnifilar::columnesQueHiCaben(ample(17), o), 17);
        QCOMPARE(EsquemaUnifilar::fulls(grups, ample(17), o).size(), 1);
        // Eight columns fit, but the 17 need several sheets, so each carries at most 7 and leaves
        // one for the bus. A group of seven still fits whole, which gives sheets of 7, 7 and 3.
        QCOMPARE(EsquemaUnifilar::columnesQueHiCaben(ample(8), o), 8);
        const auto estrets = EsquemaUnifilar::fulls(grups, ample(8), o);
        QCOMPARE(estrets.size(), 3);
        for (const auto &f : estrets) {
            int columnes = 0;
            for (const auto &g : f)
                columnes += int(g.linies.size());
            QVERIFY2(columnes <= 7, qPrintable(QString::number(columnes)));
        }

        // Drawn narrow, the diagram takes several sheets, every line on one of them.
        QTemporaryDir dir;
        const PlantillaInforme p = PlantillaInforme::cargar(escriure(dir, QStringLiteral("rptEsq.json"), "{\n"
"          \"pagines\": [{\"elements\": [{\"esquema\": [40, 40, 200, 500]}]}]}"));
        const int n = p.paginas(rs);
        QVERIFY(n > 1);
        const QString pdf = dir.filePath(QStringLiteral("esq.pdf"));
        p.exportarPdf(rs, pdf);
        const QString text = pdftotext(pdf);
        for (const auto &g : grups)
            for (const auto &l : g.linies)
                QVERIFY2(text.contains(l.receptor), qPrintable(l.receptor));
        // Every sheet but the last names the one that continues it.
        const QStringList fulls = text.split(QChar(0x0c), Qt::SkipEmptyParts);
        // Empty parts are skipped in the split because the form feed after the last page would
        // otherwise count as one more sheet.
        QCOMPARE(fulls.size(), n);
        for (int i = 0; i < n; ++i) {
            const bool darrer = i == n - 1;
            // `i` starts at 0, so the sheet after it is number i + 2: the first sheet must name
            // sheet 2. The second check looks for the phrase without a number, so that the last
            // sheet cannot announce a continuation under any number.
            QVERIFY2(fulls[i].contains(QStringLiteral("Continua al full %1").arg(i + 2)) == !darrer, qPrintable(fulls[i]));
            QVERIFY2(fulls[i].contains(QStringLiteral("Continua al full")) == !darrer, qPrintable(fulls[i]));
        }
    }

    // QPrinter writes to a PDF file here, so the printing path runs without a printer, and its
    // settings and output can both be read afterwards.
    void impressoraAmbCopiesSenseIntercalar()
    {
        QTemporaryDir dir;
        const PlantillaInforme p = PlantillaInforme::cargar(escriure(dir, QStringLiteral("rptBanda.json"), kBanda));
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(dir.filePath(QStringLiteral("imprès.pdf")));
        const RecordSet rs({QStringLiteral("Nom"), QStringLiteral("Receptor"), QStringLiteral("Potencia")},
                           {{QStringLiteral("TITULAR"), QStringLiteral("Forn"), 3.0}});
        EscritorImpresora::imprimirPlantilla(p, rs, impressora, 4);
        QCOMPARE(impressora.copyCount(), 4);
        // Uncollated means that the copies of a page come out together, before the next page
        // starts.
        QVERIFY(!impressora.collateCopies());
        QCOMPARE(impressora.pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(pdftotext(impressora.outputFileName()).contains(QStringLiteral("Fila 1: Forn 3,00 kW")));

        // A landscape template turns the printer's page.
        const PlantillaInforme apaisada = PlantillaInforme::cargar(escriure(
            dir, QStringLiteral("rptApaisat.json"),
            "{\"orientacio\": \"horitzontal\", \"pagines\": [{\"elements\": [{\"text\": \"Apaisat\", \"x\": 700, \"y\": 500, \"w\": 100}]}]}"));
        // A printer of its own, so that the orientation checked below comes from the landscape
        // template and not from settings left by the first print.
        QPrinter altra(QPrinter::HighResolution);
        altra.setOutputFormat(QPrinter::PdfFormat);
        altra.setOutputFileName(dir.filePath(QStringLiteral("apaisat.pdf")));
        EscritorImpresora::imprimirPlantilla(apaisada, RecordSet(), altra, 1);
        QCOMPARE(altra.pageLayout().orientation(), QPageLayout::Landscape);
        QPdfDocument doc;
        QCOMPARE(doc.load(altra.outputFileName()), QPdfDocument::Error::None);
        // The layout could be set and the sheet still come out upright, so the page in the file is
        // measured too. The text at x 700 also lies beyond the 595 points of an upright A4 and has
        // its place only on the turned page.
        QVERIFY(doc.pagePointSize(0).width() > doc.pagePointSize(0).height());
        QVERIFY(pdftotext(altra.outputFileName()).contains(QStringLiteral("Apaisat")));
    }
};

// Makes the application object that fonts and painting need before the slots run. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestPlantillaInforme)
#include "tst_plantillainforme.moc"
