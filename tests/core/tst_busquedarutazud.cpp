/*
 * Exercises the search for Tavro.mdb inside a TavroPlusO folder, the step that records the path
 * found, and the choice of drives from a mount table. Temporary folders play the part of drives:
 * crear fills them, modosHabituales fixes their modes where modes matter, and the test then calls
 * BuscarArchivoEnUnidad, BusquedaRutaZud or ConfigurarRutaZud on their paths. TestState::reset
 * runs before each test, since configure works on the shared Sesion. Rows that need root or a
 * private group are skipped where the account lacks it.
 */
#include "platform/FileOwnership.h"
#include "platform/IniFile.h"
#include "shell/BusquedaRutaZud.h"
#include "shell/ConfigurarRutaZud.h"
#include "store/Sesion.h"
#include "support/AclPrueba.h"
#include "support/Mascara.h"
#include "support/TestState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the entries under root: names ending in "/" are folders, the others
// empty files.
void crear(const QString &root, const QStringList &entradas)
{
    for (const QString &e : entradas) {
        if (e.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(root).mkpath(e));
        } else {
            // Opening a file does not make its folders: "a/b/f" fails until "a/b" exists.
            QVERIFY(QDir(root).mkpath(QFileInfo(e).path()));
            QFile f(QDir(root).filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
}

// Gives what is under root the modes of a usual install whatever the umask:
// folders and programs 0755, other files 0644.
void modosHabituales(const QString &root)
{
    // AllEntries alone leaves hidden entries out, and an entry passed over would keep the mode the
    // umask gave it. The root itself is not listed and keeps its own mode.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // chmod follows links, so it would change the target, which may lie outside root.
        if (f.isSymLink())
            continue;
        const bool exe = f.isDir() || f.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
        QVERIFY(::chmod(QFile::encodeName(f.filePath()).constData(), exe ? 0755 : 0644) == 0);
    }
}


} // namespace

// The slots ending in _data fill the table for the slot of the same name, which fetches the
// columns by name; names and types must agree in both.
class TestBusquedaRutaZud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestState::reset(); }
    void search_data();
    void search();
    void onlyWhatOtherAccountsCannotChange_data();
    void onlyWhatOtherAccountsCannotChange();
    void symbolicLinksAreNotFollowed();
    void drivesInOrderFirstFindWins();
    void progressCyclesThenFull();
    void configure_data();
    void configure();
    void fixedDrivesOfMountTable();
};

void TestBusquedaRutaZud::search_data()
{
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("mascara"); // the umask the entries are made under; -1 as it is

    QTest::newRow("deep") << QStringList{"a/b/c/d/TavroPlusO/Tavro.mdb", "a/x/"} << "a/b/c/d/TavroPlusO/Tavro.mdb" << -1;
    // Names match in either case, but the path returned is spelled as on disk.
    QTest::newRow("case on disk kept")
        << QStringList{"x/TAVROPLUSO/tavro.MDB"} << "x/TAVROPLUSO/tavro.MDB" << -1;
    QTest::newRow("directly under the root") << QStringList{"TavroPlusO/Tavro.mdb"} << "TavroPlusO/Tavro.mdb" << -1;
    // One level down beats two: walking depth first in name order would reach a/b before z.
    QTest::newRow("nearer the root first")
        << QStringList{"a/b/TavroPlusO/Tavro.mdb", "z/TavroPlusO/Tavro.mdb"} << "z/TavroPlusO/Tavro.mdb" << -1;
    // b is created first, so the win of a cannot come from the order of creation.
    QTest::newRow("same depth: first listed")
        << QStringList{"b/TavroPlusO/Tavro.mdb", "a/TavroPlusO/Tavro.mdb"} << "a/TavroPlusO/Tavro.mdb" << -1;
    QTest::newRow("folder without the file is walked into")
        << QStringList{"TavroPlusO/Leeme.txt", "TavroPlusO/TavroPlusO/Tavro.mdb"}
        << "TavroPlusO/TavroPlusO/Tavro.mdb" << -1;
    // The folder directly holding the file has to be TavroPlusO; Tavro is not enough, nor is an
    // entry of the right name but the wrong kind, as in the next two rows.
    QTest::newRow("file outside the folder") << QStringList{"a/Tavro.mdb", "b/Tavro/Tavro.mdb"} << "" << -1;
    QTest::newRow("a file named like the folder") << QStringList{"q/TavroPlusO"} << "" << -1;
    QTest::newRow("a folder named like the file") << QStringList{"TavroPlusO/Tavro.mdb/"} << "" << -1;
    QTest::newRow("empty drive") << QStringList{} << "" << -1;
    // Where each account has its own group, its folders are 0775 and its
    // files 0664.
    QTest::newRow("made under umask 002")
        << QStringList{"casa/anna/TavroPlusO/Tavro.mdb", "casa/anna/TavroPlusO/tavro+.exe"}
        << "casa/anna/TavroPlusO/Tavro.mdb" << 002;
}

void TestBusquedaRutaZud::search()
{
    QFETCH(QStringList, entradas);
    QFETCH(QString, esperado);
    QFETCH(int, mascara);
    if (mascara >= 0 && !FileOwnership::privateGroup())
        QSKIP("group-writable entries are the user's only under a private group, which this account lacks");
    QTemporaryDir dir;
    {
        // The mask lives only inside this block: the drive itself is made before it and the search
        // runs after it, so it shapes nothing but the entries.
        std::optional<Mascara> m;
        if (mascara >= 0)
            m.emplace(mode_t(mascara));
        crear(dir.path(), entradas);
    }
    const QString found = BuscarArchivoEnUnidad(dir.path(), QStringLiteral("Tavro.mdb"));
    // An empty expectation must stay an empty text: filePath("") would give the drive's own path.
    QCOMPARE(found, esperado.isEmpty() ? QString() : dir.filePath(esperado));
}

void TestBusquedaRutaZud::onlyWhatOtherAccountsCannotChange_data()
{
    // Another account's copy lies nearer the root than the user's own; the
    // changes are "path=mode", "path>" (given to another account), "path%"
    // (given to a group of others), "path&" (given to the user's private
    // group), "path#entries" (entries added to its access ACL) and
    // "path@target" (a symbolic link made there).
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<bool>("otraCuenta"); // needs to give files away (root)
    QTest::addColumn<QString>("esperado");

    // propia lies four folders deep and plantada two, so plantada wins whenever it is accepted. A
    // row expecting propia therefore says that its change made the search refuse the nearer copy
    // and go on.
    const QString propia = QStringLiteral("casa/anna/docs/TavroPlusO/Tavro.mdb");
    const QString plantada = QStringLiteral("tmp/TavroPlusO/Tavro.mdb");
    QTest::newRow("the user's own, nearer the root") << QStringList{} << false << plantada;
    // The sticky bit of 1777 stops others from removing entries that are not theirs, not from
    // adding new ones.
    QTest::newRow("planted in a folder every account may write")
        << QStringList{"tmp=1777"} << false << propia;
    // This row and the next set the same mode, 775; only the owning group differs, and it alone
    // turns the answer.
    QTest::newRow("TavroPlusO writable by a shared group")
        << QStringList{"tmp/TavroPlusO%", "tmp/TavroPlusO=775"} << true << propia;
    QTest::newRow("TavroPlusO writable by the user's private group")
        << QStringList{"tmp/TavroPlusO&", "tmp/TavroPlusO=775"} << false << plantada;
    QTest::newRow("a folder above writable by a shared group")
        << QStringList{"tmp%", "tmp=775"} << true << propia;
    QTest::newRow("a folder above writable by the user's private group")
        << QStringList{"tmp&", "tmp=775"} << false << plantada;
    // With an ACL the group bits are its mask: a named entry with write is
    // a grant to that account, whatever the owning group.
    QTest::newRow("TavroPlusO of the user's private group, another user may write it by its ACL")
        << QStringList{"tmp/TavroPlusO&", "tmp/TavroPlusO=775", "tmp/TavroPlusO#u:65534:rwx"} << false << propia;
    QTest::newRow("a folder above of the user's private group, another group may write it by its ACL")
        << QStringList{"tmp&", "tmp=775", "tmp#g:65534:rwx"} << false << propia;
    QTest::newRow("program of the user's private group, another user may write it by its ACL")
        << QStringList{"tmp/TavroPlusO/tavro+.exe&", "tmp/TavroPlusO/tavro+.exe=775",
                       "tmp/TavroPlusO/tavro+.exe#u:65534:rwx"}
        << false << propia;
    QTest::newRow("TavroPlusO of the user's private group, its ACL naming the user and that group")
        << QStringList{"tmp/TavroPlusO&", "tmp/TavroPlusO=775", "tmp/TavroPlusO#u:{yo}:rwx,g:{grupo}:rwx"} << false
        << plantada;
    QTest::newRow("TavroPlusO of the user's private group, another user may read it by its ACL")
        << QStringList{"tmp/TavroPlusO&", "tmp/TavroPlusO=775", "tmp/TavroPlusO#u:65534:r-x"} << false << plantada;
    QTest::newRow("TavroPlusO writable by all") << QStringList{"tmp/TavroPlusO=777"} << false << propia;
    // 646 gives write to others but not to the group, so the database file's own mode has to be
    // looked at, not just that of its folder.
    QTest::newRow("database writable by others") << QStringList{"tmp/TavroPlusO/Tavro.mdb=646"} << false << propia;
    QTest::newRow("program writable by a shared group")
        << QStringList{"tmp/TavroPlusO/tavro+.exe%", "tmp/TavroPlusO/tavro+.exe=775"} << true << propia;
    QTest::newRow("program writable by the user's private group")
        << QStringList{"tmp/TavroPlusO/tavro+.exe&", "tmp/TavroPlusO/tavro+.exe=775"} << false << plantada;
    QTest::newRow("program a link to another") << QStringList{"tmp/TavroPlusO/tavro+.exe@/bin/sh"} << false << propia;
    QTest::newRow("in another user's home") << QStringList{"tmp>"} << true << propia;
    QTest::newRow("TavroPlusO of another user") << QStringList{"tmp/TavroPlusO>"} << true << propia;
    QTest::newRow("TavroPlusO of another user, writable by its group")
        << QStringList{"tmp/TavroPlusO>", "tmp/TavroPlusO=775"} << true << propia;
    QTest::newRow("program of another user") << QStringList{"tmp/TavroPlusO/tavro+.exe>"} << true << propia;
}

void TestBusquedaRutaZud::onlyWhatOtherAccountsCannotChange()
{
    QFETCH(QStringList, cambios);
    QFETCH(bool, otraCuenta);
    QFETCH(QString, esperado);
    if (otraCuenta && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");
    const std::optional<gid_t> privado = FileOwnership::privateGroup();
    // None of the paths used contains &, so it can only be the mark. Past this line a row with
    // that mark has a group, which *privado below relies on.
    if (cambios.join(QString()).contains(QLatin1Char('&')) && !privado)
        QSKIP("the account running the tests has no private group");

    QTemporaryDir drive;
    crear(drive.path(), {"casa/anna/docs/TavroPlusO/Tavro.mdb", "casa/anna/docs/TavroPlusO/tavro+.exe",
                         "tmp/TavroPlusO/Tavro.mdb", "tmp/TavroPlusO/tavro+.exe"});
    // Fixes the starting modes before the changes, or the umask of the account running the tests
    // would decide some rows.
    modosHabituales(drive.path());
    // The changes are applied in the order listed, and the order matters with an ACL: its entries
    // go in after the chmod, since a later chmod would rewrite the ACL's mask.
    for (const QString &c : cambios) {
        if (c.contains(QLatin1Char('='))) {
            const QString ruta = drive.filePath(c.section(QLatin1Char('='), 0, 0));
            // Read as octal: "775" is 0775, which is 509 in decimal.
            const uint modo = c.section(QLatin1Char('='), 1).toUInt(nullptr, 8);
            QVERIFY(::chmod(QFile::encodeName(ruta).constData(), modo) == 0);
        } else if (c.contains(QLatin1Char('#'))) {
            ACL_O_SALTAR(drive.filePath(c.section(QLatin1Char('#'), 0, 0)), c.section(QLatin1Char('#'), 1));
        } else if (c.endsWith(QLatin1Char('>'))) {
            const QString ruta = drive.filePath(c.chopped(1));
            // lchown acts on the entry itself and goes no deeper, so with "tmp>" the folder
            // changes hands while TavroPlusO inside it stays the user's.
            QVERIFY(::lchown(QFile::encodeName(ruta).constData(), 4242, 4242) == 0);
        } else if (c.endsWith(QLatin1Char('%')) || c.endsWith(QLatin1Char('&'))) {
            const QString ruta = drive.filePath(c.chopped(1));
            const gid_t grupo = c.endsWith(QLatin1Char('%')) ? 4242 : *privado;
            // uid_t(-1) leaves the owner as it is, so the group is the only difference.
            QVERIFY(::lchown(QFile::encodeName(ruta).constData(), uid_t(-1), grupo) == 0);
        } else {
            const QString ruta = drive.filePath(c.section(QLatin1Char('@'), 0, 0));
            QVERIFY(QFile::remove(ruta));
            QVERIFY(QFile::link(c.section(QLatin1Char('@'), 1), ruta));
        }
    }
    QCOMPARE(BuscarArchivoEnUnidad(drive.path(), QStringLiteral("Tavro.mdb")), drive.filePath(esperado));

    // A drive every account may write is not searched at all.
    QVERIFY(::chmod(QFile::encodeName(drive.path()).constData(), 01777) == 0);
    QCOMPARE(BuscarArchivoEnUnidad(drive.path(), QStringLiteral("Tavro.mdb")), QString());
    QVERIFY(::chmod(QFile::encodeName(drive.path()).constData(), 0700) == 0);
}

void TestBusquedaRutaZud::symbolicLinksAreNotFollowed()
{
    QTemporaryDir outside;
    QTemporaryDir drive;
    crear(outside.path(), {"TavroPlusO/Tavro.mdb"});
    crear(drive.path(), {"a/", "b/"});
    // The first link leads to a folder that holds a TavroPlusO, the second is itself named
    // TavroPlusO, and the third leads back to the drive. Following the last one would send the
    // walk round in a circle.
    QVERIFY(QFile::link(outside.path(), drive.filePath("a/fora")));
    QVERIFY(QFile::link(outside.filePath("TavroPlusO"), drive.filePath("b/TavroPlusO")));
    QVERIFY(QFile::link(drive.path(), drive.filePath("b/bucle")));
    QCOMPARE(BuscarArchivoEnUnidad(drive.path(), QStringLiteral("Tavro.mdb")), QString());
}

void TestBusquedaRutaZud::drivesInOrderFirstFindWins()
{
    QTemporaryDir c, d, e;
    crear(d.path(), {"TavroPlusO/Tavro.mdb"});
    crear(e.path(), {"TavroPlusO/Tavro.mdb"});
    // The first drive is empty and the second does not exist; neither may stop the search. Both d
    // and e hold the database, so the order given decides.
    BusquedaRutaZud search({c.path(), QStringLiteral("/no/such/drive"), d.path(), e.path()});
    // paso does one piece of the work and returns true once the search is over, so encontrado is
    // read only after the loop.
    while (!search.paso()) {
    }
    QCOMPARE(search.encontrado(), d.filePath("TavroPlusO/Tavro.mdb"));

    // A drive reached again from another mount point is not walked twice,
    // and what it holds is still found from the first one.
    crear(c.path(), {"a/b/", "x/TavroPlusO/Tavro.mdb"});
    // a is searched on its own first and holds no database; then c is walked, where a turns up
    // again, and x gives the find.
    BusquedaRutaZud again({c.filePath("a"), c.path(), c.path()});
    while (!again.paso()) {
    }
    QCOMPARE(again.encontrado(), c.filePath("x/TavroPlusO/Tavro.mdb"));
}

void TestBusquedaRutaZud::progressCyclesThenFull()
{
    QTemporaryDir dir;
    QStringList folders;
    for (int i = 0; i < 150; ++i)
        folders << QStringLiteral("f%1/s/").arg(i, 3, 10, QLatin1Char('0'));
    // The database lies deepest and in the last folder, so a walk going level by level has passed
    // the other folders before it.
    folders << "f149/s/t/TavroPlusO/Tavro.mdb";
    crear(dir.path(), folders);
    BusquedaRutaZud search({dir.path()});
    int highest = -1;
    bool wrapped = false;
    int previous = 0;
    while (!search.paso()) {
        // 100 is kept for the finished search; while paso returns false the range is 0 to 99.
        QVERIFY(search.progreso() >= 0 && search.progreso() < 100);
        wrapped = wrapped || search.progreso() < previous;
        previous = search.progreso();
        highest = std::max(highest, search.progreso());
    }
    QCOMPARE(highest, 99);
    QVERIFY(wrapped);
    QCOMPARE(search.progreso(), 100);
    QVERIFY(!search.encontrado().isEmpty());
}

void TestBusquedaRutaZud::configure_data()
{
    QTest::addColumn<QString>("known");       // RutaZud before the search
    QTest::addColumn<bool>("onDisk");          // the drive holds the database
    QTest::addColumn<bool>("knownIsFound");    // RutaZud already names it
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("stored");       // "" = the path found

    // Result 1 writes the path to the ini file, 2 leaves the file alone, 3 writes "No".
    QTest::newRow("found, new") << "" << true << false << 1 << "";
    // "keep" is what the test puts in the ini file beforehand; finding it afterwards shows that
    // the entry was not rewritten.
    QTest::newRow("found, already known") << "" << true << true << 2 << "keep";
    // The three blanks are a value of their own: the session must still hold exactly them after a
    // failed search.
    QTest::newRow("not found") << "   " << false << false << 3 << "No";
}

void TestBusquedaRutaZud::configure()
{
    QFETCH(QString, known);
    QFETCH(bool, onDisk);
    QFETCH(bool, knownIsFound);
    QFETCH(int, result);
    QFETCH(QString, stored);

    QTemporaryDir drive;
    if (onDisk)
        crear(drive.path(), {"Tavro/TavroPlusO/Tavro.mdb"});
    const QString path = drive.filePath("Tavro/TavroPlusO/Tavro.mdb");
    Sesion &s = sesion();
    s.RutaIni = drive.filePath("karvo.ini");
    s.RutaZud = knownIsFound ? path : known;
    QVERIFY(EscribirIni(s.RutaIni, "BASE DE DATOS", "RutaZud", "keep"));

    QCOMPARE(int(ConfigurarRutaZud(QStringList{drive.path()})), result);
    const QString inIni = LeerIni(s.RutaIni, "BASE DE DATOS", "RutaZud");
    QCOMPARE(inIni, stored.isEmpty() ? path : stored);
    if (result == 3)
        QCOMPARE(s.RutaZud, known); // the run keeps its value
    else
        QCOMPARE(s.RutaZud, path);
}

void TestBusquedaRutaZud::fixedDrivesOfMountTable()
{
    // The table is given as text, so the result does not depend on the machine. File system type
    // alone does not decide: vfat stays at /boot/efi and goes under /media. fuseblk stays while
    // fuse.sshfs goes. The \040 of the table stands for a blank, and the expected list is in name
    // order, not table order.
    const QString table = QStringLiteral(
        "sysfs /sys sysfs rw,nosuid 0 0\n"
        "proc /proc proc rw 0 0\n"
        "udev /dev devtmpfs rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n"
        "/dev/nvme0n1p3 /home ext4 rw 0 0\n"
        "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
        "/dev/nvme0n1p3 /srv/lligat ext4 rw 0 0\n"
        "/dev/sdb1 /media/anna/USB vfat rw 0 0\n"
        "/dev/sdc1 /run/media/anna/DISC exfat rw 0 0\n"
        "server:/export /mnt/nfs nfs4 rw 0 0\n"
        "//nas/dades /mnt/nas cifs rw 0 0\n"
        "anna@host: /mnt/ssh fuse.sshfs rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "/dev/sdd1 /mnt/Dades\\040Feina ntfs3 rw 0 0\n"
        "/dev/sde1 /mnt/windows fuseblk rw 0 0\n"
        "/dev/sdf2 /dades btrfs rw,subvol=/@dades 0 0\n"
        "/dev/sdf2 /dades/copies btrfs rw,subvol=/@copies 0 0\n");
    // Mount points that share a device stay: btrfs subvolumes are file
    // systems of their own, which the walk of their parent does not enter.
    QCOMPARE(UnidadesFijasDeTabla(table),
             (QStringList{"/", "/boot/efi", "/dades", "/dades/copies", "/home", "/mnt/Dades Feina", "/mnt/windows",
                          "/srv/lligat"}));
}

QTEST_GUILESS_MAIN(TestBusquedaRutaZud)
#include "tst_busquedarutazud.moc"
