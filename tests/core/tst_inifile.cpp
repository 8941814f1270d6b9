/*
 * Checks reading and writing single values of an INI file by section and key, and the line
 * splitting of TextFile. The reading rows write raw bytes to a file in a temporary directory and
 * look up one key with "default" as the fallback, so an expected "default" means nothing usable
 * was found. All tests share that directory, so a file written by one is still there for the next.
 */
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("karvo.ini")); }
    void writeRaw(const QByteArray &bytes)
    {
        // Truncating drops the previous row's content, and f closes on leaving the function, so
        // the bytes are written out before LeerIni opens the file by name.
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray base = "[BASE DE DATOS]\r\nRuta=\\karvo.mdb\r\nRutaZud=  C:\\Tavro\\Tavro.mdb  \r\nBuit=\r\n"
                                "[OPCIONES]\r\nlogo=\"logo.jpg\"\r\n";
        QTest::newRow("exact") << base << "BASE DE DATOS" << "Ruta" << "\\karvo.mdb";
        // "base de dades" is another word, not another casing of "BASE DE DATOS", so the default
        // comes back; the next row is the one that matches across case.
        QTest::newRow("case of names") << base << "base de dades" << "ruta" << "default";
        QTest::newRow("case of section") << base << "base de datos" << "RUTA" << "\\karvo.mdb";
        QTest::newRow("trimmed") << base << "BASE DE DATOS" << "RutaZud" << "C:\\Tavro\\Tavro.mdb";
        QTest::newRow("empty value gives default") << base << "BASE DE DATOS" << "Buit" << "default";
        QTest::newRow("quotes removed") << base << "OPCIONES" << "logo" << "logo.jpg";
        QTest::newRow("other section") << base << "OPCIONES" << "Ruta" << "default";
        QTest::newRow("bare line feeds") << QByteArray("[A]\nk=v\n") << "A" << "K" << "v";
        // The literal is split because "a" is a hex digit and would otherwise join the \xe7
        // escape. The lone byte E7 is not valid UTF-8 here, yet must still read as "ç".
        QTest::newRow("windows-1252") << QByteArray("[A]\nk=Empla\xe7""aments\n") << "A" << "k" << "Emplaçaments";
        QTest::newRow("utf-8") << QByteArray("[A]\nk=Emplaçaments\n") << "A" << "k" << "Emplaçaments";
        QTest::newRow("cut at 254") << QByteArray("[A]\nk=") + QByteArray(300, 'x') << "A" << "k" << QString(254, QLatin1Char('x'));
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeRaw(content);
        QCOMPARE(LeerIni(file(), section, key, QStringLiteral("default")), expected);
    }

    void missingFileGivesDefault()
    {
        QCOMPARE(LeerIni(m_dir.filePath(QStringLiteral("none.ini")), QStringLiteral("A"), QStringLiteral("k")), QString());
    }

    void writeCreatesAndReplaces()
    {
        // Rows of read() may have left a file, and the first write below has to create one.
        QFile::remove(file());
        QVERIFY(EscribirIni(file(), QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta"), QStringLiteral("\\karvo.mdb")));
        QVERIFY(EscribirIni(file(), QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaZud"), QStringLiteral("No")));
        QVERIFY(EscribirIni(file(), QStringLiteral("OPCIONES"), QStringLiteral("logo"), QStringLiteral("a b.jpg")));
        // Both names differ in case from the stored ones, so this must replace the first value,
        // not add a second entry.
        QVERIFY(EscribirIni(file(), QStringLiteral("base de datos"), QStringLiteral("RUTA"), QStringLiteral("\\x\\y.mdb")));
        QCOMPARE(LeerIni(file(), QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta")), QStringLiteral("\\x\\y.mdb"));
        QCOMPARE(LeerIni(file(), QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaZud")), QStringLiteral("No"));
        QCOMPARE(LeerIni(file(), QStringLiteral("OPCIONES"), QStringLiteral("logo")), QStringLiteral("a b.jpg"));
        QString text;
        QVERIFY(TextFile::read(file(), &text));
        // The counts are case-sensitive: 1 means the original spelling stayed and nothing was
        // duplicated. "RutaZud=" does not contain "Ruta=".
        QCOMPARE(text.count(QStringLiteral("[BASE DE DATOS]")), 1);
        QCOMPARE(text.count(QStringLiteral("Ruta=")), 1);
    }

    void splitLines()
    {
        QCOMPARE(TextFile::splitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
        // A blank line inside is kept, but the final line feed adds no empty last entry.
        QCOMPARE(TextFile::splitLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
