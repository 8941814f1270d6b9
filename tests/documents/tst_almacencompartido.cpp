#include "documents/AlmacenCertificados.h"
#include "platform/FileOwnership.h"
#include "platform/IniFile.h"
#include "store/Sesion.h"
#include "support/AclPrueba.h"
#include "support/AlmacenNssPrueba.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>
#include <optional>

#include <nss.h>
#include <sys/stat.h>
#include <unistd.h>

// The security library loads the modules that the store folder's
// pkcs11.txt lists: a store that another account can write, or reach by
// renaming a folder above it, is never opened.
// The library opens one store per run, so the rows that refuse come first
// and the last one opens the store.
class TestAlmacenCompartido : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void soloDelUsuario_data()
    {
        QTest::addColumn<QString>("que");   // "" the folder, ".." the folder above it, else a file in it
        QTest::addColumn<int>("modo");      // -1 keeps it
        QTest::addColumn<QString>("dueno"); // "" the user, "otra" another account, "grupo" a group of
                                            // others, "privado" the user's private group
        QTest::addColumn<QString>("acl");   // entries added to its access ACL (AclPrueba::anadir)
        QTest::addColumn<bool>("abre");
        QTest::newRow("folder every account may write") << "" << 01777 << "" << "" << false;
        QTest::newRow("folder writable by a shared group") << "" << 0775 << "grupo" << "" << false;
        QTest::newRow("module list writable by others") << "pkcs11.txt" << 0602 << "" << "" << false;
        QTest::newRow("module list writable by a shared group") << "pkcs11.txt" << 0660 << "grupo" << "" << false;
        QTest::newRow("folder of another account") << "" << -1 << "otra" << "" << false;
        QTest::newRow("module list of another account") << "pkcs11.txt" << -1 << "otra" << "" << false;
        QTest::newRow("folder above writable by all") << ".." << 0777 << "" << "" << false;
        QTest::newRow("folder above of another account") << ".." << -1 << "otra" << "" << false;
        // With an ACL the group bits are its mask: a named entry with write
        // is a grant to that account, whatever the owning group.
        QTest::newRow("folder of the user's private group, another user may write it by its ACL")
            << "" << 0770 << "privado" << "u:65534:rwx" << false;
        QTest::newRow("module list of the user's private group, another group may write it by its ACL")
            << "pkcs11.txt" << 0660 << "privado" << "g:65534:rw-" << false;
        // The store opens once per run: the one row that opens it is last.
        QTest::newRow("the user's own, writable by the user's private group")
            << "" << 0770 << "privado" << "" << true;
    }
    void soloDelUsuario()
    {
        QFETCH(QString, que);
        QFETCH(int, modo);
        QFETCH(QString, dueno);
        QFETCH(QString, acl);
        QFETCH(bool, abre);
        if ((dueno == "otra" || dueno == "grupo") && ::geteuid() != 0)
            QSKIP("giving a file to another account needs root");
        std::optional<gid_t> privado = FileOwnership::privateGroup();
        if (dueno == "privado" && !privado && !acl.isEmpty())
            QSKIP("the account running the tests has no private group");
        if (dueno == "privado" && !privado) {
            // Without a private group, the user's own folder is opened as only
            // the user may write it.
            dueno.clear();
            modo = 0700;
        }

        TempProgramFolder programa;
        AlmacenNssPrueba herramientas(false); // only for running the tools
        QVERIFY2(herramientas.valido(), qPrintable(herramientas.error()));
        const QString carpeta = programa.file(QStringLiteral("nssdb"));
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY2(herramientas.ejecutar(QStringLiteral("certutil"), {"-N", "-d", "sql:" + carpeta, "--empty-password"}),
                 qPrintable(herramientas.error()));
        QVERIFY(QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("pkcs11.txt"))));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0700) == 0);
        const QByteArray objetivo = QFile::encodeName(que.isEmpty() ? carpeta
                                                      : que == ".." ? programa.path()
                                                                    : QDir(carpeta).filePath(que));
        if (dueno == "otra")
            QVERIFY(::chown(objetivo.constData(), 4242, 4242) == 0);
        else if (dueno == "grupo")
            QVERIFY(::chown(objetivo.constData(), uid_t(-1), 4242) == 0);
        else if (dueno == "privado")
            QVERIFY(::chown(objetivo.constData(), uid_t(-1), *privado) == 0);
        if (modo >= 0)
            QVERIFY(::chmod(objetivo.constData(), mode_t(modo)) == 0);
        if (!acl.isEmpty())
            ACL_O_SALTAR(QFile::decodeName(objetivo), acl);
        sesion().RutaIni = programa.file(QStringLiteral("karvo.ini"));
        QVERIFY(EscribirIni(sesion().RutaIni, QStringLiteral("CERTIFICATS"), QStringLiteral("MagatzemNss"), carpeta));

        QString motivo;
        QCOMPARE(AlmacenCertificados::abrir(&motivo), abre);
        QCOMPARE(bool(NSS_IsInitialized()), abre);
        if (!abre) {
            QVERIFY2(motivo.contains(QStringLiteral("altres usuaris hi poden escriure")), qPrintable(motivo));
            QVERIFY(motivo.contains(QDir::toNativeSeparators(QFileInfo(carpeta).canonicalFilePath())));
        }
        sesion().RutaIni.clear();
    }
};

QTEST_GUILESS_MAIN(TestAlmacenCompartido)
#include "tst_almacencompartido.moc"
