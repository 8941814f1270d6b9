#include "shell/net/cFTP.h"
#include "store/Sesion.h"
#include "support/ServidorFtpPrueba.h"
#include "support/TestState.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The update's FTP client against a real local server, plain and with TLS:
// its status lines, the 255-byte blocks of its progress events, sizes and
// the refusal of a server whose certificate is not trusted.
class TestCFtp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { TestState::reset(); }
    void downloadInBlocks_data();
    void downloadInBlocks();
    void statusLines_data();
    void statusLines();
    void sizesAndFolders();
    void refusedConnections();
    void downloadsAreBounded_data();
    void downloadsAreBounded();

private:
    // Serves m_remoto, with TLS when asked.
    std::unique_ptr<ServidorFtpPrueba> servidor(bool tls);
    static void escribir(const QString &ruta, const QByteArray &datos);

    QTemporaryDir m_dir;
    QString m_remoto;
    const QString m_usuario = QStringLiteral("karvo");
    const QString m_clave = QStringLiteral("Prova-%1").arg(QCoreApplication::applicationPid());
};

void TestCFtp::escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

void TestCFtp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_remoto = m_dir.filePath(QStringLiteral("remoto"));
    QVERIFY(QDir().mkpath(m_remoto + QStringLiteral("/KarvoOstral")));
    QVERIFY(ServidorFtpPrueba::crearCertificado(m_dir.path()));
}

std::unique_ptr<ServidorFtpPrueba> TestCFtp::servidor(bool tls)
{
    auto s = tls ? std::make_unique<ServidorFtpPrueba>(m_remoto, m_usuario, m_clave, m_dir.filePath("certificat.pem"),
                                                       m_dir.filePath("clau.pem"))
                 : std::make_unique<ServidorFtpPrueba>(m_remoto, m_usuario, m_clave);
    return s;
}

void TestCFtp::downloadInBlocks_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("mida");
    QTest::addColumn<QList<int>>("eventos");
    for (const bool tls : {false, true}) {
        const char *modo = tls ? "TLS" : "plain";
        // The counter starts at 1; the remainder's event comes even when it is empty.
        QTest::addRow("%s, 510 bytes", modo) << tls << 510 << QList<int>{256, 511, 511};
        QTest::addRow("%s, 1000 bytes", modo) << tls << 1000 << QList<int>{256, 511, 766, 1001};
    }
    QTest::newRow("plain, less than a block") << false << 254 << QList<int>{255};
    QTest::newRow("plain, one block") << false << 255 << QList<int>{256, 256};
    QTest::newRow("plain, 100000 bytes") << false << 100000 << QList<int>();
}

void TestCFtp::downloadInBlocks()
{
    QFETCH(bool, tls);
    QFETCH(int, mida);
    QFETCH(QList<int>, eventos);
    QByteArray datos(mida, '\0');
    for (int i = 0; i < mida; ++i)
        datos[i] = char((i * 7 + i / 255) & 0xFF); // binary, with CR and LF bytes
    escribir(m_remoto + QStringLiteral("/KarvoOstral/act.exe"), datos);
    auto s = servidor(tls);
    QVERIFY(s->iniciado());

    cFTP ftp;
    if (tls)
        ftp.setCertificadosConfianza(m_dir.filePath("certificat.pem"));
    QSignalSpy progreso(&ftp, &cFTP::FileTransferProgress);
    QVERIFY(ftp.OpenConnection(s->direccion(), m_usuario, m_clave));
    QVERIFY(ftp.SetFTPDirectory(QStringLiteral("KarvoOstral")));
    const QString local = m_dir.filePath(QStringLiteral("local.exe"));
    escribir(local, QByteArray(300000, 'x')); // an older, longer file is replaced
    QVERIFY(ftp.FTPDownloadFile(local, QStringLiteral(" act.exe ")));
    QVERIFY(!ftp.conectado());

    QFile f(local);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == datos);
    QList<int> vistos;
    for (const QList<QVariant> &e : progreso) {
        QCOMPARE(e.at(1).toInt(), mida);
        vistos << e.at(0).toInt();
    }
    if (eventos.isEmpty()) {
        // One event per whole block and one for the remainder.
        QCOMPARE(vistos.size(), mida / 255 + 1);
        QCOMPARE(vistos.back(), mida + 1);
    } else {
        QCOMPARE(vistos, eventos);
    }
}

void TestCFtp::statusLines_data()
{
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QStringList>("lineas");
    QTest::newRow("cat") << "cat"
                         << QStringList{" Inicialitzant servei ...", " Conectant al servidor ...", " Preparant la descàrrega ...",
                                        " Iniciant la descàrrega ...", " Comprovant mida ...", " Tancant connexió ..."};
    QTest::newRow("esp") << "esp"
                         << QStringList{" Inicializando servicio ...", " Conectando al servidor ...",
                                        " Preparando la descarga ...", " Iniciando la descarga ...",
                                        " Comprobando tamaño ...", " Cerrando conexión ..."};
    QTest::newRow("other") << "eng" << QStringList();
}

void TestCFtp::statusLines()
{
    QFETCH(QString, idioma);
    QFETCH(QStringList, lineas);
    escribir(m_remoto + QStringLiteral("/KarvoOstral/act.exe"), QByteArray(10, 'a'));
    auto s = servidor(false);
    QVERIFY(s->iniciado());
    sesion().Idioma = idioma;

    // The creation's line is raised inside the constructor, before anyone listens.
    QStringList vistas;
    cFTP ftp;
    connect(&ftp, &cFTP::EstatFTP, this, [&](const QString &m) { vistas << m; });
    QVERIFY(ftp.OpenConnection(s->direccion(), m_usuario, m_clave));
    QVERIFY(ftp.SetFTPDirectory(QStringLiteral("KarvoOstral")));
    QVERIFY(ftp.FTPDownloadFile(m_dir.filePath(QStringLiteral("status.exe")), QStringLiteral("act.exe")));
    QCOMPARE(vistas, lineas.mid(1));
    for (const QString &v : vistas)
        QVERIFY(!v.contains(m_clave));
}

void TestCFtp::sizesAndFolders()
{
    escribir(m_remoto + QStringLiteral("/KarvoOstral/act.exe"), QByteArray(1234, 'a'));
    escribir(m_remoto + QStringLiteral("/KarvoOstral/buit.exe"), QByteArray());
    auto s = servidor(false);
    QVERIFY(s->iniciado());

    cFTP ftp;
    QCOMPARE(ftp.GetFTPFileSize(QStringLiteral("act.exe")), -2); // not connected
    QVERIFY(!ftp.SetFTPDirectory(QStringLiteral("KarvoOstral")));
    QVERIFY(ftp.OpenConnection(s->direccion(), m_usuario, m_clave));
    QVERIFY(!ftp.SetFTPDirectory(QStringLiteral("NoHiEs")));
    QVERIFY(ftp.SetFTPDirectory(QStringLiteral("KarvoOstral")));
    QCOMPARE(ftp.GetFTPFileSize(QStringLiteral("act.exe")), 1234);
    QCOMPARE(ftp.GetFTPFileSize(QStringLiteral("noexisteix.exe")), -1);
    // A missing or empty remote file is no download, and the local file is not made.
    const QString local = m_dir.filePath(QStringLiteral("res.exe"));
    QVERIFY(!ftp.FTPDownloadFile(local, QStringLiteral("noexisteix.exe")));
    QVERIFY(!ftp.FTPDownloadFile(local, QStringLiteral("buit.exe")));
    QVERIFY(!ftp.FTPDownloadFile(QStringLiteral("  "), QStringLiteral("act.exe")));
    QVERIFY(!QFile::exists(local));
    QVERIFY(ftp.conectado());
    ftp.CloseConnection();
    QVERIFY(!ftp.conectado());
    QCOMPARE(ftp.GetFTPFileSize(QStringLiteral("act.exe")), -2);
}

void TestCFtp::refusedConnections()
{
    auto plano = servidor(false);
    auto tls = servidor(true);
    QVERIFY(plano->iniciado() && tls->iniciado());

    cFTP ftp;
    QVERIFY(!ftp.OpenConnection(plano->direccion(), m_usuario, QStringLiteral("equivocada")));
    QVERIFY(!ftp.OpenConnection(QStringLiteral("127.0.0.1:%1").arg(ServidorFtpPrueba::puertoCerrado()), m_usuario, m_clave));
    QVERIFY(!ftp.OpenConnection(QString(), m_usuario, m_clave));
    QVERIFY(!ftp.OpenConnection(QStringLiteral("usuari@") + plano->direccion(), m_usuario, m_clave));
    // A certificate that nobody vouches for is refused.
    QVERIFY(!ftp.OpenConnection(tls->direccion(), m_usuario, m_clave));
    QVERIFY(!ftp.conectado());
    ftp.setCertificadosConfianza(m_dir.filePath("certificat.pem"));
    QVERIFY(ftp.OpenConnection(tls->direccion(), m_usuario, m_clave));
    QVERIFY(ftp.OpenConnection(plano->direccion(), m_usuario, m_clave));
}

void TestCFtp::downloadsAreBounded_data()
{
    QTest::addColumn<int>("mida");      // what the server sends
    QTest::addColumn<int>("anunciada"); // the size it announces (0: the true one)
    QTest::addColumn<bool>("descargado");
    QTest::addColumn<bool>("demasiadoGrande");
    QTest::newRow("up to the maximum") << 4096 << 0 << true << false;
    QTest::newRow("announced over the maximum") << 10000 << 0 << false << true;
    // A server that sends more than it announced: the download fails as
    // soon as the excess arrives, never past the maximum.
    QTest::newRow("sent over the maximum, announced within") << 1000000 << 4096 << false << true;
    QTest::newRow("sent over what was announced, within the maximum") << 3000 << 1000 << false << false;
}

// A file larger than the download's maximum is refused by the size the
// server announces, before anything is written, and by what it sends, as
// soon as the excess arrives; a download that fails leaves no file.
void TestCFtp::downloadsAreBounded()
{
    QFETCH(int, mida);
    QFETCH(int, anunciada);
    QFETCH(bool, descargado);
    QFETCH(bool, demasiadoGrande);
    const qint64 maximo = 4096;
    escribir(m_remoto + QStringLiteral("/KarvoOstral/act.exe.sig"), QByteArray(mida, 's'));
    if (anunciada > 0)
        qputenv("KARVO_FTP_MIDA_ANUNCIADA", "act.exe.sig:" + QByteArray::number(anunciada));
    auto s = servidor(false);
    qunsetenv("KARVO_FTP_MIDA_ANUNCIADA");
    QVERIFY(s->iniciado());

    cFTP ftp;
    QSignalSpy progreso(&ftp, &cFTP::FileTransferProgress);
    QVERIFY(ftp.OpenConnection(s->direccion(), m_usuario, m_clave));
    QVERIFY(ftp.SetFTPDirectory(QStringLiteral("KarvoOstral")));
    const QString local = m_dir.filePath(QStringLiteral("local.sig"));
    QFile::remove(local);
    QCOMPARE(ftp.FTPDownloadFile(local, QStringLiteral("act.exe.sig"), maximo), descargado);
    QCOMPARE(ftp.demasiadoGrande(), demasiadoGrande);
    QCOMPARE(QFile::exists(local), descargado);
    // Never more than the maximum was taken in.
    for (const QList<QVariant> &e : progreso)
        QVERIFY2(e.at(0).toLongLong() <= maximo + 1, qPrintable(e.at(0).toString()));
    if (anunciada == 0 && !descargado)
        QVERIFY(progreso.isEmpty());
}

QTEST_GUILESS_MAIN(TestCFtp)
#include "tst_cftp.moc"
