/*
 * Follows documents from stored projects to the screen, a PDF file or a printer. PrepararEsquema()
 * and PrepararMemoria() fill work tables, a report window renders its document from them, and the
 * text of the resulting PDFs is read back and compared. The print and preview dialogs are driven
 * through their own members, while ScriptedPrompts answers the folder, file and printer questions.
 * Finished windows are deleted later and not at once, so the tests hold QPointers and call
 * procesarCierres() before looking. The print state and the window registry are global; cleanup()
 * clears them after each test.
 */
#include "documents/PlantillaInforme.h"
#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"
#include "documents/ui/DocumentWindows.h"
#include "documents/ui/VentanaInforme.h"
#include "documents/ui/frmImprimir.h"
#include "documents/ui/frmVisualizar.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/SeleccionarCarpeta.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "store/EstadoImpresion.h"
#include "support/ProyectosInforme.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/WindowTestState.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The document windows: the report window's viewer, the print dialog and the
// preview, over the two stored projects. The templates are not needed: a
// document that cannot be rendered is said so in its window or in the run's
// closing message.

using namespace ProyectosInforme;

namespace {

// Builds a PDF in memory whose pages read "Pàgina 1", "Pàgina 2" and so on, so that the viewer can
// be tested without rendering a report.
QByteArray pdfDePaginas(int paginas)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
    QPainter p(&w);
    for (int i = 0; i < paginas; ++i) {
        // Painting starts on a first page that is already there, so three pages take two calls.
        if (i > 0)
            w.newPage();
        p.drawText(QPointF(200, 200), QStringLiteral("Pàgina %1").arg(i + 1));
    }
    // The PDF is completed when painting ends; bytes must not be used before this.
    p.end();
    return bytes;
}

// Whether the report templates can be read (once the renderer is there).
bool plantillasDisponibles()
{
    // One template stands for the whole set. A KarvoError means that it cannot be read; any other
    // exception goes on to the caller.
    try {
        PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(QStringLiteral("rptElec1.rpt")));
        return true;
    } catch (const KarvoError &) {
        return false;
    }
}

// The text of every page of a PDF file; empty when it cannot be read.
QString textoPdf(const QString &ruta)
{
    QPdfDocument pdf;
    // A null string is also what an unreadable file gives, so a caller that checks for missing
    // text must first check that there is some.
    if (pdf.load(ruta) != QPdfDocument::Error::None)
        return QString();
    QString texto;
    // The line break after each page keeps its last word apart from the first word of the next.
    for (int i = 0; i < pdf.pageCount(); ++i)
        texto += pdf.getAllText(i).text() + QLatin1Char('\n');
    return texto;
}

// Carries out the pending deleteLater() calls, then whatever other events are waiting. Deferred
// deletes are sent by hand because processEvents() does not deliver them when no event loop is
// running.
void procesarCierres()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Has no shared members: each test creates its own database and prompts. Report windows are made
// with new and no owner, and those still open at the end are left to cleanup().
class TestVentanasDocumentos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { WindowTestState::reset(); }
    // Also runs after a failed check, when a test has returned early with windows open. They are
    // deleted with deleteLater() because a dialog is in this list as well as its parent: deleting
    // the parent directly could leave a dangling pointer further on in the loop.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->deleteLater();
        procesarCierres();
        // Tests that open windows by name therefore call registerDocumentWindows() themselves.
        WindowRegistry::clear();
        estadoImpresion().ModoDocumentos = false;
    }

    // Runs a report window through loading, paging, zooming and exporting. The parts that depend
    // on the templates have a branch for each case, so the test holds with or without them.
    void reportWindowViewer()
    {
        TestDatabase t;
        ScriptedPrompts prompts;
        VentanaInforme *w = new VentanaInforme(Informe::Elec2SubcuadroIga);
        QCOMPARE(w->objectName(), "frmRptImprimirElec2SubcuadroIga");
        QCOMPARE(w->visor()->objectName(), "CRViewer1");
        w->Cargar_Report(12, 2, true);
        // The sub-board is passed as index 2 and shown counted from one, as Iga 3.
        QCOMPARE(w->windowTitle(), "Imprimir Elec 2 Subquadre Iga 3");
        QCOMPARE(w->documento(), (DocumentoInforme{Informe::Elec2SubcuadroIga, 12, 2, true}));
        if (plantillasDisponibles())
            QCOMPARE(w->error(), QString());
        else
            QVERIFY(w->error().startsWith("No s'ha pogut generar el document: "));
        // A failed load is kept in error() and shown inside the window.
        QCOMPARE(prompts.shown().size(), 0); // no message box

        // Replaces whatever the load above produced, so the paging and zoom checks have three
        // known pages in either case.
        w->mostrarPdf(pdfDePaginas(3));
        w->resize(600, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->pdf()->pageCount(), 3);
        QCOMPARE(w->paginaActual(), 0);
        // The page label is recognised by how its text begins. The pointer stays valid for the
        // later checks because the window changes the text of the same label.
        QLabel *pagina = nullptr;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text().startsWith("Pàgina"))
                pagina = l;
        QVERIFY(pagina);
        QCOMPARE(pagina->text(), "Pàgina 1 de 3");
        w->paginaSiguiente();
        w->paginaSiguiente();
        w->paginaSiguiente(); // past the last: stays
        // Starting at page 0, the three steps give 1, 2 and 2 again. paginaActual() counts from
        // zero, the label from one.
        QCOMPARE(w->paginaActual(), 2);
        QCOMPARE(pagina->text(), "Pàgina 3 de 3");
        w->paginaAnterior();
        QCOMPARE(w->paginaActual(), 1);

        const qreal abans = w->visor()->zoomFactor();
        w->ampliar();
        // QPdfView uses its zoom factor in Custom mode only, so zooming has to leave the fitting
        // mode.
        QCOMPARE(w->visor()->zoomMode(), QPdfView::ZoomMode::Custom);
        QVERIFY(w->visor()->zoomFactor() > abans);
        // Two steps down after one step up must end below the starting factor.
        w->reducir();
        w->reducir();
        QVERIFY(w->visor()->zoomFactor() < abans);
        w->ajustarAmplada();
        QCOMPARE(w->visor()->zoomMode(), QPdfView::ZoomMode::FitToWidth);

        // Printing or exporting closes the window; a document that cannot
        // be rendered is said so to the caller, and no file is left.
        QPointer<VentanaInforme> viu(w);
        QTemporaryDir sortida;
        // The folder is passed with a space at its end, yet the file must land in the folder
        // without it.
        const QString error = w->ImprimirReport(12, 0, 1, false, sortida.path() + " ", QString());
        if (plantillasDisponibles()) {
            QCOMPARE(error, QString());
            QCOMPARE(QDir(sortida.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"12_Esquema_Unifilar_SubquadreIGA_1.pdf"});
        } else {
            QVERIFY(error.startsWith("no s'ha pogut exportar"));
            // Hidden files are listed too, so a leftover under a hidden name would be noticed.
            QCOMPARE(QDir(sortida.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        // Closing only asks for the deletion; the window is gone once this has run.
        procesarCierres();
        QVERIFY(!viu);
    }

    void reportWindowStartsAtFirstPage()
    {
        TestDatabase t;
        auto *w = new VentanaInforme(Informe::Elec1);
        w->mostrarPdf(pdfDePaginas(3));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->paginaSiguiente();
        // The first page has to be left before loading again, or the reset could not be seen.
        QCOMPARE(w->paginaActual(), 1);
        QLabel *pagina = nullptr;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text().startsWith("Pàgina"))
                pagina = l;
        QVERIFY(pagina);
        // Loading again starts from the first page.
        w->mostrarPdf(pdfDePaginas(2));
        // Page 1 also exists in the new two-page document, so being back at 0 is a real reset and
        // not a page number cut down to fit.
        QCOMPARE(w->paginaActual(), 0);
        QCOMPARE(pagina->text(), "Pàgina 1 de 2");
    }

    // A report window prints the document on what the print dialog chose
    // (here a PDF file) and exports it to the file chosen, proposed under its
    // own name in the folder last used. Both draw it from its work tables
    // rebuilt for its own project, also after a later preview or run filled
    // them with another one.
    void reportWindowPrintsAndExports_data()
    {
        // The report kind travels through the table as an int and is cast back where the window is
        // made.
        QTest::addColumn<int>("informe");
        QTest::addColumn<QString>("propuesto");
        QTest::addColumn<QString>("texto"); // found in the printout and the file
        QTest::newRow("certificate") << int(Informe::Certificat) << "12_Certificat.pdf" << "MARIA FERRER VIDAL";
        QTest::newRow("single-line diagram") << int(Informe::Elec2DifOpc) << "12_Esquema_Unifilar.pdf"
                                             << "MARIA FERRER VIDAL";
        // The advice sheet belongs to no project, so its proposed file name has no project number
        // in front.
        QTest::newRow("advice sheet") << int(Informe::Instruccions) << "Consells_Elèctrics.pdf" << "";
    }
    void reportWindowPrintsAndExports()
    {
        QFETCH(int, informe);
        QFETCH(QString, propuesto);
        QFETCH(QString, texto);
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        // Templates are required here, unlike in the viewer test: the text of the rendered pages
        // is what gets compared.
        QVERIFY(plantillasDisponibles());
        QVERIFY(PrepararEsquema(t.db(), kCompleto) && PrepararMemoria(t.db(), kCompleto));
        auto *w = new VentanaInforme(Informe(informe));
        // The document itself says whether it needs a project, and that decides which form of
        // Cargar_Report() applies.
        if (w->documento().miembro().conProyecto)
            w->Cargar_Report(kCompleto);
        else
            w->Cargar_Report();
        QCOMPARE(w->error(), QString());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *imprimir = w->findChild<QToolButton *>("cmdImprimir");
        auto *exportar = w->findChild<QToolButton *>("cmdExportar");
        QVERIFY(imprimir && exportar);
        // Another project's diagram prepared since the preview.
        QVERIFY(PrepararEsquema(t.db(), kSencillo) && PrepararMemoria(t.db(), kSencillo));

        QTemporaryDir carpeta;
        const QString impres = carpeta.filePath("impres.pdf");
        // Takes the place of the user in the print dialog and turns the printer into a PDF file.
        // The document name is checked in here because it must already be set when the dialog
        // opens.
        prompts.answerPrint([&](QPrinter &p) {
            QCOMPARE(p.docName(), w->documento().nombre());
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(impres);
        });
        imprimir->click();
        QCOMPARE(prompts.printsAsked(), QStringList{"Imprimir"});
        const QString textoImpres = textoPdf(impres);
        // Must come before the check for the other project's name, which an unreadable printout
        // would pass, as textoPdf() gives an empty text for it.
        QVERIFY(!textoImpres.trimmed().isEmpty());
        QVERIFY2(textoImpres.contains(texto), qPrintable(textoImpres));
        // This is the holder of the project prepared last. The name would appear if printing used
        // the work tables as they stood.
        QVERIFY(!textoImpres.contains("PERE SALA CASAS"));
        prompts.answerPrint({}); // cancelled: nothing more
        imprimir->click();
        QCOMPARE(prompts.printsAsked().size(), 2);

        QTemporaryDir desti;
        RecordarCarpeta(desti.path());
        const QString exportat = desti.filePath("document.pdf");
        prompts.answerSaveFile(exportat);
        exportar->click();
        QCOMPARE(prompts.filesAsked().size(), 1);
        // The proposal is the remembered folder plus the document's own name, for instance
        // 12_Certificat.pdf. The file written below bears the name chosen instead.
        QCOMPARE(prompts.filesAsked().at(0).second, desti.filePath(propuesto));
        QCOMPARE(QDir(desti.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"document.pdf"});
        // The same text, broken into lines at the printer's resolution.
        QCOMPARE(textoPdf(exportat).simplified(), textoImpres.simplified());
        prompts.answerSaveFile(QString()); // cancelled: nothing written
        exportar->click();
        QCOMPARE(QDir(desti.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"document.pdf"});
        QVERIFY(w->isVisible()); // the viewer stays open
        QCOMPARE(prompts.shown().size(), 0); // no failure shown
        // The remembered folder outlasts the test, while the temporary one it names is about to be
        // deleted.
        RecordarCarpeta(QString());
    }

    // The window shows the pages the export writes: each text line of every
    // exported page is on the window's page, whole (laid out for another
    // resolution, lines lost their last characters on screen).
    void reportWindowShowsTheExportedPages_data()
    {
        QTest::addColumn<int>("informe");
        QTest::newRow("maintenance contract") << int(Informe::Manteniment2);
        QTest::newRow("report") << int(Informe::Memoria);
        QTest::newRow("certificate") << int(Informe::Certificat);
    }
    void reportWindowShowsTheExportedPages()
    {
        QFETCH(int, informe);
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        QVERIFY(plantillasDisponibles());
        QVERIFY(PrepararEsquema(t.db(), kCompleto) && PrepararMemoria(t.db(), kCompleto));
        auto *w = new VentanaInforme(Informe(informe));
        if (w->documento().miembro().conProyecto)
            w->Cargar_Report(kCompleto);
        else
            w->Cargar_Report();
        QCOMPARE(w->error(), QString());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QTemporaryDir desti;
        RecordarCarpeta(desti.path());
        const QString exportat = desti.filePath("document.pdf");
        prompts.answerSaveFile(exportat);
        w->findChild<QToolButton *>("cmdExportar")->click();
        RecordarCarpeta(QString());
        QPdfDocument fitxer;
        QCOMPARE(fitxer.load(exportat), QPdfDocument::Error::None);
        QVERIFY(fitxer.pageCount() > 0);
        // With equal counts, page i of the file can be compared with page i of the window.
        QCOMPARE(w->pdf()->pageCount(), fitxer.pageCount());
        for (int i = 0; i < fitxer.pageCount(); ++i) {
            const QString vist = w->pdf()->getAllText(i).text();
            // Splits at runs of line ends, so a CR LF pair counts as one break and blank lines
            // drop out.
            const QStringList linies = fitxer.getAllText(i).text().split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts);
            // A page without text would pass the loop below with nothing compared.
            QVERIFY(!linies.isEmpty());
            for (const QString &linia : linies)
                QVERIFY2(vist.contains(linia.trimmed()),
                         qPrintable(QStringLiteral("page %1: \"%2\" not on screen").arg(i + 1).arg(linia.trimmed())));
        }
        QCOMPARE(prompts.shown().size(), 0);
    }

    // A file that cannot be written is said so in the standard error report
    // titled with the window's caption.
    void reportWindowExportFailureShown()
    {
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        auto *w = new VentanaInforme(Informe::Certificat);
        w->Cargar_Report(kCompleto);
        QTemporaryDir carpeta;
        // The folders no/existeix are not there, so the file cannot be created.
        prompts.answerSaveFile(carpeta.filePath("no/existeix/document.pdf"));
        w->exportarPdf();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, "Imprimir Certificat");
        QVERIFY(prompts.lastText().startsWith("Se ha producido el siguiente error:"));
        // Folders are listed as well as files: the failed export must not have created the missing
        // path or left part of a file.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void registeredWindows()
    {
        registerDocumentWindows();
        // The name is passed as the failure message too, so a missing window is named in the
        // report.
        for (const char *n : {"frmImprimir", "frmVisualizar", "frmRptImprimirElec1", "frmRptImprimirElec2DifOpc",
                              "frmRptImprimirMemoria", "frmRptImprimirCerti", "frmRptImprimirSolicitud",
                              "frmRptImprimirMante", "frmRptImprimirMante2", "frmRptImprimirInstrucc"})
            QVERIFY2(WindowRegistry::has(QString::fromUtf8(n)), n);
        TestDatabase t;
        auto *consells = qobject_cast<VentanaInforme *>(WindowRegistry::instance("frmRptImprimirInstrucc"));
        QVERIFY(consells);
        // Called by name, which works only while Cargar_Report() is known to Qt's meta-object
        // system and can be called without arguments. The direct connection has it finished before
        // the title is read.
        QVERIFY(QMetaObject::invokeMethod(consells, "Cargar_Report", Qt::DirectConnection));
        QCOMPARE(consells->windowTitle(), "Consells Elèctrics");
        QCOMPARE(consells->documento().informe, Informe::Instruccions);
    }

    // A document whose sheets cannot be planned, or whose work tables
    // cannot be rebuilt, is left out: the other documents still open, and
    // the failure is shown before the closing message.
    void previewSkipsOnlyTheFailingDocument_data()
    {
        QTest::addColumn<QString>("averia");
        QTest::addColumn<QStringList>("titols");
        // The test ticks four documents. Without Subcuadro, Elec 2 and Elec 3 both drop out;
        // without tempDetalleProyecto, Elec 2 opens with its sub-boards and Elec 3 alone is left
        // out.
        QTest::newRow("sub-boards unreadable")
            << "ALTER TABLE Subcuadro RENAME TO SubcuadroFora" << QStringList{"Imprimir Elec1", "Imprimir Certificat"};
        QTest::newRow("calculation's work table missing")
            << "DROP TABLE tempDetalleProyecto"
            << QStringList{"Imprimir Elec1", "Imprimir Elec 2", "Imprimir Elec 2 Subquadre Iga 1",
                           "Imprimir Elec 2 Subquadre Iga 4", "Imprimir Elec 2 Subquadre Dif. 3", "Imprimir Certificat"};
    }
    void previewSkipsOnlyTheFailingDocument()
    {
        QFETCH(QString, averia);
        QFETCH(QStringList, titols);
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        registerDocumentWindows();
        // Broken after the projects are stored, so that the damage is met by the preview and not
        // by the saving.
        t.db().execute(averia);
        QWidget main;
        main.show();
        estadoImpresion().ModoDocumentos = true;
        auto *v = new frmVisualizar(&main);
        v->show();
        v->lista->List1->setCurrentRow(0); // project 12
        for (QCheckBox *c : {v->chkElec1, v->chkElec2, v->chkElec3, v->chkCerti})
            c->setChecked(true);
        v->aceptar();
        QStringList obertes;
        for (const QPointer<VentanaInforme> &w : v->abiertas()) {
            QVERIFY(w && w->isVisible());
            obertes << w->windowTitle();
        }
        QCOMPARE(obertes, titols);
        // At least one failure and the closing message. The number of failures is left open, but
        // an error must come first and the closing message last.
        QVERIFY(prompts.shown().size() >= 2);
        QVERIFY(prompts.texts().first().startsWith("Se ha producido el siguiente error:"));
        QCOMPARE(prompts.lastText(), "Fi de la visualització. Premi ACEPTAR per continuar");
        // Document mode has to end even when some documents failed.
        QVERIFY(!estadoImpresion().ModoDocumentos);
    }

    // Takes the print dialog through search, selection and a PDF run, then opens a second one to
    // test an empty selection and cancelling.
    void printDialog()
    {
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        t.db().execute("UPDATE CabeceraProyecto2 SET RutaCroquis=NULL, RutaEmplaza=NULL");
        QWidget main;
        main.show();
        estadoImpresion().ModoDocumentos = true;
        auto *f = new frmImprimir(&main);
        f->show();
        QVERIFY(!main.isEnabled());
        QCOMPARE(f->ListView1->topLevelItemCount(), 2);
        QCOMPARE(f->ListView1->selectedItems().size(), 0);
        for (QLineEdit *c : f->cajasCopias())
            QCOMPARE(c->text(), "3");
        // Part of the holder's name in lower case is enough to narrow the list to one project;
        // clearing the box brings both back.
        f->txtBusqueda->setText("sala");
        QCOMPARE(f->ListView1->topLevelItemCount(), 1);
        QCOMPARE(f->ListView1->topLevelItem(0)->text(1), "PERE SALA CASAS");
        f->txtBusqueda->clear();
        f->ListView1->topLevelItem(0)->setSelected(true);
        f->ListView1->topLevelItem(1)->setSelected(true);
        QCOMPARE(f->seleccionados(), (QStringList{"12", "15"}));

        // A PDF run into a chosen folder: without templates every document
        // is reported, none is taken for done; the progress was shown.
        QTemporaryDir sortida;
        prompts.answerFolder(sortida.path());
        // Zero copies leave a document out. All counts are cleared and the certificate alone is
        // set again, so the run has one kind of document for two projects.
        for (QLineEdit *c : f->cajasCopias())
            c->setText("0");
        f->txtCerti->setText("4");
        QPointer<frmImprimir> viu(f);
        f->pdf();
        QCOMPARE(prompts.foldersAsked().size(), 1);
        QCOMPARE(prompts.foldersAsked().at(0).first, "Seleccioni la carpeta on desar els documents ...");
        // One closing message covers both projects.
        QCOMPARE(prompts.shown().size(), 1);
        if (plantillasDisponibles()) {
            // Each project gets its own folder, MTD_ plus its number, and the message names that
            // of the last one. The four copies asked for still give a single PDF.
            QCOMPARE(prompts.lastText(), "Documentació generada correctament en carpeta " + sortida.path() + "/MTD_15");
            QCOMPARE(QDir(sortida.path() + "/MTD_12").entryList(QDir::Files | QDir::Hidden),
                     QStringList{"12_Certificat.pdf"});
        } else {
            QCOMPARE(prompts.shown().at(0).title, "Errors");
            QVERIFY(prompts.lastText().contains("12_Certificat.pdf"));
            // The second project is listed too, so a failure in the first does not stop the run.
            QVERIFY(prompts.lastText().contains("15_Certificat.pdf"));
            QCOMPARE(QDir(sortida.path() + "/MTD_12").entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        QVERIFY(!estadoImpresion().ModoDocumentos);
        procesarCierres();
        QVERIFY(!viu);
        QVERIFY(main.isEnabled());

        // No selection: the dialog stays; Cancel·lar leaves document mode.
        prompts.clear();
        estadoImpresion().ModoDocumentos = true;
        auto *g = new frmImprimir(&main);
        g->show();
        QPointer<frmImprimir> viu2(g);
        g->cmdImprimir->click();
        QCOMPARE(prompts.lastText(), "No ha seleccionat cap projecte...");
        // Gives a deletion, had one been asked for, the chance to happen. Without this the next
        // check would hold even for a dialog that was closing.
        procesarCierres();
        QVERIFY(viu2);
        g->cmdCancelar->click();
        procesarCierres();
        QVERIFY(!viu2);
        QVERIFY(!estadoImpresion().ModoDocumentos);
    }

    void preview()
    {
        TestDatabase t;
        ScriptedPrompts prompts;
        QVERIFY(guardarAmbos(t.db()));
        registerDocumentWindows();
        QWidget main;
        main.show();
        estadoImpresion().ModoDocumentos = true;
        auto *v = new frmVisualizar(&main);
        v->show();
        QVERIFY(!main.isEnabled());
        // No project is selected yet, so the dialog asks for one and stays open for the rest of
        // the test.
        v->cmdAceptar->click();
        QCOMPARE(prompts.lastText(), "Seleccioni un projecte...");

        prompts.clear();
        v->lista->List1->setCurrentRow(0); // project 12
        v->chkElec2->setChecked(true);
        v->chkMante->setChecked(true);
        QPointer<frmVisualizar> viu(v);
        v->aceptar();
        QStringList titols;
        // Read before procesarCierres(), which deletes the dialog; v must not be used after that.
        for (const QPointer<VentanaInforme> &w : v->abiertas()) {
            QVERIFY(w && w->isVisible());
            titols << w->windowTitle();
        }
        // Two ticks open six windows: the diagram with its three sub-boards, and the contract in
        // two parts.
        QCOMPARE(titols, (QStringList{"Imprimir Elec 2", "Imprimir Elec 2 Subquadre Iga 1", "Imprimir Elec 2 Subquadre Iga 4",
                                      "Imprimir Elec 2 Subquadre Dif. 3", "Imprimir Contracte de Manteniment (I)",
                                      "Imprimir Contracte de Manteniment (II)"}));
        // Entry 2 is the sub-board Iga 4, counting from zero.
        QCOMPARE(v->abiertas().at(2)->documento().directo, true);
        QCOMPARE(prompts.texts(), QStringList{"Fi de la visualització. Premi ACEPTAR per continuar"});
        QVERIFY(!estadoImpresion().ModoDocumentos);
        // The work tables were prepared whatever was ticked.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tempDetalleProyecto WHERE IdProyecto=12").toInt(), 12);
        procesarCierres();
        QVERIFY(!viu);
        QVERIFY(main.isEnabled());
    }
};

QTEST_MAIN(TestVentanasDocumentos)
#include "tst_ventanasdocumentos.moc"
