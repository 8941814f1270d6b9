/*
 * Checks the first-run window, which searches the given folders for the database and stores its
 * path, or "No", in the ini file, and the program start that relies on that value. Temporary
 * folders play the part of drives. The first tests work on the window itself; the last two call
 * ArrancarPrograma twice, where the first start stores the result and returns no main window, and
 * the second opens one whose supply-line command is shown or hidden by what was stored.
 */
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "shell/ui/ArranquePrograma.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/frmConfigura.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "support/TestState.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The file is left empty; the search is expected to go by folder and file name, not by content.
void crearArchivo(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Presses "Acceptar" of the first-run window once it is shown modally.
void acceptarAlAparecer(int intentos = 200)
{
    // Looks every 10 ms and sets itself again while no such window is active. With the default of
    // 200 that makes 201 looks, about two seconds, after which it stops without reporting
    // anything.
    QTimer::singleShot(10, [intentos] {
        auto *w = qobject_cast<frmConfigura *>(QApplication::activeModalWidget());
        if (w)
            w->cmdAcceptar->click();
        else if (intentos > 0)
            acceptarAlAparecer(intentos - 1);
    });
}

} // namespace

class TestFrmConfigura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void outcomes_data();
    void outcomes();
    void closingGivesUpTheSearch();
    void notFoundEndsTheProgramThenStartsWithoutCommand();
    void foundAtFirstRunThenCommandShown();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestFrmConfigura::init()
{
    // Assigning alone would build the new folder first and destroy the old one afterwards; the
    // reset makes sure the old one is gone before the next is set up.
    m_folder.reset();
    m_folder = std::make_unique<TempProgramFolder>();
    TestState::reset();
    // Only the path is set and no file is written, which lets closingGivesUpTheSearch check that
    // the ini is still absent.
    sesion().RutaIni = m_folder->file("karvo.ini");
}

void TestFrmConfigura::outcomes_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("stored"); // relative to the drive, or "No"
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // The letter case differs from the TavroPlusO/Tavro.mdb of the later tests, so the match must
    // ignore case, while the stored path keeps the case found on the drive.
    QTest::newRow("found") << QStringList{"Usuaris/anna/Programes/tavroplusO/TAVRO.mdb"}
                           << "Usuaris/anna/Programes/tavroplusO/TAVRO.mdb"
                           << "S'han modificat els paràmetres de Configuració.\r\n            Necessita reiniciar l'aplicació"
                           << int(PromptIcon::None);
    // Two near misses: the right file outside its folder, and the right folder without the file.
    // Neither may count as found.
    QTest::newRow("not found") << QStringList{"Usuaris/anna/Tavro.mdb", "TavroPlusO/leeme.txt"} << "No"
                               << "Atenció, s'ha produït el següent error:\r\nNo s'ha trobat la Base de Dades del TavroOstral"
                               << int(PromptIcon::Critical);
}

void TestFrmConfigura::outcomes()
{
    QFETCH(QStringList, files);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QTemporaryDir drive;
    for (const QString &f : files)
        crearArchivo(drive.filePath(f));

    ScriptedPrompts prompts;
    frmConfigura window({drive.path()});
    QCOMPARE(window.windowTitle(), QStringLiteral("Inicialització Karvo Ostral"));
    QCOMPARE(window.ProgressBar1->maximum(), 100);
    window.show();
    window.cmdAcceptar->click();
    // The search may already be over when click() returns, so both a running search and a closed
    // window are accepted here.
    QVERIFY(window.buscando() || !window.isVisible());
    QTRY_VERIFY(!window.isVisible());
    // Both outcomes end with Terminar: even a database that was found asks for a restart.
    QCOMPARE(window.result(), int(frmConfigura::Terminar));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().front().text, message);
    QCOMPARE(prompts.shown().front().title, QStringLiteral("KarvoOstral"));
    QCOMPARE(int(prompts.shown().front().icon), icon);
    // "No" is compared as it stands; any other value is completed with the temporary drive's path,
    // which is known only at run time.
    const QString expected = stored == "No" ? stored : drive.filePath(stored);
    QCOMPARE(LeerIni(sesion().RutaIni, "BASE DE DATOS", "RutaZud"), expected);
    // The window shows the database it took.
    QCOMPARE(window.lblRutaZud->text(), stored == "No" ? QString() : QDir::toNativeSeparators(expected));
    // isHidden is asked because the window is closed by now, and isVisible would be false for the
    // label in both outcomes.
    QCOMPARE(window.lblRutaZud->isHidden(), stored == "No");
}

void TestFrmConfigura::closingGivesUpTheSearch()
{
    // A drive large enough that the search is still going when the window
    // is closed.
    QTemporaryDir drive;
    for (int i = 0; i < 400; ++i)
        QVERIFY(QDir(drive.path()).mkpath(QStringLiteral("d%1/e/f").arg(i)));
    ScriptedPrompts prompts;
    // The loop makes 400 chains of three folders, 1200 in all. Naming the drive three times
    // lengthens the search without creating more.
    frmConfigura window({drive.path(), drive.path(), drive.path()});
    window.show();
    window.cmdAcceptar->click();
    QVERIFY(window.buscando());
    window.reject(); // as the title bar's close
    QCOMPARE(window.result(), int(frmConfigura::Continuar));
    QVERIFY(!window.buscando());
    // Lets the event loop run, so that a result delivered late by the abandoned search would show
    // up as a prompt or an ini file in the checks below.
    QTest::qWait(50);
    QVERIFY(prompts.shown().isEmpty());
    QVERIFY(!QFile::exists(sesion().RutaIni));
}

void TestFrmConfigura::notFoundEndsTheProgramThenStartsWithoutCommand()
{
    QTemporaryDir drive;
    // A database outside a TavroPlusO folder, so the search ends without a result.
    crearArchivo(drive.filePath("Dades/Tavro.mdb"));
    ScriptedPrompts prompts;
    {
        Database db;
        // Must be set before the call below, which does not return until the modal window has been
        // dealt with.
        acceptarAlAparecer();
        QCOMPARE(ArrancarPrograma(db, {drive.path()}), nullptr);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
        QVERIFY(!db.isOpen());
    }
    QCOMPARE(LeerIni(m_folder->file("karvo.ini"), "BASE DE DATOS", "RutaZud"), QStringLiteral("No"));

    // Next start: no first-run window, the supply-line command hidden.
    prompts.clear();
    // A fresh session, as in a new process: what the first start found can reach the second only
    // through the ini file.
    sesion() = Sesion();
    Database db;
    QPointer<MDIfrmMain> main = ArrancarPrograma(db, {drive.path()});
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), QStringLiteral("Karvo Ostral   v 5.55"));
    QVERIFY(!main->entrada("crearZud")->isVisible());
    QVERIFY(!main->boton("CrearZud")->isVisible());
    QVERIFY(db.isOpen());
    QVERIFY(QFileInfo(m_folder->file("Butlletins")).isDir());
    QVERIFY(prompts.shown().isEmpty());
    main->close();
    // The window is deleted through the event loop after its close, so the QPointer turns null a
    // little later and not at once.
    QTRY_VERIFY(!main);
}

void TestFrmConfigura::foundAtFirstRunThenCommandShown()
{
    QTemporaryDir drive;
    crearArchivo(drive.filePath("C/TavroPlusO/Tavro.mdb"));
    ScriptedPrompts prompts;
    {
        Database db;
        acceptarAlAparecer();
        QCOMPARE(ArrancarPrograma(db, {drive.path()}), nullptr);
    }
    sesion() = Sesion();
    Database db;
    // With no drives to search, the database path can come only from the ini written by the first
    // start.
    QPointer<MDIfrmMain> main = ArrancarPrograma(db, {});
    QVERIFY(main);
    QCOMPARE(sesion().RutaZud, drive.filePath("C/TavroPlusO/Tavro.mdb"));
    QVERIFY(main->entrada("crearZud")->isVisible());
    QVERIFY(main->boton("CrearZud")->isVisible());
    // Deleted here, while db still exists; the QPointer does not own the window.
    delete main;
}

QTEST_MAIN(TestFrmConfigura)
#include "tst_frmconfigura.moc"
