/*
 * Runs CargarDatos against a small customer table and reads the filled grid back cell by cell. The
 * database is written once, before the first test, and the tests only query it, so they can run in
 * any order. Searches pass their text as a bound value, and each result ends in a closing row
 * whose first cell is "0". ScriptedPrompts records the messages shown, which tells a quiet load
 * from a failed one.
 */
#include "kit/ui/CargarDatos.h"

#include "platform/Database.h"
#include "support/ScriptedPrompts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The aliases become the column titles, and ORDER BY lets the tests compare rows by position.
// catalan_contains is not standard SQL, so the connection has to provide it.
const QString kBusqueda = QStringLiteral(
    "SELECT IdCliente AS Id, Dni, Titular, Direccion AS [Direcció], Importe FROM Clientes "
    "WHERE catalan_contains(Titular, ?) ORDER BY IdCliente");

QStringList columna(const QTableWidget &grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out.append(grid.item(r, col) ? grid.item(r, col)->text() : QStringLiteral("<none>"));
    return out;
}

} // namespace

class TestCargarDatos : public QObject
{
    Q_OBJECT
private:
    // Declared before the database, so it is destroyed after it and the directory outlives its
    // user.
    QTemporaryDir m_dir;
    Database m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("grid.db")));
        m_db.execute(QStringLiteral("CREATE TABLE Clientes (IdCliente INTEGER, Dni TEXT, Titular TEXT, Direccion TEXT, Importe REAL)"));
        // Rows 2 and 4 differ only in "_" against a blank, which exposes a wildcard match. The
        // null address and the null amount cover empty cells.
        const QList<QVariantList> rows = {
            {1, "12345678Z", "100% Llum", "Major", 2.5},
            {2, "B58378431", "Llum_Sol", QVariant(), 10.0},
            {3, "X1234567L", "O'Brien", "Nou", QVariant()},
            {4, "A11111119", "Llum Sol", "Vell", 0.75},
            {5, "Q2826000H", "1000 Llums", "Ample", 1.0},
        };
        for (const QVariantList &r : rows)
            m_db.execute(QStringLiteral("INSERT INTO Clientes VALUES (?, ?, ?, ?, ?)"), r);
    }

    // Typed search texts are matched literally: wildcards and quotes in them
    // are data, never SQL.
    void cercaLiteral_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("percent") << "%" << QStringList{"1", "0"};
        QTest::newRow("underscore") << "_" << QStringList{"2", "0"};
        QTest::newRow("quote") << "o'b" << QStringList{"3", "0"};
        // Pasted into the SQL this would make the condition true for every row; bound, it matches
        // no customer and only the closing row is left.
        QTest::newRow("quote closing the text") << "' OR '1'='1" << QStringList{"0"};
        QTest::newRow("plain text, any case") << "llum sol" << QStringList{"4", "0"};
        QTest::newRow("everything") << "" << QStringList{"1", "2", "3", "4", "5", "0"};
    }
    void cercaLiteral()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        ScriptedPrompts prompts;
        QTableWidget grid;
        CargarDatos(m_db, kBusqueda, {typed}, &grid);
        QCOMPARE(columna(grid, 0), ids);
        QVERIFY(prompts.shown().isEmpty());
    }

    void forma()
    {
        ScriptedPrompts prompts;
        QTableWidget grid;
        CargarDatos(m_db, kBusqueda, {QStringLiteral("llum")}, &grid);

        QCOMPARE(grid.columnCount(), 5);
        QStringList titles;
        for (int i = 0; i < grid.columnCount(); ++i)
            titles.append(grid.horizontalHeaderItem(i)->text());
        QCOMPARE(titles, (QStringList{"Id", "Dni", "Titular", "Direcció", "Importe"}));
        QVERIFY(grid.horizontalHeader()->font().bold());

        // four records, then the closing row with "0" and empty cells
        QCOMPARE(columna(grid, 0), (QStringList{"1", "2", "4", "5", "0"}));
        QCOMPARE(columna(grid, 3), (QStringList{"Major", "", "Vell", "Ample", ""}));
        // Amounts use a decimal comma and drop needless zeros: 10.0 gives "10".
        QCOMPARE(columna(grid, 4), (QStringList{"2,5", "10", "0,75", "1", ""}));
        QCOMPARE(grid.item(0, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QVERIFY(!(grid.item(0, 2)->flags() & Qt::ItemIsEditable));

        // 500, 1400, 2940, 2900, 500 twips at 15 twips a pixel, widened
        // where the bold header or a cell would be cut
        const QList<int> widths = {33, 93, 196, 193, 33};
        for (int i = 0; i < widths.size(); ++i) {
            // QTableView makes sizeHintForColumn protected, while the base class has it public;
            // the call stays virtual, so the table's own measure is used.
            const int needed = qMax(grid.horizontalHeader()->sectionSizeHint(i),
                                    static_cast<QAbstractItemView &>(grid).sizeHintForColumn(i));
            QCOMPARE(grid.columnWidth(i), qMax(widths.at(i), needed));
        }
        // The loop accepts a widened column anywhere, so these two lines pin one column that keeps
        // its width (2940 / 15 = 196) and one that must grow.
        QCOMPARE(grid.columnWidth(2), 196);
        QVERIFY(grid.columnWidth(4) > 33); // "Importe" in bold
    }

    void senseFiles()
    {
        ScriptedPrompts prompts;
        QTableWidget grid;
        // Rows from before must not survive the load.
        grid.setRowCount(7);
        CargarDatos(m_db, kBusqueda, {QStringLiteral("ningú")}, &grid);
        QCOMPARE(grid.columnCount(), 5);
        QCOMPARE(columna(grid, 0), QStringList{"0"});
        QVERIFY(prompts.shown().isEmpty());
    }

    void consultaErronia()
    {
        ScriptedPrompts prompts;
        QTableWidget grid;
        // A null text filters nothing: five records and the closing row make 6.
        CargarDatos(m_db, kBusqueda, {QString()}, &grid);
        QCOMPARE(grid.rowCount(), 6);
        // A failed query empties the grid of the earlier load, columns included, and ends in one
        // message instead of an exception.
        CargarDatos(m_db, QStringLiteral("SELECT * FROM NoHiEs"), {}, &grid);
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 0);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("CargarDatos"));
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:\n")));
    }
};

QTEST_MAIN(TestCargarDatos)
#include "tst_cargardatos.moc"
