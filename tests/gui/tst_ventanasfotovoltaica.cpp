/*
 * Drives the photovoltaic sizing windows by pressing their own buttons and reading back labels,
 * messages and stored values. Data passes from window to window through the shared
 * calculoFotovoltaico() object: the map stores the zone's coefficient, the inputs store the
 * sizing, and the results show it and keep a row of it in tempCalcFotovoltaica. Windows are found
 * by name in WindowRegistry, so they must be registered before a test opens one. Closing is
 * deferred, so a test calls procesarCierres() before it checks that a window is gone.
 * ScriptedPrompts must exist before a click that shows a message or asks for a folder.
 */
#include "app/RegisterWindows.h"
#include "documents/DocumentoInforme.h"
#include "documents/EscritorDocumentos.h"
#include "kit/ui/WindowRegistry.h"
#include "photovoltaic/CalculoFotovoltaico.h"
#include "photovoltaic/ui/MapaZonesSolars.h"
#include "photovoltaic/ui/frmCalcFotov.h"
#include "photovoltaic/ui/frmCalcFotov1.h"
#include "photovoltaic/ui/frmCalcFotov2.h"
#include "photovoltaic/ui/frmMapaSolar.h"
#include "photovoltaic/ui/frmRptImprimirEsquemaFV.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "shell/ui/MDIfrmMain.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <optional>

// The photovoltaic calculator's windows, offscreen: from the map through
// the hub, the inputs and the results to the diagram's preview, printing
// and PDF.

namespace {

// A printer that keeps what it was asked to print, or refuses.
class ImpresoraProva : public EscritorDocumentos
{
public:
    // Both switches are changed between clicks in calcul(), so one object plays the missing, the
    // working and the failing printer in turn.
    bool hiHa = true;
    bool falla = false;
    // One entry per accepted print: the report and its number of copies. Refused prints leave no
    // entry.
    QList<QPair<Informe, int>> impresos;

    bool hayImpresora() override { return hiHa; }
    void imprimir(const DocumentoInforme &documento, int copias) override
    {
        // Thrown before the append, so a failed print is not counted. The number and text here
        // come back in the error report that calcul() expects: "482, No hi ha cap impressora".
        if (falla)
            throw KarvoError(482, QStringLiteral("No hi ha cap impressora"));
        impresos.append({documento.informe, copias});
    }
    // The PDF check in calcul() reads a real file made from the results window, so this double has
    // nothing to give here.
    QByteArray pdf(const DocumentoInforme &) override { return {}; }
};

// Finds a window that is already open and does not create one. The result is null when the name is
// not open or the window is not a W, so callers check it before use.
template<typename W>
W *finestra(const char *nom)
{
    return qobject_cast<W *>(WindowRegistry::existing(QString::fromLatin1(nom)));
}

// Reads a PDF's text with the external pdftotext program, which must be on the PATH; "-" sends the
// text to standard output. If the program cannot start, the result is empty and the caller's
// contains() checks fail. simplified() turns line breaks and runs of spaces into single spaces, so
// a phrase such as "1562,5 Wh" is found however it was laid out.
QString pdftotext(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Opens the map over `main` and accepts a zone; returns the hub.
frmCalcFotov *triarZona(QWidget *main, const QString &zona)
{
    auto *mapa = qobject_cast<frmMapaSolar *>(WindowRegistry::instance(QStringLiteral("frmMapaSolar"), main));
    mapa->show();
    mapa->cmbZonesMapa->setCurrentText(zona);
    mapa->cmdAcceptar->click();
    // The map closes in a deferred way; this lets the closing finish before the hub is looked up.
    TestState::procesarCierres();
    return frmCalcFotov::obert();
}

// Fills the four inputs that have no usable default. The days of autonomy are left out on purpose
// for the caller: with a battery, Acceptar refuses the form until they are given.
void omplir(frmCalcFotov1 *w, const QString &energia, const QString &tensio)
{
    w->txtEnergia->setText(energia);
    w->cmbTensio->setCurrentText(tensio);
    w->txtPotenciaPanel->setText(QStringLiteral("100"));
    w->txtIntensitatNomPanel->setText(QStringLiteral("5"));
}

// The results as shown, so the decimal comma and the number of decimals are checked too. The order
// matters: calcul() compares the first four entries alone with mid(0, 4), which are the energy,
// the battery in Wh and in Ah, and the panel factor.
QStringList etiquetes(frmCalcFotov2 *r)
{
    return {r->EnergiaPonderada->text(), r->CapacitatBatWh->text(), r->CapacitatBatAh->text(), r->FactorPanel->text(),
            r->NPEstiu->text(), r->NPHivern->text(), r->ReguladorCarregaAproxEstiu->text(),
            r->ReguladorCarregaAproxHivern->text()};
}

} // namespace

class TestVentanasFotovoltaica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // coefficient or the windows of the one before. Registration comes after the clear, which
    // would otherwise undo it.
    void init()
    {
        TestState::reset();
        WindowRegistry::clear();
        registerAllWindows();
    }
    void cleanup()
    {
        // A failed check returns from its test at once and can leave windows open; they are
        // removed here. A test's own local widgets are already destroyed by now, so they are not
        // in this list. deleteLater() only queues the deletion, hence the procesarCierres() that
        // follows.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->deleteLater();
        TestState::procesarCierres();
        WindowRegistry::clear();
    }

    void mapa()
    {
        ScriptedPrompts prompts;
        QWidget main;
        main.show();
        auto *mapa = qobject_cast<frmMapaSolar *>(WindowRegistry::instance(QStringLiteral("frmMapaSolar"), &main));
        QVERIFY(mapa);
        QCOMPARE(mapa->windowTitle(), "Mapa solar");
        QCOMPARE(mapa->cmbZonesMapa->count(), 5);
        QCOMPARE(mapa->cmbZonesMapa->currentIndex(), -1);
        mapa->show();
        QVERIFY(QTest::qWaitForWindowExposed(mapa));

        // No zone: the map stays and nothing is stored.
        calculoFotovoltaico().CoeficientZona = 7;
        mapa->cmdAcceptar->click();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).text, "Marca una zona per continuar");
        QCOMPARE(prompts.shown().at(0).title, "Informació");
        QCOMPARE(prompts.shown().at(0).icon, PromptIcon::None);
        QVERIFY(mapa->isVisible());
        // 7 is no zone's coefficient (they run from 1.0 to 1.35), so any write by the refused
        // Acceptar would show.
        QCOMPARE(calculoFotovoltaico().CoeficientZona, 7.0);

        // A click on the drawn map chooses the zone under it.
        const QPoint nord = [&] {
            // Scans the map in steps of 4 pixels, row by row, for the first point of zone index 0.
            // Indexes start at 0 and names at 1, so index 0 is "Zona 1". Searching keeps the test
            // free of fixed coordinates that a redrawn map would break.
            for (int y = 0; y < mapa->imgMapa->height(); y += 4)
                for (int x = 0; x < mapa->imgMapa->width(); x += 4)
                    if (mapa->imgMapa->zonaEn(QPointF(x, y)) == 0)
                        return QPoint(x, y);
            // No such point found; the x >= 0 check below turns this into a failure before any
            // click is sent.
            return QPoint(-1, -1);
        }();
        QVERIFY(nord.x() >= 0);
        QTest::mouseClick(mapa->imgMapa, Qt::LeftButton, {}, nord);
        QCOMPARE(mapa->cmbZonesMapa->currentText(), "Zona 1");
        mapa->cmbZonesMapa->setCurrentText(QStringLiteral("Zona 5"));
        // A QPointer becomes null when its object is destroyed, so the check below proves that the
        // map was deleted and not merely hidden.
        QPointer<frmMapaSolar> viu(mapa);
        mapa->cmdAcceptar->click();
        TestState::procesarCierres();
        QVERIFY(!viu);
        QCOMPARE(calculoFotovoltaico().CoeficientZona, 1.0);
        frmCalcFotov *hub = frmCalcFotov::obert();
        QVERIFY(hub && hub->isVisible());
        QCOMPARE(hub->windowTitle(), "Càlcul Fotovoltaic");
        QVERIFY(!hub->pasMarcat(1) && !hub->pasMarcat(2));
        hub->Command3->click(); // does nothing
        QVERIFY(hub->isVisible());
        // Leaves a mark on this hub, so that the next zone can be shown to bring back the same
        // object with its state and not a fresh one.
        hub->marcarPas(1);

        // A hub left open is brought back as it is by the next zone; the
        // map's Cancel·lar closes it and keeps the coefficient.
        QCOMPARE(triarZona(&main, QStringLiteral("Zona 2")), hub);
        QVERIFY(hub->pasMarcat(1));
        QCOMPARE(calculoFotovoltaico().CoeficientZona, 1.25);
        auto *altre = qobject_cast<frmMapaSolar *>(WindowRegistry::instance(QStringLiteral("frmMapaSolar"), &main));
        altre->show();
        altre->cmbZonesMapa->setCurrentText(QStringLiteral("Zona 1"));
        QPointer<frmCalcFotov> hubViu(hub);
        altre->cmdCancelar->click();
        TestState::procesarCierres();
        QVERIFY(!hubViu);
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmMapaSolar")));
        // "Zona 1" was selected when the map was cancelled; 1.35 here would mean that choosing a
        // zone stores it without Acceptar.
        QCOMPARE(calculoFotovoltaico().CoeficientZona, 1.25);
        // Still the one message from the missing zone: nothing after it, cancelling included,
        // showed another.
        QCOMPARE(prompts.shown().size(), 1);
    }

    // A click on a town's province chooses the zone the building code gives
    // it, and Acceptar stores that zone's coefficient.
    void zonaDeLaPoblacio_data()
    {
        QTest::addColumn<QString>("poblacio");
        QTest::addColumn<QString>("zona");
        QTest::addColumn<double>("coeficient");
        QTest::newRow("Barcelona") << "Barcelona" << "Zona 3" << 1.15;
        QTest::newRow("Girona") << "Girona" << "Zona 3" << 1.15;
        QTest::newRow("Lleida") << "Lleida" << "Zona 4" << 1.05;
        QTest::newRow("Tarragona") << "Tarragona" << "Zona 4" << 1.05;
        QTest::newRow("Oviedo") << "Oviedo" << "Zona 1" << 1.35;
        QTest::newRow("A Coruña") << "A Coruña" << "Zona 2" << 1.25;
        QTest::newRow("Madrid") << "Madrid" << "Zona 4" << 1.05;
        QTest::newRow("Sevilla") << "Sevilla" << "Zona 5" << 1.0;
        // The row's name is the full one, but the lookup uses the short label that the map itself
        // carries.
        QTest::newRow("Santa Cruz de Tenerife") << "S. C. de Tenerife" << "Zona 5" << 1.0;
        QTest::newRow("Palma") << "Palma" << "Zona 4" << 1.05;
    }
    void zonaDeLaPoblacio()
    {
        QFETCH(QString, poblacio);
        QFETCH(QString, zona);
        QFETCH(double, coeficient);
        ScriptedPrompts prompts;
        QWidget main;
        main.show();
        auto *mapa = qobject_cast<frmMapaSolar *>(WindowRegistry::instance(QStringLiteral("frmMapaSolar"), &main));
        mapa->show();
        QVERIFY(QTest::qWaitForWindowExposed(mapa));
        const std::optional<QPointF> lloc = mapa->imgMapa->poblacio(poblacio);
        QVERIFY(lloc);
        // Checked before the click, so a town placed outside the widget fails here and not later
        // as a wrong zone.
        QVERIFY(mapa->imgMapa->rect().contains(lloc->toPoint()));
        QTest::mouseClick(mapa->imgMapa, Qt::LeftButton, {}, lloc->toPoint());
        QCOMPARE(mapa->cmbZonesMapa->currentText(), zona);
        mapa->cmdAcceptar->click();
        TestState::procesarCierres();
        // QCOMPARE compares doubles with a small tolerance, so values such as 1.15 need no exact
        // binary match.
        QCOMPARE(calculoFotovoltaico().CoeficientZona, coeficient);
        QVERIFY(prompts.shown().isEmpty());
    }

    // The towns' names never run into each other nor into another town's
    // dot, at the map's full size and smaller; at the full size every town
    // is named.
    void nomsDePoblacionsSeparats_data()
    {
        QTest::addColumn<QSize>("mida");
        QTest::newRow("full size") << QSize(938, 622);
        QTest::newRow("smaller") << QSize(700, 470);
        // Exactly half the full size in both directions: 938 / 2 = 469 and 622 / 2 = 311.
        QTest::newRow("smallest") << QSize(469, 311);
    }
    void nomsDePoblacionsSeparats()
    {
        QFETCH(QSize, mida);
        // The map is resized but not shown, so nomsPoblacions() has to place the names from the
        // size alone, without a paint having happened.
        MapaZonesSolars mapa;
        mapa.resize(mida);
        const QList<MapaZonesSolars::NomPoblacio> noms = mapa.nomsPoblacions();
        QVERIFY(!noms.isEmpty());
        for (int i = 0; i < noms.size(); ++i) {
            // toAlignedRect() rounds outwards, so a name that passes the edge by a fraction of a
            // pixel already fails.
            QVERIFY2(mapa.rect().contains(noms[i].lloc.toAlignedRect()), qPrintable(noms[i].nom));
            // Overlap is symmetric, so starting at i + 1 tests each pair once: three names give
            // 0-1, 0-2 and 1-2.
            for (int j = i + 1; j < noms.size(); ++j)
                QVERIFY2(!noms[i].lloc.intersects(noms[j].lloc), qPrintable(noms[i].nom + " / " + noms[j].nom));
            // This loop runs over the whole list again because name over dot is not symmetric: A's
            // name may cover B's dot while B's name is clear of A's. A town's own dot is skipped.
            for (const MapaZonesSolars::NomPoblacio &altre : noms) {
                if (altre.nom == noms[i].nom)
                    continue;
                const std::optional<QPointF> punt = mapa.poblacio(altre.nom);
                QVERIFY(punt);
                // The dot is taken as a 5 x 5 square centred on the town: one at (100, 50) covers
                // 97.5 to 102.5 across and 47.5 to 52.5 down.
                QVERIFY2(!noms[i].lloc.intersects(QRectF(*punt - QPointF(2.5, 2.5), QSizeF(5, 5))),
                         qPrintable(noms[i].nom + " over " + altre.nom));
            }
        }
        // At the smaller sizes a name may be left out for lack of room, so presence is asked for
        // at the full size alone.
        if (mida == QSize(938, 622)) {
            QStringList tots;
            for (const MapaZonesSolars::NomPoblacio &n : noms)
                tots << n.nom;
            QVERIFY2(tots.contains(QStringLiteral("Palma")) && tots.contains(QStringLiteral("S. C. de Tenerife")),
                     qPrintable(tots.join(", ")));
        }
    }

    // Off the land a click chooses nothing.
    void clicAlMar()
    {
        QWidget main;
        main.show();
        auto *mapa = qobject_cast<frmMapaSolar *>(WindowRegistry::instance(QStringLiteral("frmMapaSolar"), &main));
        mapa->show();
        QVERIFY(QTest::qWaitForWindowExposed(mapa));
        // -1 is the answer for a point in no zone, the same value as an empty selection in the
        // combo box.
        QCOMPARE(mapa->imgMapa->zonaEn(QPointF(2, 2)), -1);
        QTest::mouseClick(mapa->imgMapa, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(mapa->cmbZonesMapa->currentIndex(), -1);
        QVERIFY(!mapa->imgMapa->poblacio(QStringLiteral("Perpinyà")));
    }

    // The whole way: zone, inputs, results, a new sizing that reloads the
    // open results, the diagram previewed, printed and exported.
    void calcul()
    {
        TestDatabase t;
        // The ids run against the alphabet: ANNA BOSCH has the higher id but must come first in
        // the list, which shows that it is sorted by name and not by id.
        t.db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular) VALUES (3, 'MARIA FERRER VIDAL'), "
                                      "(4, 'ANNA BOSCH')"));
        ScriptedPrompts prompts;
        sesion().Version = QStringLiteral("5.55");
        MDIfrmMain main;
        main.show();

        // The main window's "Càlcul Fotovoltaic" shows the map modally; the
        // hub comes in its place, beside the main window.
        main.Toolbar1_ButtonClick(QStringLiteral("CalcFotov"));
        auto *mapa = finestra<frmMapaSolar>("frmMapaSolar");
        QVERIFY(mapa && mapa->isVisible());
        // The map is modal, yet the click handler has already returned; a blocking dialog loop
        // would stop the test before this point.
        QCOMPARE(mapa->windowModality(), Qt::ApplicationModal);
        QCOMPARE(mapa->parentWidget(), &main);
        mapa->cmbZonesMapa->setCurrentText(QStringLiteral("Zona 1"));
        mapa->cmdAcceptar->click();
        TestState::procesarCierres();
        QVERIFY(!WindowRegistry::existing(QStringLiteral("frmMapaSolar")));
        frmCalcFotov *hub = frmCalcFotov::obert();
        QVERIFY(hub && hub->isVisible());
        // Qt deletes children with their parent, so a hub owned by the map would go when the map
        // closes. Owned by the main window, it stays.
        QCOMPARE(hub->parentWidget(), &main);
        QCOMPARE(calculoFotovoltaico().CoeficientZona, 1.35);

        // Inputs from their defaults.
        hub->CalclFotov1->click();
        auto *dades = finestra<frmCalcFotov1>("frmCalcFotov1");
        QVERIFY(dades && dades->isVisible());
        QCOMPARE(dades->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dades->txtDataProjecte->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(dades->cboTitular->count(), 2);
        QCOMPARE(dades->cboTitular->itemText(0), "ANNA BOSCH");
        QCOMPARE(dades->cboTitular->currentIndex(), -1);
        // The id list runs parallel to the holder list: the same index must give the same client,
        // here 4 for ANNA BOSCH.
        QCOMPARE(dades->cboIdTitular->itemText(0), "4");
        QCOMPARE(dades->cmbTensio->currentIndex(), -1);
        QVERIFY(dades->optBateriaSi->isChecked());
        QCOMPARE(dades->txtCoeficientPerdua->text(), "0,8");
        QCOMPARE(dades->txtProfunditatDescarrega->text(), "50");
        QCOMPARE(dades->txtFactorRendInst->text(), "0,8");
        QCOMPARE(dades->txtVariableFp->text(), "0,6");
        QVERIFY(dades->txtDiesAutonomia->text().isEmpty() && dades->txtDiesAutonomia->isEnabled());

        // A letter typed empties the box; a missing energy says so.
        QTest::keyClicks(dades->txtEnergia, QStringLiteral("10x"));
        QCOMPARE(dades->txtEnergia->text(), QString());
        dades->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(), "Falta indicar l'energia");
        QCOMPARE(prompts.shown().last().title, "Error");
        QCOMPARE(prompts.shown().last().icon, PromptIcon::Critical);

        // "No" then "Si" leaves the days empty and the depth at 50.
        dades->optBateriaNo->click();
        QCOMPARE(dades->txtDiesAutonomia->text(), "0");
        QVERIFY(!dades->txtProfunditatDescarrega->isEnabled());
        dades->optBateriaSi->click();
        // The 0 written by "No" must not survive the return to "Si", or the missing days would go
        // unnoticed at the next Acceptar.
        QCOMPARE(dades->txtDiesAutonomia->text(), QString());
        QCOMPARE(dades->txtProfunditatDescarrega->text(), "50");
        omplir(dades, QStringLiteral("1000"), QStringLiteral("12"));
        dades->cmdAcceptar->click();
        QCOMPARE(prompts.lastText(), "Falta indicar els dies d'autonomia");
        dades->txtDiesAutonomia->setText(QStringLiteral("3"));
        dades->cboTitular->setCurrentText(QStringLiteral("MARIA FERRER VIDAL"));
        dades->txtDataProjecte->setText(QStringLiteral("17/12/2026"));
        QPointer<frmCalcFotov1> dadesViu(dades);
        dades->cmdAcceptar->click();
        TestState::procesarCierres();
        QVERIFY(!dadesViu);
        QVERIFY(hub->pasMarcat(1));
        // The figures agree with 1000 / 0,8 = 1250 Wh, times 3 days = 3750, divided by the 50 %
        // depth of discharge = 7500 Wh.
        QCOMPARE(calculoFotovoltaico().CapBateriaWh, 7500.0);
        QCOMPARE(calculoFotovoltaico().TitularFV, "MARIA FERRER VIDAL");

        // Results.
        hub->CalclFotov2->click();
        auto *resultats = frmCalcFotov2::obert();
        QVERIFY(resultats && resultats->isVisible());
        // Not modal, unlike the inputs: the hub must stay usable beside the results, since a
        // second sizing is started from it below.
        QCOMPARE(resultats->windowModality(), Qt::NonModal);
        // 7500 Wh / 12 V = 625,00 Ah. Each regulator starts at the panels times their 5 A: 4 x 5 =
        // 20 and 6 x 5 = 30, and the second number is one higher.
        QCOMPARE(etiquetes(resultats),
                 (QStringList{"1250", "7500", "625,00", "15,00", "4", "6", "20 --> 21", "30 --> 31"}));
        QCOMPARE(t.db().scalar("SELECT Titular FROM tempCalcFotovoltaica").toString(), "MARIA FERRER VIDAL");

        // Preview with battery.
        resultats->btnVisualitzarEsquema->click();
        auto *esquema = finestra<frmRptImprimirEsquemaFV>("frmRptImprimirEsquemaFV");
        QVERIFY(esquema && esquema->isVisible());
        QCOMPARE(esquema->windowTitle(), "Esquema Panells Solars");
        QCOMPARE(esquema->error(), QString());
        QCOMPARE(esquema->pdf()->pageCount(), 1);

        // A new sizing without battery while the results stay open reloads
        // them and the work table.
        hub->CalclFotov1->click();
        // The first inputs window was destroyed on Acceptar, so the old pointer is stale and the
        // new window has to be looked up.
        dades = finestra<frmCalcFotov1>("frmCalcFotov1");
        QVERIFY(dades);
        QCOMPARE(dades->txtEnergia->text(), QString()); // from its defaults again
        // "No" sets the days to 0, so omplir() alone is now enough for Acceptar.
        dades->optBateriaNo->click();
        omplir(dades, QStringLiteral("1250"), QStringLiteral("24"));
        dades->cmdAcceptar->click();
        TestState::procesarCierres();
        QCOMPARE(frmCalcFotov2::obert(), resultats);
        // 1250 / 0,8 = 1562,5. The panel factor grows in the same ratio, 15 x 1,25 = 18,75,
        // although the voltage went from 12 to 24. Without a battery both capacities are zero.
        QCOMPARE(etiquetes(resultats).mid(0, 4), (QStringList{"1562,5", "0", "0,00", "18,75"}));
        QCOMPARE(t.db().scalar("SELECT CapBateriaWh FROM tempCalcFotovoltaica").toDouble(), 0.0);
        // The new sizing replaces the row in the work table; a second row would mean that the old
        // one was left behind.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tempCalcFotovoltaica").toInt(), 1);

        // PDF: a cancelled folder exports nothing; a chosen one gets the
        // diagram without battery with the new figures.
        QTemporaryDir carpeta;
        prompts.clear();
        // The answer is queued before the click because the folder is asked for while the click is
        // being handled. An empty path stands for a cancelled dialog.
        prompts.answerFolder(QString());
        resultats->btnGenerarPDF->click();
        // This is the message shown after the cancelled dialog; the dialog's own title is checked
        // separately through foldersAsked().
        QCOMPARE(prompts.texts(), QStringList{"Selecciona una carpeta"});
        QCOMPARE(prompts.foldersAsked().last().first, "Seleccioni la carpeta on desar els documents ...");
        prompts.clear();
        prompts.answerFolder(carpeta.path());
        resultats->btnGenerarPDF->click();
        QCOMPARE(prompts.texts(), QStringList{"Documentació generada correctament a la carpeta: " + carpeta.path()});
        QCOMPARE(prompts.shown().last().title, "Info");
        QCOMPARE(prompts.shown().last().icon, PromptIcon::Information);
        const QString pdf = carpeta.filePath(QStringLiteral("EsquemaPlaquesSolars.pdf"));
        QVERIFY(QFile::exists(pdf));
        const QString text = pdftotext(pdf);
        QVERIFY2(text.contains("Sense bateria") && text.contains("1562,5 Wh") && text.contains("18,75") && text.contains("7 panells"),
                 qPrintable(text));
        QVERIFY(esquema->isVisible()); // the preview is left as it was

        // No printer: the print dialog's message, and nothing is tried.
        ImpresoraProva impresora;
        impresora.hiHa = false;
        // The results' print button prints through the open preview window, so the double is set
        // on the preview and not on the results.
        esquema->setEscritor(&impresora);
        prompts.clear();
        resultats->btnImprimirCalcFotov->click();
        QVERIFY(impresora.impresos.isEmpty());
        QCOMPARE(prompts.texts(), QStringList{"No hi ha cap impressora instal·lada. No s'ha imprès cap document."});
        QCOMPARE(prompts.shown().last().title, "Error");
        QCOMPARE(prompts.shown().last().icon, PromptIcon::Critical);

        // Printing: one copy, then the notice; a failure gives the error report.
        impresora.hiHa = true;
        prompts.clear();
        resultats->btnImprimirCalcFotov->click();
        QCOMPARE(impresora.impresos.size(), 1);
        QVERIFY(impresora.impresos.at(0).first == Informe::EsquemaFV);
        QCOMPARE(impresora.impresos.at(0).second, 1);
        QCOMPARE(prompts.texts(), QStringList{"Documentació enviada la impresora"});
        impresora.falla = true;
        prompts.clear();
        resultats->btnImprimirCalcFotov->click();
        QCOMPARE(prompts.texts(), QStringList{"Se ha producido el siguiente error:\n482, No hi ha cap impressora"});
        QCOMPARE(prompts.shown().last().title, "Resultats");
        // The preview outlives the local printer: it is still open at the end of the test. Without
        // this it would keep a pointer to a destroyed object.
        esquema->setEscritor(nullptr);

        // Acceptar closes the results and marks the hub; the hub closes alone.
        QPointer<frmCalcFotov2> resultatsViu(resultats);
        resultats->cmdAcceptar->click();
        TestState::procesarCierres();
        QVERIFY(!resultatsViu);
        QVERIFY(hub->pasMarcat(2));
        QPointer<frmCalcFotov> hubViu(hub);
        hub->cmdAcceptar->click();
        TestState::procesarCierres();
        QVERIFY(!hubViu);
        // The preview belongs to neither window just closed, so it stays open.
        QVERIFY(esquema->isVisible());
    }

    // A zero divisor keeps the inputs open with its message; Cancel·lar
    // stores nothing; the results' Cancel·lar closes the hub with itself.
    void errorsICancel()
    {
        // Not read directly, but it has to live through the test: the inputs list their holders
        // from the database and the results write their work table to it.
        TestDatabase t;
        ScriptedPrompts prompts;
        QWidget main;
        main.show();
        frmCalcFotov *hub = triarZona(&main, QStringLiteral("Zona 3"));
        hub->CalclFotov1->click();
        auto *dades = finestra<frmCalcFotov1>("frmCalcFotov1");
        omplir(dades, QStringLiteral("1000"), QStringLiteral("48"));
        // With the days given, the zero set next is the one thing wrong in the form, so the single
        // message expected below can come from nothing else.
        dades->txtDiesAutonomia->setText(QStringLiteral("2"));
        dades->txtFactorRendInst->setText(QStringLiteral("0"));
        dades->cmdAcceptar->click();
        QCOMPARE(prompts.texts(), QStringList{"No es pot fer el càlcul. El factor de rendiment de la instal·lació no pot ser 0."});
        QCOMPARE(prompts.shown().last().title, "Dades principals");
        QVERIFY(dades->isVisible());
        QVERIFY(!hub->pasMarcat(1));
        // Still the starting value: the divisor is checked before any figure is stored, so a
        // refused form leaves no half-made sizing.
        QCOMPARE(calculoFotovoltaico().EnergiaPonderada, 0.0);
        QPointer<frmCalcFotov1> dadesViu(dades);
        dades->cmdCancelar->click();
        TestState::procesarCierres();
        QVERIFY(!dadesViu);
        QVERIFY(!hub->pasMarcat(1));

        // Results before any sizing: zeros, and the empty date reported.
        prompts.clear();
        hub->CalclFotov2->click();
        auto *resultats = frmCalcFotov2::obert();
        QVERIFY(resultats);
        // With nothing sized the panel counts still read 1 and the regulators "0 --> 1", because
        // those figures are raised by one even from zero.
        QCOMPARE(etiquetes(resultats), (QStringList{"0", "0", "0,00", "0,00", "1", "1", "0 --> 1", "0 --> 1"}));
        QCOMPARE(prompts.texts(), QStringList{"Se ha producido el siguiente error:\n13, No coinciden los tipos"});
        QCOMPARE(prompts.shown().last().title, "Resultats");
        QPointer<frmCalcFotov> hubViu(hub);
        QPointer<frmCalcFotov2> resultatsViu(resultats);
        resultats->cmdCancelar->click();
        TestState::procesarCierres();
        QVERIFY(!hubViu);
        QVERIFY(!resultatsViu);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestVentanasFotovoltaica)
#include "tst_ventanasfotovoltaica.moc"
