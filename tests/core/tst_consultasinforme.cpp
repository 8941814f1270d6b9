/*
 * Runs each saved query on a test database and checks that it returns the rows of one project
 * together with the header of that project. The data rows name the query, its work table and the
 * columns to fill and read, and the one test builds its SQL from them, so covering another query
 * takes only another row. Work rows are spread over two projects, so a query that mixed projects
 * or repeated rows would give a wrong count.
 */
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Each saved query offers the rows of its work table for one project with
// that project's header, under the flat column names the reports use.

class TestConsultasInforme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("keys"); // work-table columns that number a row
        QTest::addColumn<QStringList>("output"); // further columns the reports rely on
        QTest::newRow("ConsultaA") << "ConsultaA" << "tempEsquema" << QStringList{"IdDif"} << QStringList{"IdEmpresa"};
        // An empty output list means that IdEmpresa is neither selected nor compared for this
        // query.
        QTest::newRow("ConsultaASubcuadro") << "ConsultaASubcuadro" << "tempEsquemaSub"
                                            << QStringList{"IdDif", "IdDifSub"} << QStringList{};
        QTest::newRow("ConsultaASubcuadroIga") << "ConsultaASubcuadroIga" << "tempEsquemaSubIga"
                                               << QStringList{"SubCuadro", "IdDif"} << QStringList{};
        QTest::newRow("ConsultaBMemoria") << "ConsultaBMemoria" << "tempDetalleProyecto"
                                          << QStringList{"IdDiferencial", "IdPia"} << QStringList{"IdEmpresa"};
        QTest::newRow("ConsultaBMemSubcuadro") << "ConsultaBMemSubcuadro" << "tempSubcuadro"
                                               << QStringList{"IdDiferencial", "IdDiferencialSub", "IdPia"}
                                               << QStringList{"IdEmpresa"};
        QTest::newRow("ConsultaBMemSubcuadroIga") << "ConsultaBMemSubcuadroIga" << "tempSubcuadroIga"
                                                  << QStringList{"SubCuadro", "IdDiferencial", "IdPia"}
                                                  << QStringList{"IdEmpresa"};
    }
    void savedQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, table);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, output);
        TestDatabase t;
        Database &db = t.db();
        // The two headers differ in NombreCliente, so a row joined to the wrong project would show
        // TITULAR 6 instead of TITULAR 5.
        for (int p : {5, 6})
            db.execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, IdEmpresa, NombreCliente) VALUES (?, 1, ?)"),
                       {p, QStringLiteral("TITULAR %1").arg(p)});
        // Rows 1 and 2 belong to project 5, row 3 to project 6.
        const QString marks = QString(QStringLiteral(",?")).repeated(keys.size());
        for (int r = 1; r <= 3; ++r) {
            // The project comes first and each key column then gets the row number: with the keys
            // IdDif and IdDifSub, row 2 is stored as 5, 2, 2.
            QVariantList values{r < 3 ? 5 : 6};
            for (qsizetype k = 0; k < keys.size(); ++k)
                values.append(r);
            // Table and column names cannot be bound as parameters, so they go into the text.
            // There is one mark for the project and one for each key, which for two keys gives
            // VALUES (?,?,?).
            db.execute(QStringLiteral("INSERT INTO %1 (IdProyecto, %2) VALUES (?%3)").arg(table, keys.join(QLatin1Char(',')), marks),
                       values);
        }
        // The order counts, since the result's column list is compared with this one as a whole.
        const QStringList columns = QStringList{QStringLiteral("IdProyecto"), QStringLiteral("NombreCliente")} + keys + output;
        // Sorting by the first key puts inserted row 1 at index 0 and row 2 at index 1, which the
        // comparison with r + 1 relies on.
        const RecordSet rs = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE IdProyecto = ? ORDER BY %3")
                                          .arg(columns.join(QLatin1Char(',')), query, keys.first()),
                                      {5});
        QCOMPARE(rs.columns(), columns);
        QCOMPARE(rs.count(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(rs.value(r, QStringLiteral("IdProyecto")).toInt(), 5);
            QCOMPARE(rs.value(r, QStringLiteral("NombreCliente")).toString(), QStringLiteral("TITULAR 5"));
            for (const QString &k : keys)
                QCOMPARE(rs.value(r, k).toInt(), r + 1);
            if (output.contains(QStringLiteral("IdEmpresa")))
                QCOMPARE(rs.value(r, QStringLiteral("IdEmpresa")).toInt(), 1);
        }
        QCOMPARE(db.query(QStringLiteral("SELECT * FROM %1 WHERE IdProyecto = 6").arg(query)).count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestConsultasInforme)
#include "tst_consultasinforme.moc"
