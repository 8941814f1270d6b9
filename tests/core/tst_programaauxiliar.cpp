#include "platform/KarvoError.h"
#include "shell/ProgramaAuxiliar.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in companion program: writes its working folder and its
// arguments, one a line, beside itself.
void crearPrograma(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nout=\"$(dirname \"$0\")/started.txt\"\npwd > \"$out.tmp\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n");
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}

QStringList esperarInicio(const QString &folder)
{
    const QString out = QDir(folder).filePath("started.txt");
    if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 5000))
        return {QStringLiteral("(not started)")};
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestProgramaAuxiliar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sketchToolGetsOneArgument();
    void siblingProgramBesideItsDatabase_data();
    void siblingProgramBesideItsDatabase();
    void siblingStartsWithoutAShell();
    void siblingWithinOtherAccountsReachIsNotStarted_data();
    void siblingWithinOtherAccountsReachIsNotStarted();
    void failures_data();
    void failures();
};

void TestProgramaAuxiliar::sketchToolGetsOneArgument()
{
    TempProgramFolder folder;
    crearPrograma(folder.file("Traxel.exe"));
    ProgramaAuxiliar::iniciarCroquis();
    QCOMPARE(esperarInicio(folder.path()), (QStringList{QDir(folder.path()).canonicalPath(), "KARVO"}));
}

void TestProgramaAuxiliar::siblingProgramBesideItsDatabase_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("program"); // "" = none
    QTest::newRow("as named") << "/d/TavroPlusO/Tavro.mdb" << "/d/TavroPlusO/tavro+.exe";
    QTest::newRow("lower case") << "/d/TavroPlusO/tavro.mdb" << "/d/TavroPlusO/tavro+.exe";
    QTest::newRow("capitals") << "/d/TavroPlusO/TAVRO.MDB" << "/d/TavroPlusO/tavro+.exe";
    QTest::newRow("another file") << "/d/TavroPlusO/Altre.mdb" << "";
    QTest::newRow("No") << "No" << "";
    QTest::newRow("empty") << "" << "";
}

void TestProgramaAuxiliar::siblingProgramBesideItsDatabase()
{
    QFETCH(QString, database);
    QFETCH(QString, program);
    QCOMPARE(ProgramaAuxiliar::programaZud(database), program);
}

void TestProgramaAuxiliar::siblingStartsWithoutAShell()
{
    // A folder name that a shell would split and run.
    QTemporaryDir dir;
    const QString folder = dir.filePath("Tavro Plus; touch hacked/TavroPlusO");
    crearPrograma(QDir(folder).filePath("TAVRO+.EXE")); // the case on disk is used
    ProgramaAuxiliar::iniciarZud(QDir(folder).filePath("Tavro.mdb"));
    QCOMPARE(esperarInicio(folder), (QStringList{folder}));
    QVERIFY(!QFile::exists(dir.filePath("hacked")));
    QVERIFY(!QFile::exists("hacked"));
}

void TestProgramaAuxiliar::siblingWithinOtherAccountsReachIsNotStarted_data()
{
    QTest::addColumn<QString>("which"); // "folder", "database" or "program"
    QTest::addColumn<int>("mode");      // -1: given to another account
    QTest::newRow("folder every account may write") << "folder" << 01777;
    QTest::newRow("folder writable by its group") << "folder" << 0775;
    QTest::newRow("database writable by others") << "database" << 0646;
    QTest::newRow("program writable by its group") << "program" << 0775;
    QTest::newRow("program of another account") << "program" << -1;
    QTest::newRow("folder of another account") << "folder" << -1;
}

void TestProgramaAuxiliar::siblingWithinOtherAccountsReachIsNotStarted()
{
    QFETCH(QString, which);
    QFETCH(int, mode);
    if (mode < 0 && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");
    QTemporaryDir dir;
    const QString folder = dir.filePath("TavroPlusO");
    const QString program = QDir(folder).filePath("tavro+.exe");
    const QString database = QDir(folder).filePath("Tavro.mdb");
    crearPrograma(program);
    QFile db(database);
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.close();
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(program).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(database).constData(), 0644) == 0);
    const QString target = which == "folder" ? folder : which == "database" ? database : program;
    if (mode < 0)
        QVERIFY(::chown(QFile::encodeName(target).constData(), 4242, 4242) == 0);
    else
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    try {
        ProgramaAuxiliar::iniciarZud(database);
        QFAIL("started");
    } catch (const KarvoError &e) {
        QCOMPARE(e.number(), 75);
        QVERIFY(e.description().contains(target));
    }
    QTest::qWait(200);
    QVERIFY(!QFile::exists(QDir(folder).filePath("started.txt")));
}

void TestProgramaAuxiliar::failures_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("number");
    QTest::newRow("sketch tool missing") << "croquis" << false << 53;
    QTest::newRow("sketch tool not runnable") << "croquis" << true << 75;
    QTest::newRow("remote support missing") << "remota" << false << 53;
    QTest::newRow("sibling program missing") << "zud" << false << 53;
    QTest::newRow("no sibling database") << "zud-no" << false << 53;
}

void TestProgramaAuxiliar::failures()
{
    QFETCH(QString, which);
    QFETCH(bool, present);
    QFETCH(int, number);
    TempProgramFolder folder;
    if (present) {
        QFile f(folder.file("Traxel.exe"));
        QVERIFY(f.open(QIODevice::WriteOnly)); // not executable
    }
    try {
        if (which == "croquis")
            ProgramaAuxiliar::iniciarCroquis();
        else if (which == "remota")
            ProgramaAuxiliar::iniciarRemota();
        else if (which == "zud")
            ProgramaAuxiliar::iniciarZud(folder.file("TavroPlusO/Tavro.mdb"));
        else
            ProgramaAuxiliar::iniciarZud("No");
        QFAIL("no failure");
    } catch (const KarvoError &e) {
        QCOMPARE(e.number(), number);
        QVERIFY(!e.description().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestProgramaAuxiliar)
#include "tst_programaauxiliar.moc"
