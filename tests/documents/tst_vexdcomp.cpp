#include "support/PaqueteActualizacion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The update's extractor: extracts the encrypted archive over the folder it
// runs in, with the password read from its standard input, and refuses
// whole any archive with an entry that would land outside that folder.
class TestVexdcomp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void extractsOverTheFolder();
    void wrongPasswordWritesNothing();
    void refusedEntries_data();
    void refusedEntries();
    void passwordOnCommandLineIsRefused();
    void destinationIsKept_data();
    void destinationIsKept();

private:
    int ejecutar(const QStringList &argumentos, const QByteArray &entrada, QByteArray *errores = nullptr);
    QStringList contenido(const QString &carpeta) const;
    static void escribir(const QString &ruta, const QByteArray &datos);
    static QByteArray leer(const QString &ruta);

    std::unique_ptr<QTemporaryDir> m_base;
    QString m_programa; // the folder the extractor runs in
    const QString m_clave = QStringLiteral("Prova-%1").arg(QCoreApplication::applicationPid());
};

void TestVexdcomp::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    m_programa = m_base->filePath(QStringLiteral("programa"));
    QVERIFY(QDir().mkpath(m_programa));
}

int TestVexdcomp::ejecutar(const QStringList &argumentos, const QByteArray &entrada, QByteArray *errores)
{
    QProcess p;
    p.setWorkingDirectory(m_programa);
    p.start(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), argumentos);
    if (!p.waitForStarted(10000))
        return -1;
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (errores)
        *errores = p.readAllStandardError();
    return p.exitCode();
}

QStringList TestVexdcomp::contenido(const QString &carpeta) const
{
    QStringList lista;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        lista << QDir(carpeta).relativeFilePath(it.next());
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
    escribir(QDir(m_programa).filePath("karvo.ini"), "kept");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo,
                                           {{"karvo", "new program", 0755}, {"rpt/Elec1.rpt", "template"}}, m_clave));

    QCOMPARE(ejecutar({"x", "-r", "-y", "act.exe"}, m_clave.toUtf8() + '\n'), 0);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("new program"));
    QVERIFY(QFileInfo(QDir(m_programa).filePath("karvo")).isExecutable());
    QCOMPARE(leer(QDir(m_programa).filePath("rpt/Elec1.rpt")), QByteArray("template"));
    QCOMPARE(contenido(m_programa), QStringList({"act.exe", "karvo", "karvo.ini", "rpt", "rpt/Elec1.rpt"}));
}

void TestVexdcomp::wrongPasswordWritesNothing()
{
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"a.txt", "first"}, {"karvo", "new program", 0755}}, m_clave));
    const QStringList antes = contenido(m_programa);

    const QByteArray equivocada = "Equivocada-" + QByteArray::number(QCoreApplication::applicationPid());
    QByteArray errores;
    QCOMPARE(ejecutar({"x", "act.exe"}, equivocada + '\n', &errores), 3);
    QCOMPARE(contenido(m_programa), antes);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("old program"));
    QVERIFY(!errores.isEmpty());
    QVERIFY(!errores.contains(equivocada));
    QVERIFY(!errores.contains(m_clave.toUtf8()));
}

void TestVexdcomp::refusedEntries_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("modo");
    QTest::newRow("parent folder") << "../fora.txt" << 0644;
    QTest::newRow("parent inside a path") << "rpt/../../fora.txt" << 0644;
    QTest::newRow("absolute path") << "@base/fora.txt" << 0644;
    QTest::newRow("link") << "enllac" << 0120777;
}

void TestVexdcomp::refusedEntries()
{
    QFETCH(QString, nombre);
    QFETCH(int, modo);
    nombre.replace(QLatin1String("@base"), m_base->path());
    escribir(QDir(m_programa).filePath("karvo"), "old program");
    const QString archivo = QDir(m_programa).filePath("act.exe");
    // The harmless entry comes first: nothing at all may be written.
    QVERIFY(PaqueteActualizacion::crearZipCrudo(
        archivo, {{"karvo", "new program", 0755}, {nombre, m_base->filePath("fora.txt").toUtf8(), modo}}));
    const QStringList antes = contenido(m_base->path());

    QCOMPARE(ejecutar({"x", "-r", "-y", "act.exe"}, m_clave.toUtf8()), 2);
    QCOMPARE(contenido(m_base->path()), antes);
    QCOMPARE(leer(QDir(m_programa).filePath("karvo")), QByteArray("old program"));
}

void TestVexdcomp::passwordOnCommandLineIsRefused()
{
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"karvo", "new program", 0755}}, m_clave));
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
    if (caso == "link")
        QVERIFY(QFile::link(fuera, QDir(m_programa).filePath("rpt")));
    else
        QVERIFY(QDir().mkpath(QDir(m_programa).filePath("rpt/Elec1.rpt")));
    const QString archivo = QDir(m_programa).filePath("act.exe");
    QVERIFY(PaqueteActualizacion::crearZip(archivo, {{"karvo", "new program", 0755}, {"rpt/Elec1.rpt", "x"}}, m_clave));
    const QStringList antes = contenido(m_base->path());

    QCOMPARE(ejecutar({"x", "act.exe"}, m_clave.toUtf8()), 3);
    QCOMPARE(contenido(m_base->path()), antes);
    QVERIFY(contenido(fuera).isEmpty());
}

QTEST_GUILESS_MAIN(TestVexdcomp)
#include "tst_vexdcomp.moc"
