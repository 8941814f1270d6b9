/*
 * Checks the functions that fill combo boxes, some from fixed lists and some from database tables,
 * and SeleccionarCombo, which selects an item by its text. Every test starts on its own new
 * database, made in init and dropped in cleanup, so a test may delete rows or drop a table freely.
 * Tests that need known rows call cataleg first; baseNova reads the shipped ones instead. Results
 * are compared as item lists in order, and signal spies count how often the selection changed.
 */
#include "circuits/ui/Combos.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Keeps the order of the list and its duplicates, so a comparison also catches wrong sorting and
// repeated items.
QStringList items(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out.append(combo.itemText(i));
    return out;
}

using Filler = std::function<void(QComboBox *)>;

} // namespace

// QTest carries column values as QVariant, so the function type must be known to the meta-type
// system. The macro has to stand at global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Filler)

class TestCombos : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;

    // Valid only between init and cleanup; outside them the pointer is null.
    Database &db() { return m_t->db(); }

    // Executes the insert once per row, so each inner list must hold as many values as the
    // statement has placeholders, in the same order.
    void filas(const QString &insert, const QList<QVariantList> &rows)
    {
        for (const QVariantList &r : rows)
            db().execute(insert, r);
    }

    // Customers, street types, receivers and interior lines of the tests,
    // in place of the shipped rows.
    void cataleg()
    {
        // A table name cannot be a bound value, so it is put into the text; the names come from
        // this fixed list alone.
        for (const char *t : {"Clientes", "Vias", "Receptores", "LineasInteriores"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Inserted out of order, and with an accented initial that a plain byte comparison would
        // place after "P".
        filas(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular) VALUES (?, ?)"),
              {{3, "Puig, Joan"}, {1, "Àlvarez, Anna"}, {2, "Bosch, Pere"}});
        filas(QStringLiteral("INSERT INTO Vias (Id, Nombre) VALUES (?, ?)"),
              {{1, "PLAÇA"}, {2, "AVINGUDA"}, {3, "Carrer"}, {4, "RONDA"}});
        // Several spellings of the sub-board entry, to show which ones the receiver list leaves
        // out.
        filas(QStringLiteral("INSERT INTO Receptores (IdReceptor, Descripcion, Indicador) VALUES (?, ?, 1)"),
              {{1, "SUBQUADRE"}, {2, "Subcuadro"}, {3, "SUBCUADRO"}, {4, "Subquadre"}, {5, "ENLLUMENAT"},
               {6, "FORN"}, {7, "ASCENSOR"}});
        // 16 and 10 appear twice and 2.5 comes last, so the rating list must merge, sort by number
        // and write a decimal comma.
        filas(QStringLiteral("INSERT INTO LineasInteriores (IdLineaInterior, Descripcion, Seccion) VALUES (?, ?, ?)"),
              {{1, 16, "2x2,5+2,5TT"}, {2, 10, "2x1,5+1,5TT"}, {3, 16, "4x2,5+2,5TT"}, {4, 6, "2x1,5+1,5TT"},
               {5, 25, "2x6+6TT"}, {6, 10, "4x1,5+1,5TT"}, {7, 32, "4x6+6TT"}, {8, 2.5, "2x1,5+1,5TT"}});
    }

private Q_SLOTS:
    // Each test on a new database of the program's own schema.
    void init() { m_t = std::make_unique<TestDatabase>(); }
    void cleanup() { m_t.reset(); }

    void fixes_data()
    {
        // Each data row pairs a fill function with its full list, so one test body serves them
        // all.
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("intensitats") << Filler(LlenarComboIntensidades)
                                     << QStringList{"25", "40", "63", "80", "100", "125"};
        QTest::newRow("sensibilitats") << Filler(LlenarComboSensibilidades) << QStringList{"30", "300", "500"};
        QTest::newRow("cables IGA") << Filler(LlenarComboCablesIga)
                                    << QStringList{"TOXFREE ZH H07Z1-K AS", "TOXFREE ZH RZ1-K AS",
                                                   "TOXFREE ZH RZ1 (AS) AL", "CU"};
        // The program's own list; cablesISeccions checks its fixed items.
        QTest::newRow("cables") << Filler(LlenarComboCables) << TiposCable();
        QTest::newRow("seccions") << Filler(LlenarComboSecciones)
                                  << QStringList{"2x1,5+1,5TT", "2x2,5+2,5TT", "2x4+4TT",   "2x6+6TT",
                                                 "2x10+10TT",   "2x16+16TT",   "2x25+25TT", "4x1,5+1,5TT",
                                                 "4x2,5+2,5TT", "4x4+4TT",     "4x6+6TT",   "4x10+10TT",
                                                 "4x16+16TT",   "4x25+25TT",   "4x35+35TT"};
        QTest::newRow("tensió nominal") << Filler(LlenarComboTensionNominal) << QStringList{"1000", "750"};
        QTest::newRow("aïllament") << Filler(LlenarComboAislamiento) << QStringList{"250", "380", "500"};
        QTest::newRow("tensió") << Filler(LlenarComboTension) << QStringList{"230", "400"};
        QTest::newRow("tub protector") << Filler(LlenarComboTuboProtector) << QStringList{"SI", "NO", "CANAL"};
    }
    // Filling twice gives every item twice, after what the list held; the
    // selection and the handlers are left alone.
    void fixes()
    {
        QFETCH(Filler, fill);
        QFETCH(QStringList, expected);
        QComboBox combo;
        // Attached before the first fill, so a selection made by the fill itself would be counted.
        QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
        fill(&combo);
        QCOMPARE(items(combo), expected);
        // Adding the first item to an empty QComboBox normally selects it; the fill must leave the
        // box without a selection.
        QCOMPARE(combo.currentIndex(), -1);
        combo.addItem(QStringLiteral("propi"));
        // Selects "propi", which sits right after the first fill: with six items its index is 6,
        // that is expected.size(), and the second fill must not move it.
        combo.setCurrentIndex(combo.count() - 1);
        fill(&combo);
        QCOMPARE(items(combo), expected + QStringList{"propi"} + expected);
        QCOMPARE(combo.currentIndex(), expected.size());
        QCOMPARE(changes.count(), 1); // only the explicit selection above
    }

    void cablesISeccions()
    {
        QComboBox cables;
        LlenarComboCables(&cables);
        // Written out as literals because the "cables" row of fixes compares the box with the
        // program's own list and would follow a change in it.
        QCOMPARE(cables.count(), 18);
        QCOMPARE(cables.itemText(0), QStringLiteral("TOXFREE ZH H07Z1-K"));
        QCOMPARE(cables.itemText(7), QStringLiteral("TOPFLEX V-K H05V-K and H07V-K"));
        QCOMPARE(cables.itemText(17), QStringLiteral("CU"));
        QVERIFY(cables.view()->minimumWidth() >= 220);

        QComboBox seccions;
        LlenarComboSecciones(&seccions);
        QCOMPARE(seccions.count(), 15);
        // The items change from "2x" to "4x" between these two positions; a 35 section exists only
        // among the "4x" ones.
        QCOMPARE(seccions.itemText(6), QStringLiteral("2x25+25TT"));
        QCOMPARE(seccions.itemText(7), QStringLiteral("4x1,5+1,5TT"));
        QVERIFY(!items(seccions).contains(QStringLiteral("2x35+35TT")));
    }

    void clients()
    {
        cataleg();
        QComboBox noms, ids;
        // Unlike the fixed lists, these two are emptied before they are filled, so the old items
        // must be gone.
        noms.addItem(QStringLiteral("vell"));
        ids.addItem(QStringLiteral("99"));
        LlenarComboClientes(db(), &noms, &ids);
        // Both lists run in step: the same index gives a customer's name in one and the id in the
        // other.
        QCOMPARE(items(noms), (QStringList{"Àlvarez, Anna", "Bosch, Pere", "Puig, Joan"}));
        QCOMPARE(items(ids), (QStringList{"1", "2", "3"}));
    }

    void vies()
    {
        cataleg();
        QComboBox vies;
        QSignalSpy changes(&vies, &QComboBox::currentIndexChanged);
        LlenarComboVias(db(), &vies);
        QCOMPARE(items(vies), (QStringList{"AVINGUDA", "Carrer", "PLAÇA", "RONDA"}));
        // Found whatever its case, and selected although "AVINGUDA" comes first. The single change
        // below shows that the first item was not selected on the way.
        QCOMPARE(vies.currentText(), QStringLiteral("Carrer"));
        QCOMPARE(changes.count(), 1);
    }

    void viesSenseCarrer()
    {
        db().execute(QStringLiteral("DELETE FROM Vias"));
        QComboBox vies;
        LlenarComboVias(db(), &vies);
        QCOMPARE(vies.count(), 0);
        QCOMPARE(vies.currentIndex(), -1);
        // "CARRERÓ" only begins with the wanted name, so it must not be selected, and no other
        // item takes its place.
        db().execute(QStringLiteral("INSERT INTO Vias (Id, Nombre) VALUES (1, 'CARRERÓ'), (2, 'PASSEIG')"));
        LlenarComboVias(db(), &vies);
        QCOMPARE(vies.count(), 2);
        QCOMPARE(vies.currentIndex(), -1);
    }

    void receptors()
    {
        cataleg();
        QComboBox receptors;
        receptors.addItem(QStringLiteral("SUBQUADRE"));
        LlenarComboReceptores(db(), &receptors);
        // The first item is the one added above, so this list is not cleared. Of the table's rows,
        // "SUBQUADRE" and both spellings of "Subcuadro" are left out, while "Subquadre" stays.
        QCOMPARE(items(receptors), (QStringList{"SUBQUADRE", "ASCENSOR", "ENLLUMENAT", "FORN", "Subquadre"}));
        QVERIFY(receptors.view()->minimumWidth() >= 220);
    }

    void pias()
    {
        cataleg();
        QComboBox pias;
        LlenarComboPias(db(), &pias);
        QCOMPARE(items(pias), (QStringList{"2,5", "6", "10", "16", "25", "32"}));
    }

    // Ratings stored as texts, as typed with the decimal comma (which the
    // column keeps as text) or not.
    void piasComATextos()
    {
        db().execute(QStringLiteral("DELETE FROM LineasInteriores"));
        // Seven rows give four items: the null is skipped, and '16', '16' and '16,0' count as one
        // rating.
        db().execute(QStringLiteral("INSERT INTO LineasInteriores (IdLineaInterior, Descripcion) VALUES "
                                    "(1, '16'), (2, '10'), (3, '6'), (4, '16'), (5, NULL), (6, '2,5'), (7, '16,0')"));
        QComboBox pias;
        LlenarComboPias(db(), &pias);
        QCOMPARE(items(pias), (QStringList{"2,5", "6", "10", "16"}));
    }

    void taulaQueFalta()
    {
        db().execute(QStringLiteral("DROP TABLE Receptores"));
        QComboBox combo;
        // The error reaches the caller as an exception; the fill function does not swallow it.
        QVERIFY_THROWS_EXCEPTION(KarvoError, LlenarComboReceptores(db(), &combo));
    }

    // The catalogues as they ship with a new database.
    void baseNova()
    {
        QComboBox pias, receptors, vies, noms, ids;
        LlenarComboPias(db(), &pias);
        QCOMPARE(items(pias), (QStringList{"6", "10", "16", "20", "25", "32", "40", "50", "63"}));

        LlenarComboReceptores(db(), &receptors);
        const int shipped = db().scalar(QStringLiteral("SELECT count(*) FROM Receptores")).toInt();
        // Counted from the table, so shipping more receivers does not break the test; the one row
        // missing is "SUBQUADRE".
        QCOMPARE(receptors.count(), shipped - 1);
        QVERIFY(!items(receptors).contains(QStringLiteral("SUBQUADRE")));

        LlenarComboVias(db(), &vies);
        // With a single street type the selection below would prove little.
        QVERIFY(vies.count() > 1);
        QCOMPARE(vies.currentText().toUpper(), QStringLiteral("CARRER"));

        LlenarComboClientes(db(), &noms, &ids);
        QCOMPARE(noms.count(), 0);
        QCOMPARE(ids.count(), 0);
    }

    void seleccionar_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        // "CU" is the last of the 18 cables, index 17.
        QTest::newRow("exact") << -1 << "CU" << 17;
        QTest::newRow("any case") << -1 << "cu" << 17;
        // Text that is not blank is compared as it stands, so " cu" finds nothing and clears the
        // selection, whereas text made only of blanks leaves it as it was.
        QTest::newRow("leading blank is not trimmed") << 17 << " cu" << -1;
        QTest::newRow("blank keeps the selection") << 3 << "   " << 3;
        QTest::newRow("empty keeps the selection") << 3 << "" << 3;
        QTest::newRow("no such item") << 3 << "ALUMINI" << -1;
        QTest::newRow("whole text, not a prefix") << -1 << "powerhard rv" << 9;
        QTest::newRow("already selected") << 9 << "POWERHARD RV" << 9;
    }
    void seleccionar()
    {
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(int, after);
        QComboBox combo;
        LlenarComboCables(&combo);
        // Set before the spy exists, so only changes made by SeleccionarCombo are counted.
        combo.setCurrentIndex(before);
        QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
        SeleccionarCombo(&combo, text);
        QCOMPARE(combo.currentIndex(), after);
        // Choosing the item already selected must not emit, or handlers would run for nothing.
        QCOMPARE(changes.count(), before == after ? 0 : 1);
        if (before != after)
            QCOMPARE(changes.at(0).at(0).toInt(), after);
    }

    void seleccionarLlistaBuida()
    {
        QComboBox combo;
        SeleccionarCombo(&combo, QStringLiteral("CU"));
        QCOMPARE(combo.currentIndex(), -1);
    }
};

QTEST_MAIN(TestCombos)
#include "tst_combos.moc"
