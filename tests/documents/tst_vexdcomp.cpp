/*
 * Runs the built vexdcomp as a child process in a throwaway program folder and judges it by its
 * exit code, its error text and what the folder holds afterwards. A test writes the old files,
 * builds an archive with PaqueteActualizacion, records the tree, runs the extractor and compares
 * the tree again. The exit codes expected are 0 for a finished update, 1 for a password on the
 * command line, 2 for an archive refused as a whole, and 3 for a wrong password or a destination
 * that stands in the way. Two tests go on to run RecuperarActualizacion in the test process
 * itself, which needs ProgramFolder pointed at the throwaway folder first.
 */
#include "platform/FailureReport.h"
#include "platform/ProgramFolder.h"
#include "shell/IniciarPrograma.h"
#include "support/BloqueoCarpetaAjena.h"
#include "support/OtraCuenta.h"
#include "support/PaqueteActualizacion.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The update's extractor: extracts the encrypted archive over the folder it
// runs in, with the password read from its standard input, and refuses
// whole any archive with an entry that would land outside that folder.
class TestVexdcomp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so no row sees files
    // left by another.
    void init();
    void extractsOverTheFolder();
    void wrongPasswordWritesNothing();
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once for
    // each row that one adds.
    void refusedEntries_data();
    void refusedEntries();
    void passwordOnCommandLineIsRefused();
    void destinationIsKept_data();
    void destinationIsKept();
    void refusedArchives_data();
    void refusedArchives();
    void aMoveThatFailsPutsEverythingBack();
    void aFileThatCannotBeReplaced_data();
    void aFileThatCannotBeReplaced();
    void installedModes();
    void everyStepOfTheMovesCanBeCutShort();
    void anotherAccountsLockOnTheFolderStopsNoUpdate();

private:
    // Returns the exit code, or -1 when the program does not start, takes too long or dies from a
    // signal, so such a run matches none of the codes the tests expect. The error text is filled
    // in only after a normal exit.
    int ejecutar(const QStringList &argumentos, const QByteArray &entrada, QByteArray *errores = nullptr);
    // Sorted relative names only: a file whose bytes or mode changed gives the same list, so tests
    // that care about those use leer or volcado.
    QStringList contenido(const QString &carpeta) const;
    // Every entry under the folder with its mode and bytes.
    static QStringList volcado(const QString &carpeta);
    // The parent folder must exist already. A failed QVERIFY in here marks the test as failed but
    // returns only from this helper, so the caller carries on.
    static void escribir(const QString &ruta, const QByteArray &datos);
    // A file that is missing or cannot be opened reads as empty, so comparing with a text that is
    // not empty also proves that the file is there.
    static QByteArray leer(const QString &ruta);

    // Owns the temporary tree, which is deleted with it. The program folder is a subfolder of it,
    // so a file written one level too high still lands where the tests look.
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_programa; // the folder the extractor runs in
    // The process id makes the text distinctive, so finding it in the error output can only mean
    // that the password was printed.
    const QString m_clave = QStringLiteral("Prova-%1").arg(QCoreApplication::applicationPid());
};

void TestVexdcomp::init()
{
    // The new folder is made before the old object is destroyed, and destroying that one removes
    // the previous test's tree from the disk.
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    m_programa = m_base->filePath(QStringLiteral("programa"));
    QVERIFY(QDir().mkpath(m_programa));
}

int TestVexdcomp::ejecutar(const QStringList &argumentos, const QByteArray &entrada, QByteArray *errores)
{
    QProcess p;
    // The extractor writes into its working directory, and a relative archive name such as act.exe
    // is looked up there too.
    p.setWorkingDirectory(m_programa);
    p.start(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), argumentos);
    if (!p.waitForStarted(10000))
        return -1;
    p.write(entrada);
    // End of file ends the password for the callers that send it without a newline; a child still
    // waiting for input would otherwise run into the time limit below.
    p.closeWriteChannel();
    // After a crash the exit code means nothing, so the exit status is checked before the code is
    // used.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (errores)
        *errores = p.readAllStandardError();
    return p.exitCode();
}

QStringList TestVexdcomp::contenido(const QString &carpeta) const
{
    QStringList lista;
    // Hidden takes in dot files such as a forgotten .vexdcomp-diari, and System takes in broken
    // links. Links to folders are listed but not entered, because FollowSymlinks is not given.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        lista << QDir(carpeta).relativeFilePath(it.next());
    // The iterator promises no order, and the lists are compared element by element.
    lista.sort();
    return lista;
}

QStringList TestVexdcomp::volcado(const QString &carpeta)
{
    QStringList lista;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // lstat describes a link itself and not its target, so a file swapped for a link to an
        // equal file still changes the dump.
        struct stat st{};
        ::lstat(QFile::encodeName(ruta).constData(), &st);
        // The mode is octal with the file type included and the bytes are in hex: a file x.txt of
        // mode 0644 that holds "old" gives "x.txt 100644 6f6c64". A folder cannot be opened as a
        // file, so its last part is empty.
        lista << QStringLiteral("%1 %2 %3")
                     .arg(QDir(carpeta).relativeFilePath(ruta), QString::number(st.st_mode, 8),
                          QString::fromLatin1(leer(ruta).toHex()));
    }
    lista.sort();
    return lista;
}

void TestVexdcomp::escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray TestVexdcomp::leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestVexdcomp::extractsOverTheFolder()
{
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    // This name is not in the archive, so the file has to come through the update untouched.
    escribir(QDir(m_programa).filePath("karvo.ini"), "kept");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    // The template is given without a mode; the check further down expects it to be installed as
    // 0644.
    QVERIFY(PaqueteActualizacion::crearZip(
        archivo, {{"karvo", "new program", 0755}, {"vexdcomp", "new extractor", 0755}, {"rpt/Elec1.rpt", "template"}},
        m_clave));

    // The modes are the archive's, whatever the umask of whoever runs it.
    QProcess p;
    p.setWorkingDirectory(m_programa);
    // The modifier runs in the child before the program starts, so the test's own umask does not
    // change. Under 077 a file merely created as 0755 would end as 0700 and one of 0644 as 0600,
    // which the mode checks below would catch.
    p.setChildProcessModifier([] { ::umask(077); });
    p.start(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), {"x", "-r", "-y", "act.exe"});
    QVERIFY(p.waitForStarted(10000));
    p.write(m_clave.toUtf8() + '\n');
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("new program"));
    QVERIFY(QFileInfo(QDir(m_programa).filePath("karvo")).isExecutable());
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits, so a
    // stray special bit fails the comparison as well.
    const auto modo = [&](const char *nombre) {
        struct stat st{};
        ::stat(QFile::encodeName(QDir(m_programa).filePath(nombre)).constData(), &st);
        return st.st_mode & 07777;
    };
    QCOMPARE(modo("karvo"), 0755u);
    QCOMPARE(modo("vexdcomp"), 0755u);
    QCOMPARE(modo("rpt/Elec1.rpt"), 0644u);
    QCOMPARE(leer(QDir(m_programa).filePath("rpt/Elec1.rpt")), QByteArray("template"));
    // The old program is kept as Backup.exe until the next start; nothing
    // of the staging is left.
    QCOMPARE(leer(QDir(m_programa).filePath("Backup.exe")), QByteArray("old program"));
    // The list is exact: a staging folder, journal or lock left behind would add a name. act.exe
    // stays because the archive itself was put in this folder.
    QCOMPARE(contenido(m_programa),
             QStringList({"Backup.exe", "act.exe", "karvo", "karvo.ini", "rpt", "rpt/Elec1.rpt", "vexdcomp"}));
}

void TestVexdcomp::wrongPasswordWritesNothing()
{
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    // a.txt comes before the program and does not exist yet, so an extractor that wrote entries
    // while still finding out about the password would add it to the listing.
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"a.txt", "first"}, {"karvo", "new program", 0755}}, m_clave));
    const QStringList antes = contenido(m_programa);

    const QByteArray equivocada = "Equivocada-" + QByteArray::number(QCoreApplication::applicationPid());
    QByteArray errores;
    QCOMPARE(ejecutar({"x", "act.exe"}, equivocada + '\n', &errores), 3);
    QCOMPARE(contenido(m_programa), antes);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("old program"));
    QVERIFY(!errores.isEmpty());
    // Neither the password that was typed nor the right one may be repeated in the error text.
    QVERIFY(!errores.contains(equivocada));
    QVERIFY(!errores.contains(m_clave.toUtf8()));
}

void TestVexdcomp::refusedEntries_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("modo");
    QTest::newRow("parent folder") << "../fora.txt" << 0644;
    // From the program folder, rpt goes down one level and the two .. parts go up two, which ends
    // at fora.txt beside the program folder, just as in the first row.
    QTest::newRow("parent inside a path") << "rpt/../../fora.txt" << 0644;
    QTest::newRow("absolute path") << "@base/fora.txt" << 0644;
    // 0120777 is the Unix mode of a symbolic link. An archive keeps a link's target as the entry's
    // content, here the path of fora.txt outside the folder.
    QTest::newRow("link") << "enllac" << 0120777;
    // Names that are reserved once made plain.
    QTest::newRow("the database behind ./") << ".//karvo.mdb" << 0644;
    // Dropping the three . parts leaves karvo.mdb-wal, so a comparison with the raw entry name
    // would not recognise it.
    QTest::newRow("the database behind a . part") << "./././karvo.mdb-wal" << 0644;
    QTest::newRow("the running program's lock") << ".//karvo.lck" << 0644;
    QTest::newRow("the update's journal behind ./") << "./.vexdcomp-diari" << 0644;
    QTest::newRow("the update's lock") << ".vexdcomp-bloqueig" << 0644;
}

void TestVexdcomp::refusedEntries()
{
    QFETCH(QString, nombre);
    QFETCH(int, modo);
    // The rows are built before init has made the folder for this run, so the absolute path can be
    // filled in only now.
    nombre.replace(QLatin1String("@base"), m_base->path());
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    // The harmless entry comes first: nothing at all may be written.
    QVERIFY(PaqueteActualizacion::crearZipCrudo(
        archivo, {{"karvo", "new program", 0755}, {nombre, m_base->filePath("fora.txt").toUtf8(), modo}}));
    // The whole base folder is listed, not just the program folder, so that a file dropped beside
    // the program shows up.
    const QStringList antes = contenido(m_base->path());

    // Code 2 tells a refused archive from a password failure, which gives 3.
    QCOMPARE(ejecutar({"x", "-r", "-y", "act.exe"}, m_clave.toUtf8()), 2);
    QCOMPARE(contenido(m_base->path()), antes);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("old program"));
}

void TestVexdcomp::passwordOnCommandLineIsRefused()
{
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"karvo", "new program", 0755}}, m_clave));
    // The password is joined to -p as one argument and standard input is empty. The run has to
    // stop with code 1 although the password is the right one.
    QCOMPARE(ejecutar({"x", "-p" + m_clave, "act.exe"}, QByteArray()), 1);
    QVERIFY(!QFile::exists(QDir(m_programa).filePath("karvo")));
}

void TestVexdcomp::destinationIsKept_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("link to a folder outside") << "link";
    QTest::newRow("folder where a file goes") << "folder";
}

void TestVexdcomp::destinationIsKept()
{
    QFETCH(QString, caso);
    const QString fuera = m_base->filePath("fuera");
    QVERIFY(QDir().mkpath(fuera));
    // In the link case rpt leads to fuera, so writing rpt/Elec1.rpt through it would put a file
    // outside the program folder. In the other case a folder already has the name Elec1.rpt.
    if (caso == "link")
        QVERIFY(QFile::link(fuera, QDir(m_programa).filePath("rpt")));
    else
        QVERIFY(QDir().mkpath(QDir(m_programa).filePath("rpt/Elec1.rpt")));
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"karvo", "new program", 0755}, {"rpt/Elec1.rpt", "x"}}, m_clave));
    const QStringList antes = contenido(m_base->path());

    // The archive is well formed and the obstacle is in the destination, hence 3 and not 2. There
    // was no karvo before the run, so one that was installed and not taken back would alter the
    // listing.
    QCOMPARE(ejecutar({"x", "act.exe"}, m_clave.toUtf8()), 3);
    QCOMPARE(contenido(m_base->path()), antes);
    QVERIFY(contenido(fuera).isEmpty());
}

void TestVexdcomp::refusedArchives_data()
{
    // The value selects the change made to the archive; in the last two rows it is also the name
    // of the extra entry.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // what the refusal says
    QTest::newRow("central directory missing") << "sin directorio" << "arxiu malmès";
    QTest::newRow("central directory damaged") << "directorio roto" << "arxiu malmès";
    QTest::newRow("unpacks to more than 1 GiB") << "grande" << "més del màxim";
    QTest::newRow("no program file") << "sin programa" << "no porta el programa";
    QTest::newRow("program not executable") << "no ejecutable" << "no és executable";
    QTest::newRow("the database") << "karvo.mdb" << "no pot escriure";
    QTest::newRow("a name of the update's own") << ".vexdcomp-diari" << "no pot escriure";
}

// An archive refused as a whole: nothing at all is written.
void TestVexdcomp::refusedArchives()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    escribir(QDir(m_programa).filePath("karvo.mdb"), "the stored projects");
    // The archive lies outside the program folder here, but still inside the tree that is dumped
    // before and after.
    const QString archivo = m_base->filePath("act.exe");
    QList<PaqueteActualizacion::Entrada> entradas{{"karvo", "new program", 0755}, {"rpt/Elec1.rpt", "template"}};
    if (caso == "sin programa")
        entradas.removeFirst();
    else if (caso == "no ejecutable")
        entradas.first().modo = 0644;
    else if (caso == "karvo.mdb" || caso == ".vexdcomp-diari")
        entradas.append({caso, "x"});
    QVERIFY(PaqueteActualizacion::crearZip(archivo, entradas, m_clave));
    QByteArray datos = leer(archivo);
    // These four bytes open a central directory record in a zip file. The length is passed
    // explicitly, and a result above 0 also proves that entries stand before the directory.
    const qsizetype directorio = datos.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY(directorio > 0);
    if (caso == "sin directorio") {
        // Cut just before the central directory: every entry is whole.
        escribir(archivo, datos.left(directorio));
    } else if (caso == "directorio roto") {
        // Offset 3 is the last byte of the signature, so 50 4b 01 02 becomes 50 4b 01 7f. The file
        // keeps its length and its other bytes, and only the record's mark is wrong.
        datos[directorio + 3] = '\x7f';
        escribir(archivo, datos);
    } else if (caso == "grande") {
        // 0x40000001 is 1073741825, one byte more than 1 GiB. The archive built earlier at this
        // path is replaced.
        QVERIFY(PaqueteActualizacion::crearZipDeclarado(archivo, {{"karvo", "new program", 0755}}, 0x40000001u));
    }
    // Taken after the archive was altered, so the dump compared at the end already includes the
    // altered file.
    const QStringList antes = volcado(m_base->path());

    QByteArray errores;
    QCOMPARE(ejecutar({"x", "-r", "-y", archivo}, m_clave.toUtf8() + '\n', &errores), 2);
    QVERIFY2(errores.contains(motivo.toUtf8()), errores.constData());
    QCOMPARE(volcado(m_base->path()), antes);
}

// A file that cannot be put in place (a folder holds its name) after others
// were: those go back, and the folder is byte for byte as before.
void TestVexdcomp::aMoveThatFailsPutsEverythingBack()
{
    escribir(QDir(m_programa).filePath("Poblacions.txt"), "old towns");
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    // Qt gives each class of user one hex digit: 7 for owner, 7 for current user, 5 for group and
    // 5 for others, which is mode 0755 on disk.
    QVERIFY(QFile::setPermissions(QDir(m_programa).filePath("karvo"), QFile::Permissions(0x7755)));
    escribir(QDir(m_programa).filePath("karvo.mdb"), "the stored projects");
    // The folder dins inside keeps zz/Elec1.rpt from being empty, so neither a rename over it nor
    // a plain rmdir can clear the name.
    QVERIFY(QDir().mkpath(QDir(m_programa).filePath("zz/Elec1.rpt/dins")));
    const QString archivo = m_base->filePath("act.exe");
    // The blocked entry is the last one. Before it come two files that replace old ones and one in
    // a folder that does not exist yet, so going back means restoring files and also removing
    // nova.
    QVERIFY(PaqueteActualizacion::crearZip(archivo,
                                           {{"Poblacions.txt", "new towns"},
                                            {"karvo", "new program", 0755},
                                            {"nova/Elec9.rpt", "new sheet"},
                                            {"zz/Elec1.rpt", "new template"}},
                                           m_clave));
    const QStringList antes = volcado(m_base->path());

    QByteArray errores;
    QCOMPARE(ejecutar({"x", "-r", "-y", archivo}, m_clave.toUtf8() + '\n', &errores), 3);
    QVERIFY2(errores.contains("zz/Elec1.rpt"), errores.constData());
    QCOMPARE(volcado(m_base->path()), antes);
}

void TestVexdcomp::aFileThatCannotBeReplaced_data()
{
    QTest::addColumn<QString>("inmutable");
    QTest::newRow("the first file moved") << "Poblacions.txt";
    QTest::newRow("the last file moved, after others") << "rpt/Elec1.rpt";
}

// A shipped file that cannot be replaced (immutable): the update fails, the
// files it had replaced go back, the one it could not replace is left as it
// is, nothing of the update stays, and the next start has nothing to say.
void TestVexdcomp::aFileThatCannotBeReplaced()
{
    QFETCH(QString, inmutable);
    escribir(QDir(m_programa).filePath("Poblacions.txt"), "old towns");
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    QVERIFY(QFile::setPermissions(QDir(m_programa).filePath("karvo"), QFile::Permissions(0x7755)));
    QVERIFY(QDir().mkpath(QDir(m_programa).filePath("rpt")));
    escribir(QDir(m_programa).filePath("rpt/Elec1.rpt"), "old template");
    // Owner and current user share the same bits on disk, so 0x6400 becomes mode 0600. A file put
    // back with an ordinary 0644 would show in the dump.
    QVERIFY(QFile::setPermissions(QDir(m_programa).filePath("rpt/Elec1.rpt"), QFile::Permissions(0x6400)));
    const QString archivo = m_base->filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo,
                                           {{"Poblacions.txt", "new towns"},
                                            {"karvo", "new program", 0755},
                                            {"nova/Elec9.rpt", "new sheet"},
                                            {"rpt/Elec1.rpt", "new template"}},
                                           m_clave));
    const QString bloqueado = QDir(m_programa).filePath(inmutable);
    // Returns false as well when chattr is not installed, because waitForFinished fails for a
    // process that did not start.
    const auto chattr = [&](const char *bandera) {
        QProcess p;
        p.start(QStringLiteral("chattr"), {QString::fromLatin1(bandera), bloqueado});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // Done after the old files are written, since an immutable file can no longer be opened for
    // writing.
    if (!chattr("+i"))
        QSKIP("this machine does not let a test make a file immutable (chattr +i)");
    // Runs however the test ends. With the flag still set the file could not be deleted, and the
    // temporary folder would stay on the disk.
    const auto liberar = qScopeGuard([&] { chattr("-i"); });
    const QStringList antes = volcado(m_base->path());

    QByteArray errores;
    QCOMPARE(ejecutar({"x", "-r", "-y", archivo}, m_clave.toUtf8() + '\n', &errores), 3);
    QVERIFY2(errores.contains(inmutable.toUtf8()), errores.constData());
    QCOMPARE(volcado(m_base->path()), antes);

    // The path belongs to the whole process, so the guard puts it back even when a check below
    // returns early.
    const QString carpetaAntes = ProgramFolder::path();
    const auto restaurar = qScopeGuard([&] { ProgramFolder::setPath(carpetaAntes); });
    ProgramFolder::setPath(m_programa);
    ScriptedPrompts prompts;
    FailureReport informe(QStringLiteral("KarvoOstral"));
    // The extractor has already put its files back, so this start must find nothing to report and
    // must leave names, modes and bytes as they are.
    RecuperarActualizacion(informe);
    QVERIFY(!informe.failed());
    QCOMPARE(volcado(m_base->path()), antes);
}

// The modes an archive gives are kept except that nothing it installs is
// writable by group or others, whatever the umask, and the update settings
// are their owner's only.
void TestVexdcomp::installedModes()
{
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = m_base->filePath("act.exe");
    // These modes carry the file type too: 0100777 is a regular file and 040777 a folder. The
    // folder implicita has no entry of its own, so its mode is the extractor's choice.
    QVERIFY(PaqueteActualizacion::crearZipCrudo(archivo, {{"karvo", "new program", 0100777},
                                                         {"Poblacions.txt", "towns", 0100666},
                                                         {"lectura.txt", "read only", 0100444},
                                                         {"nova/", "", 040777},
                                                         {"implicita/Elec9.rpt", "sheet", 0100664},
                                                         {"actualitzacio.ini", "[ARXIU]\n", 0100644}}));
    QProcess p;
    p.setWorkingDirectory(m_programa);
    // With umask 0 the system removes no bits, so the group and others write bits can be missing
    // only because the extractor cleared them: 0777 becomes 755, 0666 and 0664 become 644, and
    // 0444 stays.
    p.setChildProcessModifier([] { ::umask(0); });
    p.start(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), {"x", "-r", "-y", archivo});
    QVERIFY(p.waitForStarted(10000));
    p.write(m_clave.toUtf8() + '\n');
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    QStringList modos;
    for (const char *nombre :
         {"karvo", "Poblacions.txt", "lectura.txt", "nova", "implicita", "implicita/Elec9.rpt", "actualitzacio.ini"}) {
        struct stat st{};
        // A name that was not installed fails here instead of being listed with mode 0.
        QCOMPARE(::lstat(QFile::encodeName(QDir(m_programa).filePath(nombre)).constData(), &st), 0);
        modos << QStringLiteral("%1 %2").arg(QString::fromLatin1(nombre), QString::number(st.st_mode & 07777, 8));
    }
    QCOMPARE(modos, QStringList({"karvo 755", "Poblacions.txt 644", "lectura.txt 444", "nova 755", "implicita 755",
                                 "implicita/Elec9.rpt 644", "actualitzacio.ini 600"}));
}

// The extractor killed after each step of the update in turn (as a crash or
// a power loss would stop it): at every moment each file is wholly old or
// wholly new and the program runs; the next start leaves the whole set old
// (stopped before the last move) or new, and nothing of the update behind.
void TestVexdcomp::everyStepOfTheMovesCanBeCutShort()
{
    // karvo is a script that prints which set it belongs to, so running it shows which one is in
    // place. karvo.ini and karvo.mdb have no new counterpart and must keep these bytes throughout.
    const QMap<QString, QByteArray> viejos{{"karvo", "#!/bin/sh\necho vell\n"},
                                           {"vexdcomp", "#!/bin/sh\nexit 0\n"},
                                           {"Poblacions.txt", "old towns"},
                                           {"rpt/Elec1.rpt", "old template"},
                                           {"karvo.ini", "[BASE DE DATOS]\nRutaZud=No\n"},
                                           {"karvo.mdb", "the stored projects"}};
    const QMap<QString, QByteArray> nuevos{{"karvo", "#!/bin/sh\necho nou\n"},
                                           {"vexdcomp", "#!/bin/sh\nexit 1\n"},
                                           {"Poblacions.txt", "new towns"},
                                           {"rpt/Elec1.rpt", "new template"},
                                           {"rpt/nou/Elec9.rpt", "new sheet"}};
    const QString archivo = m_base->filePath("act.exe");
    QList<PaqueteActualizacion::Entrada> entradas;
    for (auto it = nuevos.cbegin(); it != nuevos.cend(); ++it)
        entradas.append({it.key(), it.value(), it.value().startsWith("#!") ? 0755 : 0644});
    QVERIFY(PaqueteActualizacion::crearZip(archivo, entradas, m_clave));
    // The old set with the new one laid over it: four files replaced, one added and two left
    // alone, seven in all.
    QMap<QString, QByteArray> todoNuevo = viejos;
    for (auto it = nuevos.cbegin(); it != nuevos.cend(); ++it)
        todoNuevo.insert(it.key(), it.value());

    // The program folder's files (not Backup.exe, which the next start
    // deletes); folders as "/".
    const auto estado = [&] {
        // Dot files are included, so a journal or lock left after the recovery makes the map
        // differ from both expected sets.
        QMap<QString, QByteArray> archivos;
        QDirIterator it(m_programa, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            const QString rel = QDir(m_programa).relativeFilePath(ruta);
            if (rel != "Backup.exe")
                archivos.insert(rel, QFileInfo(ruta).isDir() ? QByteArray("/") : leer(ruta));
        }
        return archivos;
    };
    // Adds the parent folders that estado reports: rpt/nou/Elec9.rpt has slashes at 3 and 7 and
    // adds rpt and rpt/nou. The loop runs over a copy of the keys, so inserting meanwhile does not
    // disturb it.
    const auto conCarpetas = [](QMap<QString, QByteArray> archivos) {
        for (const QString &rel : archivos.keys()) {
            for (qsizetype i = rel.indexOf('/'); i > 0; i = rel.indexOf('/', i + 1))
                archivos.insert(rel.left(i), "/");
        }
        return archivos;
    };
    const auto programaDice = [&]() -> QByteArray {
        QProcess p;
        p.start(QDir(m_programa).filePath("karvo"), QStringList());
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit ? p.readAllStandardOutput()
                                                                                  : QByteArray("not runnable");
    };
    const QString antes = ProgramFolder::path();
    const auto restaurar = qScopeGuard([&] { ProgramFolder::setPath(antes); });
    ProgramFolder::setPath(m_programa);

    int deshechas = 0;
    int terminadas = 0;
    bool completa = false;
    // The limit of 100 only keeps the loop from running for ever; reaching it without a whole
    // update fails the check on completa after the loop.
    for (int paso = 0; paso < 100 && !completa; ++paso) {
        // Each pass starts from the complete old set. The archive is kept outside this folder, so
        // it survives the removal.
        QVERIFY(QDir(m_programa).removeRecursively());
        for (auto it = viejos.cbegin(); it != viejos.cend(); ++it) {
            QVERIFY(QDir().mkpath(QFileInfo(QDir(m_programa).filePath(it.key())).path()));
            escribir(QDir(m_programa).filePath(it.key()), it.value());
            if (it.value().startsWith("#!"))
                QVERIFY(QFile::setPermissions(QDir(m_programa).filePath(it.key()), QFile::Permissions(0x7755)));
        }

        QProcess p;
        p.setWorkingDirectory(m_programa);
        // The child's environment is replaced as a whole, so the variable is added to a copy of
        // the current one.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("VEXDCOMP_ATURA_DESPRES_DEL_PAS"), QString::number(paso));
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), {"x", "-r", "-y", archivo});
        QVERIFY(p.waitForStarted(10000));
        p.write(m_clave.toUtf8() + '\n');
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        // A run stopped at a step does not end normally, so a normal exit means that paso is
        // beyond the last step and the loop can finish.
        completa = p.exitStatus() == QProcess::NormalExit;
        if (completa)
            QCOMPARE(p.exitCode(), 0); // past the last step: a whole update
        const QString donde = QStringLiteral("stopped after step %1").arg(paso);

        // Each file wholly old or wholly new; the program runs.
        const QMap<QString, QByteArray> cortado = estado();
        for (const QString &rel : conCarpetas(todoNuevo).keys()) {
            // "(none)" is accepted only for a path the old set lacks, such as rpt/nou/Elec9.rpt.
            // An old file that is missing at this moment, even briefly between two moves, fails.
            // Extra staging files are still allowed here.
            const QByteArray hay = cortado.value(rel, "(none)");
            QVERIFY2(hay == conCarpetas(viejos).value(rel, "(none)") || hay == conCarpetas(todoNuevo).value(rel),
                     qPrintable(donde + ": " + rel + " holds " + hay));
        }
        QVERIFY2(programaDice() == "vell\n" || programaDice() == "nou\n", qPrintable(donde));
        QVERIFY(QFileInfo(QDir(m_programa).filePath("vexdcomp")).isExecutable());

        // The next start.
        ScriptedPrompts prompts;
        FailureReport informe(QStringLiteral("KarvoOstral"));
        RecuperarActualizacion(informe);
        QVERIFY2(!informe.failed(), qPrintable(donde));
        const QMap<QString, QByteArray> despues = estado();
        // Comparing whole maps rejects a mixture: one new file among old ones equals neither set.
        QVERIFY2(despues == conCarpetas(viejos) || despues == conCarpetas(todoNuevo),
                 qPrintable(donde + ": " + QStringList(despues.keys()).join(' ')));
        if (despues == conCarpetas(viejos)) {
            // The outcome may change once, from old to new, as the stop comes later. Going back to
            // the old set after that would mean a finished update was undone.
            QVERIFY2(terminadas == 0, qPrintable(donde + ": undone after a later step was kept"));
            ++deshechas;
            QCOMPARE(programaDice(), QByteArray("vell\n"));
        } else {
            ++terminadas;
            QCOMPARE(programaDice(), QByteArray("nou\n"));
        }
    }
    QVERIFY(completa);
    // Stops before the journal, in the moves and after the update was done.
    QVERIFY2(deshechas > 5, qPrintable(QString::number(deshechas)));
    // The uninterrupted last pass counts as one, so a second one proves that at least one run that
    // was cut short also ended with the new set.
    QVERIFY(terminadas >= 2);
}

// Any account that can read the program folder can flock the folder
// itself; the extractor's lock is another, so the update goes on, and
// leaves nothing of its lock behind.
void TestVexdcomp::anotherAccountsLockOnTheFolderStopsNoUpdate()
{
    OTRA_CUENTA_O_SALTAR();
    // QTemporaryDir makes its folder for the owner alone; other accounts need to get through it to
    // reach the program folder and lock it.
    QVERIFY(QFile::setPermissions(m_base->path(), QFile::Permissions(0x7755)));
    QVERIFY(QFile::setPermissions(m_programa, QFile::Permissions(0x7755)));
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = m_base->filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"karvo", "new program", 0755}}, m_clave));
    // The object lives to the end of the test, so the lock is held while the extractor runs.
    // Without the check on tomado the test could pass with no lock at all.
    BloqueoCarpetaAjena ajeno(m_programa);
    QVERIFY(ajeno.tomado());

    QByteArray errores;
    QCOMPARE(ejecutar({"x", "-r", "-y", archivo}, m_clave.toUtf8() + '\n', &errores), 0);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("new program"));
    QCOMPARE(contenido(m_programa), QStringList({"Backup.exe", "karvo"}));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestVexdcomp)
#include "tst_vexdcomp.moc"
