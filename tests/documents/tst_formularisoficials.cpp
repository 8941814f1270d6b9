/*
 * Each test renders a form to a PDF in a temporary folder, runs pdftotext on it twice and compares
 * the result with the stored data. The layout text answers what is printed and in which order,
 * while the word boxes answer where it stands: trobar finds a label by its words, and marcat and
 * the column reader in elec3 work from its rectangle. One database with one saved project serves
 * the whole run. elec3 and viaDelEmplacament use the record sets gathered at the start, whereas
 * elec1 and certificat change the database, query it again and must put it back for the tests that
 * follow. The pdftotext program has to be on the search path.
 */
#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "support/DocumentosFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

// The official forms filled from the full fixture project, read back from
// the PDF as text: the values in the units the forms ask, the measured
// earth resistance, a moment on every row of the calculation and the
// checklist of specific installations by code and name, ticked as answered.

namespace {

// The project number the fixture is saved under and every query asks for. It is cast to int where
// it is bound as an SQL value.
const qint16 kNum = 12;

struct Paraula
{
    // The word as printed, with the HTML entities already turned back into characters. Empty text
    // is how trobar reports that nothing was found.
    QString text;
    // Position on the page in PDF points, measured from the top left corner, so y grows downwards.
    QRectF r;
};

// Two readings of the same PDF. Entry i of both lists is the same page, which lets a test find a
// label by position and then quote its text line.
struct Pdf
{
    // Columns are kept apart by runs of blanks, so patterns over these lines use \s+ between a
    // value and its unit.
    QStringList pagines;          // pdftotext -layout, one text per page
    QList<QList<Paraula>> mots;   // pdftotext -bbox, per page
};

// Blocks until pdftotext ends or 30 seconds pass, and returns what it wrote to standard output as
// UTF-8. Its error output is not read, so a tool that does not start gives an empty string.
QString executar(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Undoes the escaping of the -bbox output; without it a label such as "P>10kW" would arrive as
// "P&gt;10kW" and never match. The ampersand goes last: "&amp;lt;" must end as the printed text
// "&lt;", and replacing it first would turn it into "<".
QString desfer(QString t)
{
    return t.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The common path of all tests: export, read as layout text, read as word boxes. The PDF lives in
// a temporary folder that is deleted on return, so both readings are finished here and only values
// leave the function.
Pdf llegir(const PlantillaInforme &plantilla, const RecordSet &datos)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("document.pdf"));
    plantilla.exportarPdf(datos, ruta);
    Pdf pdf;
    // The final "-" sends the text to standard output. pdftotext ends every page with a form feed,
    // so the split leaves an empty piece after the last page and this list can be one longer than
    // mots; count pages with mots.
    pdf.pagines = executar({QStringLiteral("-layout"), ruta, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // The dot has to match line breaks because a page element spans many lines. The lazy .*? stops
    // at the first closing tag; a greedy one would swallow all pages as one.
    static const QRegularExpression pagina(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mot(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html = executar({QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    auto pit = pagina.globalMatch(html);
    // Words are searched inside one page's capture at a time, which is what keeps them grouped by
    // page. A page without words still adds an empty list, so the indexes stay in step with the
    // layout text.
    while (pit.hasNext()) {
        QList<Paraula> mots;
        auto it = mot.globalMatch(pit.next().captured(1));
        while (it.hasNext()) {
            const auto m = it.next();
            // The four numbers are the left, top, right and bottom edges, so the rectangle is
            // built from its two corners and not from a width and height.
            mots.append({desfer(m.captured(5)), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pdf.mots.append(mots);
    }
    return pdf;
}

// The line of a page's text that holds a label.
QString linia(const QString &pagina, const QString &etiqueta)
{
    // The first match wins, so a label that occurs twice on a page needs a longer text to reach
    // its second line. Without a match the result is empty, and the contains() checks made on it
    // fail.
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (l.contains(etiqueta))
            return l;
    return QString();
}

// The first word of a label found as consecutive words on one line, the
// line near y when y is given; an empty word when it is not there.
Paraula trobar(const QList<Paraula> &mots, const QString &etiqueta, double y = -1)
{
    // pdftotext gives one entry per blank-separated word, so a label of several words has to be
    // compared piece by piece.
    const QStringList parts = etiqueta.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i + parts.size() <= mots.size(); ++i) {
        // Compares vertical centres with 3 points of slack, so words of slightly different size on
        // one row still count as the same line. With y at 100, centres from 97 to 103 pass.
        if (y >= 0 && qAbs(mots[i].r.center().y() - y) > 3)
            continue;
        bool ok = true;
        // Words must be equal in full, not just begin alike: "G.02" does not match "G.02.01". Each
        // word must also lie within 2 points of the first one's height, which rejects a label
        // whose pieces continue on another line.
        for (int k = 0; k < parts.size() && ok; ++k)
            ok = mots[i + k].text == parts[k] && qAbs(mots[i + k].r.center().y() - mots[i].r.center().y()) < 2;
        if (ok)
            return mots[i];
    }
    return {};
}

// Whether the box just left of a word holds its "X".
bool marcat(const QList<Paraula> &mots, const Paraula &etiqueta)
{
    // The X must share the label's line, end no more than 0.5 past its left edge and leave a gap
    // under 8 points. For a label starting at 100, an X ending at 95 is its tick, while one ending
    // at 90 belongs to something further left.
    return std::any_of(mots.begin(), mots.end(), [&](const Paraula &p) {
        return p.text == QLatin1String("X") && qAbs(p.r.center().y() - etiqueta.r.center().y()) < 2.5
            && p.r.right() <= etiqueta.r.left() + 0.5 && etiqueta.r.left() - p.r.right() < 8;
    });
}

// The number format of the moment column: a decimal comma, always two decimals and no thousands
// separator, so 1234.5 becomes "1234,50".
QString dosDecimals(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Accepts stored text with either decimal sign, so "12,5" and "12.5" both give 12.5. Null and text
// that is not a number count as 0.
double nombre(const QVariant &v)
{
    return v.isNull() ? 0 : v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The checklist as its window reads the answers: a check box is ticked by a
// non-zero number, an option by "True" or "Verdadero".
bool casella(const QVariant &v)
{
    // "1" ticks the box; "0", null and empty text leave it clear. The word "True" is no number, so
    // it does not tick a check box either.
    return nombre(v) != 0;
}
bool opcio(const QVariant &v)
{
    // The comparison is exact and case sensitive: "true" and "1" both leave the option unticked.
    return v.toString() == QLatin1String("True") || v.toString() == QLatin1String("Verdadero");
}

// One line of the checklist. The numbers are the N of the TextoN columns in the project's Elec5
// row, and they follow no order, so they cannot be worked out from the code.
struct Grup
{
    const char *codi;
    const char *nom;
    // Column of the item's own check box, read by casella.
    int resposta;
    // Power or class choices printed on the item's line, each with the column that opcio reads.
    // Empty when the item has none.
    QList<QPair<const char *, int>> opcions;
};

// The expected checklist, built once on first use. The texts are UTF-8 bytes and go through
// QString::fromUtf8 before they are compared. Labels such as "P>10kW" recur under several codes,
// so they mean something only together with the height of their item's line.
const QList<Grup> &grups()
{
    static const QList<Grup> g{
        {"G.01", "Bombes d'extracció o d'elevació d'aigua", 1, {}},
        {"G.02", "Instal·lacions generadores i convertidores en baixa tensió per a consum propi", 2,
         {{"P>10kW", 15}, {"P<=10kW", 23}}},
        {"G.02.01", "Grup electrògen", 48, {}},
        {"G.02.02", "Instal·lació solar fotovoltaica", 49, {}},
        {"G.02.03", "Instal·lació eòlica", 50, {}},
        {"G.02.04", "Altres (especificar en certificat)", 51, {}},
        {"G.03", "Conductors aïllats d'escalfament", 3, {}},
        {"G.03.01", "En habitatges", 46, {}},
        {"G.03.02", "En altres emplaçaments", 47, {{"P>10kW", 17}, {"P<=10kW", 25}}},
        {"G.04", "Instal·lacions a tensions especials (superiors a 500 V en corrent altern)", 5, {}},
        {"G.05", "Tanques electrificades", 6, {}},
        {"G.06", "Piscines", 7, {{"P>10kW", 12}, {"5kW<P<=10kW", 18}, {"P<=5kW", 26}}},
        {"G.07", "Fonts", 8, {{"P>5kW", 19}, {"P<=5kW", 27}}},
        {"G.08", "Instal·lacions en locals humits, polsosos o amb risc de corrosió", 9, {{"P>10kW", 20}, {"P<=10kW", 28}}},
        {"G.09", "Instal·lacions en locals mullats", 10, {{"P>25kW", 13}, {"10kW<P<=25kW", 21}, {"P<=10kW", 29}}},
        {"G.10", "Instal·lacions en locals amb risc d'incendi o explosió (excepte aparcaments)", 11,
         {{"Classe I", 14}, {"Classe II", 22}}},
        {"G.11", "Instal·lació d'enllumenat exterior", 45, {{"P>5kW", 52}, {"P<=5kW", 53}}},
        {"G.12", "Instal·lació d'enllumenat festiu i nadalenc", 44, {{"P>50kW", 54}, {"P<=50kW", 55}}},
        {"G.13", "Instal·lació o pre-instal·lació de climatització de potència tèrmica >= 5 kW", 43, {}},
        {"G.14", "Instal·lació de punts de recàrrega de vehicles elèctrics", 56, {}},
    };
    return g;
}

} // namespace

// Qt Test runs initTestCase first, then each slot once for every row of its _data function, then
// cleanupTestCase. All of them share one database, so a test that writes to it must leave the
// values it found.
class TestFormularisOficials : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Documents of the saved project with their template names and record sets, taken once in
    // initTestCase. Later updates to the database do not show in tests that read from here.
    QList<DocumentosFixture::Documento> m_projecte;

    const DocumentosFixture::Documento &document(const QString &plantilla, int quin = 0) const
    {
        // The counter drops only when the template matches, because && stops before it otherwise.
        // With quin 1 the first match lowers it to 0 and the second is returned. Running out of
        // matches ends the whole program through qFatal, so the function needs no return after it.
        for (const auto &d : m_projecte)
            if (d.plantilla == plantilla && quin-- == 0)
                return d;
        qFatal("no document %s", qPrintable(plantilla));
    }

    // Queries the document afresh, so it prints what the database holds now. The records are
    // fetched first because the choice of template takes them as an argument.
    Pdf llegirDocument(const DocumentoInforme &d)
    {
        const RecordSet datos = d.datos(m_db->db());
        return llegir(PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla(m_db->db(), datos))), datos);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        ScriptedPrompts prompts;
        // The project has to be saved before its documents can be listed. A failure here makes Qt
        // Test skip the tests, which would have nothing to read.
        QVERIFY(DocumentosFixture::guardarProyecto(m_db->db(), kNum));
        m_projecte = DocumentosFixture::documentosProyecto(m_db->db(), kNum);
    }
    void cleanupTestCase() { m_db.reset(); }

    // ELEC-1: every box of the model in its order, the insulation in MΩ,
    // the measured earth resistance, else the planned one.
    void elec1_data()
    {
        QTest::addColumn<QVariant>("mesura");
        QTest::addColumn<QString>("terra");
        // Only the first row has a measured value to print. Zero and null both stand for no
        // measurement, and both must fall back to the planned 2,5.
        QTest::newRow("measured") << QVariant(12.5) << "12,5";
        QTest::newRow("nothing measured") << QVariant(0.0) << "2,5";
        QTest::newRow("never measured") << QVariant() << "2,5";
    }
    void elec1()
    {
        QFETCH(QVariant, mesura);
        QFETCH(QString, terra);
        m_db->db().execute(QStringLiteral("UPDATE CabeceraProyecto SET ValorTerra=? WHERE IdProyecto=?"),
                           {mesura, int(kNum)});
        const Pdf pdf = llegirDocument({Informe::Elec1, kNum});
        // Put back before the first check, since a failing QVERIFY leaves the function at once and
        // later tests would then see the changed value.
        m_db->db().execute(QStringLiteral("UPDATE CabeceraProyecto SET ValorTerra=12.5 WHERE IdProyecto=?"), {int(kNum)});
        QVERIFY(pdf.pagines.size() >= 2);
        const QString &p1 = pdf.pagines[0];
        const QString &p2 = pdf.pagines[1];

        // The model's sections and boxes, in its order on its two pages.
        const QList<QStringList> ordre{
            {QStringLiteral("Titular de la instal·lació"), QStringLiteral("Raó social de l'empresa o nom i cognoms"),
             QStringLiteral("Empresa instal·ladora"), QStringLiteral("(persones autònomes)"),
             QStringLiteral("Nom i cognoms de la persona instal·ladora"), QStringLiteral("Adreça"),
             QStringLiteral("Característiques de la instal·lació"), QStringLiteral("Tipus d'actuació"),
             QStringLiteral("Classificació"), QStringLiteral("Requisits administratius"),
             QStringLiteral("Ús de la instal·lació")},
            {QStringLiteral("Dades tècniques"), QStringLiteral("Per a totes les instal·lacions"),
             QStringLiteral("Potència màxima admissible"), QStringLiteral("Tensió"),
             QStringLiteral("Nombre de circuits al quadre principal"),
             QStringLiteral("Resistència d'aïllament entre conductors"),
             QStringLiteral("Resistència d'aïllament amb terra"), QStringLiteral("Resistència de posada a terra"),
             QStringLiteral("Intensitat Interruptor General Automàtic (IGA)"),
             QStringLiteral("Té subministrament complementari?"), QStringLiteral("Certificació"),
             QStringLiteral("Observacions"), QStringLiteral("Signatura de la persona instal·ladora")}};
        for (int p = 0; p < 2; ++p) {
            const QStringList linies = pdf.pagines[p].split(QLatin1Char('\n'));
            int anterior = -1;
            for (const QString &etiqueta : ordre[p]) {
                int i = anterior + 1;
                while (i < linies.size() && !linies[i].contains(etiqueta))
                    ++i;
                QVERIFY2(i < linies.size(), qPrintable(etiqueta + QStringLiteral(" not after line %1").arg(anterior)));
                anterior = i;
            }
        }
        // Three addresses of the model's boxes (holder, company, installation), the company's left for the hand.
        for (const char *etiqueta : {"Tipus de via", "Nom de la via", "Bloc", "Escala", "Codi postal", "Telèfon",
                                     "Correu electrònic"})
            QVERIFY2(p1.count(QString::fromUtf8(etiqueta)) == 3, etiqueta);
        QCOMPARE(p1.count(QStringLiteral("NIF/DNI")), 2);
        QVERIFY(linia(p1, QStringLiteral("Nom i cognoms de la persona instal·ladora")).contains(QStringLiteral("Categoria")));
        // The postcode digit by digit in its boxes.
        QVERIFY(QRegularExpression(QStringLiteral("0\\s+8\\s+5\\s+0\\s+0")).match(p1).hasMatch());
        for (const char *etiqueta : {"Intensitat Interruptor General de Maniobra (IGM)", "Secció LGA", "Material conductor",
                                     "Ubicació de comptadors", "Per a instal·lacions generadores*", "Tecnologia",
                                     "Tipus de connexió"})
            QVERIFY2(p2.contains(QString::fromUtf8(etiqueta)), etiqueta);

        // 500.000 ohms is 0,5 MΩ, between conductors and to earth.
        for (const char *etiqueta : {"entre conductors", "amb terra"}) {
            const QString l = linia(p2, QString::fromUtf8(etiqueta));
            // The leading \s ties the match to the whole number, so "10,5 MΩ" would not pass for
            // 0,5.
            QVERIFY2(QRegularExpression(QStringLiteral("\\s0,5\\s+MΩ")).match(l).hasMatch(), qPrintable(l));
        }
        // Catches the value printed unconverted in ohms anywhere on the two pages, not just on the
        // two lines read above.
        QVERIFY(!p1.contains(QStringLiteral("500.000")) && !p2.contains(QStringLiteral("500.000")));
        QVERIFY(!p2.contains(QStringLiteral("kΩ")));
        const QString l = linia(p2, QStringLiteral("Resistència de posada a terra"));
        // Here the leading \s decides the fallback rows: "2,5" is also the tail of "12,5", so
        // without it a form that still printed the measured value would pass.
        QVERIFY2(QRegularExpression(QStringLiteral("\\s%1\\s+Ω").arg(QRegularExpression::escape(terra))).match(l).hasMatch(),
                 qPrintable(l));
    }

    // ELEC-3 of the main board and of each sub-board: the model's headings,
    // a moment on every row (the derivation line or the feeder included) in
    // the moment column, the insulation in kΩ, the IP once.
    void elec3_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<int>("quin");
        QTest::newRow("main board") << "rptMemoria" << 0;
        QTest::newRow("optional sub-board 1") << "rptMemoriaSubcuadroIga" << 0;
        QTest::newRow("optional sub-board 4") << "rptMemoriaSubcuadroIga" << 1;
        QTest::newRow("sub-board on a line") << "rptMemoriaSubcuadro" << 0;
    }
    void elec3()
    {
        QFETCH(QString, plantilla);
        QFETCH(int, quin);
        const DocumentosFixture::Documento &d = document(plantilla, quin);
        // Uses the records gathered at the start for both the printing and the expected values, so
        // the two cannot differ through a second query.
        const Pdf pdf = llegir(PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla)), d.datos);
        const QString &p1 = pdf.pagines[0];
        const QList<Paraula> &mots = pdf.mots[0];

        const bool principal = plantilla == QLatin1String("rptMemoria");
        QVERIFY(d.datos.count() > 0);
        // The expected column starts with the derivation line or the feeder, whose moment is power
        // times length: 5.75 times 20 gives "115,00". The circuits follow in record order. The
        // main board has its moment stored in MomentPia, while for sub-boards it is multiplied out
        // here.
        QStringList esperats{principal ? dosDecimals(nombre(d.datos.value(0, QStringLiteral("PotenciaMaxima")))
                                                     * nombre(d.datos.value(0, QStringLiteral("LongitudIga"))))
                                       : dosDecimals(nombre(d.datos.value(0, QStringLiteral("KwDisjuntor")))
                                                     * nombre(d.datos.value(0, QStringLiteral("LongitudDisjuntor"))))};
        for (int r = 0; r < d.datos.count(); ++r)
            esperats << (principal ? dosDecimals(nombre(d.datos.value(r, QStringLiteral("MomentPia"))))
                                   : dosDecimals(nombre(d.datos.value(r, QStringLiteral("KwLineaSub")))
                                                 * nombre(d.datos.value(r, QStringLiteral("LongitudSub")))));
        // The words of a column, from the first row (the derivation line or
        // the feeder) down to the observations, top to bottom.
        const Paraula primera = trobar(mots, principal ? QStringLiteral("Derivació") : QStringLiteral("Alimentació"));
        const Paraula observacions = trobar(mots, QStringLiteral("OBSERVACIONS:"));
        QVERIFY(!primera.text.isEmpty() && !observacions.text.isEmpty());
        // Reads a column by position, as the layout text does not tell which column a number
        // belongs to. A word belongs when its centre lies within 16 points of the heading's
        // centre, which makes a band 32 wide. The limits above and below keep out the heading
        // itself and the observations. An unknown heading gives an empty list.
        const auto columna = [&](const QString &capcalera) {
            const Paraula h = trobar(mots, capcalera);
            QList<Paraula> c;
            for (const Paraula &p : mots)
                if (!h.text.isEmpty() && qAbs(p.r.center().x() - h.r.center().x()) < 16 && p.r.top() > primera.r.top() - 4
                    && p.r.bottom() < observacions.r.top())
                    c.append(p);
            // pdftotext does not promise words from top to bottom, so they are sorted before being
            // compared with the rows.
            std::sort(c.begin(), c.end(), [](const Paraula &a, const Paraula &b) { return a.r.top() < b.r.top(); });
            QStringList out;
            for (const Paraula &p : c)
                out << p.text;
            return out;
        };
        // Compares whole lists, so a row without its moment, an extra number or two rows swapped
        // all fail.
        QCOMPARE(columna(QStringLiteral("Moment")), esperats);
        // The derivation line's insulation, stored in ohms, under the kΩ heading.
        if (principal)
            QCOMPARE(columna(QStringLiteral("Aïllam.")).value(0), QStringLiteral("500"));

        // The model's column headings; the breaker rating under "Intens. A".
        for (const char *h : {"Càrrega", "Potència", "Intens.", "Secció", "Long.", "Moment", "parcial", "total", "TIPUS",
                              "Aïllam.", "Neutre", "Protec."})
            QVERIFY2(p1.contains(QString::fromUtf8(h)), h);
        QVERIFY(!p1.contains(QStringLiteral("PIA")));
        // No label twice: the protection degree after the model's "IP —".
        static const QRegularExpression ip(QStringLiteral("\\bIP\\b"));
        // The word boundaries matter: "TIPUS" in the headings also contains the letters IP and
        // must not be counted.
        QCOMPARE(p1.count(ip), 1);
        QVERIFY2(p1.contains(QStringLiteral("IP — 44")), qPrintable(linia(p1, QStringLiteral("OBSERVACIONS"))));
        for (const QString &p : pdf.pagines)
            QVERIFY(!p.contains(QStringLiteral("500.000")));
    }

    // The holder's certificate: the checklist by code and name, each item and
    // power choice ticked as the checklist window reads its answer.
    void certificat_data()
    {
        QTest::addColumn<QString>("respostes"); // SQL assignments to the project's Elec5 row
        // No assignments, so the UPDATE is skipped and the answers saved by the fixture are
        // checked.
        QTest::newRow("fixture") << "";
        // Mixes values that tick with values that only look as if they did. Texto7='1' ticks the
        // box of G.06 and Texto18='Verdadero' its middle power choice. Texto41='1' and
        // Texto52='true' must stay clear, because options accept only the two exact words.
        QTest::newRow("other answers") << "Texto7='1', Texto18='Verdadero', Texto2='1', Texto15='True', Texto16='True', "
                                          "Texto3='0', Texto31='False', Texto32='True', Texto40='False', Texto41='1', "
                                          "Texto42='Verdadero', Texto52='true'";
    }
    void certificat()
    {
        QFETCH(QString, respostes);
        Database &db = m_db->db();
        Transaction t(db); // rolled back at the end
        if (!respostes.isEmpty())
            db.execute(QStringLiteral("UPDATE Elec5 SET %1 WHERE IdProyecto=%2").arg(respostes).arg(kNum));
        const DocumentoInforme doc{Informe::Certificat, kNum};
        // Read after the update and inside the transaction, as is the PDF below, so the expected
        // ticks and the printed ones come from the same answers.
        const RecordSet datos = doc.datos(db);
        const Pdf pdf = llegirDocument(doc);
        // The certificate has to fit on one sheet; the checks below read page 0 only.
        QCOMPARE(pdf.mots.size(), 1);
        const QList<Paraula> &mots = pdf.mots[0];
        const QString &text = pdf.pagines[0];
        const auto resposta = [&](int n) { return datos.value(0, QStringLiteral("Texto%1").arg(n)); };

        for (const Grup &g : grups()) {
            const Paraula codi = trobar(mots, QString::fromUtf8(g.codi));
            QVERIFY2(!codi.text.isEmpty(), g.codi);
            // The name is looked for at the height of its code, so a name printed beside another
            // code does not count.
            const Paraula nom = trobar(mots, QString::fromUtf8(g.nom), codi.r.center().y());
            // A word that was not found has an empty rectangle at the page origin and would read
            // as unticked, so its presence is checked before its tick.
            QVERIFY2(!nom.text.isEmpty(), g.nom);
            // Compares both ways: a missing X on a ticked answer fails, and so does an X on a
            // clear one.
            QVERIFY2(marcat(mots, nom) == casella(resposta(g.resposta)), g.codi);
            for (const auto &[etiqueta, n] : g.opcions) {
                // The height picks this item's choice among the equal labels of the other items.
                const Paraula o = trobar(mots, QString::fromUtf8(etiqueta), codi.r.center().y());
                QVERIFY2(!o.text.isEmpty(), etiqueta);
                QVERIFY2(marcat(mots, o) == opcio(resposta(n)), qPrintable(QString::fromUtf8(g.codi) + QLatin1Char(' ')
                                                                           + QString::fromUtf8(etiqueta)));
            }
        }
        const QList<QPair<QString, int>> tipus{{QStringLiteral("Instal·lació Individual"), 30},
                                               {QStringLiteral("Instal·lació Comunitària"), 31},
                                               {QStringLiteral("Instal·lació especial"), 32}};
        const double yTipus = trobar(mots, QStringLiteral("TIPUS D'INSTAL·LACIÓ:")).r.center().y();
        for (const auto &[etiqueta, n] : tipus)
            QVERIFY2(marcat(mots, trobar(mots, etiqueta, yTipus)) == opcio(resposta(n)), qPrintable(etiqueta));
        const QList<QPair<QString, int>> documentacio{{QStringLiteral("Plànol/Croquis d'emplaçament"), 33},
                                                      {QStringLiteral("Plànol/Croquis de planta"), 34},
                                                      {QStringLiteral("Esquema unifilar instal.lació interior"), 35},
                                                      {QStringLiteral("Esquema unifilar bateria comptadors"), 36},
                                                      {QStringLiteral("Esquema unifilar habitatge tipus"), 37},
                                                      {QStringLiteral("Justificant de potència inicial contractada"), 38}};
        for (const auto &[etiqueta, n] : documentacio) {
            const Paraula p = trobar(mots, etiqueta);
            QVERIFY2(!p.text.isEmpty(), qPrintable(etiqueta));
            QVERIFY2(marcat(mots, p) == casella(resposta(n)), qPrintable(etiqueta));
        }
        const double yGrup = trobar(mots, QStringLiteral("GRUP DE TRAMITACIÓ:")).r.center().y();
        // A lone digit can stand anywhere on the page, so it is taken only from the heading's
        // line. Group g is answered by Texto(39+g): group 3 reads Texto42.
        for (int g = 1; g <= 3; ++g)
            QVERIFY2(marcat(mots, trobar(mots, QString::number(g), yGrup)) == opcio(resposta(39 + g)), qPrintable(QString::number(g)));

        // The kind of work, the classification, the technician's NIF, the holder's street type and province.
        QVERIFY(marcat(mots, trobar(mots, QStringLiteral("Nova"))));
        QVERIFY(!marcat(mots, trobar(mots, QStringLiteral("Ampliació"))));
        QVERIFY(marcat(mots, trobar(mots, QStringLiteral("Memòria tècnica de disseny"))));
        QVERIFY(!marcat(mots, trobar(mots, QStringLiteral("Classe P1"))));
        QVERIFY(linia(text, QStringLiteral("Persona instal·ladora")).contains(QStringLiteral("NIF")));
        QVERIFY(text.contains(QStringLiteral("12345678Z")));
        QVERIFY(linia(text, QStringLiteral("Nom de la via")).contains(QStringLiteral("Tipus de via")));
        const Paraula via = trobar(mots, QStringLiteral("Tipus de via"));
        // A single "C" proves nothing by itself, so its place is checked too: left edge within 2
        // points of the label's and top less than 14 points below the label's bottom edge, that
        // is, in the box under "Tipus de via".
        QVERIFY(std::any_of(mots.begin(), mots.end(), [&](const Paraula &p) {
            return p.text == QLatin1String("C") && qAbs(p.r.left() - via.r.left()) < 2 && p.r.top() > via.r.bottom()
                && p.r.top() < via.r.bottom() + 14;
        }));
        QVERIFY(linia(text, QStringLiteral("Província")).contains(QStringLiteral("Població")));
        QVERIFY(text.contains(QStringLiteral("Barcelona")));
    }

    // The site's street after its type on every document that prints the
    // site: in the street's own field, one blank apart, or in the form's
    // box for the type on its line. Without a type the street starts where
    // the type did, with no blank before it.
    void viaDelEmplacament_data()
    {
        QTest::addColumn<int>("informe");
        QTest::addColumn<int>("quin");
        QTest::addColumn<bool>("casellaPropia"); // the form has a box for the type
        QTest::newRow("installer's certificate") << int(Informe::Elec1) << 0 << true;
        QTest::newRow("main diagram") << int(Informe::Elec2) << 0 << false;
        QTest::newRow("optional sub-board's diagram") << int(Informe::Elec2SubcuadroIga) << 0 << false;
        QTest::newRow("diagram of a sub-board on a line") << int(Informe::Elec2Subcuadro) << 0 << false;
        QTest::newRow("main calculation") << int(Informe::Memoria) << 0 << false;
        QTest::newRow("optional sub-board's calculation") << int(Informe::MemSubcuadroIga) << 0 << false;
        QTest::newRow("calculation of a sub-board on a line") << int(Informe::MemSubcuadro) << 0 << false;
        QTest::newRow("holder's certificate") << int(Informe::Certificat) << 0 << false;
        QTest::newRow("application form") << int(Informe::Solicitud) << 0 << true;
        QTest::newRow("maintenance contract") << int(Informe::Manteniment) << 0 << false;
    }
    void viaDelEmplacament()
    {
        QFETCH(int, informe);
        QFETCH(int, quin);
        QFETCH(bool, casellaPropia);
        const DocumentosFixture::Documento *d = nullptr;
        for (const auto &x : std::as_const(m_projecte)) {
            const Informe i = x.documento.informe;
            // The main diagram may be stored as either of two kinds, so a request for Elec2 also
            // accepts Elec2DifOpc.
            const bool principal = Informe(informe) == Informe::Elec2 && i == Informe::Elec2DifOpc;
            if ((int(i) == informe || principal) && quin-- == 0) {
                d = &x;
                break;
            }
        }
        QVERIFY(d);
        // The document's own record set carries the street type.
        const QStringList columnes = d->datos.columns();
        const int via = int(columnes.indexOf(QStringLiteral("ViaEmplazamiento")));
        const int carrer = int(columnes.indexOf(QStringLiteral("DireccionEmplazamiento")));
        QVERIFY(via >= 0 && carrer >= 0);
        QCOMPARE(d->datos.value(0, via).toString(), QStringLiteral("C"));
        const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d->plantilla));
        // Prints the document with another street type and a one-word street that is easy to find.
        // Both columns are replaced in every row, in a copy, so the shared records stay as they
        // were for the other tests.
        const auto llegirAmb = [&](const QVariant &tipus) {
            QVector<QVector<QVariant>> files;
            for (int r = 0; r < d->datos.count(); ++r) {
                QVector<QVariant> fila = d->datos.row(r);
                fila[via] = tipus;
                fila[carrer] = QStringLiteral("Verdaguer");
                files.append(fila);
            }
            return llegir(plantilla, RecordSet(columnes, files));
        };
        // The street's word, on whichever sheet prints it.
        const auto trobarCarrer = [](const Pdf &pdf, int &full) {
            // The sheet number goes out through full, which the caller needs to search the same
            // page again. When the street is nowhere it ends as the number of pages.
            for (full = 0; full < pdf.mots.size(); ++full) {
                const Paraula p = trobar(pdf.mots[full], QStringLiteral("Verdaguer"));
                if (!p.text.isEmpty())
                    return p;
            }
            return Paraula();
        };

        const Pdf amb = llegirAmb(QStringLiteral("pg."));
        int full = 0;
        const Paraula nom = trobarCarrer(amb, full);
        QVERIFY2(!nom.text.isEmpty(), "the street is not printed");
        const Paraula tipus = trobar(amb.mots[full], QStringLiteral("pg."), nom.r.center().y());
        QVERIFY2(!tipus.text.isEmpty(), "the street type is not on the street's line");
        // The gap between the end of the type and the start of the street. Ending at 120 and
        // starting at 123 leaves 3 points, one blank; a form with its own box for the type must
        // leave more than 10.
        const double separacio = nom.r.left() - tipus.r.right();
        if (casellaPropia)
            QVERIFY2(separacio > 10, qPrintable(QString::number(separacio)));
        else
            QVERIFY2(separacio > 0.5 && separacio < 5, qPrintable(QString::number(separacio)));

        // An empty string and a null are both a missing type and must print alike.
        for (const QVariant &buit : {QVariant(QString()), QVariant()}) {
            const Pdf sense = llegirAmb(buit);
            int fullSense = 0;
            const Paraula sol = trobarCarrer(sense, fullSense);
            // Also catches a street that vanished, since the sheet number would then be the page
            // count. It must hold before positions are compared, as they mean something only on
            // the same sheet.
            QCOMPARE(fullSense, full);
            // With its own box for the type the street does not move; in a shared field it slides
            // left to where "pg." began. A blank left in front would shift it by more than the 0.5
            // allowed.
            const double inici = casellaPropia ? nom.r.left() : tipus.r.left();
            QVERIFY2(qAbs(sol.r.left() - inici) < 0.5,
                     qPrintable(QStringLiteral("the street starts at %1, not %2").arg(sol.r.left()).arg(inici)));
            QVERIFY(trobar(sense.mots[full], QStringLiteral("pg.")).text.isEmpty());
        }
    }
};

// Supplies main() and runs the class. As the Q_OBJECT class is defined in a .cpp, its moc output
// has to be included after it, or the program would not link.
QTEST_MAIN(TestFormularisOficials)
#include "tst_formularisoficials.moc"
