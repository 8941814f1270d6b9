#include "documents/PlantillaInforme.h"
#include "documents/TextInforme.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/DocumentosFixture.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The layout of every template of the program folder's rpt folder, filled
// from the full fixture project and from the same project with long texts
// and a diagram of several sheets: every line of text the renderer draws
// stays inside its box and the sheet, touches no other line and is at
// least 6 points high. A project with texts of a million characters draws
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
        for (int j = i + 1; j < trossos.size(); ++j) {
            const Tros &b = trossos[j];
            if (b.full != a.full)
                continue;
            const QRectF comu = a.t.rect.intersected(b.t.rect);
            if (comu.width() > 0.1 && comu.height() > 0.1)
                out << lloc + descriure(a) + QStringLiteral(" overlaps ") + descriure(b);
        }
    }
    return out;
}

// Known faults of the calculation sheets' templates (a column heading of
// 5.5 pt, and with long texts the site's street running into its number),
// expected to fail until their layout is mended: take a template off this
// list when its row passes.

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
        const QStringList f = faltes(g.trossos, p.disposicion().fullRectPoints().size());
        QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("%1 (%2), %3 fault(s):\n")
                                             .arg(d.plantilla, llarg ? QStringLiteral("long texts")
                                                                     : QStringLiteral("fixture project"))
                                             .arg(f.size())
                                         + f.mid(0, 30).join(QLatin1Char('\n'))));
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
    // mark naming the sheet it continues, every one numbered.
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
        }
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
