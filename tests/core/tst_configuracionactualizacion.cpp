/*
 * Checks how the update settings file is treated according to its permissions. Each test makes a
 * temporary program folder, sets up the file there, then asks ConfiguracionActualizacion in
 * different ways: leer gives the values, comprobar gives a verdict and may prompt, and
 * cargarEnSesion fills a Sesion. A ScriptedPrompts object has to exist before comprobar runs, so
 * that its messages can be counted and searched for passwords.
 */
#include "shell/ConfiguracionActualizacion.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

// The update settings: kept for the owner only, refused when others can
// read them, and never shown.
class TestConfiguracionActualizacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedFileIsMadePrivateAndLoaded();
    void readableByOthersIsRefused_data();
    void readableByOthersIsRefused();
    void missingFile();
};

void TestConfiguracionActualizacion::shippedFileIsMadePrivateAndLoaded()
{
    // The build stages it for its owner only.
    QCOMPARE(QFile::permissions(QStringLiteral(KARVO_PROGRAM_DIR "/actualitzacio.ini")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    TempProgramFolder folder(true);
    const QString file = ConfiguracionActualizacion::ruta();
    QVERIFY(QFile::exists(file));
    // Read access for group and others makes privada() false. leer() then answers with empty
    // values instead of throwing.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(!ConfiguracionActualizacion::privada());
    QCOMPARE(ConfiguracionActualizacion::leer().ClaveArchivo, QString());

    Sesion s;
    // Loading into the session also puts the mode right, so the mode and the password are checked
    // only after this call. QFile reports the owner's and the current user's access separately,
    // which is why owner read and write shows as four flags.
    ConfiguracionActualizacion::cargarEnSesion(s);
    QCOMPARE(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QVERIFY(ConfiguracionActualizacion::privada());
    // The shipped archive password, compared by its digest so that no test
    // holds a password.
    QCOMPARE(QCryptographicHash::hash(ConfiguracionActualizacion::leer().ClaveArchivo.toUtf8(), QCryptographicHash::Sha256)
                 .toHex(),
             QByteArray("2a9b5c58acc045f1dffd461559b7937b6648ee5f7164034fe43486f68e382e54"));
    QCOMPARE(s.ServidorFtp[0], QString());
    QCOMPARE(s.ClaveFtp[1], QString());

    ScriptedPrompts prompts;
    QVERIFY(ConfiguracionActualizacion::comprobar());
    QVERIFY(prompts.shown().isEmpty());
}

void TestConfiguracionActualizacion::readableByOthersIsRefused_data()
{
    QTest::addColumn<int>("permissions");
    // One read bit beyond the owner is enough to refuse the file: 0640 here, 0404 in the next row.
    QTest::newRow("group") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QTest::newRow("others") << int(QFile::ReadOwner | QFile::ReadOther);
}

void TestConfiguracionActualizacion::readableByOthersIsRefused()
{
    QFETCH(int, permissions);
    TempProgramFolder folder;
    QFile f(ConfiguracionActualizacion::ruta());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[SERVIDOR1]\nServidor=ftp.example.org\nUsuari=karvo\nClau=Secret-1\n[ARXIU]\nClau=Arxiu-2\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::Permissions(permissions)));

    ScriptedPrompts prompts;
    QVERIFY(!ConfiguracionActualizacion::comprobar());
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.lastText().contains("actualitzacio.ini"));
    QVERIFY(!prompts.lastText().contains("Secret-1"));
    QVERIFY(!prompts.lastText().contains("Arxiu-2"));
    // comprobar reports the open mode but does not repair it as cargarEnSesion does, so leer()
    // still withholds the values.
    QCOMPARE(ConfiguracionActualizacion::leer().Clave[0], QString());

    // Once private it is read.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // Section SERVIDOR1 fills index 0 of the arrays, while the key Clau under ARXIU goes to
    // ClaveArchivo.
    const ConfiguracionActualizacion c = ConfiguracionActualizacion::leer();
    QCOMPARE(c.Servidor[0], QStringLiteral("ftp.example.org"));
    QCOMPARE(c.Usuario[0], QStringLiteral("karvo"));
    QCOMPARE(c.Clave[0], QStringLiteral("Secret-1"));
    QCOMPARE(c.ClaveArchivo, QStringLiteral("Arxiu-2"));
}

void TestConfiguracionActualizacion::missingFile()
{
    TempProgramFolder folder;
    ScriptedPrompts prompts;
    Sesion s;
    // Loading without a file neither throws nor prompts: the single prompt counted below covers
    // this call and comprobar together.
    ConfiguracionActualizacion::cargarEnSesion(s);
    QCOMPARE(s.ServidorFtp[0], QString());
    QVERIFY(!ConfiguracionActualizacion::comprobar());
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().front().icon, PromptIcon::Critical);
}

QTEST_GUILESS_MAIN(TestConfiguracionActualizacion)
#include "tst_configuracionactualizacion.moc"
