/*
 * Builds a stored project in a test database, turns it into documents and checks what the print
 * templates make of them. Two lists filled once before the tests feed everything else: one with a
 * document per template, one with the documents the project itself yields. The rendering tests
 * export a PDF and read it back through QPdfDocument and the pdftotext and pdffonts programs, so
 * both tools must be on the path. Other tests compare template definitions with recordset columns,
 * or diagram columns with rows counted in the database. The data-driven tests pass list positions,
 * so the order of the lists matters.
 */
#include "documents/EsquemaUnifilar.h"
#include "documents/LectorPlantilla.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "support/DocumentosFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Every template of the program folder's rpt folder, filled from the full
// fixture project: page size and orientation, the project's values in the
// text, embedded fonts, the stamp area left empty, and one diagram column
// per line.

namespace {

// The SQL strings in unaColumnaPerLinia_data spell this number out as IdProyecto=12, so the two
// must change together.
const qint16 kNum = 12;

// Gives back standard output alone, decoded as UTF-8. A program that cannot be started yields an
// empty string, which then fails the callers' searches for expected text and their count of font
// lines.
QString executar(const QString &programa, const QStringList &arguments)
{
    QProcess p;
    p.start(programa, arguments);
    // The limit is in milliseconds, so 30 seconds. Waiting for the end before reading is what
    // makes the output complete.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The prefix takes in the sub-board variants such as rptMemoriaSubcuadroIga, while rptInstrucc has
// to match in full.
bool apaisat(const QString &plantilla)
{
    return plantilla.startsWith(QLatin1String("rptMemoria")) || plantilla == QLatin1String("rptInstrucc");
}

// Texts each document must show, besides every receiver of its rows.
QStringList esperats(const QString &plantilla)
{
    if (plantilla == QLatin1String("rptElec1"))
        return {QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("87654321X"), QStringLiteral("Manlleu"),
                QStringLiteral("Joan Puig Soler"), QStringLiteral("27,71"), QStringLiteral("4x16+16TT"),
                QStringLiteral("Cap observació")};
    if (plantilla.startsWith(QLatin1String("rptElec2")))
        return {QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("Major 3 bx A"), QStringLiteral("Distribuïdora del Ter"),
                QStringLiteral("ESQUEMA UNIFILAR")};
    if (plantilla.startsWith(QLatin1String("rptMemoria")))
        return {QStringLiteral("MEMÒRIA TÈCNICA"), QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("27,71 kW"),
                QStringLiteral("Enllumenat")};
    if (plantilla == QLatin1String("rptCertificatTitular"))
        return {QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("B60000001"), QStringLiteral("EXP-0001")};
    if (plantilla == QLatin1String("rptSolicitud"))
        return {QStringLiteral("Jordi Casals"), QStringLiteral("600123456"), QStringLiteral("P-2019-17")};
    // Compared in full, not by prefix, because rptManteniment2 is a different form with its own
    // expected text further down.
    if (plantilla == QLatin1String("rptManteniment"))
        return {QStringLiteral("Manteniments Osona"), QStringLiteral("POL-99"), QStringLiteral("17,32 kW")};
    if (plantilla.startsWith(QLatin1String("rptEsquemaPlaques")))
        return {QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("Resultats del càlcul")};
    if (plantilla == QLatin1String("rptManteniment2"))
        return {QStringLiteral("Condicions generals")};
    // Whatever has no branch above ends here, so a new template is expected to show this word
    // until it gets a branch of its own.
    return {QStringLiteral("Consells")};
}

// The fields a template's elements name: the "{Field}" placeholders, the
// conditions and, for a diagram, the columns it reads.
void campsElements(const QList<ElementInforme> &elements, QSet<QString> &camps)
{
    // "{Field}", "{A*B:2}" (a product), "{A|B}" (alternatives).
    static const QRegularExpression placeholder(QStringLiteral("(?<!\\{)\\{([\\w*|]+)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    // Takes the leading name of a condition, without the "!" in front, and ignores what follows
    // the name. The Unicode option lets \w match accented letters too.
    static const QRegularExpression condicio(QStringLiteral("^!?(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    // These names are not looked up as columns; if they were collected, campsDeLaConsulta would
    // demand them of the recordset.
    static const QSet<QString> pagina{QStringLiteral("pagina"), QStringLiteral("pagines"), QStringLiteral("avui")};
    for (const ElementInforme &e : elements) {
        for (const QString &t : {e.text, e.si}) {
            auto it = placeholder.globalMatch(t);
            while (it.hasNext()) {
                const QString c = it.next().captured(1);
                // The whole capture is compared, so the exception holds for a page name standing
                // alone in its braces. "{A*B:2}" is captured as "A*B", since the colon ends the
                // match, and is split into A and B.
                if (!pagina.contains(c))
                    for (const QString &part : c.split(QRegularExpression(QStringLiteral("[*|]"))))
                        camps.insert(part);
            }
        }
        // Covers a condition written as a bare name; one that begins with a brace does not match
        // here and has been handled by the placeholder loop.
        const auto m = condicio.match(e.si);
        if (m.hasMatch())
            camps.insert(m.captured(1));
        if (e.tipus == ElementInforme::Tipus::Esquema) {
            const EsquemaUnifilar::Opcions &o = e.esquema;
            // Five names for each of seven numbers, Pia1 to TipoCable7, make 35 columns. All are
            // required, however many of them a given row fills.
            for (int n = 1; n <= 7; ++n)
                for (const char *g : {"Pia", "Seccion", "Receptor", "Potencia", "TipoCable"})
                    camps.insert(QString::fromLatin1(g) + QString::number(n));
            camps += {QStringLiteral("Intensidad"), QStringLiteral("Sensibilidad"), o.campSenseDif, o.campClasse};
            // The main supply reads two fixed columns; with another kind of supply the diagram's
            // options name the columns.
            if (o.escomesa == EsquemaUnifilar::Escomesa::Principal)
                camps += {QStringLiteral("Icpm"), QStringLiteral("InterruptorGeneralAutomatico")};
            else
                camps += {o.campDisjuntor, o.campInterruptor};
            if (o.difCapcalera)
                camps += {QStringLiteral("IntensidadDifOpcional"), QStringLiteral("SensibilidadDifOpcional")};
            // An empty name means there is no description column; inserting it would make the
            // caller look for a column without a name.
            if (!o.campDescripcio.isEmpty())
                camps.insert(o.campDescripcio);
        }
        // Nested elements add to the same set, so a name used at several depths is reported once.
        campsElements(e.fills, camps);
    }
}

} // namespace

class TestPlantillesDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QList<DocumentosFixture::Documento> m_plantilles;
    // unaColumnaPerLinia_data refers to entries 1 to 4 by position, counted from zero;
    // documentsDelProjecte pins that order.
    QList<DocumentosFixture::Documento> m_projecte;

private Q_SLOTS:
    // Saving has to come first, since both lists are built from the stored project. If the save
    // check fails, Qt Test runs none of the test functions.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        ScriptedPrompts prompts;
        QVERIFY(DocumentosFixture::guardarProyecto(m_db->db(), kNum));
        m_plantilles = DocumentosFixture::unaPerPlantilla(m_db->db(), kNum);
        m_projecte = DocumentosFixture::documentosProyecto(m_db->db(), kNum);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Qt Test calls this after initTestCase, so the list is already filled. Rows are named after
    // the template, which puts its name in any failure message.
    void cadaPlantilla_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_plantilles.size(); ++i)
            QTest::newRow(qPrintable(m_plantilles[i].plantilla)) << i;
    }
    void cadaPlantilla()
    {
        QFETCH(int, index);
        const DocumentosFixture::Documento &d = m_plantilles[index];
        // The name is passed with its extension here and without it in the other tests, so
        // rutaPlantilla has to accept both forms.
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla + QStringLiteral(".rpt")));
        QCOMPARE(p.tamanoPagina(), QPageSize::A4);
        QCOMPARE(p.orientacion(), apaisat(d.plantilla) ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Deletes the folder on leaving the function, also when a check returns early. The PDF
        // document is declared later and is therefore destroyed first, releasing the file before
        // its folder goes.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(d.plantilla + QStringLiteral(".pdf"));
        p.exportarPdf(d.datos, pdf);

        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        const int esperades = d.plantilla == QLatin1String("rptElec1") || d.plantilla.startsWith(QLatin1String("rptMemoria")) ? 2 : 1;
        QCOMPARE(doc.pageCount(), esperades);
        // The count worked out from template and data must agree with the pages really written.
        QCOMPARE(p.paginas(d.datos), esperades);
        for (int i = 0; i < doc.pageCount(); ++i) {
            const QSizeF mida = doc.pagePointSize(i);
            // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.28 x 841.89 points. The
            // check below allows less than one point of difference for rounding.
            const QSizeF a4 = apaisat(d.plantilla) ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
            QVERIFY2(qAbs(mida.width() - a4.width()) < 1 && qAbs(mida.height() - a4.height()) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(mida.width()).arg(mida.height())));
            // The lower-left 380 x 88 points stay empty for the signature stamp.
            const QImage imatge = doc.render(i, mida.toSize());
            // The page is rendered at one pixel per point, so the stamp's size in points serves as
            // pixels. Rows count from the top: an upright page 842 pixels high is scanned from row
            // 754 to 841. Unpainted pixels are transparent, so even a white fill here would fail.
            for (int y = imatge.height() - 88; y < imatge.height(); ++y)
                for (int x = 0; x < 380; ++x)
                    QVERIFY2(qAlpha(imatge.pixel(x, y)) == 0,
                             qPrintable(QStringLiteral("page %1 drawn at %2, %3").arg(i + 1).arg(x).arg(y)));
        }

        // Searchable text with the project's values and every receiver.
        const QString text = executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const QString &t : esperats(d.plantilla))
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" not in\n") + text));
        // The derivation line's insulation is stored in ohms with a thousands point; no form prints it so.
        QVERIFY2(!text.contains(QStringLiteral("500.000")), qPrintable(text));
        // Matches whole column names: Receptor1, ReceptorPia or ReceptorSub, in any case, but not
        // Receptor10.
        static const QRegularExpression receptor(QStringLiteral("^Receptor(\\d|Pia|Sub)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (int c = 0; c < d.datos.columns().size(); ++c) {
            if (!receptor.match(d.datos.columns()[c]).hasMatch())
                continue;
            for (int r = 0; r < d.datos.count(); ++r) {
                const QString v = d.datos.value(r, c).toString().trimmed();
                QVERIFY2(v.isEmpty() || text.contains(v), qPrintable(v));
            }
        }

        // Fonts embedded.
        const QStringList fonts = executar(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdffonts prints two heading lines first, so more than two lines means at least one font
        // is listed.
        QVERIFY(fonts.size() > 2);
        for (const QString &l : fonts.mid(2)) {
            const QStringList camps = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Counted from the right because a font type may contain spaces. The last five parts
            // are embedded, subset, unicode and the two numbers of the object ID. "ABCDEF+Sans CID
            // TrueType Identity-H yes yes yes 8 0" has nine parts, and part 4 is the embedded
            // flag.
            QVERIFY2(camps.size() >= 6 && camps[camps.size() - 5] == QLatin1String("yes"), qPrintable(l));
        }
    }

    // Every field a template names is a column of the recordset the run
    // gives it: a renamed column of a work table or a saved query would
    // otherwise leave its place on the form empty without a word.
    void campsDeLaConsulta_data() { cadaPlantilla_data(); }
    void campsDeLaConsulta()
    {
        QFETCH(int, index);
        const DocumentosFixture::Documento &d = m_plantilles[index];
        const DefinicioInforme def = LlegirPlantilla(PlantillaInforme::rutaPlantilla(d.plantilla));
        QSet<QString> camps;
        for (const PaginaInforme &p : def.pagines)
            campsElements(p.elements, camps);
        // Missing names are gathered over all pages before the check, so one failure lists them
        // all.
        QStringList falten;
        for (const QString &c : std::as_const(camps))
            if (!d.datos.hasField(c))
                falten << c;
        // The order of a QSet can change from run to run; sorting keeps the message stable.
        falten.sort();
        QVERIFY2(falten.isEmpty(), qPrintable(falten.join(QLatin1Char(' '))));
    }

    // The template of each report member has the member's orientation.
    void orientacioDelMembre()
    {
        for (const DocumentosFixture::Documento &d : std::as_const(m_plantilles))
            QVERIFY2(PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla)).orientacion()
                         == d.documento.miembro().orientacion,
                     qPrintable(d.plantilla));
    }

    // Compares the complete list, so an extra, missing or reordered document fails as well as a
    // wrong file name.
    void documentsDelProjecte()
    {
        QStringList noms;
        for (const auto &d : m_projecte)
            noms.append(d.plantilla + QLatin1Char(' ') + d.fichero);
        // Head differential with the optional sub-boards fed ahead of it; sub-board 3 direct to its receiver;
        // the sub-board hung on differential 2 (sheet 3).
        QCOMPARE(noms, (QStringList{QStringLiteral("rptElec1 _Baixa_Tensio_I.pdf"),
                                    QStringLiteral("rptElec2DifCabPrevSub _Esquema_Unifilar.pdf"),
                                    QStringLiteral("rptElec2SubcuadroIga _Esquema_Unifilar_SubquadreIGA_1.pdf"),
                                    QStringLiteral("rptElec2SubcuadroIga_Dir _Esquema_Unifilar_SubquadreIGA_4.pdf"),
                                    QStringLiteral("rptElec2Subcuadro _Esquema_Unifilar_SubquadreDif_3.pdf"),
                                    QStringLiteral("rptMemoria _Calcul_Justificatiu.pdf"),
                                    QStringLiteral("rptMemoriaSubcuadroIga _Calcul_Justificatiu_SubquadreIGA_1.pdf"),
                                    QStringLiteral("rptMemoriaSubcuadroIga _Calcul_Justificatiu_SubquadreIGA_4.pdf"),
                                    QStringLiteral("rptMemoriaSubcuadro _Calcul_Justificatiu_SubquadreDif_3.pdf"),
                                    QStringLiteral("rptCertificatTitular _Certificat.pdf"),
                                    QStringLiteral("rptSolicitud _Solicitud.pdf"),
                                    QStringLiteral("rptManteniment _Manteniment.pdf"),
                                    QStringLiteral("rptManteniment2 _Manteniment2.pdf")}));
    }

    void unaColumnaPerLinia_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("linies"); // the stored lines of the board
        QTest::newRow("main board") << 1
                                    << "SELECT COUNT(*) FROM DetalleProyecto WHERE IdProyecto=12 AND ValorPia<>''";
        // File names number sub-boards from one and the tables from zero: SubCuadro=0 belongs to
        // SubquadreIGA_1, SubCuadro=3 to SubquadreIGA_4 and IdDiferencial=2 to SubquadreDif_3. The
        // <>'' test leaves out rows whose breaker is empty or null.
        QTest::newRow("optional sub-board 1") << 2
                                              << "SELECT COUNT(*) FROM SubcuadroIga WHERE IdProyecto=12 AND SubCuadro=0 AND PiaSub<>''";
        QTest::newRow("direct sub-board") << 3
                                          << "SELECT COUNT(*) FROM SubcuadroIga WHERE IdProyecto=12 AND SubCuadro=3 AND PiaSub<>''";
        QTest::newRow("sub-board on a line") << 4
                                             << "SELECT COUNT(*) FROM Subcuadro WHERE IdProyecto=12 AND IdDiferencial=2 AND PiaSub<>''";
    }
    void unaColumnaPerLinia()
    {
        QFETCH(int, index);
        QFETCH(QString, linies);
        const DocumentosFixture::Documento &d = m_projecte[index];
        // Catches a shifted document list before the row's query is compared with the wrong board.
        QVERIFY(d.plantilla.startsWith(QLatin1String("rptElec2")));
        const int esperades = m_db->db().scalar(linies).toInt();
        // Without this, a query that finds nothing and a diagram without columns would agree at
        // zero and pass.
        QVERIFY(esperades > 0);
        int columnes = 0;
        // Lines are spread over groups, so the number of columns is the sum of the group sizes.
        for (const auto &g : EsquemaUnifilar::grups(d.datos))
            columnes += int(g.linies.size());
        QCOMPARE(columnes, esperades);
        // Every breaker's rating is drawn once per line, with its section.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("e2.pdf"));
        PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla)).exportarPdf(d.datos, pdf);
        const QString text = executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const auto &g : EsquemaUnifilar::grups(d.datos))
            for (const auto &l : g.linies)
                QVERIFY2(text.contains(l.seccio), qPrintable(l.seccio));
        // Only the main board's cable types carry the rating of a switch ahead
        // of the differential after a ";" ("H07V-K;40"); a sub-board's is
        // shown whole.
        if (index == 1) {
            // A figure and its unit are joined by a no-break space.
            QVERIFY(text.simplified().contains(QStringLiteral("Int. 40 A")));
            // The raw text will do here, as the pattern holds no space. The search above needs
            // simplified(), which turns the no-break space into an ordinary one.
            QVERIFY(!text.contains(QStringLiteral(";0")));
        } else if (index == 4) {
            // Applies to the sub-board hung on a differential; the two rows between it and the
            // main board have no check of their cable text.
            QVERIFY(text.contains(QStringLiteral("flexible")));
            QVERIFY(!text.contains(QStringLiteral("Int.")));
        }
    }
};

// Supplies main() with the application object that fonts and images need. The moc file is included
// below because the Q_OBJECT class is defined in a source file, and its name must follow that
// file's name.
QTEST_MAIN(TestPlantillesDocuments)
#include "tst_plantillesdocuments.moc"
