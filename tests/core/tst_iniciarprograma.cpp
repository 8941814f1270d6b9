/*
 * Drives the program's start against a folder prepared for each case and checks what is left on
 * disk, in the shared session and in the failure report. IniciarPrograma first deals with an
 * interrupted or running update, writes Ruta to karvo.ini, calls the first-run function when
 * RutaZud is blank and then opens karvo.mdb. It returns false when the program must end, while a
 * database that will not open is reported and the start still returns true. CargarPrincipal
 * follows and must work after either outcome.
 */
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/IniFile.h"
#include "shell/CargarPrincipal.h"
#include "shell/DiarioActualizacion.h"
#include "shell/FinalizarProyecto.h"
#include "shell/IniciarPrograma.h"
#include "shell/Progreso.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/BloqueoCarpetaAjena.h"
#include "support/FixtureProject.h"
#include "support/OtraCuenta.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "support/TestState.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// The section of karvo.ini that holds both Ruta and RutaZud.
const QString Bd = QStringLiteral("BASE DE DATOS");

// Creates the file or replaces its content, and the QFile closes on return, so the bytes are on
// hand for the next step. A failed QVERIFY marks the test as failed but returns from this helper
// only, not from its caller.
void escribir(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestIniciarPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needed before each test and row because the start writes to the session that sesion()
    // shares.
    void init() { TestState::reset(); }
    void emptyProgramFolder();
    void firstRunWindow_data();
    void firstRunWindow();
    void firstRunEndsTheProgram();
    void handEditedRutaIsOverwritten();
    void leftoversOfAnUpdateAreRemoved();
    void existingFoldersAreKept();
    void unopenableDatabaseIsReportedAndStartGoesOn();
    void storedDatabaseThatCannotBeOpened_data();
    void storedDatabaseThatCannotBeOpened();
    void anUpdateInProgressStopsTheStart();
    void anUpdateThatCannotBeUndoneStopsTheStart();
    void anotherAccountsLockOnTheFolderStopsNoRecovery();
    void supplyLineCommand_data();
    void supplyLineCommand();
};

void TestIniciarPrograma::emptyProgramFolder()
{
    TempProgramFolder folder;
    // Set up before the start, so that a message shown during it is recorded and the check at the
    // end can prove there was none.
    ScriptedPrompts prompts;
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    int firstRun = 0;
    // The function stands in for the first-run window: returning true lets the start go on, false
    // ends it.
    QVERIFY(IniciarPrograma(db, [&] { ++firstRun; return true; }, report));
    QCOMPARE(firstRun, 1); // no RutaZud yet

    const Sesion &s = sesion();
    QCOMPARE(s.Version, QStringLiteral("5.55"));
    QCOMPARE(s.FechaVersion, QStringLiteral("05/07/19"));
    QCOMPARE(s.RutaIni, folder.file("karvo.ini"));
    // The file keeps a short form with a leading backslash, whereas the session and the database
    // below use the full path in the program folder.
    QCOMPARE(LeerIni(s.RutaIni, Bd, "Ruta"), QStringLiteral("\\karvo.mdb"));
    QCOMPARE(s.RutaBD, folder.file("karvo.mdb"));
    QCOMPARE(s.CadenaConexion, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.file("karvo.mdb"));
    QVERIFY(db.isOpen());
    QCOMPARE(db.path(), folder.file("karvo.mdb"));

    // Comes after IniciarPrograma because it takes the database that call opened.
    CargarPrincipal(db, report);
    // The message argument can be evaluated even when the check passes, so last() is used only if
    // there is a failure to describe.
    QVERIFY2(!report.failed(), report.failed() ? qPrintable(report.last()->description()) : "");
    const QString config = folder.file("config.ini");
    QCOMPARE(LeerIni(config, "LOGOS", "Logo1"), QStringLiteral("Vexa.jpg"));
    QCOMPARE(LeerIni(config, "LOGOS", "Logo3"), QStringLiteral("Brimtal.jpg"));
    QVERIFY(!LeerIni(config, "LINKS", "Link1").isEmpty());
    QVERIFY(!LeerIni(config, "LINKS", "Link3").isEmpty());
    QVERIFY(QFileInfo(folder.file("Butlletins")).isDir());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("Emplaçaments"))).isDir());
    // Title, three blanks, then v and the session's version: Karvo Ostral becomes Karvo Ostral   v
    // 5.55.
    QCOMPARE(CaptionPrincipal(QStringLiteral("Karvo Ostral")), QStringLiteral("Karvo Ostral   v 5.55"));
    QVERIFY(prompts.shown().isEmpty());
}

// The window is due when RutaZud is missing or blank. Any other text counts as an answer already
// given and reaches the session unchanged.
void TestIniciarPrograma::firstRunWindow_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("rutaZud");
    QTest::newRow("no file") << QByteArray() << true << "";
    QTest::newRow("no key") << QByteArray("[BASE DE DATOS]\nRuta=\\karvo.mdb\n") << true << "";
    // The three blanks are trimmed away, so the session holds an empty text and the window is
    // shown as if the key were absent.
    QTest::newRow("blanks only") << QByteArray("[BASE DE DATOS]\nRutaZud=   \n") << true << "";
    // No is a stored answer, not a missing one, so the user is not asked again.
    QTest::newRow("No") << QByteArray("[BASE DE DATOS]\nRutaZud=No\n") << false << "No";
    QTest::newRow("a path") << QByteArray("[BASE DE DATOS]\nRutaZud=/d/TavroPlusO/Tavro.mdb\n") << false
                            << "/d/TavroPlusO/Tavro.mdb";
}

void TestIniciarPrograma::firstRunWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    QFETCH(QString, rutaZud);
    TempProgramFolder folder;
    // The file is written only when the row has content, so the first row tests a folder without
    // karvo.ini and not one with an empty file.
    if (!ini.isEmpty())
        escribir(folder.file("karvo.ini"), ini);
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    bool called = false;
    QVERIFY(IniciarPrograma(db, [&] { called = true; return true; }, report));
    QCOMPARE(called, shown);
    QCOMPARE(sesion().RutaZud, rutaZud);
    QVERIFY(db.isOpen());
}

// A refusal in the first-run window ends the start before the database is created or opened, and
// it is not recorded as a failure.
void TestIniciarPrograma::firstRunEndsTheProgram()
{
    TempProgramFolder folder;
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(!IniciarPrograma(db, [] { return false; }, report));
    QVERIFY(!db.isOpen());
    QVERIFY(!QFile::exists(folder.file("karvo.mdb")));
    QVERIFY(!report.failed());
}

// Ruta is rewritten on each start whatever it held, while RutaZud in the same section is left
// alone. The database opened is the one in the program folder and not \altra\vella.mdb.
void TestIniciarPrograma::handEditedRutaIsOverwritten()
{
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRuta=\\altra\\vella.mdb\nRutaZud=No\n");
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QCOMPARE(LeerIni(folder.file("karvo.ini"), Bd, "Ruta"), QStringLiteral("\\karvo.mdb"));
    QCOMPARE(LeerIni(folder.file("karvo.ini"), Bd, "RutaZud"), QStringLiteral("No"));
    QCOMPARE(db.path(), folder.file("karvo.mdb"));
}

// Removal goes by full file name: Backup.exe, the archive and its .sig go, while Backup.txt and
// actKarvoOstral.txt stay. A pattern such as Backup.* would delete too much.
void TestIniciarPrograma::leftoversOfAnUpdateAreRemoved()
{
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    escribir(folder.file("Backup.exe"), "old program");
    escribir(folder.file("Backup.txt"), "kept");
    // The archive and signature of an update run that was killed.
    escribir(folder.file("actKarvoOstral.exe"), "downloaded archive");
    escribir(folder.file("actKarvoOstral.exe.sig"), "its signature");
    escribir(folder.file("actKarvoOstral.txt"), "kept");
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QVERIFY(!QFile::exists(folder.file("Backup.exe")));
    QVERIFY(!QFile::exists(folder.file("actKarvoOstral.exe")));
    QVERIFY(!QFile::exists(folder.file("actKarvoOstral.exe.sig")));
    QVERIFY(QFile::exists(folder.file("Backup.txt")));
    QVERIFY(QFile::exists(folder.file("actKarvoOstral.txt")));
    QVERIFY(!report.failed());
}

void TestIniciarPrograma::existingFoldersAreKept()
{
    TempProgramFolder folder;
    // A plain file takes the name of a wanted folder. It must neither be replaced nor stop the
    // second folder from being dealt with.
    escribir(folder.file("Butlletins"), "a file of that name");
    // The inner folder dins would vanish if the existing one were removed and made anew.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Emplaçaments/dins")));
    CrearCarpetasPrograma();
    QVERIFY(QFileInfo(folder.file("Butlletins")).isFile());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("Emplaçaments/dins"))).isDir());
}

void TestIniciarPrograma::unopenableDatabaseIsReportedAndStartGoesOn()
{
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    escribir(folder.file("karvo.mdb"), QByteArray(4096, 'x')); // not a database
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    // True although the database cannot be opened: the failure shows in the report and not in the
    // return value.
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QVERIFY(report.failed());

    // The main window's load still runs its steps.
    FailureReport load(QStringLiteral("Karvo Ostral"));
    CargarPrincipal(db, load);
    QVERIFY(QFileInfo(folder.file("Butlletins")).isDir());
    QVERIFY(QFile::exists(folder.file("config.ini")));
}

void TestIniciarPrograma::storedDatabaseThatCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("motivo");
    // Each row pairs the bytes of karvo.mdb with the reason the message must contain, so the two
    // conditions cannot share one general text.
    QTest::newRow("empty file") << QByteArray() << "el archivo está vacío";
    QTest::newRow("damaged file") << QByteArray(4096, 'x') << "el archivo está dañado";
}

// A karvo.mdb that is there but empty or damaged is refused with a message
// that says so and left as it is (an empty file is not made into a new,
// empty database); a save afterwards reports its failure, never success.
void TestIniciarPrograma::storedDatabaseThatCannotBeOpened()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, motivo);
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    escribir(folder.file("karvo.mdb"), bytes);
    Database db;
    ScriptedPrompts prompts;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QVERIFY(report.failed());
    // The description has to name both the reason and the full path of the file.
    QVERIFY2(report.last()->description().contains(motivo), qPrintable(report.last()->description()));
    QVERIFY(report.last()->description().contains(folder.file("karvo.mdb")));
    QVERIFY(!db.isOpen());
    CargarPrincipal(db, report);

    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    Sesion &s = sesion();
    s.NuevoProyecto = true;
    s.NumProyecto = 1;
    // Satisfies the Progreso interface with empty steps, so the save can run without a progress
    // window.
    struct SinProgreso : Progreso
    {
        void abrir(int, const QString &) override {}
        void paso(const QString &) override {}
        void cerrar() override {}
    } progreso;
    // Queued before the call, because FinalizarProyecto asks the question while it runs. Yes leads
    // it to the save, which cannot succeed without an open database.
    prompts.answerYes(); // "Vol guardar el Projecte Actual?"
    QCOMPARE(FinalizarProyecto(db, *p, s, QString(), progreso), ResultadoFinalizar::Fallido);
    // The last prompt is the error message, so the user has been told and not just the caller.
    QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:")));

    QFile f(folder.file("karvo.mdb"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Byte for byte the same after a start, a load and a save attempt.
    QCOMPARE(f.readAll(), bytes);
    // The pattern and the Hidden filter would also catch a side file or copy made next to the
    // database.
    QCOMPARE(QDir(folder.path()).entryList({"karvo.mdb*"}, QDir::Files | QDir::Hidden), QStringList{"karvo.mdb"});
}

// A staging folder of an update that another process is making right now
// is not touched, and the program does not run on the folder meanwhile: the
// start says why and ends. Once that update is over, the next start removes
// what it left.
void TestIniciarPrograma::anUpdateInProgressStopsTheStart()
{
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral(".vexdcomp-4242/nou")));
    escribir(folder.file("actKarvoOstral.exe"), "the archive being extracted");
    // Plays the other process. It is held by pointer so that the lock can be let go halfway
    // through the test.
    auto otro = std::make_unique<DiarioActualizacion>(QFile::encodeName(folder.path()).toStdString());
    QVERIFY(otro->bloquear());
    {
        // The first start has its own prompts, database and report, so the second one below begins
        // with nothing recorded.
        ScriptedPrompts prompts;
        Database db;
        FailureReport report(QStringLiteral("KarvoOstral"));
        // Being refused is not a failure: the user gets one message, the report stays empty, and
        // the staging folder and archive are untouched.
        QVERIFY(!IniciarPrograma(db, [] { return true; }, report));
        QCOMPARE(prompts.texts(), QStringList{"S'està actualitzant el programa d'aquesta carpeta. Torni a obrir-lo "
                                              "quan l'actualització hagi acabat."});
        QVERIFY(!report.failed());
        QVERIFY(QFileInfo(folder.file(".vexdcomp-4242/nou")).isDir());
        QVERIFY(QFileInfo::exists(folder.file("actKarvoOstral.exe")));
        // No database either, so the start stops before it would create one.
        QVERIFY(!QFileInfo::exists(folder.file("karvo.mdb")));
    }
    // Destroying the holder releases the lock. The next start then clears the staging folder, the
    // archive and the lock file.
    otro.reset();
    ScriptedPrompts prompts;
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QVERIFY(prompts.texts().isEmpty());
    QVERIFY(!report.failed());
    QVERIFY(!QFileInfo::exists(folder.file(".vexdcomp-4242")));
    QVERIFY(!QFileInfo::exists(folder.file("actKarvoOstral.exe")));
    QVERIFY(!QFileInfo::exists(folder.file(DiarioActualizacion::NombreBloqueo)));
}

// A half-done update whose journal cannot be read cannot be undone: the
// start says why and ends, touching nothing, rather than run on the folder.
void TestIniciarPrograma::anUpdateThatCannotBeUndoneStopsTheStart()
{
    TempProgramFolder folder;
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    // The carpeta line leads out of the program folder. The message expected for this journal is
    // that it is unreadable, and none of its entries is acted on.
    escribir(folder.file(DiarioActualizacion::NombreDiario), "vexdcomp-diari 1\ncarpeta ../fora\nF karvo\nfi\n");
    ScriptedPrompts prompts;
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(!IniciarPrograma(db, [] { return true; }, report));
    QCOMPARE(prompts.texts(),
             QStringList{"No s'ha pogut desfer l'actualització interrompuda del programa d'aquesta carpeta (el diari "
                         "de l'actualització és il·legible): el programa no s'obrirà fins que es pugui desfer."});
    // The journal stays in place, so a later start meets the unfinished update again and does not
    // run over it.
    QVERIFY(QFileInfo::exists(folder.file(DiarioActualizacion::NombreDiario)));
    QVERIFY(!QFileInfo::exists(folder.file("karvo.mdb")));
    // Ruta is still absent, which shows that the update is dealt with before karvo.ini is written.
    QCOMPARE(LeerIni(folder.file("karvo.ini"), Bd, "Ruta"), QString());
}

// Any account that can read the program folder can flock the folder itself;
// that stops neither the recovery of a half-done update nor the start.
void TestIniciarPrograma::anotherAccountsLockOnTheFolderStopsNoRecovery()
{
    OTRA_CUENTA_O_SALTAR();
    TempProgramFolder folder;
    // Qt spells permissions in hexadecimal digits: 7 for owner and user, 5 for group and others.
    // Other accounts can then read and enter the folder, which they need in order to lock it.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::Permissions(0x7755)));
    escribir(folder.file("karvo.ini"), "[BASE DE DATOS]\nRutaZud=No\n");
    // An update cut short after it had added one file.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral(".vexdcomp-4242/nou")));
    escribir(folder.file("Afegit.txt"), "added by the update");
    // The journal names the staging folder and, on the N line, a file the update added; undoing it
    // means deleting Afegit.txt.
    escribir(folder.file(DiarioActualizacion::NombreDiario), "vexdcomp-diari 1\ncarpeta .vexdcomp-4242\nN Afegit.txt\nfi\n");
    // Lives until the end of the test, so the lock is held throughout the start.
    BloqueoCarpetaAjena ajeno(folder.path());
    // Without this check the test would also pass when no lock had been taken and nothing had been
    // proved.
    QVERIFY(ajeno.tomado());

    ScriptedPrompts prompts;
    Database db;
    FailureReport report(QStringLiteral("KarvoOstral"));
    QVERIFY(IniciarPrograma(db, [] { return true; }, report));
    QVERIFY(prompts.texts().isEmpty());
    QVERIFY(!report.failed());
    // The added file, the journal and the staging folder are all gone, so the undo ran to its end
    // under the other account's lock.
    QVERIFY(!QFileInfo::exists(folder.file("Afegit.txt")));
    QVERIFY(!QFileInfo::exists(folder.file(DiarioActualizacion::NombreDiario)));
    QVERIFY(!QFileInfo::exists(folder.file(".vexdcomp-4242")));
}

// The command is visible when the trimmed text is neither empty nor exactly No.
void TestIniciarPrograma::supplyLineCommand_data()
{
    QTest::addColumn<QString>("rutaZud");
    QTest::addColumn<bool>("visible");
    QTest::newRow("No") << "No" << false;
    // Trimmed to No before the comparison, hence hidden.
    QTest::newRow("No with blanks") << "  No " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    // The comparison respects case, so no and NO are treated like a path and the command stays
    // visible.
    QTest::newRow("no (lower case)") << "no" << true;
    QTest::newRow("NO") << "NO" << true;
    QTest::newRow("a path") << "/d/TavroPlusO/Tavro.mdb" << true;
}

void TestIniciarPrograma::supplyLineCommand()
{
    QFETCH(QString, rutaZud);
    QFETCH(bool, visible);
    QCOMPARE(ComandaZudVisible(rutaZud), visible);
}

// A QCoreApplication is enough here, because the windows are replaced by plain functions and
// scripted prompts.
QTEST_GUILESS_MAIN(TestIniciarPrograma)
#include "tst_iniciarprograma.moc"
