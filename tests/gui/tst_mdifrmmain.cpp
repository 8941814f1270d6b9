/*
 * Checks the main window: which window each menu entry and toolbar key opens, in what mode and
 * with which session flags, and how it starts companion programs and reports those that fail.
 * init() makes a program folder, resets the shared state and fills the registry with fake windows,
 * so the commands can run without the real ones. ejecutar() lets one data table cover menu entries
 * and toolbar keys, and abiertas() reports what is visible afterwards. The version and information
 * windows are real and are found as children of the main window, not through the registry.
 */
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "shell/ConfiguracionActualizacion.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/frmInformacion.h"
#include "shell/ui/frmVersion.h"
#include "store/BaseDatos.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "support/TestState.h"
#include "support/VentanasPorNombre.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QtTest>

namespace {

// A window of another part of the program, as the registry makes it.
class VentanaFalsa : public QWidget
{
    Q_OBJECT

public:
    // The Qt::Window flag keeps it a separate window although it has a parent, so it can be shown
    // and given its own modality.
    VentanaFalsa(const QString &name, QWidget *opener) : QWidget(opener, Qt::Window) { setObjectName(name); }
    // Invokable, so it can be called by name through Qt's meta-object without knowledge of this
    // class. The counter lets dispatch() check that the call comes once for the instructions
    // report and not at all for the others.
    Q_INVOKABLE void Cargar_Report() { ++cargas; }
    int cargas = 0;
};

// The names that registrar(), abiertas() and cleanup() go through. A window that is not in this
// list is not noticed by the checks.
const QStringList &Ventanas = kVentanasPrincipal;

// Registers a maker for each name; a window is built only when it is asked for. The lambda keeps
// its own copy of the name, as it runs long after the loop has ended.
void registrar()
{
    WindowRegistry::clear();
    for (const QString &name : Ventanas)
        WindowRegistry::add(name, [name](QWidget *opener) { return new VentanaFalsa(name, opener); });
}

// existing() does not create anything, so asking has no effect on the windows. Hidden ones are
// left out, and the names come in the order of Ventanas.
QStringList abiertas()
{
    QStringList out;
    for (const QString &name : Ventanas) {
        QWidget *w = WindowRegistry::existing(name);
        if (w && w->isVisible())
            out << name;
    }
    return out;
}

// "key:Croquis" presses the toolbar key "Croquis", the four characters of the prefix being cut
// off. Anything else is taken as the name of a menu entry.
void ejecutar(MDIfrmMain &main, const QString &command)
{
    if (command.startsWith("key:"))
        main.Toolbar1_ButtonClick(command.mid(4));
    else
        main.entrada(command)->trigger();
}

// Makes the folder if needed, replaces the file's content and adds the owner's execute right, so
// it serves for settings files as well as for the script in siblingProgramStarts(). Tests that
// depend on exact permissions must set them after this call.
void escribir(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}

} // namespace

class TestMDIfrmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dispatch_data();
    void dispatch();
    void unregisteredWindowsOpenNothing();
    void listWindowSwitchesModeInPlace();
    void updateNeedsTheConnection();
    void toolbarKeysMatchExactly();
    void menuAndToolbar();
    void altLetterOpensAMenu();
    void loadSetsCaptionAndSupplyLineCommand_data();
    void loadSetsCaptionAndSupplyLineCommand();
    void companionProgramsThatCannotStartAreReported_data();
    void companionProgramsThatCannotStartAreReported();
    void siblingProgramStarts();
    void versionWindow();
    void informationWindow();
    void sortirClosesTheMainWindow();

private:
    // Kept from init() to cleanup(), because the session's paths and the files written by the
    // tests lie in it.
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestMDIfrmMain::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    TestState::reset();
    // Fixed values, set after the reset, that the caption and the version window are compared
    // with.
    sesion().Version = "5.55";
    sesion().FechaVersion = "05/07/19";
    registrar();
}

void TestMDIfrmMain::cleanup()
{
    // Reaches the windows through the registry, so it has to come before the registry is cleared.
    // Deleting null, for a window that was never made or is already gone, does nothing.
    for (const QString &name : Ventanas)
        delete WindowRegistry::existing(name);
    WindowRegistry::clear();
    m_folder.reset();
}

// One row for each way of giving a command. Where a menu entry and a toolbar key do the same
// thing, both are listed with the same expectations.
void TestMDIfrmMain::dispatch_data()
{
    // Flags: -1 left as it was, 0 cleared, 1 set.
    QTest::addColumn<QString>("command"); // menu entry, or "key:" and a toolbar key
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<int>("nuevo");
    QTest::addColumn<int>("eliminar");
    QTest::addColumn<int>("documentos");
    QTest::addColumn<QString>("caption");

    QTest::newRow("empresa") << "empresa" << "frmEmpresa" << true << -1 << -1 << -1 << "";
    QTest::newRow("clientes") << "clientes" << "frmClientes" << true << -1 << -1 << -1 << "";
    QTest::newRow("GestioClients") << "key:GestioClients" << "frmClientes" << true << -1 << -1 << -1 << "";
    QTest::newRow("crear") << "crear" << "frmPrincipal" << false << 1 << -1 << -1 << "";
    QTest::newRow("CrearProjecte") << "key:CrearProjecte" << "frmPrincipal" << false << 1 << -1 << -1 << "";
    // This row and the next share one window. Modifying clears the new project and delete flags,
    // while deleting sets the delete mode and leaves the new project flag alone; only the caption
    // tells the user which is which.
    QTest::newRow("modificar") << "modificar" << "frmModEli" << false << 0 << 0 << -1 << "Modificació de Projectes";
    QTest::newRow("eliminar") << "eliminar" << "frmModEli" << false << -1 << 1 << -1 << "Eliminació de Projectes";
    QTest::newRow("visualizar") << "visualizar" << "frmVisualizar" << false << -1 << -1 << 1 << "";
    QTest::newRow("VisualitzarProjecte") << "key:VisualitzarProjecte" << "frmVisualizar" << false << -1 << -1 << 1 << "";
    QTest::newRow("imprimir") << "imprimir" << "frmImprimir" << false << -1 << -1 << 1 << "";
    QTest::newRow("ImprimirProjecte") << "key:ImprimirProjecte" << "frmImprimir" << false << -1 << -1 << 1 << "";
    QTest::newRow("copiar") << "copiar" << "frmCopiarProyecto" << false << -1 << -1 << -1 << "";
    QTest::newRow("UsoDestino") << "UsoDestino" << "frmDestinos" << false << -1 << -1 << -1 << "";
    QTest::newRow("Iga") << "Iga" << "frmIgas" << true << -1 << -1 << -1 << "";
    QTest::newRow("LineasInteriores") << "LineasInteriores" << "frmLineasInteriores" << true << -1 << -1 << -1 << "";
    QTest::newRow("Receptores") << "Receptores" << "frmReceptores" << false << -1 << -1 << -1 << "";
    QTest::newRow("Instrucc") << "key:Instrucc" << "frmRptImprimirInstrucc" << false << -1 << -1 << -1 << "";
    QTest::newRow("CalcFotov") << "key:CalcFotov" << "frmMapaSolar" << true << -1 << -1 << -1 << "";
}

void TestMDIfrmMain::dispatch()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    QFETCH(int, nuevo);
    QFETCH(int, eliminar);
    QFETCH(int, documentos);
    QFETCH(QString, caption);

    ScriptedPrompts prompts;
    MDIfrmMain main;
    main.show();
    // Each flag starts opposite to what the command should leave (set for
    // "left as it was").
    sesion().NuevoProyecto = nuevo != 1;
    sesion().ModoEliminar = eliminar != 1;
    estadoImpresion().ModoDocumentos = documentos != 1;

    ejecutar(main, command);

    // Compares the whole list, so a second window opened along with the expected one fails too.
    QCOMPARE(abiertas(), QStringList{window});
    // The cast needs no check because registrar() makes nothing but VentanaFalsa.
    auto *w = static_cast<VentanaFalsa *>(WindowRegistry::existing(window));
    QCOMPARE(w->parentWidget(), &main);
    QCOMPARE(w->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
    QCOMPARE(sesion().NuevoProyecto, nuevo != 0);
    QCOMPARE(sesion().ModoEliminar, eliminar != 0);
    QCOMPARE(estadoImpresion().ModoDocumentos, documentos != 0);
    if (!caption.isEmpty())
        QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->cargas, window == "frmRptImprimirInstrucc" ? 1 : 0);
    QVERIFY(prompts.shown().isEmpty());

    // Once open, the same window is brought back.
    ejecutar(main, command);
    QCOMPARE(WindowRegistry::existing(window), w);
}

void TestMDIfrmMain::unregisteredWindowsOpenNothing()
{
    // Takes back the registration made in init(), so that no command finds a window to open. Such
    // a command must leave the flags as they were and the main window visible and enabled.
    WindowRegistry::clear();
    ScriptedPrompts prompts;
    MDIfrmMain main;
    main.show();
    sesion().NuevoProyecto = false;
    sesion().ModoEliminar = false;
    for (const char *entry : {"empresa", "clientes", "crear", "modificar", "eliminar", "visualizar", "imprimir",
                                 "copiar", "UsoDestino", "Iga", "LineasInteriores", "Receptores"})
        main.entrada(entry)->trigger();
    for (const char *key : {"Actualitzar", "Instrucc", "CalcFotov"})
        main.Toolbar1_ButtonClick(key);
    QVERIFY(!sesion().NuevoProyecto);
    QVERIFY(!sesion().ModoEliminar);
    QVERIFY(!estadoImpresion().ModoDocumentos); // no preview or print dialog to clear it again
    QVERIFY(prompts.shown().isEmpty());
    QVERIFY(main.isVisible());
    QVERIFY(main.isEnabled());
}

// Switching between deleting and modifying while the list is open must keep the same window and
// change its caption and mode. The second half checks that a list closed in delete mode does not
// carry that mode into the next opening.
void TestMDIfrmMain::listWindowSwitchesModeInPlace()
{
    MDIfrmMain main;
    main.show();
    main.entrada("eliminar")->trigger();
    QWidget *list = WindowRegistry::existing("frmModEli");
    QVERIFY(sesion().ModoEliminar);

    main.entrada("modificar")->trigger();
    QCOMPARE(WindowRegistry::existing("frmModEli"), list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Modificació de Projectes"));
    QVERIFY(!sesion().ModoEliminar);

    // Closed through its title bar, then opened again for modification.
    main.entrada("eliminar")->trigger();
    // The fake window does not touch the session when it closes, so the delete mode is still set
    // here and the next command has to clear it.
    list->close();
    main.entrada("modificar")->trigger();
    QVERIFY(WindowRegistry::existing("frmModEli")->isVisible());
    QCOMPARE(WindowRegistry::existing("frmModEli")->windowTitle(), QStringLiteral("Modificació de Projectes"));
    QVERIFY(!sesion().ModoEliminar);
}

// Goes through three settings files in turn: one that others can read, one without an address, and
// one that is accepted. Only the last may open the update window.
void TestMDIfrmMain::updateNeedsTheConnection()
{
    QTcpServer server;
    // Listens on a free local port that the system picks. Its address goes into the settings, so
    // the test does not depend on an outside network.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString settings = ConfiguracionActualizacion::ruta();
    ScriptedPrompts prompts;
    MDIfrmMain main;
    main.show();

    // Settings that others can read are refused with their own message.
    escribir(settings, QStringLiteral("[CONNEXIO]\nAdreca=http://127.0.0.1:%1\n").arg(server.serverPort()).toUtf8());
    // The address in this file would work, so the refusal can only come from the right to read
    // given to others.
    QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    main.Toolbar1_ButtonClick("Actualitzar");
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY2(prompts.lastText().contains("actualitzacio.ini"), qPrintable(prompts.lastText()));
    QVERIFY(abiertas().isEmpty());
    prompts.clear();

    // No address to test the connection with.
    escribir(settings, "[CONNEXIO]\nAdreca=\n");
    // With the rights limited to the owner the first refusal no longer applies, which leaves the
    // empty address as the reason for the message.
    QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));
    main.Toolbar1_ButtonClick("Actualitzar");
    QCOMPARE(prompts.texts(), QStringList{"Atenció, per poder actualitzar és necessari tenir conexió a Internet ..."});
    QCOMPARE(prompts.shown().front().title, QStringLiteral("Info"));
    QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
    QVERIFY(abiertas().isEmpty());

    prompts.clear();
    // The same address as in the first stage, now in a file for the owner only. The server here
    // never answers a request, so being able to connect must be enough.
    escribir(settings, QStringLiteral("[CONNEXIO]\nAdreca=http://127.0.0.1:%1\n").arg(server.serverPort()).toUtf8());
    QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));
    main.Toolbar1_ButtonClick("Actualitzar");
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(abiertas(), QStringList{"frmActualizar"});
    QCOMPARE(WindowRegistry::existing("frmActualizar")->windowModality(), Qt::ApplicationModal);
}

// Wrong case, an empty key and a button's caption instead of its key ("Nou MTD" for CrearProjecte)
// must all be ignored: nothing opens, closes or changes the new project flag.
void TestMDIfrmMain::toolbarKeysMatchExactly()
{
    MDIfrmMain main;
    main.show();
    for (const char *key : {"crearprojecte", "GESTIOCLIENTS", "sortir", "", "Nou MTD"})
        main.Toolbar1_ButtonClick(key);
    QVERIFY(abiertas().isEmpty());
    QVERIFY(main.isVisible());
    QVERIFY(!sesion().NuevoProyecto);
}

void TestMDIfrmMain::menuAndToolbar()
{
    MDIfrmMain main;
    QStringList bar;
    for (QAction *a : main.menuBar()->actions())
        bar << a->text();
    // "&" marks the Alt letter of each menu: one letter per menu, none shared.
    QCOMPARE(bar, (QStringList{"&Gestió", "&Projectes", "&Taules", "&Versió", "&Info", "&Sortir"}));
    QStringList projects;
    // Separators are written as "-" so that their places are compared as well.
    for (QAction *a : main.menuBar()->actions().at(1)->menu()->actions())
        projects << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(projects, (QStringList{"&Crear", "&Modificar", "&Eliminar", "&Visualitzar", "&Imprimir", "-",
                                    "C&opiar Projecte", "-", "&Disseny Croquis"}));
    // The fourth menu is the submenu that hangs from the crearprojecte entry. Letters must differ
    // within one menu, but may be used again in another.
    QMenu *menus[] = {main.menuBar()->actions().at(0)->menu(), main.menuBar()->actions().at(1)->menu(),
                      main.menuBar()->actions().at(2)->menu(), main.entrada("crearprojecte")->menu()};
    for (QMenu *menu : menus) {
        QSet<QChar> letras;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QKeySequence letra = QKeySequence::mnemonic(a->text());
            QVERIFY2(!letra.isEmpty(), qPrintable(a->text()));
            // Takes the character after "&", in lower case because the letter works in either
            // case. "C&opiar Projecte" gives "o", which keeps it apart from the "c" of "&Crear".
            const QChar c = a->text().at(a->text().indexOf('&') + 1).toLower();
            QVERIFY2(!letras.contains(c), qPrintable(a->text()));
            letras.insert(c);
        }
    }
    QStringList buttons;
    for (const QString &key : main.clavesBotones())
        buttons << main.boton(key)->text() + "|" + main.boton(key)->toolTip();
    // Each button is compared as caption, bar and tooltip, in the order in which clavesBotones()
    // gives the keys.
    QCOMPARE(buttons, (QStringList{"Clients|Clients", "Nou MTD|Crear Memòria Tècnica", "Nou ZUD|Crear Nou ZUD",
                                   "Veure|Visualitzar Projecte", "Imprimir|Imprimir Projecte", "Croquis|E-Traxel",
                                   "Remota|A.Remota", "Actualitzar|Comprovar Actualitzacions",
                                   "Consells|Consells Elèctrics", "Càlcul Fotovoltaic|Càlcul Fotovoltaic",
                                   "Sortir|Sortir"}));
    // The toolbar cannot be hidden through a right-click menu.
    QVERIFY(!main.createPopupMenu());
}

void TestMDIfrmMain::altLetterOpensAMenu()
{
    MDIfrmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    // The window system may activate the window later, and the key press below needs an active
    // window to open the menu.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QMenu *gestion = main.findChild<QMenu *>("gestion");
    QTest::keyClick(&main, Qt::Key_G, Qt::AltModifier);
    // The menu opens and closes through the event loop, so its state is polled instead of being
    // read once.
    QTRY_VERIFY(gestion->isVisible());
    QTest::keyClick(gestion, Qt::Key_C); // "&Clients"
    QTRY_VERIFY(!gestion->isVisible());
    QCOMPARE(abiertas(), QStringList{"frmClientes"});
}

// The command is hidden for "No", also with blanks around it, and for an empty value. Case counts:
// "no" is treated like a path and shows it.
void TestMDIfrmMain::loadSetsCaptionAndSupplyLineCommand_data()
{
    QTest::addColumn<QString>("rutaZud");
    QTest::addColumn<bool>("visible");
    QTest::newRow("No") << "No" << false;
    QTest::newRow("no") << "no" << true;
    QTest::newRow("No with blanks") << " No " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a path") << "/d/TavroPlusO/Tavro.mdb" << true;
}

void TestMDIfrmMain::loadSetsCaptionAndSupplyLineCommand()
{
    QFETCH(QString, rutaZud);
    QFETCH(bool, visible);
    ScriptedPrompts prompts;
    Database db;
    AbrirBaseDatos(db, m_folder->file("karvo.mdb"));
    // Has to be set before cargar(), so that the main window finds it when it decides whether the
    // command is offered.
    sesion().RutaZud = rutaZud;
    MDIfrmMain main;
    main.cargar(db);
    main.show();
    QCOMPARE(main.windowTitle(), QStringLiteral("Karvo Ostral   v 5.55"));
    QCOMPARE(main.entrada("crearZud")->isVisible(), visible);
    // A button is visible only inside a shown window, hence the show() above; the menu entry has a
    // flag of its own. Both must agree.
    QCOMPARE(main.boton("CrearZud")->isVisible(), visible);
    QVERIFY(prompts.shown().isEmpty());
}

// "named" is the program file the message has to mention. A program that can be started from the
// menu and from the toolbar has a row for each.
void TestMDIfrmMain::companionProgramsThatCannotStartAreReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    QTest::newRow("Croquis entry") << "Croquis" << "Traxel.exe";
    QTest::newRow("Croquis key") << "key:Croquis" << "Traxel.exe";
    QTest::newRow("Remoto key") << "key:Remoto" << "Remota.exe";
    QTest::newRow("crearZud entry") << "crearZud" << "tavro+.exe";
    QTest::newRow("CrearZud key") << "key:CrearZud" << "tavro+.exe";
}

void TestMDIfrmMain::companionProgramsThatCannotStartAreReported()
{
    QFETCH(QString, command);
    QFETCH(QString, named);
    sesion().RutaZud = m_folder->file("TavroPlusO/Tavro.mdb"); // no program beside it
    ScriptedPrompts prompts;
    MDIfrmMain main;
    // cargar() is not called here, so the caption is set by hand. The message must take its title
    // from it.
    main.setWindowTitle("Karvo Ostral   v 5.55");
    main.show();
    ejecutar(main, command);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().front().title, QStringLiteral("Karvo Ostral   v 5.55"));
    QVERIFY(prompts.lastText().startsWith("Se ha producido el siguiente error:\n53, "));
    QVERIFY2(prompts.lastText().contains(named), qPrintable(prompts.lastText()));
}

void TestMDIfrmMain::siblingProgramStarts()
{
    // A shell script under the program's name takes the program's part. The file named in RutaZud
    // is never created: only its folder matters for finding the program.
    const QString folder = m_folder->file("Zud/TavroPlusO");
    // It runs in its own folder.
    escribir(folder + "/tavro+.exe", "#!/bin/sh\necho started > \"$(pwd)/started.txt\"\n");
    sesion().RutaZud = folder + "/TAVRO.MDB";
    ScriptedPrompts prompts;
    MDIfrmMain main;
    main.show();
    main.Toolbar1_ButtonClick("CrearZud");
    // The program runs on its own, so the file may appear a little later and is polled for. The
    // script writes it to its working directory, so finding it in this folder also shows where the
    // program was started.
    QTRY_VERIFY(QFile::exists(folder + "/started.txt"));
    QVERIFY(prompts.shown().isEmpty());
}

void TestMDIfrmMain::versionWindow()
{
    MDIfrmMain main;
    main.show();
    main.entrada("version")->trigger();
    auto *version = main.findChild<frmVersion *>();
    QVERIFY(version && version->isVisible());
    QCOMPARE(version->windowTitle(), QStringLiteral("Versió del Karvo Ostral"));
    QCOMPARE(version->lbVersio->text(), QStringLiteral("v 5.55"));
    QCOMPARE(version->lbData->text(), QStringLiteral("05/07/19"));
    QCOMPARE(version->windowModality(), Qt::NonModal);
    // The second command must bring back the window already there, so the main window still has a
    // single child of this type.
    main.entrada("version")->trigger();
    QCOMPARE(main.findChildren<frmVersion *>().size(), 1);
}

void TestMDIfrmMain::informationWindow()
{
    MDIfrmMain main;
    main.show();
    main.entrada("info")->trigger();
    // The pointer turns null once the window has been deleted, which the last step waits for.
    QPointer<frmInformacion> info = main.findChild<frmInformacion *>();
    QVERIFY(info && info->isVisible());
    QCOMPARE(info->windowModality(), Qt::ApplicationModal);
    // In kilowatts with a decimal comma: 10 x 133 = 1330 W, shown as 1,330.
    QCOMPARE(info->potenciesTensions->item(2, 1)->text(), QStringLiteral("1,330"));  // 10 A at 133 V
    // Three-phase: 1.73205 x 400 x 63 is about 43648 W, shown as 43,648.
    QCOMPARE(info->potenciesTensions->item(11, 4)->text(), QStringLiteral("43,648")); // 63 A at 230/400 V
    QCOMPARE(info->inspecciones->rowSpan(2, 1), 2);
    // Just one of the two panels is visible at a time. Command2 swaps them, so a second click must
    // bring the first one back.
    QVERIFY(info->frmPotenciesTensions->isVisible());
    QVERIFY(!info->frmPotenciesIndirectes->isVisible());
    info->Command2->click();
    QVERIFY(!info->frmPotenciesTensions->isVisible());
    QVERIFY(info->frmPotenciesIndirectes->isVisible());
    info->Command2->click();
    QVERIFY(info->frmPotenciesTensions->isVisible());
    QVERIFY(!info->frmPotenciesIndirectes->isVisible());
    info->Command1->click();
    QTRY_VERIFY(!info);
}

void TestMDIfrmMain::sortirClosesTheMainWindow()
{
    // Each way of leaving gets a main window of its own, since the first command has already
    // closed the one it was given to.
    for (const char *command : {"Sortir", "key:Sortir"}) {
        MDIfrmMain main;
        main.show();
        ejecutar(main, command);
        QVERIFY(!main.isVisible());
    }
}

QTEST_MAIN(TestMDIfrmMain)
#include "tst_mdifrmmain.moc"
