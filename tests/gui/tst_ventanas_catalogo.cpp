/*
 * Opens the catalogue, customer and company windows by their registered names, clicks and types in
 * their controls, and checks what reaches the database. Before a test runs, init() resets the
 * shared state and makes a new database and main window; abrir() then has the registry create the
 * window under that main window. Controls are found by object name. Results are read back by SQL,
 * from the controls, or from the shared session and project data. Where a ScriptedPrompts is used,
 * it is created before the window opens, so that it can answer the messages and record them.
 */
#include "catalogues/ui/CatalogueWindows.h"
#include "catalogues/ui/FrmCatalogo.h"
#include "catalogues/ui/FrmClientes.h"
#include "catalogues/ui/FrmEmpresa.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestState.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Searches all levels below w for a control of type T with this object name. A missing control
// ends the whole test program through qFatal, so callers use the result without a null check.
template<typename T>
T *hijo(QWidget *w, const QString &nombre)
{
    T *c = w->findChild<T *>(nombre);
    if (!c)
        qFatal("missing control %s", qPrintable(nombre));
    return c;
}

// Sends mouse events to the button instead of calling its slot, so a disabled button would not
// react, just as for a user.
void pulsar(QWidget *w, const char *boton)
{
    QTest::mouseClick(hijo<QPushButton>(w, QString::fromUtf8(boton)), Qt::LeftButton);
}

// Clicks the centre of the row's cell in column 1. Column 0 can be hidden, as in frmReceptores,
// and a hidden cell has no rectangle to aim at. visualRect() gives viewport coordinates, so the
// click goes to the viewport and not to the table itself.
void clicFila(QTableWidget *grid, int fila)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(fila, 1)).center());
}

} // namespace

class TestVentanasCatalogo : public QObject
{
    Q_OBJECT
private:
    // Kept for its lifetime alone: the tests reach the data through db(). Declared before the main
    // window, so that it also outlives it when the members are destroyed.
    std::unique_ptr<TestDatabase> m_fixture;
    // Parent passed to the windows that abrir() opens; destroying it takes down those still open.
    std::unique_ptr<QMainWindow> m_principal;
    Database &db() { return Database::shared(); }

    // Gives back null when the registry has no window to offer. The pending events are run after
    // show() so that the window is laid out before a test measures or clicks in it.
    QWidget *abrir(const QString &nombre)
    {
        QWidget *w = WindowRegistry::instance(nombre, m_principal.get());
        if (w) {
            w->show();
            QCoreApplication::processEvents();
        }
        return w;
    }

private Q_SLOTS:
    void initTestCase() { registerCatalogueWindows(); }
    // Runs before every test, and every data row, so no row sees what another one stored. The main
    // window is shown because the windows under test are opened over it, and some of them disable
    // it.
    void init()
    {
        TestState::reset();
        m_fixture = std::make_unique<TestDatabase>();
        m_principal = std::make_unique<QMainWindow>();
        m_principal->setObjectName(QStringLiteral("MDIfrmMain"));
        m_principal->show();
    }
    void cleanup()
    {
        // The windows are owned by the main window: they go with it.
        m_principal.reset();
        // Runs any deleteLater() still pending while the database exists; m_fixture goes last for
        // that reason.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fixture.reset();
    }

    // One row per registered window. frmClientes is the one that leaves the main window usable
    // while it is open.
    void abrirPorNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("desactivaPrincipal");
        QTest::addColumn<QString>("cerrar");
        QTest::newRow("destinos") << "frmDestinos" << "Taula d'Activitats" << true << "cmdCancelar";
        QTest::newRow("igas") << "frmIgas" << "Taula de IGA's" << true << "cmdCancelar";
        QTest::newRow("linies") << "frmLineasInteriores" << "Taula de Línies Interiors" << true << "cmdCancelar";
        QTest::newRow("receptors") << "frmReceptores" << "Taula de Receptors" << true << "cmdCancelar";
        QTest::newRow("clients") << "frmClientes" << "Clients" << false << "cmdCancelar";
        QTest::newRow("empresa") << "frmEmpresa" << "Empresa" << true << "cmdCancelar";
    }
    void abrirPorNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, titulo);
        QFETCH(bool, desactivaPrincipal);
        QFETCH(QString, cerrar);
        ScriptedPrompts prompts;
        // The QPointer turns null when the window is destroyed, which tells a window deleted on
        // closing from one that is merely hidden.
        QPointer<QWidget> w = abrir(nombre);
        QVERIFY(w);
        QCOMPARE(w->objectName(), nombre);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(m_principal->isEnabled(), !desactivaPrincipal);
        QVERIFY(w->isEnabled());
        pulsar(w, cerrar.toUtf8().constData());
        // A deleteLater() waits for an event loop, and none runs here. Without this line the
        // closed window would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QVERIFY(m_principal->isEnabled());
        QVERIFY(prompts.shown().isEmpty());
    }

    // Takes the appliance table through a change, an add and a refused delete, with the buttons a
    // user has.
    void catalogoDesdeLaVentana()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("DELETE FROM Receptores"));
        // With exactly these two rows stored, the record added further down must get id 3.
        db().execute(QStringLiteral("INSERT INTO Receptores VALUES (1, 'FORN', -1), (2, 'NEVERA', -1)"));
        QWidget *w = abrir(QStringLiteral("frmReceptores"));
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        auto *caja = hijo<QLineEdit>(w, QStringLiteral("txtReceptores"));
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(grid->isColumnHidden(0));

        // Rows count from 0, so this is the second record, id 2.
        clicFila(grid, 1);
        QCOMPARE(caja->text(), QStringLiteral("NEVERA"));
        QCOMPARE(hijo<QLineEdit>(w, QStringLiteral("txtIdReceptor"))->text(), QStringLiteral("2"));
        caja->setText(QStringLiteral("Nevera petita"));
        pulsar(w, "cmdModificar");
        // A change keeps the text as typed, "Nevera petita", whereas the add below turns
        // "rentadora" into "RENTADORA".
        QCOMPARE(db().scalar(QStringLiteral("SELECT Descripcion FROM Receptores WHERE IdReceptor=2")).toString(),
                 QStringLiteral("Nevera petita"));
        QCOMPARE(prompts.texts(), QStringList{"Receptor Actualitzat"});
        QCOMPARE(caja->text(), QString());

        caja->setText(QStringLiteral("rentadora"));
        pulsar(w, "cmdAgregar");
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Descripcion FROM Receptores WHERE IdReceptor=3")).toString(),
                 QStringLiteral("RENTADORA"));
        // No row is chosen after the add: Eliminar asks nothing.
        caja->setText(QStringLiteral("FORN"));
        // The box holds FORN, the text of record 1, yet a matching text does not select a row. The
        // message list checked next would be longer if a question had been asked.
        pulsar(w, "cmdEliminar");
        QCOMPARE(prompts.texts(), (QStringList{"Receptor Actualitzat", "Receptor Afegit"}));
    }

    void igasMarcaCambios()
    {
        ScriptedPrompts prompts;
        // Cleared first, so that a true at the end can only have been set during this test.
        sesion().IgasModificadas = false;
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Igas WHERE Descripcion=63 AND Tension=400 AND Tipo='T'");
        // Counted before and after, because the table may already hold an equal row; the add must
        // raise the count by exactly one.
        const int antes = db().scalar(cuenta).toInt();
        QWidget *w = abrir(QStringLiteral("frmIgas"));
        // The list boxes are as wide as their columns, not squeezed.
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        QVERIFY(hijo<QComboBox>(w, QStringLiteral("cboTensio"))->width() >= grid->columnWidth(2));
        QVERIFY(hijo<QComboBox>(w, QStringLiteral("cboTipus"))->width() >= grid->columnWidth(3));
        hijo<QLineEdit>(w, QStringLiteral("txtIgas"))->setText(QStringLiteral("63"));
        hijo<QComboBox>(w, QStringLiteral("cboTensio"))->setEditText(QStringLiteral("400"));
        // Entry 1 is the type stored as 'T', which is what the count query looks for.
        hijo<QComboBox>(w, QStringLiteral("cboTipus"))->setCurrentIndex(1);
        hijo<QLineEdit>(w, QStringLiteral("txtSeccio"))->setText(QStringLiteral("4X16+16TT"));
        pulsar(w, "cmdAgregar");
        QVERIFY(sesion().IgasModificadas);
        QCOMPARE(db().scalar(cuenta).toInt(), antes + 1);
    }

    // A rating typed as a word: the failure is shown and the typed row
    // stays in the boxes to be put right.
    void afegirRefusatConservaLesCaixes()
    {
        ScriptedPrompts prompts;
        QWidget *w = abrir(QStringLiteral("frmIgas"));
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        const int files = grid->rowCount();
        // The rating is the one bad value: the type, the voltage and the section are those
        // igasMarcaCambios adds with success.
        hijo<QLineEdit>(w, QStringLiteral("txtIgas"))->setText(QStringLiteral("abc"));
        hijo<QComboBox>(w, QStringLiteral("cboTensio"))->setEditText(QStringLiteral("400"));
        hijo<QComboBox>(w, QStringLiteral("cboTipus"))->setCurrentIndex(1);
        const QString tipus = hijo<QComboBox>(w, QStringLiteral("cboTipus"))->currentText();
        hijo<QLineEdit>(w, QStringLiteral("txtSeccio"))->setText(QStringLiteral("4X16+16TT"));
        pulsar(w, "cmdAgregar");
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().front().title, w->windowTitle());
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:")));
        // The grid has as many rows as before, so the refused row was not listed either.
        QCOMPARE(grid->rowCount(), files);
        QCOMPARE(hijo<QLineEdit>(w, QStringLiteral("txtIgas"))->text(), QStringLiteral("abc"));
        QCOMPARE(hijo<QComboBox>(w, QStringLiteral("cboTensio"))->currentText(), QStringLiteral("400"));
        QCOMPARE(hijo<QComboBox>(w, QStringLiteral("cboTipus"))->currentText(), tipus);
        QCOMPARE(hijo<QLineEdit>(w, QStringLiteral("txtSeccio"))->text(), QStringLiteral("4X16+16TT"));
    }

    // Numbers to the right, texts to the left, every cell centred on its
    // row so that both stand on one baseline; no header is cut.
    void alineacionDeLaGraella()
    {
        QWidget *w = abrir(QStringLiteral("frmIgas"));
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        // item(0, ...) below is null in an empty grid, so a row must be there first.
        QVERIFY(grid->rowCount() > 0);
        QCOMPARE(grid->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)); // Iga
        QCOMPARE(grid->item(0, 4)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));  // Secció
        // sectionSizeHint() is the width the header needs for its own text. Column 0 is left out
        // of the check.
        for (int c = 1; c < grid->columnCount(); ++c)
            QVERIFY(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c));
    }

    // Follows one customer from search to edit to save, with the window opened as from the menu.
    // In all of it no customer may be reported as chosen.
    void clientes()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni) VALUES (1, 'ÀNGELS PUIG', '12345678Z'),"
                                    "(2, 'JOAN SERRA', 'B12345674')"));
        // 7 is the id of neither stored customer, so an id written into the project by a click or
        // a save would show in the last check.
        proyectoActual().cabecera.IdCliente = 7;
        auto *w = qobject_cast<FrmClientes *>(abrir(QStringLiteral("frmClientes")));
        QVERIFY(w);
        QSignalSpy elegido(w, &FrmClientes::clienteElegido);
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        auto *panel = hijo<QWidget>(w, QStringLiteral("Shape1"));
        QCOMPARE(grid->rowCount(), 3); // two customers and the row "0"
        // Neither the bold "Núm" header nor a phone number is cut.
        const QFontMetrics negreta(grid->horizontalHeader()->font());
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Núm"));
        QVERIFY(grid->columnWidth(4) > negreta.horizontalAdvance(QStringLiteral("Núm")));
        QVERIFY(!panel->isVisible());
        QVERIFY(!hijo<QPushButton>(w, QStringLiteral("cmdModificar"))->isEnabled());

        // Lower case without the accent has to find "ÀNGELS": the search ignores both.
        QTest::keyClicks(hijo<QLineEdit>(w, QStringLiteral("txtBusqueda")), QStringLiteral("angels"));
        // Of the three rows two remain: the customer found and the row "0".
        QCOMPARE(grid->rowCount(), 2);
        clicFila(grid, 0);
        QCOMPARE(elegido.count(), 0); // a row clicked is only made current
        QVERIFY(hijo<QPushButton>(w, QStringLiteral("cmdModificar"))->isEnabled());
        // Opened from the menu, nothing takes a customer: no choose action.
        QVERIFY(!hijo<QPushButton>(w, QStringLiteral("cmdTriar"))->isVisible());

        pulsar(w, "cmdModificar");
        QVERIFY(panel->isVisible());
        // While the panel is open the user can neither change row nor close with cmdCancelar.
        QVERIFY(!grid->isEnabled());
        QVERIFY(!hijo<QPushButton>(w, QStringLiteral("cmdCancelar"))->isVisible());
        QCOMPARE(hijo<QLineEdit>(w, QStringLiteral("txtTitular"))->text(), QStringLiteral("ÀNGELS PUIG"));
        hijo<QLineEdit>(w, QStringLiteral("txtTelefono"))->setText(QStringLiteral("93 111 22 33"));
        pulsar(w, "cmdAcceptar");
        QCOMPARE(prompts.texts(), QStringList{"Client guardat correctament"});
        QVERIFY(!panel->isVisible());
        QVERIFY(grid->isEnabled());
        // Typed as "93 111 22 33", stored as "931112233": the spaces are dropped on saving.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Telefono FROM Clientes WHERE IdCliente=1")).toString(),
                 QStringLiteral("931112233"));
        QVERIFY(grid->columnWidth(8) > grid->fontMetrics().horizontalAdvance(QStringLiteral("931112233")));
        QCOMPARE(elegido.count(), 0); // a customer saved is not chosen
        // QCOMPARE needs the same type on both sides, hence the cast.
        QCOMPARE(proyectoActual().cabecera.IdCliente, qint16(7));
    }

    void empresa()
    {
        ScriptedPrompts prompts;
        auto *w = qobject_cast<FrmEmpresa *>(abrir(QStringLiteral("frmEmpresa")));
        QVERIFY(w);
        QCOMPARE(w->tecnicoVisible(), 0);
        QVERIFY(hijo<QLineEdit>(w, QStringLiteral("txtNombre0"))->isVisible());
        QVERIFY(!hijo<QLineEdit>(w, QStringLiteral("txtNombre2"))->isVisible());
        auto *nombre0 = hijo<QLineEdit>(w, QStringLiteral("txtNombre0"));
        // Taken in window coordinates, so that the two boxes can be compared even if their parents
        // differ.
        const QRect lugar(nombre0->mapTo(w, QPoint()), nombre0->size());
        pulsar(w, "cmdTecnico2");
        auto *nombre2 = hijo<QLineEdit>(w, QStringLiteral("txtNombre2"));
        QVERIFY(nombre2->isVisible());
        QVERIFY(!nombre0->isVisible());
        // Every tab's set stands in the one place the first one had.
        QCOMPARE(QRect(nombre2->mapTo(w, QPoint()), nombre2->size()), lugar);

        auto *cp = hijo<QLineEdit>(w, QStringLiteral("txtCp"));
        cp->clear();
        // Letters are ignored while typing: of "0a8b" the 0 and the 8 remain.
        QTest::keyClicks(cp, QStringLiteral("0a8b"));
        QCOMPARE(cp->text(), QStringLiteral("08"));
        // The town completed from the postcode is longer than what may be
        // typed: it stays whole.
        cp->clear();
        // Six digits are typed and the box stops at five, 08283, which also fills in the town.
        QTest::keyClicks(cp, QStringLiteral("082831"));
        QCOMPARE(cp->text(), QStringLiteral("08283"));
        QCOMPARE(hijo<QLineEdit>(w, QStringLiteral("txtPoblacion"))->text(), QStringLiteral("Castellfollit de Riubregós"));

        hijo<QLineEdit>(w, QStringLiteral("txtDniCif"))->setText(QStringLiteral("B12345674"));
        hijo<QLineEdit>(w, QStringLiteral("txtNombre2"))->setText(QStringLiteral("Pere"));
        hijo<QLineEdit>(w, QStringLiteral("txtCarnet2"))->setText(QStringLiteral("c-1"));
        hijo<QLineEdit>(w, QStringLiteral("txtDni2"))->setText(QStringLiteral("12345678Z"));
        // Answering no leaves the window open and the program running. The same button is pressed
        // again below with a yes.
        prompts.answerNo();
        pulsar(w, "cmdAceptar");
        QCOMPARE(prompts.programEnds(), 0);
        QVERIFY(w->isVisible());
        prompts.answerYes();
        pulsar(w, "cmdAceptar");
        // The end of the program is counted by the prompts and not carried out, so the test can go
        // on to read the database.
        QCOMPARE(prompts.programEnds(), 1);
        // The box set numbered 2 is stored as technician 3, and "c-1" is saved as "C1", without
        // the dash and in capitals.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Carnet FROM Tecnicos WHERE IdTecnico=3")).toString(),
                 QStringLiteral("C1"));
        // Put in capitals before comparing, so the case in which the town is stored does not
        // matter here.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Poblacion FROM Empresa WHERE IdEmpresa=1")).toString().toUpper(),
                 QStringLiteral("CASTELLFOLLIT DE RIUBREGÓS"));
    }

    // What the register shows is never cut: a stored value longer than a
    // box's typing limit, and a town completed from the postcode, are shown
    // and saved whole; only typing stops at the limit.
    void clientesTextosLlargs()
    {
        ScriptedPrompts prompts;
        const QString llarga = QStringLiteral("SANT JULIÀ DE RAMIS I MEDINYÀ DEL TERRI"); // 39
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        // Stored by SQL, since the boxes would not let a text this long be typed.
        db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Poblacion, Localidad) "
                                    "VALUES (1, 'ÀNGELS PUIG', '12345678Z', ?, ?)"),
                     {llarga, llarga});
        auto *w = qobject_cast<FrmClientes *>(abrir(QStringLiteral("frmClientes")));
        QVERIFY(w);
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
        QTest::keyClicks(hijo<QLineEdit>(w, QStringLiteral("txtBusqueda")), QStringLiteral("angels"));
        clicFila(grid, 0);
        pulsar(w, "cmdModificar");
        auto *poblacion = hijo<QLineEdit>(w, QStringLiteral("txtPoblacion"));
        auto *localidad = hijo<QLineEdit>(w, QStringLiteral("txtLocalidad"));
        QCOMPARE(poblacion->text(), llarga);
        QCOMPARE(localidad->text(), llarga);
        auto *provincia = hijo<QLineEdit>(w, QStringLiteral("txtProvincia"));
        provincia->setFocus();
        provincia->selectAll();
        // The selected text is replaced by the first key. Of the 30 characters typed, 25 stay.
        QTest::keyClicks(QApplication::focusWidget(), QString(30, QLatin1Char('x')));
        QCOMPARE(provincia->text().size(), 25);
        pulsar(w, "cmdAcceptar");
        QCOMPARE(prompts.texts(), QStringList{"Client guardat correctament"});
        const QString fila = QStringLiteral("SELECT %1 FROM Clientes WHERE IdCliente=1");
        QCOMPARE(db().scalar(fila.arg(QStringLiteral("Poblacion"))).toString(), llarga);
        QCOMPARE(db().scalar(fila.arg(QStringLiteral("Localidad"))).toString(), llarga);

        // The town of postcode 08283, filled in when the town is blank, has
        // 26 characters.
        prompts.clear();
        // The saved record has to be picked again before it can be edited; the search still has it
        // in row 0.
        clicFila(grid, 0);
        pulsar(w, "cmdModificar");
        poblacion->setFocus();
        poblacion->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(poblacion->text().isEmpty());
        auto *cp = hijo<QLineEdit>(w, QStringLiteral("txtCp"));
        cp->setFocus();
        cp->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("08283"));
        QCOMPARE(poblacion->text(), QStringLiteral("Castellfollit de Riubregós"));
        pulsar(w, "cmdAcceptar");
        QCOMPARE(prompts.texts(), QStringList{"Client guardat correctament"});
        // The box showed the town in mixed case; the customer table gets it in capitals.
        QCOMPARE(db().scalar(fila.arg(QStringLiteral("Poblacion"))).toString(),
                 QStringLiteral("CASTELLFOLLIT DE RIUBREGÓS"));
    }
};

// Gives the program a main() with a QApplication. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestVentanasCatalogo)
#include "tst_ventanas_catalogo.moc"
