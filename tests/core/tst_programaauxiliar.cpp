#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"
#include "shell/ProgramaAuxiliar.h"
#include "support/AclPrueba.h"
#include "support/OtraCuenta.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in companion program: writes its working folder and its
// arguments, one a line, into "started.txt" of its working folder.
void crearPrograma(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nout=\"$(pwd)/started.txt\"\npwd > \"$out.tmp\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n");
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}

// A program that appends one line to the file given each time it runs.
void crearContador(const QString &path, const QString &registro, const char *linea)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho " + QByteArray(linea) + " >> '" + QFile::encodeName(registro) + "'\n");
    f.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
}

// The stand-in built for these tests (tests/tools/companion_standin.cpp),
// copied to the path given with the modes of a usual install: like
// crearPrograma's script it writes "started.txt", and "self.txt" holds the
// name it was given (argv[0]), which a script's $0 cannot tell: that is the
// path exec was given.
void installStandIn(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(KARVO_COMPANION_STANDIN), path));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
}

// The sibling program and its database in the folder given, with the
// modes of a usual install.
void crearZud(const QString &folder)
{
    crearPrograma(QDir(folder).filePath("tavro+.exe"));
    QFile db(QDir(folder).filePath("Tavro.mdb"));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.close();
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(db.fileName()).constData(), 0644) == 0);
}

int lineas(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count('\n'));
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
    void startedByItsOwnPath_data();
    void startedByItsOwnPath();
    void siblingStartsOnlyOutOfOtherAccountsReach_data();
    void siblingStartsOnlyOutOfOtherAccountsReach();
    void siblingFolderSwappedAboveNeverRunsAnother_data();
    void siblingFolderSwappedAboveNeverRunsAnother();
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

void TestProgramaAuxiliar::startedByItsOwnPath_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("sibling program") << "zud" << QStringList{};
    QTest::newRow("sketch tool") << "croquis" << QStringList{"KARVO"};
    QTest::newRow("remote support") << "remota" << QStringList{};
}

void TestProgramaAuxiliar::startedByItsOwnPath()
{
    // A program that finds its files through the path it was started by (a
    // script's $0; a compatibility layer takes the folder of that path for
    // the program's) is given its own absolute path as its name, not its
    // bare file name nor a descriptor's path.
    QFETCH(QString, which);
    QFETCH(QStringList, arguments);
    TempProgramFolder folder;
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    const QString zud = folder.file("TavroPlusO");
    const QString program = which == "zud"       ? QDir(zud).filePath("tavro+.exe")
                            : which == "croquis" ? folder.file("Traxel.exe")
                                                 : folder.file("Remota.exe");
    if (which == "zud")
        crearZud(zud);
    installStandIn(program);
    if (which == "zud")
        ProgramaAuxiliar::iniciarZud(QDir(zud).filePath("Tavro.mdb"));
    else if (which == "croquis")
        ProgramaAuxiliar::iniciarCroquis();
    else
        ProgramaAuxiliar::iniciarRemota();
    const QString working = QFileInfo(program).path();
    QCOMPARE(esperarInicio(working), QStringList{QDir(working).canonicalPath()} + arguments);
    QFile self(QDir(working).filePath("self.txt"));
    QVERIFY(self.open(QIODevice::ReadOnly));
    QCOMPARE(self.readAll(), QFile::encodeName(program) + '\n');
}

void TestProgramaAuxiliar::siblingStartsOnlyOutOfOtherAccountsReach_data()
{
    // The sibling program lies in dir/above/TavroPlusO; one entry is
    // changed: its mode (-1 keeps it) and who owns it: "self", "other" (its
    // user and group another account), "shared" (a group of others) or
    // "private" (the user's private group); entries may be added to its
    // access ACL (AclPrueba::anadir).
    QTest::addColumn<QString>("which"); // "above", "folder", "database" or "program"
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("acl");
    QTest::addColumn<bool>("started");
    QTest::newRow("folder every account may write") << "folder" << 01777 << "self" << "" << false;
    QTest::newRow("folder writable by a shared group") << "folder" << 0775 << "shared" << "" << false;
    QTest::newRow("database writable by others") << "database" << 0646 << "self" << "" << false;
    QTest::newRow("program writable by a shared group") << "program" << 0775 << "shared" << "" << false;
    QTest::newRow("program of another account") << "program" << -1 << "other" << "" << false;
    QTest::newRow("folder of another account") << "folder" << -1 << "other" << "" << false;
    QTest::newRow("folder of another account, writable by its group") << "folder" << 0775 << "other" << "" << false;
    QTest::newRow("folder above writable by all") << "above" << 0777 << "self" << "" << false;
    QTest::newRow("folder above writable by a shared group") << "above" << 0775 << "shared" << "" << false;
    QTest::newRow("folder above of another account") << "above" << -1 << "other" << "" << false;
    QTest::newRow("folder above a link") << "above" << -1 << "link" << "" << false;
    QTest::newRow("the user's own") << "folder" << 0755 << "self" << "" << true;
    QTest::newRow("folder writable by the user's private group") << "folder" << 0775 << "private" << "" << true;
    QTest::newRow("program writable by the user's private group") << "program" << 0775 << "private" << "" << true;
    QTest::newRow("folder above writable by the user's private group") << "above" << 0775 << "private" << "" << true;
    // The group bits of an entry with an ACL are its mask: a named entry
    // with write lets that account write, whatever the owning group.
    QTest::newRow("folder of the user's private group, another user may write it by its ACL")
        << "folder" << 0775 << "private" << "u:65534:rwx" << false;
    QTest::newRow("folder of the user's private group, another group may write it by its ACL")
        << "folder" << 0775 << "private" << "g:65534:rwx" << false;
    QTest::newRow("program of the user's private group, another user may write it by its ACL")
        << "program" << 0775 << "private" << "u:65534:rwx" << false;
    QTest::newRow("folder above of the user's private group, another user may write it by its ACL")
        << "above" << 0775 << "private" << "u:65534:rwx" << false;
    QTest::newRow("folder of the user's private group, its ACL naming the user and that group")
        << "folder" << 0775 << "private" << "u:{yo}:rwx,g:{grupo}:rwx" << true;
    QTest::newRow("folder of the user's private group, another user may read it by its ACL")
        << "folder" << 0775 << "private" << "u:65534:r-x,g:65534:r-x" << true;
    QTest::newRow("folder above shared, with the sticky bit") << "above" << 01777 << "self" << "" << true;
}

void TestProgramaAuxiliar::siblingStartsOnlyOutOfOtherAccountsReach()
{
    QFETCH(QString, which);
    QFETCH(int, mode);
    QFETCH(QString, owner);
    QFETCH(QString, acl);
    QFETCH(bool, started);
    if ((owner == "other" || owner == "shared") && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");
    const std::optional<gid_t> privado = FileOwnership::privateGroup();
    if (owner == "private" && !privado)
        QSKIP("the account running the tests has no private group");
    QTemporaryDir dir;
    const QString above = dir.filePath("above");
    const QString folder = QDir(above).filePath("TavroPlusO");
    const QString program = QDir(folder).filePath("tavro+.exe");
    const QString database = QDir(folder).filePath("Tavro.mdb");
    crearZud(folder);
    QVERIFY(::chmod(QFile::encodeName(above).constData(), 0755) == 0);
    QString target = which == "above" ? above : which == "folder" ? folder : which == "database" ? database : program;
    QString ruta = database;
    const QByteArray t = QFile::encodeName(target);
    if (owner == "other")
        QVERIFY(::chown(t.constData(), 4242, 4242) == 0);
    else if (owner == "shared")
        QVERIFY(::chown(t.constData(), uid_t(-1), 4242) == 0);
    else if (owner == "private")
        QVERIFY(::chown(t.constData(), uid_t(-1), *privado) == 0);
    else if (owner == "link") {
        // The stored path goes through a link to the real folder above.
        QVERIFY(QFile::link(above, dir.filePath("link")));
        target = dir.filePath("link");
        ruta = QDir(target).filePath("TavroPlusO/Tavro.mdb");
    }
    if (mode >= 0)
        QVERIFY(::chmod(t.constData(), mode_t(mode)) == 0);
    if (!acl.isEmpty())
        ACL_O_SALTAR(target, acl);
    try {
        ProgramaAuxiliar::iniciarZud(ruta);
        QVERIFY2(started, "started");
        QCOMPARE(esperarInicio(folder), QStringList{folder});
    } catch (const KarvoError &e) {
        QVERIFY2(!started, qPrintable(e.description()));
        QCOMPARE(e.number(), 75);
        QVERIFY2(e.description().contains(target), qPrintable(e.description()));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(QDir(folder).filePath("started.txt")));
    }
}

void TestProgramaAuxiliar::siblingFolderSwappedAboveNeverRunsAnother_data()
{
    QTest::addColumn<int>("mode"); // of the shared folder above the sibling's
    QTest::addColumn<bool>("started");
    QTest::newRow("writable by all") << 0777 << false;
    QTest::newRow("writable by all, with the sticky bit") << 01777 << true;
}

void TestProgramaAuxiliar::siblingFolderSwappedAboveNeverRunsAnother()
{
    // Another account that may write a folder above the sibling's keeps
    // swapping its own folder for the user's while the program starts the
    // sibling again and again: the other account's program never runs.
    OTRA_CUENTA_O_SALTAR();
    QFETCH(int, mode);
    QFETCH(bool, started);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString shared = dir.filePath("shared");
    const QString own = QDir(shared).filePath("docs");
    const QString theirs = QDir(shared).filePath("theirs");
    const QString log = dir.filePath("log.txt");
    const QString intruder = dir.filePath("intruder.txt");
    crearZud(QDir(own).filePath("TavroPlusO"));
    crearContador(QDir(own).filePath("TavroPlusO/tavro+.exe"), log, "own");
    crearZud(QDir(theirs).filePath("TavroPlusO"));
    crearContador(QDir(theirs).filePath("TavroPlusO/tavro+.exe"), intruder, "theirs");
    for (const QString &p : {theirs, QDir(theirs).filePath("TavroPlusO"), QDir(theirs).filePath("TavroPlusO/Tavro.mdb"),
                             QDir(theirs).filePath("TavroPlusO/tavro+.exe")})
        QVERIFY(::chown(QFile::encodeName(p).constData(), OtraCuenta::Uid, OtraCuenta::Gid) == 0);
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), mode_t(mode)) == 0);

    const QByteArray a = QFile::encodeName(own), b = QFile::encodeName(theirs),
                     guardada = QFile::encodeName(QDir(shared).filePath("kept"));
    const pid_t otra = OtraCuenta::iniciar([&] {
        for (;;) {
            std::rename(a.constData(), guardada.constData());
            std::rename(b.constData(), a.constData());
            std::rename(a.constData(), b.constData());
            std::rename(guardada.constData(), a.constData());
        }
        return 0;
    });
    QVERIFY(otra > 0);
    const int veces = 100;
    int iniciados = 0;
    QStringList fallos;
    for (int i = 0; i < veces; ++i) {
        try {
            ProgramaAuxiliar::iniciarZud(QDir(own).filePath("TavroPlusO/Tavro.mdb"));
            ++iniciados;
        } catch (const KarvoError &e) {
            if (e.number() != 75 && e.number() != 53)
                fallos << e.description();
        }
    }
    OtraCuenta::terminar(otra);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join('\n')));
    // Every start has run one program or the other.
    QVERIFY(QTest::qWaitFor([&] { return lineas(log) + lineas(intruder) == iniciados; }, 10000));
    QCOMPARE(lineas(intruder), 0);
    QCOMPARE(iniciados, started ? veces : 0);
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
