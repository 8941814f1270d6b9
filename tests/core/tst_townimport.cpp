#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/ExisteCampo.h"
#include "store/ImportacionTexto.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    const RecordSet rs = db.query(sql);
    for (int r = 0; r < rs.count(); ++r) {
        QStringList fields;
        for (const QVariant &v : rs.row(r))
            fields.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
        out.append(fields.join(QLatin1Char('|')));
    }
    return out;
}

} // namespace

class TestTownImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void records_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("records"); // fields joined by '|'
        QTest::newRow("CR LF") << QByteArray("A-1;B;C;D;E\r\nF-2;G\r\n") << QStringList{"A-1|B|C|D|E", "F-2|G"};
        QTest::newRow("CR alone") << QByteArray("a;b\rc;d") << QStringList{"a|b", "c|d"};
        QTest::newRow("LF alone") << QByteArray("a;b\nc;d\n") << QStringList{"a|b", "c|d"};
        QTest::newRow("empty line kept as a record") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("quotes around fields") << QByteArray("\"SANT BOI-08830\";\"Barcelona\"\r\n")
                                             << QStringList{"SANT BOI-08830|Barcelona"};
        QTest::newRow("quote inside a field") << QByteArray("A\"B;C") << QStringList{"AB|C"};
        QTest::newRow("semicolon between quotes cuts") << QByteArray("\"A;B\";C") << QStringList{"A|B|C"};
        QTest::newRow("nothing trimmed") << QByteArray(" a ; b ") << QStringList{" a | b "};
        QTest::newRow("UTF-8") << QByteArray("pl.;PLA\xC3\x87" "A") << QStringList{QString::fromUtf8("pl.|PLAÇA")};
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFpl.;PLA\xC3\x87" "A")
                                         << QStringList{QString::fromUtf8("pl.|PLAÇA")};
        QTest::newRow("Windows-1252") << QByteArray("L'HOSPITALET;Vila\xB7la\r\nPLA\xC7" "A")
                                      << QStringList{QString::fromUtf8("L'HOSPITALET|Vila·la"), QString::fromUtf8("PLAÇA")};
    }
    void records()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, records);
        TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("Poblacions.txt"));
        writeFile(path, content);
        QList<QStringList> actual;
        QVERIFY(LeerRegistrosTexto(path, &actual));
        QStringList joined;
        for (const QStringList &r : actual)
            joined.append(r.join(QLatin1Char('|')));
        QCOMPARE(joined, records);
    }

    void missingFileReadsNothing()
    {
        TempProgramFolder folder;
        QList<QStringList> records{{QStringLiteral("x")}};
        QVERIFY(!LeerRegistrosTexto(folder.file(QStringLiteral("Poblacions.txt")), &records));
    }

    // Fields by position; fewer fields leave Null, more are ignored; an empty
    // line and a repeated key (compared as the database compares texts) add
    // nothing, the first line with a key stays.
    void importRows()
    {
        TempProgramFolder folder;
        writeFile(folder.file(QStringLiteral("Poblacions.txt")),
                  "GAVA-08850;Barcelona;08088;Gav\xC3\xA0;08850\r\n"
                  "\r\n"
                  "ONLY-1;Girona\r\n"
                  "SEVEN-2;P;C;N;00002;x;y\r\n"
                  "gava-08850;Other;0;Other;0\r\n"
                  "SEMI-3;\"Lleida;Sud\";25;N;25000\r\n");
        writeFile(folder.file(QStringLiteral("TipusVia.txt")), "c.;CARRER\nav.\nc.;CALLE\n");
        Database db;
        db.open(folder.file(QStringLiteral("karvo.mdb")));
        ActualizarBD04Poblaciones(db);
        QCOMPARE(column(db, QStringLiteral("SELECT * FROM Poblaciones ORDER BY rowid")),
                 (QStringList{QString::fromUtf8("GAVA-08850|Barcelona|08088|Gavà|08850"),
                              "ONLY-1|Girona|<null>|<null>|<null>", "SEVEN-2|P|C|N|00002", "SEMI-3|Lleida|Sud|25|N"}));
        QCOMPARE(column(db, QStringLiteral("SELECT * FROM Vias ORDER BY rowid")), (QStringList{"c.|CARRER", "av.|<null>"}));
        QCOMPARE(db.tableColumns(QStringLiteral("Poblaciones")),
                 (QStringList{"Poblacion", "Provincia", "IdPoblacion", "Nombre", "IdCodigoPostal"}));
    }

    // A missing file leaves its table empty; while it stays empty the file is
    // read again at the next start. A table holding rows is left alone.
    void importRetriedWhileEmpty()
    {
        TempProgramFolder folder;
        writeFile(folder.file(QStringLiteral("Poblacions.txt")), "A-1;B;C;D;1\r\n");
        Database db;
        db.open(folder.file(QStringLiteral("karvo.mdb")));
        ActualizarBD04Poblaciones(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 1);
        QVERIFY(ExisteCampo(db, QStringLiteral("Vias"), QStringLiteral("Id")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Vias")).toInt(), 0);

        writeFile(folder.file(QStringLiteral("TipusVia.txt")), "c.;CARRER\r\n");
        writeFile(folder.file(QStringLiteral("Poblacions.txt")), "A-1;B;C;D;1\r\nE-2;F;G;H;2\r\n");
        ActualizarBD04Poblaciones(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Vias")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 1);
    }

    // A town table of an older file without the key column gets the missing
    // columns and keeps its rows; nothing is imported into it.
    void olderTableGetsColumnsOnly()
    {
        TempProgramFolder folder;
        writeFile(folder.file(QStringLiteral("Poblacions.txt")), "A-1;B;C;D;1\r\n");
        Database db;
        db.open(folder.file(QStringLiteral("karvo.mdb")));
        db.executeScript(QStringLiteral("CREATE TABLE Poblaciones (Nombre TEXT); INSERT INTO Poblaciones VALUES ('Gavà');"));
        ActualizarBD04Poblaciones(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 1);
        for (const char *c : {"Poblacion", "Provincia", "IdPoblacion", "Nombre", "IdCodigoPostal"})
            QVERIFY2(ExisteCampo(db, QStringLiteral("Poblaciones"), QLatin1String(c)), c);
    }
};

QTEST_GUILESS_MAIN(TestTownImport)
#include "tst_townimport.moc"
