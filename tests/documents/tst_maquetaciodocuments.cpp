#include "documents/EscrituraArchivo.h"
#include "documents/LectorPlantilla.h"
#include "documents/PdfImagen.h"
#include "documents/PlantillaInforme.h"
#include "documents/SelloFirma.h"
#include "documents/TextInforme.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The layout of every template of the program folder's rpt folder, filled
// from the full fixture project and from the same project with long texts
// and a diagram of several sheets: every line of text the renderer draws
// stays inside its box and the sheet, touches no other line, keeps a gap
// from another text on its line and is at least 6 points high; a text cut
// with an ellipsis has no room for another line, a justified line reaches
// its box's edge, a band's rows are drawn whole and the lower-left band
// kept for the signature stamp holds no ink. A project with texts of a million characters draws
// the same from what its documents hold of them as from the whole texts.

namespace {

const qint16 kComplet = 12;
const qint16 kLlarg = 13;
const qint16 kEnorme = 14;

// A text of a million characters, words of every length.
QString textEnorme()
{
    const QString frase = QString::fromUtf8("Il·luminació i força de la nau, línia 1: endolls, "
                                            "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii; 2,5 mm² ");
    QString t;
    while (t.size() < 1000000)
        t += frase;
    return t.left(1000000);
}

// The observations of the long-text project: as long as the installer's
// certificate (its box on the holder's certificate the same) prints whole.
QString observacionsLlargues()
{
    return QString::fromUtf8(
        "La instal·lació s'ha revisat en presència del titular. Els circuits d'enllumenat de la nau i del magatzem "
        "comparteixen el diferencial 1 fins que es faci la segona fase de l'obra; els endolls de les taules de "
        "treball del taller queden protegits per un diferencial de classe A. La presa de terra s'ha mesurat amb el "
        "terreny sec. Cal revisar el quadre secundari del garatge abans de la posada en servei de la recàrrega.");
}

struct Tros
{
    int full = 0;
    TextInforme::Tros t;
};

class Gravadora : public TextInforme::Registre
{
public:
    Gravadora() { m_anterior = TextInforme::instalarRegistre(this); }
    ~Gravadora() override { TextInforme::instalarRegistre(m_anterior); }
    void nouFull() override { ++m_full; }
    void tros(const TextInforme::Tros &t) override { trossos.append({m_full, t}); }
    QList<Tros> trossos;

private:
    TextInforme::Registre *m_anterior = nullptr;
    int m_full = 0;
};

QString on(const QRectF &r)
{
    return QStringLiteral("(%1, %2; %3 x %4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

QString descriure(const Tros &t)
{
    QString text = t.t.text;
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    return QStringLiteral("\"%1\" at %2").arg(text, on(t.t.rect));
}

// The extent of a line across its reading direction and along it.
struct Eixos
{
    double aInici, aFi; // across
    double lInici, lFi; // along
};

Eixos eixos(const TextInforme::Tros &t)
{
    const QRectF &r = t.rect;
    if (t.gir != 0)
        return {r.left(), r.right(), r.top(), r.bottom()};
    return {r.top(), r.bottom(), r.left(), r.right()};
}

// The lines a text was drawn in, and the height of one.
struct Peca
{
    int linies = 0;
    double alcada = 0;
    QRectF caixa;
    int gir = 0;
};

// The faults of one rendering, one line each.
QStringList faltes(const QList<Tros> &trossos, const QSizeF &pagina)
{
    const double marge = 0.6; // rounding of the metrics and the box
    const QRectF full(QPointF(0, 0), pagina);
    QStringList out;
    for (int i = 0; i < trossos.size(); ++i) {
        const Tros &a = trossos[i];
        const QString lloc = QStringLiteral("sheet %1: ").arg(a.full);
        if (a.t.mida < TextInforme::kMidaMinima - 0.01)
            out << lloc + descriure(a) + QStringLiteral(" is %1 pt").arg(a.t.mida, 0, 'f', 2);
        if (!a.t.caixa.adjusted(-marge, -marge, marge, marge).contains(a.t.rect))
            out << lloc + descriure(a) + QStringLiteral(" leaves its box %1").arg(on(a.t.caixa));
        if (!full.contains(a.t.rect))
            out << lloc + descriure(a) + QStringLiteral(" leaves the sheet");
        // What a document holds of a text is bounded by the largest box.
        if (a.t.caixa.width() > pagina.width() + marge || a.t.caixa.height() > pagina.height() + marge)
            out << lloc + descriure(a) + QStringLiteral(" has a box larger than the sheet");
        // Justified text reaches its box's right edge on every line but a
        // paragraph's last.
        if (a.t.alinea.testFlag(Qt::AlignJustify) && !a.t.darrera && a.t.gir == 0
            && a.t.rect.right() < a.t.caixa.right() - marge)
            out << lloc + descriure(a) + QStringLiteral(" is a justified line short of its box %1").arg(on(a.t.caixa));
        for (int j = i + 1; j < trossos.size(); ++j) {
            const Tros &b = trossos[j];
            if (b.full != a.full)
                continue;
            const QRectF comu = a.t.rect.intersected(b.t.rect);
            if (comu.width() > 0.1 && comu.height() > 0.1) {
                out << lloc + descriure(a) + QStringLiteral(" overlaps ") + descriure(b);
                continue;
            }
            // Two texts on one line read as one unless a gap of half the
            // larger size parts them.
            if (a.t.peca == b.t.peca || (a.t.gir != 0) != (b.t.gir != 0))
                continue;
            const Eixos ea = eixos(a.t), eb = eixos(b.t);
            if (std::min(ea.aFi, eb.aFi) - std::max(ea.aInici, eb.aInici) <= 0.1)
                continue;
            const double separacio = std::max(ea.lInici, eb.lInici) - std::min(ea.lFi, eb.lFi);
            if (separacio < 0.5 * std::max(a.t.mida, b.t.mida))
                out << lloc + descriure(a) + QStringLiteral(" runs into ") + descriure(b)
                           + QStringLiteral(" (%1 pt apart)").arg(separacio, 0, 'f', 1);
        }
    }
    // A text cut with an ellipsis has no room left in its box for another line.
    QHash<int, Peca> peces;
    for (const Tros &a : trossos) {
        Peca &p = peces[a.t.peca];
        ++p.linies;
        p.alcada = eixos(a.t).aFi - eixos(a.t).aInici;
        p.caixa = a.t.caixa;
        p.gir = a.t.gir;
    }
    for (const Tros &a : trossos) {
        if (!a.t.text.endsWith(QChar(0x2026)))
            continue;
        const Peca &p = peces[a.t.peca];
        const double alcadaCaixa = p.gir != 0 ? p.caixa.width() : p.caixa.height();
        if (alcadaCaixa - p.linies * p.alcada >= p.alcada - 0.01)
            out << QStringLiteral("sheet %1: ").arg(a.full) + descriure(a)
                       + QStringLiteral(" is cut in a box with room for another line %1").arg(on(p.caixa));
    }
    return out;
}

// Where the ink of a PDF page lies in its lower-left 380 x 88 points, kept
// for the signature stamp: the empty text when nothing is drawn there.
QString tintaAlSello(const QString &pdf)
{
    QPdfDocument doc;
    if (doc.load(pdf) != QPdfDocument::Error::None)
        return QStringLiteral("%1 cannot be read").arg(pdf);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QSizeF mida = doc.pagePointSize(i);
        const double escala = 2;
        const QImage imatge = doc.render(i, (mida * escala).toSize());
        const int alt = imatge.height();
        for (int y = alt - int(SelloFirma::Alto * escala); y < alt; ++y)
            for (int x = 0; x < int(SelloFirma::Ancho * escala); ++x) {
                const QRgb c = imatge.pixel(x, y);
                if (qAlpha(c) > 0 && qGray(c) < 250)
                    return QStringLiteral("sheet %1: ink at %2, %3 pt from the lower-left corner")
                        .arg(i + 1)
                        .arg(x / escala)
                        .arg((alt - y) / escala);
            }
    }
    return QString();
}

// The vertical rules of a page with a band that run past its last row: the
// sliver of a row that is not drawn.
QStringList reglesSotaLaBanda(const DefinicioInforme &d)
{
    QStringList out;
    for (int p = 0; p < d.pagines.size(); ++p) {
        const PaginaInforme &pagina = d.pagines[p];
        if (pagina.banda < 0)
            continue;
        const ElementInforme &b = pagina.elements[pagina.banda];
        const double fi = b.rect.top() + int((b.fins - b.rect.top()) / b.alcada + 1e-6) * b.alcada;
        for (const ElementInforme &e : pagina.elements) {
            if (e.tipus != ElementInforme::Tipus::Linia || qAbs(e.linia.dx()) > 0.01)
                continue;
            const double dalt = std::min(e.linia.y1(), e.linia.y2()), baix = std::max(e.linia.y1(), e.linia.y2());
            if (dalt < fi && baix > fi + 0.01)
                out << QStringLiteral("page %1: the rule at x %2 runs %3 pt below the last row")
                           .arg(p + 1)
                           .arg(e.linia.x1())
                           .arg(baix - fi);
        }
    }
    return out;
}

QString executar(const QString &programa, const QStringList &arguments)
{
    QProcess p;
    p.start(programa, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestMaquetacioDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QList<DocumentosFixture::Documento> m_complet;
    QList<DocumentosFixture::Documento> m_llarg;
    QList<DocumentosFixture::Documento> m_projecteLlarg;
    QList<DocumentosFixture::Documento> m_enorme;

    static QList<Tros> dibuixar(const PlantillaInforme &p, const RecordSet &datos)
    {
        QBuffer sortida;
        sortida.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&sortida);
        pdf.setResolution(600);
        pdf.setPageLayout(p.disposicion());
        Gravadora g;
        p.dibuixar(pdf, datos);
        return g.trossos;
    }

    void desar(void (*omplir)(ProyectoActual &), qint16 numero)
    {
        auto p = std::make_unique<ProyectoActual>();
        omplir(*p);
        QVERIFY(GuardarProyecto(m_db->db(), *p, numero, true));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        ScriptedPrompts prompts;
        FixtureProject::prepararTecnico(m_db->db());
        desar(FixtureProject::llenar, kComplet);
        desar(FixtureProject::llenarTextosLlargs, kLlarg);
        m_db->db().execute(QStringLiteral("UPDATE CabeceraProyecto SET ObservacionesCertificado=? WHERE IdProyecto=?"),
                           {observacionsLlargues(), int(kLlarg)});
        DocumentosFixture::prepararEmpresa(m_db->db());
        m_db->db().execute(QStringLiteral("UPDATE Empresa SET Nombre=?, DireccionCompleta=? WHERE IdEmpresa=1"),
                           {QString::fromUtf8("Instal·lacions i Manteniments Elèctrics de la Plana de Vic SL"),
                            QString::fromUtf8("Carrer del Pont Vell de Sant Pere de Torelló 4, Vic")});
        desar(FixtureProject::llenar, kEnorme);
        const QString enorme = textEnorme();
        const QString n = QString::number(kEnorme);
        for (const QString &sql : {
                 QStringLiteral("UPDATE CabeceraProyecto SET NombreCliente=?1, DireccionCliente=?1, PoblacionCliente=?1, "
                                "DireccionEmplazamiento=?1, PoblacionEmplazamiento=?1, NombreTecnico=?1, "
                                "EmpresaMantenimiento=?1, UsoDestino=?1, ObservacionesCertificado=?1, NomSolicitant=?1 "
                                "WHERE IdProyecto=")
                     + n,
                 QStringLiteral("UPDATE DetalleProyecto SET ReceptorPia=?1 WHERE ValorPia<>'' AND IdProyecto=") + n,
                 QStringLiteral("UPDATE Subcuadro SET ReceptorSub=?1, DescripcioPia=?1 WHERE PiaSub<>'' AND IdProyecto=") + n,
                 QStringLiteral("UPDATE SubcuadroIga SET ReceptorSub=?1, DescripcioIga=?1 WHERE PiaSub<>'' AND IdProyecto=") + n})
            m_db->db().execute(sql, {enorme});
        m_enorme = DocumentosFixture::unaPerPlantilla(m_db->db(), kEnorme);
        m_complet = DocumentosFixture::unaPerPlantilla(m_db->db(), kComplet);
        m_llarg = DocumentosFixture::unaPerPlantilla(m_db->db(), kLlarg);
        m_projecteLlarg = DocumentosFixture::documentosProyecto(m_db->db(), kLlarg);
    }
    void cleanupTestCase() { m_db.reset(); }

    void textDinsLaSevaCaixa_data()
    {
        QTest::addColumn<bool>("llarg");
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_complet.size(); ++i)
            QTest::newRow(qPrintable(m_complet[i].plantilla + QStringLiteral(" (fixture project)"))) << false << i;
        for (int i = 0; i < m_llarg.size(); ++i)
            QTest::newRow(qPrintable(m_llarg[i].plantilla + QStringLiteral(" (long texts)"))) << true << i;
    }
    void textDinsLaSevaCaixa()
    {
        QFETCH(bool, llarg);
        QFETCH(int, index);
        const DocumentosFixture::Documento &d = (llarg ? m_llarg : m_complet)[index];
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla));
        QBuffer sortida;
        QVERIFY(sortida.open(QIODevice::WriteOnly));
        QPdfWriter pdf(&sortida);
        pdf.setResolution(600);
        pdf.setPageLayout(p.disposicion());
        Gravadora g;
        const int fulls = p.dibuixar(pdf, d.datos);
        QVERIFY(!g.trossos.isEmpty());
        QCOMPARE(g.trossos.last().full, fulls);
        QStringList f = faltes(g.trossos, p.disposicion().fullRectPoints().size());
        f += reglesSotaLaBanda(LlegirPlantilla(PlantillaInforme::rutaPlantilla(d.plantilla)));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("document.pdf"));
        p.exportarPdf(d.datos, ruta);
        const QString sello = tintaAlSello(ruta);
        if (!sello.isEmpty())
            f << QStringLiteral("the stamp's band is drawn on: ") + sello;
        QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("%1 (%2), %3 fault(s):\n")
                                             .arg(d.plantilla, llarg ? QStringLiteral("long texts")
                                                                     : QStringLiteral("fixture project"))
                                             .arg(f.size())
                                         + f.mid(0, 30).join(QLatin1Char('\n'))));
    }

    // A long observations text prints whole, at 6 pt or more, on the
    // installer's certificate and on the holder's.
    void observacionsSenceres_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::newRow("installer's certificate") << QStringLiteral("rptElec1");
        QTest::newRow("holder's certificate") << QStringLiteral("rptCertificatTitular");
    }
    void observacionsSenceres()
    {
        QFETCH(QString, plantilla);
        const DocumentosFixture::Documento *d = nullptr;
        for (const DocumentosFixture::Documento &x : std::as_const(m_llarg))
            if (x.plantilla == plantilla)
                d = &x;
        QVERIFY(d);
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(plantilla));
        const QList<Tros> trossos = dibuixar(p, d->datos);
        const QString inici = observacionsLlargues().left(20);
        int peca = -1;
        for (const Tros &t : trossos)
            if (t.t.text.contains(inici))
                peca = t.t.peca;
        QVERIFY2(peca >= 0, "the observations are not drawn");
        QStringList linies;
        for (const Tros &t : trossos)
            if (t.t.peca == peca) {
                linies << t.t.text;
                QVERIFY2(t.t.mida >= TextInforme::kMidaMinima - 0.01, qPrintable(t.t.text));
            }
        const QString dibuixat = linies.join(QLatin1Char(' '));
        QVERIFY2(dibuixat.endsWith(observacionsLlargues()), qPrintable(dibuixat));
    }

    // A document holds only the start of a text of a million characters,
    // and draws from it exactly what it draws from the whole text.
    void textEnormeRetallat_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_enorme.size(); ++i)
            QTest::newRow(qPrintable(m_enorme[i].plantilla)) << i;
    }
    void textEnormeRetallat()
    {
        QFETCH(int, index);
        const DocumentosFixture::Documento &d = m_enorme[index];
        const QString enorme = textEnorme();
        QVector<QVector<QVariant>> sencer;
        int retallats = 0;
        for (int r = 0; r < d.datos.count(); ++r) {
            QVector<QVariant> fila = d.datos.row(r);
            for (QVariant &v : fila) {
                const QString t = v.typeId() == QMetaType::QString ? v.toString() : QString();
                if (t.size() > 1000 && enorme.startsWith(t)) {
                    QVERIFY(t.size() < enorme.size() / 4);
                    v = enorme;
                    ++retallats;
                }
            }
            sencer.append(fila);
        }
        if (d.documento.miembro().conProyecto)
            QVERIFY(retallats > 0);
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla));
        const QList<Tros> a = dibuixar(p, d.datos);
        const QList<Tros> b = dibuixar(p, RecordSet(d.datos.columns(), sencer));
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].full, b[i].full);
            QCOMPARE(a[i].t.text, b[i].t.text);
            QCOMPARE(a[i].t.rect, b[i].t.rect);
            QCOMPARE(a[i].t.mida, b[i].t.mida);
        }
    }

    // A page made from a picture leaves the stamp's band free, whatever the
    // picture's shape.
    void imatgeSenseSello_data()
    {
        QTest::addColumn<QSize>("mida");
        QTest::newRow("tall") << QSize(300, 900);
        QTest::newRow("as tall as A4") << QSize(595, 842);
        QTest::newRow("wide") << QSize(1200, 400);
    }
    void imatgeSenseSello()
    {
        QFETCH(QSize, mida);
        QTemporaryDir dir;
        QImage imatge(mida, QImage::Format_RGB32);
        imatge.fill(QColor(20, 30, 90));
        const QString png = dir.filePath(QStringLiteral("plànol.png"));
        QVERIFY(imatge.save(png));
        const QString pdf = dir.filePath(QStringLiteral("plànol.pdf"));
        EscrituraArchivo::escribir(pdf, PdfImagen(png));
        QCOMPARE(tintaAlSello(pdf), QString());
        // The picture still takes the page's width or the height above the band.
        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        const QImage pagina = doc.render(0, doc.pagePointSize(0).toSize());
        QRect tinta;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                if (qAlpha(pagina.pixel(x, y)) > 0 && qGray(pagina.pixel(x, y)) < 128)
                    tinta |= QRect(x, y, 1, 1);
        QVERIFY2(tinta.width() > 520 || tinta.bottom() > pagina.height() - SelloFirma::Alto - 20,
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(tinta.width()).arg(tinta.height()).arg(tinta.x()).arg(tinta.y())));
    }

    // With no recorder installed nothing is recorded, and one installed
    // sees each sheet begin.
    void gravadoraInstalada()
    {
        QCOMPARE(TextInforme::registre(), nullptr);
        {
            Gravadora g;
            QCOMPARE(TextInforme::registre(), &g);
        }
        QCOMPARE(TextInforme::registre(), nullptr);
    }

    // The main board's diagram of the long-text project takes several
    // sheets: the supply on the first only, each later one starting from a
    // mark naming the sheet it continues, each but the last ending its bus
    // in a mark (a filled arrow over its name) naming the sheet that
    // continues it, every one numbered.
    void esquemaDeDiversosFulls()
    {
        const DocumentosFixture::Documento &d = m_projecteLlarg[1];
        QVERIFY2(d.plantilla.startsWith(QLatin1String("rptElec2")), qPrintable(d.plantilla));
        const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla));
        const int fulls = p.paginas(d.datos);
        QVERIFY2(fulls >= 2, qPrintable(QString::number(fulls)));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("e2.pdf"));
        p.exportarPdf(d.datos, ruta);
        const QStringList pagines = executar(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")})
                                        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pagines.size(), fulls);
        for (int i = 0; i < fulls; ++i) {
            const QString &t = pagines[i];
            const QString numero = QStringLiteral("Full %1 de %2").arg(i + 1).arg(fulls);
            QVERIFY2(t.contains(numero), qPrintable(numero + QStringLiteral(" not in\n") + t));
            const bool primer = i == 0;
            QVERIFY2(t.contains(QStringLiteral("ICP 25 A")) == primer, qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral("IGA 40 A")) == primer, qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral("Dif. 40 A / 300 mA")) == primer, qPrintable(t));
            const QString marca = QStringLiteral("Continuació del full %1").arg(i);
            QVERIFY2(t.contains(marca) == !primer, qPrintable(marca + QStringLiteral(" on sheet ")
                                                              + QString::number(i + 1) + QStringLiteral(":\n") + t));
            QVERIFY2(!t.contains(QStringLiteral("Continuació del full %1").arg(i + 1)), qPrintable(t));
            const QString sortida = QStringLiteral("Continua al full %1").arg(i + 2);
            QVERIFY2(t.contains(sortida) == (i < fulls - 1), qPrintable(sortida + QStringLiteral(" on sheet ")
                                                                        + QString::number(i + 1) + QStringLiteral(":\n") + t));
            QVERIFY2(t.count(QStringLiteral("Continua al full")) == (i < fulls - 1 ? 1 : 0), qPrintable(t));
        }

        // The arrow stands over its name: ink fills the place of a filled
        // arrow, not only the bus's line through it.
        QPdfDocument doc;
        QCOMPARE(doc.load(ruta), QPdfDocument::Error::None);
        const double escala = 4;
        int marques = 0;
        for (const Tros &tros : dibuixar(p, d.datos)) {
            if (!tros.t.text.startsWith(QLatin1String("Continua al full")))
                continue;
            ++marques;
            QCOMPARE(tros.t.text, QStringLiteral("Continua al full %1").arg(tros.full + 1));
            const QImage pagina = doc.render(tros.full - 1, (doc.pagePointSize(tros.full - 1) * escala).toSize());
            const QRectF sobre(tros.t.rect.right() - 16, tros.t.rect.top() - 13, 16, 12.5);
            int tinta = 0;
            for (int y = int(sobre.top() * escala); y < int(sobre.bottom() * escala); ++y)
                for (int x = int(sobre.left() * escala); x < int(sobre.right() * escala); ++x)
                    if (qAlpha(pagina.pixel(x, y)) > 128 && qGray(pagina.pixel(x, y)) < 128)
                        ++tinta;
            const double punts = tinta / (escala * escala);
            QVERIFY2(punts > 25, qPrintable(QStringLiteral("sheet %1: %2 pt² of ink over %3")
                                                .arg(tros.full)
                                                .arg(punts)
                                                .arg(descriure(tros))));
        }
        QCOMPARE(marques, fulls - 1);
    }

    // The calculation rows of a sub-board that feeds one receiver directly
    // name the line alone: the sub-board has no differential of its own.
    void subquadreDirecteSenseDiferencial_data()
    {
        QTest::addColumn<bool>("directe");
        QTest::newRow("through its differentials") << false;
        QTest::newRow("straight to a receiver") << true;
    }
    void subquadreDirecteSenseDiferencial()
    {
        QFETCH(bool, directe);
        QTemporaryDir dir;
        int vistos = 0;
        for (const DocumentosFixture::Documento &d : std::as_const(m_complet)) {
            if (!d.plantilla.startsWith(QLatin1String("rptMemoriaSubcuadro")))
                continue;
            ++vistos;
            QStringList columnes = d.datos.columns();
            const int i = int(columnes.indexOf(QStringLiteral("DirectoReceptor")));
            QVERIFY2(i >= 0, qPrintable(d.plantilla));
            QVector<QVector<QVariant>> files;
            for (int r = 0; r < d.datos.count(); ++r) {
                QVector<QVariant> fila = d.datos.row(r);
                fila[i] = directe ? -1 : 0;
                files.append(fila);
            }
            const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla));
            const QString pdf = dir.filePath(d.plantilla + QStringLiteral(".pdf"));
            p.exportarPdf(RecordSet(columnes, files), pdf);
            const QString text = executar(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                        QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                        QStringLiteral("-")});
            QVERIFY2(text.contains(QStringLiteral("Dif. ")) != directe, qPrintable(d.plantilla + QLatin1Char('\n') + text));
            QVERIFY2(text.contains(QStringLiteral("L1")), qPrintable(d.plantilla + QLatin1Char('\n') + text));
        }
        QCOMPARE(vistos, 2);
    }

    // A sub-board's sheet shows its feeder cable where its rows hold it.
    void cableAlimentacio()
    {
        QTemporaryDir dir;
        for (const DocumentosFixture::Documento &d : std::as_const(m_complet)) {
            if (d.plantilla != QLatin1String("rptElec2Subcuadro") && d.plantilla != QLatin1String("rptElec2SubcuadroIga"))
                continue;
            const PlantillaInforme p = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(d.plantilla));
            const QString sense = dir.filePath(d.plantilla + QStringLiteral("_sense.pdf"));
            p.exportarPdf(d.datos, sense);
            QVERIFY2(!executar(QStringLiteral("pdftotext"), {sense, QStringLiteral("-")}).contains(QString::fromUtf8("Línia")),
                     qPrintable(d.plantilla));

            QStringList columnes = d.datos.columns();
            columnes << QStringLiteral("SeccionDisjuntor") << QStringLiteral("TipoCableDisjuntor")
                     << QStringLiteral("LongitudDisjuntor");
            QVector<QVector<QVariant>> files;
            for (int r = 0; r < d.datos.count(); ++r)
                files.append(d.datos.row(r) + QVector<QVariant>{QStringLiteral("4x6+6TT"), QStringLiteral("RZ1-K"), 35});
            const QString amb = dir.filePath(d.plantilla + QStringLiteral("_amb.pdf"));
            p.exportarPdf(RecordSet(columnes, files), amb);
            const QString text = executar(QStringLiteral("pdftotext"), {amb, QStringLiteral("-")});
            QVERIFY2(text.contains(QString::fromUtf8("Línia 4x6+6TT, RZ1-K, 35 m")), qPrintable(d.plantilla + QLatin1Char('\n') + text));
        }
    }
};

QTEST_MAIN(TestMaquetacioDocuments)
#include "tst_maquetaciodocuments.moc"
