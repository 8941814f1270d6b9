/*
 * Runs ActualitzarPrograma end to end and also checks its signature and version rules alone. An
 * update row publishes an archive in a temporary remote folder, points the session's server slots
 * at local addresses, runs the update on a temporary program folder, then compares files, status
 * lines or the failure text. The update returns false when it succeeded and true when it failed.
 * The key pair serves the whole run, while both folders and the log are new for each data row. The
 * last tests hold FirmaActualizacion and the maker's script to the same version form.
 */
#include "platform/ProgramFolder.h"
#include "shell/net/ActualitzarPrograma.h"
#include "shell/net/FirmaActualizacion.h"
#include "shell/net/cFTP.h"
#include "store/Sesion.h"
#include "support/PaqueteActualizacion.h"
#include "support/ServidorFtpPrueba.h"
#include "support/TempProgramFolder.h"
#include "support/TestState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Actualizacion;

// The update run against a real local server with the real extractor: the
// second server when the first is down, a signed archive extracted over the
// program folder, and every failure leaving the old program in place.
class TestActualitzarPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest calls init and cleanup around each data row, not just around each test function, so a
    // row can spoil its folders freely.
    void init();
    void cleanup();
    void updatesFromTheSecondServer_data();
    void updatesFromTheSecondServer();
    void nothingChangesBeforeTheExtraction_data();
    void nothingChangesBeforeTheExtraction();
    void failedExtractionRestoresTheProgram_data();
    void failedExtractionRestoresTheProgram();
    void failedUpdateLeavesTheFolderAsItWas_data();
    void failedUpdateLeavesTheFolderAsItWas();
    void extractorGetsThePasswordOnItsInput();
    void signatures_data();
    void signatures();
    void shippedKeyIsAnEd25519PublicKey();
    void versionsAreComparedByValue_data();
    void versionsAreComparedByValue();
    void theScriptSignsOnlyTheProgramsVersionForm_data();
    void theScriptSignsOnlyTheProgramsVersionForm();

private:
    void publicar(const QList<PaqueteActualizacion::Entrada> &entradas, bool firmado = true);
    QStringList contenido() const;
    // The folder is asked for on each call, so a path built here belongs to the program folder of
    // the current row. Don't keep such a path beyond the row.
    QString enPrograma(const QString &nombre) const { return QDir(ProgramFolder::path()).filePath(nombre); }
    static void escribir(const QString &ruta, const QByteArray &datos);
    static QByteArray leer(const QString &ruta);
    void usarServidores(const QString &primero, const QString &segundo);

    // Made once and kept for all rows: what one row signs is checked with the same pair in the
    // others, and a row that wants a wrong key makes a pair of its own.
    QTemporaryDir m_claves; // the maker's key pair
    // The folder the local server hands out. It is a pointer so that init can replace it with an
    // empty one.
    std::unique_ptr<QTemporaryDir> m_remoto;
    std::unique_ptr<TempProgramFolder> m_programa;
    QStringList m_registro; // every log line of the run
    const QString m_usuario = QStringLiteral("karvo");
    // Both passwords carry the process id, as "Ftp-1234" and "Arxiu-1234" for process 1234. That
    // makes them distinctive enough for cleanup to search the log for them without matching
    // ordinary text.
    const QString m_claveFtp = QStringLiteral("Ftp-%1").arg(QCoreApplication::applicationPid());
    const QString m_claveArchivo = QStringLiteral("Arxiu-%1").arg(QCoreApplication::applicationPid());
};

namespace {
// A Qt message handler is a plain function with no object behind it, so the log of the running row
// is reached through this pointer. While it is null, messages are dropped.
QStringList *registroActual = nullptr;
void registrar(QtMsgType, const QMessageLogContext &, const QString &m)
{
    if (registroActual)
        registroActual->append(m);
}
} // namespace

// Makes the missing parent folders first, so "rpt/Elec1.rpt" can be written into an empty program
// folder. An existing file is cut to nothing before writing. The file closes on return, so a
// process started next reads the full content.
void TestActualitzarPrograma::escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// A missing file, an unreadable one, a folder and an empty file give the same empty result. Where
// the difference matters, the tests ask QFile::exists as well.
QByteArray TestActualitzarPrograma::leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestActualitzarPrograma::initTestCase()
{
    QVERIFY(PaqueteActualizacion::crearClaves(m_claves.path()));
}

void TestActualitzarPrograma::init()
{
    TestState::reset();
    m_remoto = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_remoto->filePath(QStringLiteral("KarvoOstral"))));
    // Comes before the lines below, which write through enPrograma and need the temporary folder
    // to be the program folder by then.
    m_programa = std::make_unique<TempProgramFolder>();
    escribir(enPrograma(ArchivoPrograma), "old program");
    escribir(enPrograma(QStringLiteral("karvo.ini")), "[BASE DE DATOS]\n");
    // The real extractor is copied in, so the rows run the program that unpacks in use.
    // QFile::copy refuses to overwrite, which is why the folder has to be new here.
    QVERIFY(QFile::copy(QStringLiteral(KARVO_PROGRAM_DIR "/vexdcomp"), enPrograma(Extractor)));
    // The update must find the test's public key where FirmaActualizacion looks for it; archives
    // signed by publicar would otherwise be refused.
    QVERIFY(QFile::copy(m_claves.filePath(QStringLiteral("actualitzacio_publica.pem")),
                        FirmaActualizacion::rutaClavePublica()));
    m_registro.clear();
    registroActual = &m_registro;
    // Installed last, so the log holds the messages of the row and not those of its preparation.
    qInstallMessageHandler(registrar);
}

void TestActualitzarPrograma::cleanup()
{
    // The default handler comes back before the loop below, because the loop prints the recorded
    // lines again with qDebug and they should reach the test output.
    qInstallMessageHandler(nullptr);
    registroActual = nullptr;
    for (const QString &linea : std::as_const(m_registro)) {
        // Checked for every row, whatever it tested: no recorded message may contain the server
        // password or the archive password. The check comes before the line is printed, so a
        // password is not copied to the output.
        QVERIFY2(!linea.contains(m_claveFtp) && !linea.contains(m_claveArchivo), "a password reached the log");
        qDebug().noquote() << linea;
    }
    m_programa.reset();
    m_remoto.reset();
    sesion() = Sesion();
}

// Puts the archive where the server will offer it, locked with m_claveArchivo, and its signature
// beside it as the same name plus ".sig". With firmado false no signature is made here; the caller
// then alters the archive and signs it afterwards, or leaves it unsigned on purpose.
void TestActualitzarPrograma::publicar(const QList<PaqueteActualizacion::Entrada> &entradas, bool firmado)
{
    const QString archivo = m_remoto->filePath(QStringLiteral("KarvoOstral/") + ArchivoActualizacion);
    QVERIFY(PaqueteActualizacion::crearZip(archivo, entradas, m_claveArchivo));
    if (firmado)
        QVERIFY(PaqueteActualizacion::firmar(archivo, m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"))));
}

// A picture of the program folder as sorted text, one "path=hex" entry for each file or folder. A
// file "a" holding "old" gives "a=6f6c64", and a folder "rpt" gives "rpt=" because it can't be
// read as a file. Two equal lists mean the same names and the same bytes; permissions and dates
// are not part of it.
QStringList TestActualitzarPrograma::contenido() const
{
    QStringList lista;
    const QString carpeta = ProgramFolder::path();
    // Hidden and system entries are included, so a staging folder whose name starts with a point
    // shows up as a difference.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        lista << QDir(carpeta).relativeFilePath(ruta) + QLatin1Char('=') + QString::fromLatin1(leer(ruta).toHex());
    }
    // QDirIterator promises no order, so two lists of the same folder could differ without the
    // sort.
    lista.sort();
    return lista;
}

// Fills the first two server slots with the given addresses and gives both the same user and
// password. An empty second address leaves one usable server. It sets the passwords too, so a row
// that wants a wrong one has to change it after this call.
void TestActualitzarPrograma::usarServidores(const QString &primero, const QString &segundo)
{
    Sesion &s = sesion();
    s.ServidorFtp[0] = primero;
    s.ServidorFtp[1] = segundo;
    s.UsuarioFtp = {m_usuario, m_usuario, QString()};
    s.ClaveFtp = {m_claveFtp, m_claveFtp, QString()};
}

void TestActualitzarPrograma::updatesFromTheSecondServer_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("plain") << false;
    QTest::newRow("TLS") << true;
}

void TestActualitzarPrograma::updatesFromTheSecondServer()
{
    QFETCH(bool, tls);
    // The mode 0755 is stored with the program's entry and checked after the update. The second
    // entry lies in a folder the program folder doesn't have yet, so the extraction has to create
    // it.
    publicar({{ArchivoPrograma, "new program", 0755}, {"rpt/Elec1.rpt", "new template"}});
    // Declared before the server and the client, so it is destroyed after them and the certificate
    // files exist as long as either could read them.
    QTemporaryDir certificado;
    std::unique_ptr<ServidorFtpPrueba> servidor;
    if (tls) {
        QVERIFY(ServidorFtpPrueba::crearCertificado(certificado.path()));
        servidor = std::make_unique<ServidorFtpPrueba>(m_remoto->path(), m_usuario, m_claveFtp,
                                                       certificado.filePath("certificat.pem"),
                                                       certificado.filePath("clau.pem"));
    } else {
        servidor = std::make_unique<ServidorFtpPrueba>(m_remoto->path(), m_usuario, m_claveFtp);
    }
    QVERIFY(servidor->iniciado());
    // The first slot points to a port with no server behind it, which forces the step to the
    // second slot.
    usarServidores(QStringLiteral("127.0.0.1:%1").arg(ServidorFtpPrueba::puertoCerrado()), servidor->direccion());
    // An archive and a signature left by an earlier attempt.
    escribir(enPrograma(ArchivoActualizacion), "stale");
    escribir(enPrograma(ArchivoActualizacion + ".sig"), "stale");

    sesion().Idioma = QStringLiteral("cat");
    cFTP ftp;
    if (tls)
        ftp.setCertificadosConfianza(certificado.filePath("certificat.pem"));
    // Each status line with what the program folder then holds of the
    // archive: the stale one goes once the remote folder is reached, before
    // the download.
    QStringList estados;
    // The lambda runs inside the signal, in the same thread, so it sees the folder exactly as it
    // is at that status line. Anything present that doesn't read "stale" counts as new.
    connect(&ftp, &cFTP::EstatFTP, this, [&](const QString &m) {
        const QString ruta = enPrograma(ArchivoActualizacion);
        estados << m + (leer(ruta) == "stale" ? "|stale" : QFile::exists(ruta) ? "|new" : "|none");
    });
    // The eleven expected lines are one for the dead server, five for the signature and five for
    // the archive. The archive shows up under its own name only at the last line, after its size
    // was checked, so a download cut short doesn't appear as a finished archive.
    QCOMPARE(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp), false);
    // Server 0 is down; the signature comes first, and the archive over a
    // second connection to the server that answered.
    QCOMPARE(estados, QStringList({" Conectant al servidor ...|stale", " Conectant al servidor ...|stale",
                                   " Preparant la descàrrega ...|stale", " Iniciant la descàrrega ...|none",
                                   " Comprovant mida ...|none", " Tancant connexió ...|none",
                                   " Conectant al servidor ...|none", " Preparant la descàrrega ...|none",
                                   " Iniciant la descàrrega ...|none", " Comprovant mida ...|none",
                                   " Tancant connexió ...|new"}));

    QCOMPARE(leer(enPrograma(ArchivoPrograma)), QByteArray("new program"));
    // Writing the right bytes is not enough: without the execute permission from the archive the
    // new program could not be started.
    QVERIFY(QFileInfo(enPrograma(ArchivoPrograma)).isExecutable());
    // After a success the previous program stays under the copy's name. The failure tests below
    // expect the opposite, that no copy is left.
    QCOMPARE(leer(enPrograma(CopiaPrograma)), QByteArray("old program"));
    QCOMPARE(leer(enPrograma("rpt/Elec1.rpt")), QByteArray("new template"));
    QVERIFY(!QFile::exists(enPrograma(ArchivoActualizacion)));
    QVERIFY(!QFile::exists(enPrograma(ArchivoActualizacion + ".sig")));
    // Nothing of the staging is left.
    QCOMPARE(contenido().filter(QRegularExpression("(^|/)\\.vexdcomp-")), QStringList());
}

// Each row names one thing that goes wrong before the extractor is called, with the exact text the
// user gets. A missing remote folder counts as a failed connection, while a missing archive or
// signature counts as a failed download, because by then the server has been reached.
void TestActualitzarPrograma::nothingChangesBeforeTheExtraction_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // what the failure says
    const QString conexion = QStringLiteral("No s'ha pogut connectar amb el servidor d'actualitzacions.");
    const QString descarga = QStringLiteral("No s'ha pogut descarregar l'actualització.");
    const QString otroArchivo = QStringLiteral("L'arxiu de l'actualització no és el que es va signar.");
    const QString invalida = QStringLiteral("La signatura de l'actualització no és vàlida.");
    QTest::newRow("both servers down") << "down" << conexion;
    QTest::newRow("wrong server password") << "password" << conexion;
    QTest::newRow("no remote folder") << "folder" << conexion;
    QTest::newRow("no remote archive") << "archive" << descarga;
    QTest::newRow("no signature") << "unsigned" << descarga;
    QTest::newRow("signature of another archive") << "other" << otroArchivo;
    QTest::newRow("damaged archive") << "damaged" << otroArchivo;
    QTest::newRow("signed with another key") << "key" << invalida;
    QTest::newRow("signed the old way, the archive alone") << "raw" << invalida;
    // The texts contain the installed version, 5.55, so these rows have to change together with
    // VersionPrograma.
    QTest::newRow("an older version") << "older"
                                      << "L'actualització (versió 5.54) és més antiga que el programa instal·lat "
                                         "(versió 5.55).";
    QTest::newRow("another product") << "product" << "L'actualització és d'un altre programa (KarvoAltre).";
    QTest::newRow("a signature over its maximum")
        << "bigsig" << "La signatura de l'actualització ocupa més de 4096 bytes: no es descarrega.";
    QTest::newRow("an archive announced over its maximum")
        << "bigarchive" << "L'arxiu de l'actualització ocupa més de 256 MB: no es descarrega.";
}

void TestActualitzarPrograma::nothingChangesBeforeTheExtraction()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QString remoto = m_remoto->filePath(QStringLiteral("KarvoOstral/") + ArchivoActualizacion);
    if (caso == "folder") {
        QVERIFY(QDir(m_remoto->filePath("KarvoOstral")).removeRecursively());
    } else if (caso != "archive") {
        // The missing folder and the missing archive publish nothing; the other rows start from a
        // good archive, signed except in "unsigned", and the blocks below spoil one thing in it.
        publicar({{ArchivoPrograma, "new program", 0755}}, caso != "unsigned");
    }
    if (caso == "other") {
        // The first archive's signature beside a second archive.
        const QByteArray firma = leer(remoto + ".sig");
        publicar({{ArchivoPrograma, "another program", 0755}}, false);
        escribir(remoto + ".sig", firma);
    }
    if (caso == "damaged") {
        QByteArray datos = leer(remoto);
        // One bit of the middle byte is flipped after the signing. The length stays the same, so a
        // comparison of sizes would not notice it and the digest has to.
        datos[datos.size() / 2] = char(datos[datos.size() / 2] ^ 0x01);
        escribir(remoto, datos);
    }
    if (caso == "key") {
        // This pair may vanish at the end of the block: the signature it made is already written
        // over the good one.
        QTemporaryDir otras;
        QVERIFY(PaqueteActualizacion::crearClaves(otras.path()));
        QVERIFY(PaqueteActualizacion::firmar(remoto, otras.filePath("actualitzacio_privada.pem")));
    }
    const QString privada = m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"));
    if (caso == "raw") {
        // A signature of the archive's bytes with the right key.
        QProcess openssl;
        // The output replaces the signature file with bare signature bytes over the archive. There
        // is no statement of product, version and digest in it, so it is refused although the key
        // is the right one.
        openssl.start(QStringLiteral("openssl"), {"pkeyutl", "-sign", "-inkey", privada, "-rawin", "-in", remoto,
                                                  "-out", remoto + ".sig"});
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);
    }
    if (caso == "older")
        QVERIFY(PaqueteActualizacion::firmar(remoto, privada, QStringLiteral("5.54")));
    // Signed as 5.56, a version that would be accepted, so the product is the one reason left for
    // the refusal.
    if (caso == "product")
        QVERIFY(PaqueteActualizacion::firmar(remoto, privada, QStringLiteral("5.56"), QStringLiteral("KarvoAltre")));
    // 4 << 20 is 4194304 bytes, far over the 4096 the message names, so the refusal doesn't hang
    // on a few bytes more or less.
    if (caso == "bigsig")
        escribir(remoto + ".sig", QByteArray(4 << 20, 's'));
    // A server that announces an archive larger than the maximum.
    if (caso == "bigarchive")
        qputenv("KARVO_FTP_MIDA_ANUNCIADA", ArchivoActualizacion.toUtf8() + ':' + QByteArray::number(MaximoArchivo + 1));
    // The variable with the announced size has to be set before the server is created, and it is
    // cleared right after, so the servers of later rows announce true sizes.
    ServidorFtpPrueba servidor(m_remoto->path(), m_usuario, m_claveFtp);
    qunsetenv("KARVO_FTP_MIDA_ANUNCIADA");
    QVERIFY(servidor.iniciado());
    const QString cerrado = QStringLiteral("127.0.0.1:%1").arg(ServidorFtpPrueba::puertoCerrado());
    if (caso == "down")
        usarServidores(cerrado, cerrado);
    else
        usarServidores(servidor.direccion(), servidor.direccion());
    // Replaces what usarServidores has just set, in both slots, so that trying the second server
    // doesn't rescue the run.
    if (caso == "password")
        sesion().ClaveFtp = {QStringLiteral("equivocada"), QStringLiteral("equivocada"), QString()};
    escribir(enPrograma(ArchivoActualizacion), "stale");
    // The pattern drops the entries whose path begins with the archive's name, which covers the
    // stale archive and also a ".sig" beside it. What remains has to be the same after the run.
    const QStringList antes = contenido().filter(QRegularExpression("^(?!" + ArchivoActualizacion + ")"));

    cFTP ftp;
    QSignalSpy progreso(&ftp, &cFTP::FileTransferProgress);
    QString dicho;
    QCOMPARE(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp, &dicho),
             true);
    QCOMPARE(dicho, motivo);
    // A file over its maximum is refused before any of it is taken in.
    if (caso == "bigsig")
        QVERIFY(progreso.isEmpty());
    // The signature downloads normally in this row, so there is some progress. The last report
    // still carries a value below the signature's maximum, which shows that it came from the
    // signature and that the archive sent none.
    if (caso == "bigarchive")
        QVERIFY(!progreso.isEmpty() && progreso.back().at(1).toLongLong() < MaximoFirma);
    // These three cases fail before the remote folder is reached, and the stale archive is removed
    // only after that point. They expect it untouched; the others expect it gone.
    if (caso != "down" && caso != "password" && caso != "folder") {
        // The stale archive went before the download, and nothing unchecked stays.
        QVERIFY(!QFile::exists(enPrograma(ArchivoActualizacion)));
        // The list is not filtered here while the earlier one was, so a leftover archive or
        // signature would make the two differ.
        QCOMPARE(contenido(), antes);
    } else {
        QCOMPARE(leer(enPrograma(ArchivoActualizacion)), QByteArray("stale"));
        QCOMPARE(contenido().filter(QRegularExpression("^(?!" + ArchivoActualizacion + ")")), antes);
    }
}

// In both rows the signature is valid, so the run gets past the checks and fails at the
// extraction, with the copy of the old program already in play.
void TestActualitzarPrograma::failedExtractionRestoresTheProgram_data()
{
    QTest::addColumn<QList<PaqueteActualizacion::Entrada>>("entradas");
    QTest::addColumn<bool>("claveCorrecta");
    // The extractor has nothing wrong to report about such an archive. The run still has to count
    // as failed, because no new program came out of it.
    QTest::newRow("no program file in the archive")
        << QList<PaqueteActualizacion::Entrada>{{"rpt/Elec1.rpt", "new template"}} << true;
    QTest::newRow("wrong archive password")
        << QList<PaqueteActualizacion::Entrada>{{ArchivoPrograma, "new program", 0755}} << false;
}

void TestActualitzarPrograma::failedExtractionRestoresTheProgram()
{
    QFETCH(QList<PaqueteActualizacion::Entrada>, entradas);
    QFETCH(bool, claveCorrecta);
    publicar(entradas);
    ServidorFtpPrueba servidor(m_remoto->path(), m_usuario, m_claveFtp);
    QVERIFY(servidor.iniciado());
    usarServidores(servidor.direccion(), QString());

    cFTP ftp;
    // The wrong password goes to the update, not to the archive, which publicar has locked with
    // m_claveArchivo.
    const QString clave = claveCorrecta ? m_claveArchivo : QStringLiteral("Equivocada");
    QCOMPARE(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, clave, CarpetaRemota, ftp), true);
    QCOMPARE(leer(enPrograma(ArchivoPrograma)), QByteArray("old program"));
    // The restored program and a remaining copy would be two files with the same content, so the
    // copy has to be gone after a failure.
    QVERIFY(!QFile::exists(enPrograma(CopiaPrograma)));
    QVERIFY(!QFile::exists(enPrograma(ArchivoActualizacion)));
}

void TestActualitzarPrograma::failedUpdateLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("archive cut before its central directory") << "truncated";
    QTest::newRow("archive unpacking to more than 1 GiB") << "large";
    QTest::newRow("a file that cannot be replaced") << "blocked";
    QTest::newRow("extractor killed half-way") << "killed";
}

// A signed archive that the extractor refuses, a move that fails after
// others were made, an extractor that dies in the middle of its moves: the
// run reports the failure and the program folder is byte for byte as before.
void TestActualitzarPrograma::failedUpdateLeavesTheFolderAsItWas()
{
    QFETCH(QString, caso);
    // Gives the archive something to replace besides the program, and the next line a file it
    // doesn't mention. Putting back the program alone would therefore not pass.
    escribir(enPrograma("rpt/Elec1.rpt"), "old template");
    escribir(enPrograma("karvo.mdb"), "the stored projects");
    const QString remoto = m_remoto->filePath(QStringLiteral("KarvoOstral/") + ArchivoActualizacion);
    // Left unsigned because the branches below change the archive. The signing comes after them,
    // so the damage is covered by a valid signature and the extractor has to find it.
    publicar({{ArchivoPrograma, "new program", 0755}, {"Poblacions.txt", "new towns"}, {"rpt/Elec1.rpt", "new template"}},
             false);
    if (caso == "truncated") {
        const QByteArray datos = leer(remoto);
        // The bytes PK 01 02 begin a ZIP central directory entry. Cutting there keeps the file
        // data and loses the index. The search starts at 4, past the mark of the first local
        // header.
        escribir(remoto, datos.left(datos.indexOf(QByteArray("PK\x01\x02", 4))));
    } else if (caso == "large") {
        // 0x40000001 is 1073741825, one byte more than 1 GiB. The size is just declared: the entry
        // itself holds the 11 bytes of "new program", so the refusal has to come from the declared
        // figure.
        QVERIFY(PaqueteActualizacion::crearZipDeclarado(remoto, {{ArchivoPrograma, "new program", 0755}}, 0x40000001u));
    } else if (caso == "blocked") {
        QVERIFY(QFile::remove(enPrograma("rpt/Elec1.rpt")));
        // A folder with something inside now stands where the archive has a file. A file can't be
        // moved over it, and this entry is the last of the three, after others that can be moved.
        QVERIFY(QDir().mkpath(enPrograma("rpt/Elec1.rpt/dins")));
    }
    QVERIFY(PaqueteActualizacion::firmar(remoto, m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"))));
    // Killed after its second file was put in place.
    const auto entorno = qScopeGuard([] { qunsetenv("VEXDCOMP_ATURA_DESPRES_DEL_PAS"); });
    if (caso == "killed")
        qputenv("VEXDCOMP_ATURA_DESPRES_DEL_PAS", "5");
    ServidorFtpPrueba servidor(m_remoto->path(), m_usuario, m_claveFtp);
    QVERIFY(servidor.iniciado());
    usarServidores(servidor.direccion(), QString());
    // Taken after the case has been prepared, so the blocking folder belongs to the expected
    // state. There is no archive, signature or copy in it, so none may be left after the run
    // either.
    const QStringList antes = contenido();

    cFTP ftp;
    QCOMPARE(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp), true);
    QCOMPARE(contenido(), antes);
}

void TestActualitzarPrograma::extractorGetsThePasswordOnItsInput()
{
    // An archive with an entry outside the folder, then an extractor that
    // records how it was called and leaves nothing, then none at all.
    publicar({{ArchivoPrograma, "new program", 0755}});
    const QString remoto = m_remoto->filePath(QStringLiteral("KarvoOstral/") + ArchivoActualizacion);
    // Written over the published archive, so the signature made by publicar no longer fits and the
    // next line signs again. The refusal must then come from the entry's path and not from the
    // signature.
    QVERIFY(PaqueteActualizacion::crearZipCrudo(remoto, {{ArchivoPrograma, "new program", 0755}, {"../fora", "x"}}));
    QVERIFY(PaqueteActualizacion::firmar(remoto, m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"))));
    ServidorFtpPrueba servidor(m_remoto->path(), m_usuario, m_claveFtp);
    QVERIFY(servidor.iniciado());
    usarServidores(servidor.direccion(), QString());
    // The place "../fora" would reach: with the program folder at /tmp/x it is /tmp/fora. A file
    // left there by something else is removed first, as it would look like an escape.
    const QString fuera = QFileInfo(ProgramFolder::path()).dir().filePath(QStringLiteral("fora"));
    QFile::remove(fuera);
    const QStringList antes = contenido();

    cFTP ftp;
    QVERIFY(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp));
    QVERIFY(!QFile::exists(fuera));
    QCOMPARE(contenido(), antes);
    QCOMPARE(leer(enPrograma(ArchivoPrograma)), QByteArray("old program"));
    QVERIFY(!QFile::exists(enPrograma(CopiaPrograma)));

    QFile::remove(enPrograma(Extractor));
    escribir(enPrograma(Extractor), "#!/bin/sh\nprintf '%s\\n' \"$@\" > argumentos.txt\ncat > entrada.txt\n");
    // A file written by escribir has no execute permission, and without it the script would not
    // start.
    QVERIFY(QFile::setPermissions(enPrograma(Extractor), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp));
    // The arguments are compared whole, so the password can't be among them. Command lines can be
    // seen by other processes; the input can't, and there the password is one line ended by a line
    // break.
    QCOMPARE(leer(enPrograma("argumentos.txt")), QByteArray("x\n-r\n-y\n") + ArchivoActualizacion.toUtf8() + '\n');
    QCOMPARE(leer(enPrograma("entrada.txt")), m_claveArchivo.toUtf8() + '\n');
    QCOMPARE(leer(enPrograma(ArchivoPrograma)), QByteArray("old program"));
    QVERIFY(!QFile::exists(enPrograma(CopiaPrograma)));
    QVERIFY(!QFile::exists(enPrograma(ArchivoActualizacion)));

    // An extractor that cannot be started.
    QVERIFY(QFile::remove(enPrograma(Extractor)));
    QVERIFY(ActualitzarPrograma(ArchivoPrograma, ArchivoActualizacion, m_claveArchivo, CarpetaRemota, ftp));
    QCOMPARE(leer(enPrograma(ArchivoPrograma)), QByteArray("old program"));
    QVERIFY(!QFile::exists(enPrograma(CopiaPrograma)));
}

void TestActualitzarPrograma::signatures_data()
{
    QTest::addColumn<QString>("version");   // signed as
    QTest::addColumn<QString>("producto");  // signed for (the program's when empty)
    QTest::addColumn<QString>("cambio");    // what happens after the signing
    QTest::addColumn<QString>("instalada"); // the installed version (the program's when empty)
    QTest::addColumn<QString>("motivo");    // empty: accepted
    const QString invalida = QStringLiteral("La signatura de l'actualització no és vàlida.");
    // The same version is accepted again, so an installation can be repeated; only a lower value
    // is refused.
    QTest::newRow("the running version") << "5.55" << "" << "" << "" << "";
    QTest::newRow("a later version") << "5.56" << "" << "" << "" << "";
    QTest::newRow("a later major version") << "6.00" << "" << "" << "" << "";
    // Two digits before the point: a comparison of the texts would take
    // "10.00" for older than "5.55" and "9.99" for newer than "10.00".
    QTest::newRow("a major version of two digits") << "10.00" << "" << "" << "" << "";
    QTest::newRow("the next after a major version of two digits") << "10.01" << "" << "" << "10.00" << "";
    QTest::newRow("an older version") << "5.54"
                                      << ""
                                      << ""
                                      << ""
                                      << "L'actualització (versió 5.54) és més antiga que el programa instal·lat "
                                         "(versió 5.55).";
    QTest::newRow("an older major version with more digits") << "4.99"
                                                             << ""
                                                             << ""
                                                             << ""
                                                             << "L'actualització (versió 4.99) és més antiga que el "
                                                                "programa instal·lat (versió 5.55).";
    QTest::newRow("an older major version with fewer digits") << "9.99"
                                                              << ""
                                                              << ""
                                                              << "10.00"
                                                              << "L'actualització (versió 9.99) és més antiga que el "
                                                                 "programa instal·lat (versió 10.00).";
    QTest::newRow("another product") << "5.56" << "Altre" << "" << "" << "L'actualització és d'un altre programa (Altre).";
    QTest::newRow("archive changed") << "5.56" << "" << "archive" << ""
                                     << "L'arxiu de l'actualització no és el que es va signar.";
    // Signed as 5.54 and then edited to say 5.56. The signature covers the version, so the row
    // ends in an invalid signature and not in a message about an older version.
    QTest::newRow("version raised in the statement") << "5.54" << "" << "version" << "" << invalida;
    QTest::newRow("statement without its signature") << "5.56" << "" << "unsigned" << "" << invalida;
    QTest::newRow("no signature file") << "5.56" << "" << "none" << "" << invalida;
    QTest::newRow("checked against the private key") << "5.56" << "" << "private" << "" << invalida;
}

// The signed statement: product, version and digest, each checked.
void TestActualitzarPrograma::signatures()
{
    // Signs a small file, changes one thing afterwards and compares the reason given, which is
    // empty when the file is accepted. The two other ways of checking, verificar and the script,
    // are then held to the same answer where they apply.
    QFETCH(QString, version);
    QFETCH(QString, producto);
    QFETCH(QString, cambio);
    QFETCH(QString, instalada);
    QFETCH(QString, motivo);
    const QString archivo = enPrograma(QStringLiteral("a.bin"));
    const QString firma = archivo + ".sig";
    escribir(archivo, "contents");
    const QString privada = m_claves.filePath(QStringLiteral("actualitzacio_privada.pem"));
    QString publica = m_claves.filePath(QStringLiteral("actualitzacio_publica.pem"));
    QVERIFY(PaqueteActualizacion::firmar(archivo, privada, version, producto));
    if (cambio == "archive") {
        escribir(archivo, "contents!");
    } else if (cambio == "version") {
        QByteArray datos = leer(firma);
        // Makes sure the line is there before it is replaced. If the statement were written
        // differently, the replacement would do nothing and the row would test an untouched file.
        QVERIFY(datos.contains("versio: 5.54\n"));
        escribir(firma, datos.replace("versio: 5.54\n", "versio: 5.56\n"));
    } else if (cambio == "unsigned") {
        QByteArray datos = leer(firma);
        // Keeps the statement, with its right product, version and digest, and cuts off the
        // signature that follows it.
        escribir(firma, datos.left(datos.indexOf("signatura: ")));
    } else if (cambio == "none") {
        QVERIFY(QFile::remove(firma));
    } else if (cambio == "private") {
        publica = privada;
    }
    QCOMPARE(FirmaActualizacion::comprobar(archivo, firma, publica, Producto,
                                           instalada.isEmpty() ? VersionPrograma : instalada),
             motivo);
    // verificar is not told an installed version, so the rows that pretend another one, such as
    // 9.99 against 10.00, are left out.
    if (instalada.isEmpty())
        QCOMPARE(FirmaActualizacion::verificar(archivo, firma, publica), motivo.isEmpty());
    // The maker's script checks it the same way (but for the version, which
    // it only shows).
    if (cambio != "private" && producto.isEmpty()) {
        QProcess script;
        script.start(QStringLiteral(KARVO_SOURCE_DIR "/scripts/signar_actualitzacio.sh"), {"verifica", publica, archivo});
        QVERIFY(script.waitForFinished(30000));
        QCOMPARE(script.exitCode() == 0, motivo.isEmpty() || motivo.contains("més antiga"));
    }
}

void TestActualitzarPrograma::shippedKeyIsAnEd25519PublicKey()
{
    // Reads the key in the source tree, not the one made for the tests. A private key has another
    // first line, so putting one there by mistake fails here.
    QFile shipped(QStringLiteral(KARVO_SOURCE_DIR "/data/program/actualitzacio_publica.pem"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(shipped.readAll().startsWith("-----BEGIN PUBLIC KEY-----"));
}

void TestActualitzarPrograma::versionsAreComparedByValue_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<qlonglong>("valor"); // -1: not a version of the program's form
    // The value is the part before the point times 100 plus the two digits after it: 5.55 gives
    // 555 and 10.01 gives 1001. A new VersionPrograma needs a new number here and in the
    // comparison at the end of the test.
    QTest::newRow("the program's") << VersionPrograma << 555LL;
    QTest::newRow("the next") << "5.56" << 556LL;
    QTest::newRow("the last of a major version") << "5.99" << 599LL;
    QTest::newRow("a new major version") << "6.00" << 600LL;
    QTest::newRow("a major version of two digits") << "10.01" << 1001LL;
    QTest::newRow("one digit after the point") << "5.6" << -1LL;
    // With three digits allowed, 5.100 would give 5 * 100 + 100 = 600, the same as 6.00. Exactly
    // two digits keep the values apart.
    QTest::newRow("three digits after the point") << "5.100" << -1LL;
    QTest::newRow("no point") << "5" << -1LL;
    QTest::newRow("three parts") << "5.55.1" << -1LL;
    QTest::newRow("a decimal comma") << "5,55" << -1LL;
    QTest::newRow("blanks") << " 5.55" << -1LL;
    QTest::newRow("a sign") << "+5.55" << -1LL;
    QTest::newRow("empty") << "" << -1LL;
}

// "5.56" is newer than "5.55", "6.00" than "5.99": versions of the
// program's form by their value; any other form has none.
void TestActualitzarPrograma::versionsAreComparedByValue()
{
    QFETCH(QString, version);
    QFETCH(qlonglong, valor);
    const std::optional<qint64> leido = FirmaActualizacion::valorVersion(version);
    // -1 can stand for "no value" because a version without a sign can't be negative.
    QCOMPARE(leido.value_or(-1), valor);
    const std::optional<qint64> actual = FirmaActualizacion::valorVersion(VersionPrograma);
    QVERIFY(actual);
    // An equal version must not count as newer, so the program's own row expects false on both
    // sides.
    if (leido)
        QCOMPARE(*leido > *actual, valor > 555);
}

void TestActualitzarPrograma::theScriptSignsOnlyTheProgramsVersionForm_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("firmada");
    QTest::newRow("the next") << "5.56" << true;
    QTest::newRow("a new major version") << "6.00" << true;
    QTest::newRow("one digit after the point") << "5.6" << false;
    QTest::newRow("three digits after the point") << "5.100" << false;
    QTest::newRow("no point") << "5" << false;
    QTest::newRow("three parts") << "5.55.1" << false;
}

// The maker's script signs a version only in the program's form, so no
// release is numbered in a way the program would compare otherwise.
void TestActualitzarPrograma::theScriptSignsOnlyTheProgramsVersionForm()
{
    QFETCH(QString, version);
    QFETCH(bool, firmada);
    // The program folder is new for the row, so a ".sig" found afterwards can only come from this
    // call of the script.
    const QString archivo = enPrograma(QStringLiteral("a.bin"));
    escribir(archivo, "contents");
    QProcess script;
    script.start(QStringLiteral(KARVO_SOURCE_DIR "/scripts/signar_actualitzacio.sh"),
                 {"signa", m_claves.filePath(QStringLiteral("actualitzacio_privada.pem")), archivo, version});
    QVERIFY(script.waitForFinished(30000));
    QCOMPARE(script.exitCode() == 0, firmada);
    // A refused version must leave no signature file, besides giving an exit code other than 0; a
    // file left behind could be published by mistake.
    QCOMPARE(QFile::exists(archivo + ".sig"), firmada);
    if (firmada)
        QVERIFY(FirmaActualizacion::verificar(archivo, archivo + ".sig",
                                              m_claves.filePath(QStringLiteral("actualitzacio_publica.pem"))));
}

// Makes a QCoreApplication and no GUI, which is enough for the processes and signals used here and
// needs no display. The include after it brings in the code moc generates for a Q_OBJECT class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestActualitzarPrograma)
#include "tst_actualitzarprograma.moc"
