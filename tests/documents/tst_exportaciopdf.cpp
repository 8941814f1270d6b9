/*
 * Generates the PDFs of two stored projects once and then checks them from outside, reading them
 * back with QPdfDocument and the pdftotext tool. initTestCase fills the database, runs the
 * generation and keeps its result and output folder in members; the slots after it only read them.
 * Expected project and circuit values are not typed in but queried from the same database, then
 * searched for in each document's text. Those searches go through a text cache, while the column
 * test needs word positions and runs pdftotext again with boxes.
 */
#include "support/ProyectosInforme.h"

#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "documents/FormatoInforme.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QMap>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// A PDF run of the print dialog over the two stored projects through the
// program's own writer and templates: exactly the expected files under
// MTD_n, every page A4 in its document's orientation, the holder, address,
// powers and every circuit's values found in the documents that carry them,
// and one diagram column per line on every single-line diagram page.

using namespace ProyectosInforme;

namespace {

// Waits up to 30 s and returns standard output alone. The exit code is not looked at, so a failed
// run shows up as missing text in the checks that search for values.
QString executar(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF with every run of blanks and line breaks made one blank,
// so that a value wrapped in a narrow column still reads as one.
QString texto(const QString &pdf)
{
    // The "-" in place of an output name sends the text to standard output instead of a .txt file
    // beside the PDF.
    return executar({pdf, QStringLiteral("-")}).simplified();
}

struct Palabra
{
    QRectF caja;
    QString texto;
};

// The words of each page with their boxes (pdftotext -bbox).
QList<QList<Palabra>> palabras(const QString &pdf)
{
    // A page without words still gets its own empty entry, so index i is page i + 1.
    QList<QList<Palabra>> paginas;
    // With no output to parse, the reader stops on its first read and the list stays empty, which
    // the caller checks for.
    QXmlStreamReader xml(executar({QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page")) {
            paginas.append(QList<Palabra>());
        } else if (xml.name() == QLatin1String("word") && !paginas.isEmpty()) {
            // The attributes must be read before readElementText(), which moves the reader on to
            // the end tag. A word from (10, 20) to (16, 60) gives a box 6 wide and 40 high.
            const auto a = xml.attributes();
            const QPointF p1(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF p2(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            paginas.last().append({QRectF(p1, p2), xml.readElementText()});
        }
    }
    return paginas;
}

// The texts are kept as stored. The power stays a QVariant so that a null one can be told from
// zero and left out of the check.
struct Circuito
{
    QString pia, seccion, receptor, cable;
    QVariant potencia;
};

// The stored lines with a breaker rating of one board, in line order.
QList<Circuito> circuitos(Database &db, const QString &sql, const QVariantList &valores)
{
    // Columns are read by position, so each query passed in must select rating, section, receiver,
    // cable type and power in that order.
    QList<Circuito> out;
    const RecordSet rs = db.query(sql, valores);
    for (int r = 0; r < rs.count(); ++r)
        out.append({rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                    rs.value(r, 3).toString(), rs.value(r, 4)});
    return out;
}

// One board: its stored lines and the two documents that show them.
struct Quadre
{
    // Both names come without a folder; ruta() finds it from the project number they start with.
    QString esquema;
    QString calcul;
    QList<Circuito> linies;
};

// Lists the main board first, then the IGA sub-boards, then the differential ones. Index 0 is
// therefore the main board, and the ORDER BY clauses keep the other indexes the same from one call
// to the next; the tests rely on both.
QList<Quadre> quadres(Database &db, qint16 p)
{
    QList<Quadre> out;
    const QString n = QString::number(p);
    out.append({n + QStringLiteral("_Esquema_Unifilar.pdf"), n + QStringLiteral("_Calcul_Justificatiu.pdf"),
                circuitos(db,
                          QStringLiteral("SELECT ValorPia, SeccionPia, ReceptorPia, TipoConductoPia, PotenciaPia "
                                         "FROM DetalleProyecto WHERE IdProyecto=? AND ValorPia<>'' "
                                         "ORDER BY IdDiferencial, IdPia"),
                          {p})});
    // The table has one row per line of a sub-board, so DISTINCT reduces it to one entry per
    // board.
    const RecordSet iga = db.query(QStringLiteral("SELECT DISTINCT SubCuadro FROM SubcuadroIga WHERE IdProyecto=? "
                                                  "ORDER BY SubCuadro"),
                                   {p});
    for (int r = 0; r < iga.count(); ++r) {
        // Stored numbers count from 0 and file names from 1: SubCuadro 0 of project 15 would be
        // 15_Esquema_Unifilar_SubquadreIGA_1.pdf.
        const int k = iga.value(r, 0).toInt();
        out.append({n + QStringLiteral("_Esquema_Unifilar_SubquadreIGA_%1.pdf").arg(k + 1),
                    n + QStringLiteral("_Calcul_Justificatiu_SubquadreIGA_%1.pdf").arg(k + 1),
                    circuitos(db,
                              QStringLiteral("SELECT PiaSub, SeccionSub, ReceptorSub, TipoCableSub, KwLineaSub "
                                             "FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=? AND PiaSub<>'' "
                                             "ORDER BY IdDiferencial, IdPia"),
                              {p, k})});
    }
    // A header row whose Disjuntor is 0 adds no board, so no documents are looked for on its
    // account.
    const RecordSet dif = db.query(QStringLiteral("SELECT IdDiferencial FROM CabeceraSubcuadro WHERE IdProyecto=? "
                                                  "AND Disjuntor<>0 ORDER BY IdDiferencial"),
                                   {p});
    for (int r = 0; r < dif.count(); ++r) {
        const int d = dif.value(r, 0).toInt();
        out.append({n + QStringLiteral("_Esquema_Unifilar_SubquadreDif_%1.pdf").arg(d + 1),
                    n + QStringLiteral("_Calcul_Justificatiu_SubquadreDif_%1.pdf").arg(d + 1),
                    circuitos(db,
                              QStringLiteral("SELECT PiaSub, SeccionSub, ReceptorSub, TipoCableSub, KwLineaSub "
                                             "FROM Subcuadro WHERE IdProyecto=? AND IdDiferencial=? AND PiaSub<>'' "
                                             "ORDER BY IdDiferencialSub, IdPia"),
                              {p, d})});
    }
    return out;
}

// Compared with the folder's listing element by element, so the order of the names matters as well
// as the names.
const QStringList kArchivos15{
    "15_Baixa_Tensio_I.pdf", "15_Calcul_Justificatiu.pdf", "15_Certificat.pdf", "15_Esquema_Unifilar.pdf",
    "15_Manteniment.pdf",    "15_Manteniment2.pdf",        "15_Solicitud.pdf",
};

// A section designation drawn up its column ("2x2,5+2,5TT").
const QRegularExpression kSeccion(QStringLiteral("^\\d+x[\\d,]+\\+[\\d,]+TT$"));

} // namespace

class TestExportacioPdf : public QObject
{
    Q_OBJECT

    TestDatabase m_t;
    QTemporaryDir m_fotos;
    QTemporaryDir m_sortida;
    ResultadoGeneracion m_r;
    // Filled on demand by text(), so that pdftotext runs once per file and not once per data row.
    // The files do not change after initTestCase, so an entry cannot go stale.
    QMap<QString, QString> m_textos; // file -> text

    QString carpeta(qint16 p) const { return m_sortida.path() + QStringLiteral("/MTD_") + QString::number(p); }
    // The folder comes from the digits before the first underscore: "15_Certificat.pdf" is looked
    // for in MTD_15.
    QString ruta(const QString &fitxer) const { return carpeta(fitxer.section(QLatin1Char('_'), 0, 0).toShort()) + QLatin1Char('/') + fitxer; }
    // Returns a reference into the map. A test may hold two of them at once, because inserting
    // another file does not move the entries already there.
    const QString &text(const QString &fitxer)
    {
        if (!m_textos.contains(fitxer))
            m_textos.insert(fitxer, texto(ruta(fitxer)));
        return m_textos[fitxer];
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Loading one template first turns a missing template set into a single clear failure,
        // before any project is stored or generated.
        try {
            PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(QStringLiteral("rptElec1.rpt")));
        } catch (const KarvoError &e) {
            QFAIL(qPrintable(QStringLiteral("templates not available: ") + e.description()));
        }
        Database &db = m_t.db();
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(db));
        ponerFotos(db, m_fotos);
        EscritorPlantillas escritor(db);
        GeneracionDocumentos g(db, escritor);
        m_r = g.ejecutar({kCompleto, kSencillo}, {1, 1, 1, 1, 1, 1}, ModoGeneracion::Pdf, m_sortida.path());
        // The whole run gives one message, not one per project, and it names the folder of the
        // last project in the list.
        QCOMPARE(prompts.texts(),
                 QStringList{QStringLiteral("Documentació generada correctament en carpeta ") + carpeta(kSencillo)});
    }

    void exactlyTheExpectedFiles()
    {
        // Compared first, so that a document that failed is named in the output before the file
        // lists are seen to differ.
        QCOMPARE(m_r.fallos, QStringList());
        QCOMPARE(archivos(carpeta(kCompleto)), kArchivos12);
        QCOMPARE(archivos(carpeta(kSencillo)), kArchivos15);
        // The run must also report as many files as there are on disk, which catches one left out
        // of the result or listed twice.
        QCOMPARE(m_r.archivos.size(), kArchivos12.size() + kArchivos15.size());
    }

    void everyPageA4InItsOrientation()
    {
        for (const QString &f : kArchivos12 + kArchivos15) {
            QPdfDocument pdf;
            QCOMPARE(pdf.load(ruta(f)), QPdfDocument::Error::None);
            const bool apaisat = f.contains(QLatin1String("Calcul_Justificatiu"));
            // The condition takes in both tests before the "?": landscape calculations and
            // Baixa_Tensio documents have two pages, the others one.
            const int pagines = f.contains(QLatin1String("Baixa_Tensio")) || apaisat ? 2 : 1;
            QVERIFY2(pdf.pageCount() == pagines, qPrintable(f));
            for (int i = 0; i < pdf.pageCount(); ++i) {
                const QSizeF mida = pdf.pagePointSize(i);
                // 210 x 297 mm in points: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
                // The 1 pt margin below absorbs rounding.
                const QSizeF a4 = apaisat ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
                QVERIFY2(qAbs(mida.width() - a4.width()) < 1 && qAbs(mida.height() - a4.height()) < 1,
                         qPrintable(QStringLiteral("%1 page %2: %3 x %4").arg(f).arg(i + 1).arg(mida.width()).arg(mida.height())));
            }
        }
    }

    void holderAddressAndPowers_data()
    {
        QTest::addColumn<int>("projecte");
        QTest::addColumn<QString>("fitxer");
        QTest::addColumn<bool>("potencies");
        for (const QString &f : kArchivos12 + kArchivos15) {
            // These documents get no row, so nothing is asked of their text. "Manteniment2" does
            // not match the plain Manteniment document, which is checked.
            if (f.contains(QLatin1String("Croquis")) || f.contains(QStringLiteral("Emplaçament"))
                || f.contains(QLatin1String("Manteniment2")))
                continue;
            const bool potencies = !f.contains(QLatin1String("Esquema_Unifilar"));
            QTest::newRow(qPrintable(f)) << int(f.section(QLatin1Char('_'), 0, 0).toShort()) << f << potencies;
        }
    }
    void holderAddressAndPowers()
    {
        QFETCH(int, projecte);
        QFETCH(QString, fitxer);
        QFETCH(bool, potencies);
        // The expected values come from the Elec1 data whichever file the row names, so all the
        // documents are held to one source.
        const DocumentoInforme elec1{Informe::Elec1, qint16(projecte), 0, false};
        const RecordSet p = elec1.datos(m_t.db());
        QCOMPARE(p.count(), 1);
        QStringList esperats{p.value(0, "NombreCliente").toString(), p.value(0, "DireccionEmplazamiento").toString(),
                             p.value(0, "PoblacionEmplazamiento").toString()};
        if (potencies)
            esperats << FormatoInforme::formatar(p.value(0, "PotenciaMaxima"), QStringLiteral("2"))
                     << FormatoInforme::formatar(p.value(0, "PotenciaInstalar"), QStringLiteral("2"));
        const QString &t = text(fitxer);
        for (const QString &e : esperats) {
            // contains() is true for an empty text, so an empty stored value would let the next
            // check pass without testing anything.
            QVERIFY(!e.trimmed().isEmpty());
            QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral(" not in ") + fitxer));
        }
        // The other project's holder is in none of them.
        const QString altre = projecte == kCompleto ? QStringLiteral("PERE SALA CASAS") : QStringLiteral("MARIA FERRER VIDAL");
        QVERIFY(!t.contains(altre));
    }

    // Every circuit's rating, section, receiver, cable type and power in the
    // diagram and the calculation of its own board.
    void everyCircuitInItsBoardsDocuments_data()
    {
        QTest::addColumn<int>("projecte");
        QTest::addColumn<int>("quadre");
        // QtTest calls this after initTestCase, so the projects are already stored. A row carries
        // just the project and the board's index; the test builds the list again and takes the
        // same place in it.
        for (qint16 p : {kCompleto, kSencillo}) {
            const QList<Quadre> q = quadres(m_t.db(), p);
            for (int i = 0; i < q.size(); ++i)
                QTest::newRow(qPrintable(q[i].esquema)) << int(p) << i;
        }
    }
    void everyCircuitInItsBoardsDocuments()
    {
        QFETCH(int, projecte);
        QFETCH(int, quadre);
        const Quadre q = quadres(m_t.db(), qint16(projecte)).at(quadre);
        // Without lines the loop below would check nothing and the row would pass.
        QVERIFY(!q.linies.isEmpty());
        const QString &esquema = text(q.esquema);
        const QString &calcul = text(q.calcul);
        const bool principal = quadre == 0;
        for (const Circuito &c : q.linies) {
            // On the main board just the part before the first ";" is looked for: "A;B" is checked
            // as "A", and a text without ";" stays whole.
            const QString cable = principal ? c.cable.section(QLatin1Char(';'), 0, 0) : c.cable;
            // The receiver is simplified because the PDF text was too; a stored double blank would
            // otherwise never match. The diagram shows the rating with its unit, while the
            // calculation is searched for the bare number.
            for (const QString &v : {c.pia + QStringLiteral(" A"), c.seccion, c.receptor.simplified(), cable}) {
                QVERIFY2(esquema.contains(v), qPrintable(v + QStringLiteral(" not in ") + q.esquema));
            }
            for (const QString &v : {c.pia, c.seccion, c.receptor.simplified(), cable})
                QVERIFY2(calcul.contains(v), qPrintable(v + QStringLiteral(" not in ") + q.calcul));
            // A line may have no stored power, and then none is expected. The two documents print
            // it differently, hence the two formats.
            if (!c.potencia.isNull()) {
                const QString kw = FormatoInforme::formatar(c.potencia, QString());
                QVERIFY2(esquema.contains(kw), qPrintable(kw + QStringLiteral(" not in ") + q.esquema));
                const QString kw3 = FormatoInforme::formatar(c.potencia, QStringLiteral("3"));
                QVERIFY2(calcul.contains(kw3), qPrintable(kw3 + QStringLiteral(" not in ") + q.calcul));
            }
        }
        // A sub-board's own receivers stay off the main board's documents.
        if (projecte == kCompleto && principal) {
            QVERIFY(!esquema.contains(QStringLiteral("Serra")) && !calcul.contains(QStringLiteral("Serra")));
            QVERIFY(!esquema.contains(QStringLiteral("calor")) && !calcul.contains(QStringLiteral("calor")));
        }
    }

    // Each diagram page draws one column per line: one section up each
    // column, each at a place of its own, as many on the sheet as the board
    // has lines.
    void oneDiagramColumnPerLine_data() { everyCircuitInItsBoardsDocuments_data(); }
    void oneDiagramColumnPerLine()
    {
        QFETCH(int, projecte);
        QFETCH(int, quadre);
        const Quadre q = quadres(m_t.db(), qint16(projecte)).at(quadre);
        int columnes = 0;
        const QList<QList<Palabra>> pagines = palabras(ruta(q.esquema));
        QVERIFY(!pagines.isEmpty());
        for (int i = 0; i < pagines.size(); ++i) {
            QList<double> xs;
            // Text turned upright has a box taller than wide, so the same designation written
            // horizontally elsewhere on the page is not counted as a column.
            for (const Palabra &w : pagines[i])
                if (kSeccion.match(w.texto).hasMatch() && w.caja.height() > w.caja.width()) // drawn upright
                    xs << w.caja.center().x();
            std::sort(xs.begin(), xs.end());
            // Once sorted, comparing neighbours is enough. Centres at 100 and 103 pt fail with a
            // gap of 3; a page with one section or none has nothing to compare.
            for (int j = 1; j < xs.size(); ++j)
                QVERIFY2(xs[j] - xs[j - 1] > 5, qPrintable(QStringLiteral("page %1: two sections in one column").arg(i + 1)));
            columnes += int(xs.size());
        }
        // The sum over the pages must match the board's lines, so a missing column fails as much
        // as an extra one, and so does a section that kSeccion does not recognise.
        QCOMPARE(columnes, int(q.linies.size()));
    }
};

QTEST_MAIN(TestExportacioPdf)
#include "tst_exportaciopdf.moc"
