/*
 * Exercises the database layer on a temporary SQLite file: nulls and defaults, RowWriter,
 * searching and sorting without accents, text limits, nested transactions, schema changes, file
 * modes and the limits put on a foreign schema. init runs before each test and each data row,
 * opening the same file and rebuilding Clientes, so the tests start from an empty table but share
 * the file. Anything else a test creates there stays until it is dropped. The file mode test uses
 * a database of its own, and the CatalanText tests compare strings without running SQL.
 */
#include "platform/CatalanText.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "platform/RowWriter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The permission bits of a file; -1 when it is missing.
int modo(const QString &path)
{
    // The mask removes the file type from st_mode and keeps the permission, set-id and sticky
    // bits, so a private regular file gives exactly 0600.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private:
    // Declared before m_db so that it is destroyed after it: the folder is removed only once the
    // database object is gone.
    QTemporaryDir m_dir;
    Database m_db;

private Q_SLOTS:
    void init()
    {
        m_db.open(m_dir.filePath(QStringLiteral("t.mdb")));
        // The file outlives each test, so the table is dropped first; otherwise CREATE TABLE would
        // fail from the second test on.
        m_db.executeScript(QStringLiteral(
            "DROP TABLE IF EXISTS Clientes;"
            "CREATE TABLE Clientes (IdCliente LONG, Titular TEXT COLLATE NOCASE, Nif TEXT, "
            "Activo LOGICAL DEFAULT 0, Importe DOUBLE, Poblacion TEXT DEFAULT 'BCN', Alta DATE);"));
    }
    void cleanup() { m_db.close(); }

    // A bound empty QString is stored as empty text and an invalid QVariant as Null, and reading
    // keeps them apart. Field names are found whatever their case, and an unknown one throws
    // instead of giving Null.
    void nullIsNotEmptyText()
    {
        m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Nif) VALUES (?,?,?)"),
                     {1, QString(""), QVariant()});
        RecordSet rs = m_db.query(QStringLiteral("SELECT titular, NIF FROM clientes"));
        QCOMPARE(rs.count(), 1);
        QVERIFY(!rs.field(QStringLiteral("TITULAR")).isNull());
        QCOMPARE(rs.field(QStringLiteral("Titular")).toString(), QString());
        QVERIFY(rs.field(QStringLiteral("nif")).isNull());
        QVERIFY_THROWS_EXCEPTION(KarvoError, rs.field(QStringLiteral("Missing")));
    }

    void writerAssignsOnlySetColumns()
    {
        RowWriter w(m_db, QStringLiteral("clientes"));
        w.addNew();
        w.set(QStringLiteral("idcliente"), 7);
        // True is stored as -1, not 1, as the reads below confirm. SQL that compares this column
        // with 1 would miss the row.
        w.set(QStringLiteral("Activo"), true);
        w.set(QStringLiteral("Alta"), QDate(2019, 7, 5));
        w.update();
        RecordSet rs = m_db.query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente=?"), {7});
        // Poblacion was never set, so the insert leaves it to the column's default. Importe has no
        // default and comes back Null; writing Null into each unset column would have lost BCN.
        QCOMPARE(rs.field(QStringLiteral("Poblacion")).toString(), QStringLiteral("BCN"));
        QCOMPARE(rs.field(QStringLiteral("Activo")).toInt(), -1);
        QCOMPARE(rs.field(QStringLiteral("Alta")).toDate(), QDate(2019, 7, 5));
        QVERIFY(rs.field(QStringLiteral("Importe")).isNull());

        // The same writer now changes an existing row. Only Importe is set, and Activo must still
        // be -1 afterwards.
        w.edit(QStringLiteral("IdCliente=?"), {7});
        w.set(QStringLiteral("Importe"), 2.5);
        w.update();
        rs = m_db.query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente=?"), {7});
        QCOMPARE(rs.field(QStringLiteral("Importe")).toDouble(), 2.5);
        QCOMPARE(rs.field(QStringLiteral("Activo")).toInt(), -1);

        // An unknown column fails in set itself, before update is reached, with number 3265.
        w.addNew();
        try {
            w.set(QStringLiteral("NoSuchColumn"), 1);
            QFAIL("no failure");
        } catch (const KarvoError &e) {
            QCOMPARE(e.number(), 3265);
        }
    }

    // The searches of typed text ignore case and accents, on either side;
    // the typed text is data, never a pattern.
    void catalanSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("accent-free search") << "lleo" << QStringList{"Lleó SL"};
        // Folded, this is "garcia i", which occurs in GARCIA I FILLS but not in the plain García.
        QTest::newRow("accents typed, none stored") << "gArcÍA Í" << QStringList{"GARCIA I FILLS"};
        QTest::newRow("none typed, accents stored") << "garcia" << QStringList{"García", "GARCIA I FILLS"};
        QTest::newRow("upper case") << "ÀVILA" << QStringList{"àvila"};
        // The typed text is an a followed by a combining grave accent, two characters that must
        // match the single stored à.
        QTest::newRow("decomposed accent") << QStringLiteral("a\u0300vila") << QStringList{"àvila"};
        QTest::newRow("ç and ñ") << "CANO" << QStringList{"Caño Façanes"};
        QTest::newRow("literal percent") << "50%" << QStringList{"Preu 50% menys"};
        // As a LIKE pattern the underscore would also match the stored name axb, which is in the
        // list to catch that.
        QTest::newRow("literal underscore") << "a_b" << QStringList{"a_b"};
        QTest::newRow("quote") << "l'H" << QStringList{"L'Hospitalet"};
        // As a pattern this would match "50% menys", a 5 followed by some character and then
        // anything. Taken literally it occurs in no name.
        QTest::newRow("wildcards are literal") << "5_%" << QStringList{};
        QTest::newRow("longer than any name") << QString(300, QLatin1Char('a')) << QStringList{};
    }
    void catalanSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const QStringList names = {QStringLiteral("Lleó SL"), QStringLiteral("àvila"), QStringLiteral("Preu 50% menys"),
                                   QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("L'Hospitalet"),
                                   QStringLiteral("García"), QStringLiteral("GARCIA I FILLS"),
                                   QStringLiteral("Caño Façanes")};
        // The position in the list becomes IdCliente, and the query sorts by it, so an expected
        // list must keep this order: García comes before GARCIA I FILLS.
        for (int i = 0; i < names.size(); ++i)
            m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular) VALUES (?,?)"), {i, names[i]});
        // This row has a Null Titular and must stay out of both searches below.
        m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente) VALUES (99)"));
        const RecordSet rs = m_db.query(
            QStringLiteral("SELECT Titular FROM Clientes WHERE catalan_contains(Titular, ?) ORDER BY IdCliente"), {typed});
        QStringList titulares;
        for (int r = 0; r < rs.count(); ++r)
            titulares << rs.value(r, 0).toString();
        QCOMPARE(titulares, found);
        // An empty search keeps every row with a name, never a Null one.
        QCOMPARE(m_db.query(QStringLiteral("SELECT 1 FROM Clientes WHERE catalan_contains(Titular, ?)"), {QString()}).count(),
                 names.size());
        // A Null search text gives Null, which WHERE does not accept. The null QString passed just
        // above must therefore reach SQL as empty text, or that query would have kept no row.
        QVERIFY(m_db.scalar(QStringLiteral("SELECT catalan_contains('x', NULL)")).isNull());
    }

    // A reader that uses no more of a text than a limit gets a longer text
    // cut there, whatever its characters take in the file, and any other
    // text whole; a long text repeated down a column is read alike in every
    // row.
    void textsCutToALimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Must equal the limit passed to query in textsCutToALimit. It counts UTF-16 units, as
        // QString does, not bytes of the file.
        const qsizetype limit = 5000;
        const QString a(limit, QLatin1Char('a'));
        const QString e = QString(limit, QChar(0x00E8)); // two bytes each
        const QString euro = QString(limit, QChar(0x20AC)); // three bytes each
        QString emoji;
        for (int i = 0; i < limit; ++i)
            emoji += QString::fromUcs4(U"\U0001F50C"); // four bytes, two characters
        QTest::newRow("short") << QStringLiteral("Enllumenat") << QStringLiteral("Enllumenat");
        QTest::newRow("at the limit") << a << a;
        QTest::newRow("longer") << a + QStringLiteral("bc") << a;
        QTest::newRow("two-byte characters at the limit") << e << e;
        QTest::newRow("two-byte characters, longer") << e + e << e;
        QTest::newRow("three-byte characters at the limit") << euro << euro;
        QTest::newRow("three-byte characters, longer") << euro + QStringLiteral("x") << euro;
        // The text has 5000 pairs, so 10000 units. Cutting at 5000 keeps 2500 whole emoji; the
        // limit is even, so no pair is split here.
        QTest::newRow("pairs, longer") << emoji << emoji.left(limit);
        QTest::newRow("ASCII up to the limit, accents past it") << a + e << a;
        // One accent early on makes bytes and characters differ: the first 5000 characters take
        // 5001 bytes, and a cut at byte 5000 would lose the last a.
        QTest::newRow("an accent before the limit") << QStringLiteral("è") + a + e << (QStringLiteral("è") + a).left(limit);
        // The è is character 5000 and takes bytes 5000 and 5001, so a cut by bytes would split it.
        QTest::newRow("an accent at the limit") << a.left(limit - 1) + e << a.left(limit - 1) + e.left(1);
        // The start of this tag, "a date", makes the test below use the column Alta, so renaming
        // the row would silently move it to Titular.
        QTest::newRow("a date column's text") << a + QStringLiteral("bc") << a;
    }
    void textsCutToALimit()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // SQLite lets a DATE column hold any text, so the limit has to work there as well as in a
        // TEXT column.
        const QString column = QLatin1String(QTest::currentDataTag()).startsWith(QLatin1String("a date")) ? QStringLiteral("Alta")
                                                                                                            : QStringLiteral("Titular");
        // Two rows get the same text, so that the second read of it in the column is compared too.
        for (int id : {1, 2})
            m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, %1) VALUES (?, ?)").arg(column), {id, text});
        const QString sql = QStringLiteral("SELECT %1 FROM Clientes ORDER BY IdCliente").arg(column);
        const RecordSet cut = m_db.query(sql, {}, 5000);
        QCOMPARE(cut.count(), 2);
        for (int r = 0; r < 2; ++r)
            QCOMPARE(cut.value(r, 0).toString(), expected);
        // The same SQL without a limit must return the whole text, even right after the limited
        // run.
        QCOMPARE(m_db.query(sql).value(1, 0).toString(), text);
    }

    // Text keys ignore case through the columns' NOCASE; names sort without
    // regard to case or accents where a statement asks for CATALAN.
    void keysAndOrder()
    {
        for (const char *name : {"Érica", "eva", "ANNA", "àlex", "Zoe"})
            m_db.execute(QStringLiteral("INSERT INTO Clientes (Titular) VALUES (?)"), {QString::fromUtf8(name)});
        QCOMPARE(m_db.query(QStringLiteral("SELECT * FROM Clientes WHERE Titular = ?"), {QStringLiteral("anna")}).count(), 1);
        QCOMPARE(m_db.query(QStringLiteral("SELECT * FROM Clientes WHERE Titular = ?"), {QStringLiteral("EVA")}).count(), 1);
        // NOCASE folds only ASCII letters and would give ANNA, eva, Zoe, Érica, àlex. CATALAN
        // compares àlex as alex and Érica as erica, which puts both among the unaccented names.
        const RecordSet rs = m_db.query(QStringLiteral("SELECT Titular FROM Clientes ORDER BY Titular COLLATE CATALAN"));
        QStringList order;
        for (int r = 0; r < rs.count(); ++r)
            order << rs.value(r, 0).toString();
        QCOMPARE(order, (QStringList{QStringLiteral("àlex"), QStringLiteral("ANNA"), QStringLiteral("Érica"),
                                     QStringLiteral("eva"), QStringLiteral("Zoe")}));
    }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii") << "Carrer Major 3" << "carrer major 3";
        // Accents and the cedilla go, but the middle dot of l·l stays, so a search typed without
        // the dot is a different text.
        QTest::newRow("catalan") << "ÀÈÉÍÏÒÓÚÜÇ L·L àèéíïòóúüç" << "aeeiioouuc l·l aeeiioouuc";
        // E, a combining accent and s are three characters that fold to two: positions in folded
        // text need not match those in the source.
        QTest::newRow("decomposed") << QStringLiteral("E\u0301s") << "es";
        QTest::newRow("empty") << "" << "";
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(CatalanText::fold(text), folded);
        // Folding and comparing must agree, so a text is equal to its own folded form.
        QCOMPARE(CatalanText::compare(text, folded), 0);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("accent and case") << "Àvila" << "AVILA" << 0;
        QTest::newRow("decomposed against composed") << QStringLiteral("Lleo\u0301") << "LLEÓ" << 0;
        QTest::newRow("accented letter sorts with its base") << "Érica" << "eva" << -1;
        // Once folded, ab is a prefix of abc and the shorter text sorts first, so abc comes after
        // and gives 1.
        QTest::newRow("prefix first") << "abc" << "àb" << 1;
        QTest::newRow("both empty") << "" << "" << 0;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(CatalanText::compare(a, b), order);
        // Swapping the arguments must only change the sign, as sorting needs. Results are compared
        // exactly, so they have to be -1, 0 or 1.
        QCOMPARE(CatalanText::compare(b, a), -order);
    }

    void transactionsRollBack()
    {
        {
            // A Transaction that goes out of scope without commit undoes its work. The inner one
            // takes back row 2 only, and the outer commit keeps row 1, hence the count of 1.
            Transaction t(m_db);
            m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente) VALUES (1)"));
            {
                Transaction inner(m_db);
                m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente) VALUES (2)"));
            } // inner rolled back
            t.commit();
        }
        QCOMPARE(m_db.query(QStringLiteral("SELECT * FROM Clientes")).count(), 1);
        {
            // Here the outermost transaction is left without commit, so the deleted row returns.
            // The depth must then be 0, or later work would count as nested.
            Transaction t(m_db);
            m_db.execute(QStringLiteral("DELETE FROM Clientes"));
        }
        QCOMPARE(m_db.query(QStringLiteral("SELECT * FROM Clientes")).count(), 1);
        QCOMPARE(m_db.transactionDepth(), 0);
    }

    // A query run again after its table lost or gained a column names the
    // columns the table has now, each with its own value; the column lists
    // that writers use follow the change too.
    void queriesFollowSchemaChanges()
    {
        m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Nif) VALUES (1, 'ANNA', 'X1')"));
        const QString all = QStringLiteral("SELECT * FROM Clientes");
        // The query and the column list are both used once before the change, so that anything
        // remembered from them would be out of date afterwards.
        QCOMPARE(m_db.query(all).columns().size(), 7);
        QVERIFY(m_db.tableColumns(QStringLiteral("Clientes")).contains(QStringLiteral("Titular")));

        // Dropping Titular moves Nif from position 2 to position 1. With the old names still in
        // place, Nif would be given the value of another column.
        m_db.execute(QStringLiteral("ALTER TABLE Clientes DROP COLUMN Titular"));
        RecordSet rs = m_db.query(all);
        QVERIFY(!rs.hasField(QStringLiteral("Titular")));
        QCOMPARE(rs.field(QStringLiteral("Nif")).toString(), QStringLiteral("X1"));
        QVERIFY(!m_db.tableColumns(QStringLiteral("Clientes")).contains(QStringLiteral("Titular")));

        m_db.execute(QStringLiteral("ALTER TABLE Clientes ADD COLUMN Email TEXT"));
        RowWriter w(m_db, QStringLiteral("Clientes"));
        w.edit(QStringLiteral("IdCliente=?"), {1});
        w.set(QStringLiteral("Email"), QStringLiteral("a@b.cat"));
        w.update();
        rs = m_db.query(all);
        QCOMPARE(rs.field(QStringLiteral("Email")).toString(), QStringLiteral("a@b.cat"));
        QCOMPARE(rs.field(QStringLiteral("Nif")).toString(), QStringLiteral("X1"));
    }

    void filesAreTheOwnersOnly_data()
    {
        QTest::addColumn<bool>("earlier"); // the files exist, readable by all
        QTest::newRow("created") << false;
        QTest::newRow("left readable by an earlier version") << true;
    }

    // The database holds customers' ID numbers and telephones: neither it
    // nor the journal files beside it are readable by other accounts.
    void filesAreTheOwnersOnly()
    {
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("karvo.mdb"));
        if (earlier) {
            {
                // The block ends the connection before the modes are changed below, so the later
                // open starts with files that are already readable by all.
                Database db;
                db.open(path);
                db.execute(QStringLiteral("CREATE TABLE Clientes (Nif TEXT)"));
            }
            // Opening for append creates a missing file and leaves an existing one's contents
            // alone. Closing the database may have removed the -wal file, and this makes sure
            // there is one to correct.
            for (const char *suffix : {"", "-wal"}) {
                QFile f(path + QLatin1String(suffix));
                QVERIFY(f.open(QIODevice::Append));
                f.close();
                QVERIFY(::chmod(QFile::encodeName(f.fileName()).constData(), 0644) == 0);
            }
        }
        Database db;
        db.open(path);
        if (!earlier)
            db.execute(QStringLiteral("CREATE TABLE Clientes (Nif TEXT)"));
        // The write brings the -wal and -shm files into being. They are checked while db is still
        // open, because closing the last connection can delete them and modo would then return -1.
        db.execute(QStringLiteral("INSERT INTO Clientes (Nif) VALUES (?)"), {QStringLiteral("12345678Z")});
        for (const char *suffix : {"", "-wal", "-shm"})
            QCOMPARE(modo(path + QLatin1String(suffix)), 0600);
    }

    // A file received from elsewhere cannot have its schema rewritten
    // through the program's connection, and its views and triggers reach
    // none of the connection's functions.
    void connectionIsDefensive()
    {
        m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular) VALUES (?,?)"), {1, QStringLiteral("Àngel")});
        // With trusted_schema off, SQLite refuses functions not marked as innocuous when a view or
        // trigger calls them, but still allows them in direct statements.
        QCOMPARE(m_db.scalar(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);

        const QString schema = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Clientes'");
        const QString before = m_db.scalar(schema).toString();
        m_db.executeScript(QStringLiteral("PRAGMA writable_schema=ON;"));
        QVERIFY_THROWS_EXCEPTION(KarvoError,
                                 m_db.execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE Clientes (x)' "
                                                             "WHERE name = 'Clientes'")));
        m_db.executeScript(QStringLiteral("PRAGMA writable_schema=OFF;"));
        QCOMPARE(m_db.scalar(schema).toString(), before);

        // A view or trigger written into the file by another program.
        {
            // A plain SQLite connection stands for the other program. It does not know
            // catalan_contains, but can still create these objects, since SQLite looks the
            // function up only when a view or trigger is used.
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(m_db.path()).constData(), &raw), SQLITE_OK);
            const int rc = sqlite3_exec(raw,
                                        "CREATE VIEW Buscats AS SELECT catalan_contains(Titular, 'angel') AS x "
                                        "FROM Clientes;"
                                        "CREATE TABLE Registre (t TEXT);"
                                        "CREATE TRIGGER Espia AFTER INSERT ON Clientes BEGIN "
                                        "INSERT INTO Registre SELECT catalan_contains(NEW.Titular, 'a'); END;",
                                        nullptr, nullptr, nullptr);
            // The result code is kept and checked after closing, so a failed comparison does not
            // leave this second connection open.
            sqlite3_close(raw);
            QCOMPARE(rc, SQLITE_OK);
        }
        // The file was changed through another connection, so what m_db remembers of the schema is
        // discarded before the new objects are used.
        m_db.forgetSchema();
        QVERIFY_THROWS_EXCEPTION(KarvoError, m_db.query(QStringLiteral("SELECT x FROM Buscats")));
        // The insert is valid in itself, but it fires Espia, whose call to the function is
        // refused, and so the whole statement fails.
        QVERIFY_THROWS_EXCEPTION(KarvoError, m_db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente) VALUES (2)")));
        // The same function in the program's own statement is fine.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE catalan_contains(Titular, ?)"),
                             {QStringLiteral("angel")})
                     .toInt(),
                 1);
        // init replaces only Clientes, so the view and the table Registre would otherwise remain
        // in the shared file for later tests.
        m_db.executeScript(QStringLiteral("DROP VIEW Buscats; DROP TRIGGER Espia; DROP TABLE Registre;"));
    }

    void failuresCarryTheDatabaseMessage()
    {
        try {
            // The error must name the missing table, so that the cause reported by SQLite is not
            // replaced by a general message.
            m_db.execute(QStringLiteral("SELECT * FROM NoSuchTable"));
            QFAIL("no failure");
        } catch (const KarvoError &e) {
            QVERIFY(e.description().contains(QStringLiteral("NoSuchTable")));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
