/*
 * Checks the fixed-width text lines of a project list, the search that returns them, the check on
 * a typed number of copies and the percentage shown while a job advances. The line and copy tests
 * are table-driven: a _data slot fills the rows that its test fetches by column name. The search
 * test fills its own TestDatabase with four projects, and the percentage test takes one counter
 * object through two runs.
 */
#include "kit/BuscarProyectos.h"
#include "platform/Database.h"
#include "shell/CopiarProyecto.h"
#include "shell/Porcentaje.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestListaProyectos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A line is 68 characters: 8 for the number, 30 for the name and 30 for the address, each
    // padded with blanks on the right.
    void lineFormat_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("nombre");
        QTest::addColumn<QVariant>("direccion");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("piso");
        QTest::addColumn<QVariant>("puerta");
        QTest::addColumn<QString>("linea");
        // A null number, floor and door are what a project without a second header row has; its
        // address then stays blank, street included.
        const QVariant nulo;
        QTest::newRow("floor and door") << QVariant(12) << QVariant("GARCIA LOPEZ") << QVariant(" Major ")
                                        << QVariant("12") << QVariant("2") << QVariant("B")
                                        << QStringLiteral("12      GARCIA LOPEZ                  Major 12 2-B                  ");
        // An empty door drops the floor as well: "Carrer Nou 5", without the 2.
        QTest::newRow("empty door") << QVariant(7) << QVariant("PUIG") << QVariant("Carrer Nou") << QVariant("5")
                                    << QVariant("2") << QVariant("")
                                    << QStringLiteral("7       PUIG                          Carrer Nou 5                  ");
        QTest::newRow("no second header row")
            << QVariant(31000) << QVariant("ROCA") << QVariant("Carrer Nou") << nulo << nulo << nulo
            << QStringLiteral("31000   ROCA                                                        ");
        // The name stops after 30 characters, at "1234"; the address would be "Avinguda de la
        // Diagonal 640 10-3", 32 characters, and loses its "-3".
        QTest::newRow("long texts cut")
            << QVariant(5) << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789") << QVariant("Avinguda de la Diagonal")
            << QVariant("640") << QVariant("10") << QVariant("3")
            << QStringLiteral("5       ABCDEFGHIJKLMNOPQRSTUVWXYZ1234Avinguda de la Diagonal 640 10");
    }
    void lineFormat()
    {
        QFETCH(QVariant, id);
        QFETCH(QVariant, nombre);
        QFETCH(QVariant, direccion);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, piso);
        QFETCH(QVariant, puerta);
        QFETCH(QString, linea);
        const QString l = LineaListaProyecto(id, nombre, DireccionListaProyecto(direccion, numero, piso, puerta));
        QCOMPARE(l, linea);
        QCOMPARE(l.size(), 68);
    }

    void search()
    {
        TestDatabase t;
        Database &db = t.db();
        const auto add = [&](int id, const QVariant &nombre, bool conSegunda, const QString &dir, const QString &num) {
            db.execute(QStringLiteral("INSERT INTO CabeceraProyecto (IdProyecto, NombreCliente, DireccionEmplazamiento) "
                                      "VALUES (?,?,?)"),
                       {id, nombre, dir});
            if (conSegunda)
                db.execute(QStringLiteral("INSERT INTO CabeceraProyecto2 (IdProyecto, NumeroEmplazamiento, "
                                          "PisoEmplazamiento, PuertaEmplazamiento) VALUES (?,?,?,?)"),
                           {id, num, QStringLiteral("1"), QStringLiteral("A")});
        };
        // The numbers go in as 9, 3, 4, 6, so the order expected below, 3, 6, 9, cannot come from
        // the order of insertion.
        add(9, QStringLiteral("Martí Garcia"), true, QStringLiteral("Major"), QStringLiteral("3"));
        add(3, QStringLiteral("GARCIA LOPEZ"), false, QStringLiteral("Sant Pere"), QString());
        add(4, QVariant(), true, QStringLiteral("Nou"), QStringLiteral("1"));
        add(6, QStringLiteral("Puig 50% dte"), true, QStringLiteral("Gran"), QStringLiteral("8"));

        QStringList all = BuscarProyectos(db, QString());
        QCOMPARE(all.size(), 3); // a project without client name is never listed
        QVERIFY(all[0].startsWith(QLatin1String("3       GARCIA LOPEZ")));
        // The address starts at position 38, after 8 characters of number and 30 of name.
        QCOMPARE(all[0].mid(38).trimmed(), QString()); // its own blank address
        QCOMPARE(all[1].mid(38).trimmed(), QStringLiteral("Gran 8 1-A"));
        QVERIFY(all[2].startsWith(QLatin1String("9 ")));

        // The text is found inside the name and in either case: "Martí Garcia" and "GARCIA LOPEZ".
        QStringList garc = BuscarProyectos(db, QStringLiteral("garc"));
        QCOMPARE(garc.size(), 2);
        QVERIFY(BuscarProyectos(db, QStringLiteral("MARTI")).size() == 1); // accents ignored
        QVERIFY(BuscarProyectos(db, QStringLiteral("xyz")).isEmpty());
        QCOMPARE(BuscarProyectos(db, QStringLiteral("50%")).size(), 1);
        // As a LIKE wildcard a lone % would match all three listed names; only "Puig 50% dte"
        // holds the character itself.
        QCOMPARE(BuscarProyectos(db, QStringLiteral("%")).size(), 1); // typed text is literal
    }

    void copyCount_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("copias");
        QTest::newRow("two") << "2" << QString() << 2;
        QTest::newRow("00") << "00" << QString() << 0;
        QTest::newRow("99") << "99" << QString() << 99;
        QTest::newRow("empty") << "" << "Falta nº de copies" << -1;
        QTest::newRow("pasted letters") << "abc" << "Error en el nº de copies" << -1;
    }
    void copyCount()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, copias);
        // Starts at the value the refused rows expect, so a refused text must not leave a count
        // here.
        int c = -1;
        QCOMPARE(ValidarNumeroCopias(texto, c), mensaje);
        QCOMPARE(c, copias);
        // Zero is an accepted count and still takes 4 steps; two copies take 18.
        if (c >= 0)
            QCOMPARE(PasosCopia(c), 7 * c + 4);
    }

    void percentageSteps()
    {
        Porcentaje p;
        p.iniciar(5);
        QCOMPARE(p.texto(), QStringLiteral("0 %"));
        QStringList textos;
        for (int i = 0; i < 5; ++i) {
            p.incrementar();
            textos << p.texto();
        }
        QCOMPARE(textos, (QStringList{"20%", "40%", "60%", "80%", "100%"}));
        // Starting again must forget the five steps above: 5 of 18 gives 28%, while 10 of 18 would
        // give 56%.
        p.iniciar(18);
        for (int i = 0; i < 5; ++i)
            p.incrementar();
        QCOMPARE(p.texto(), QStringLiteral("28%")); // 27,8 rounded
    }
};

QTEST_GUILESS_MAIN(TestListaProyectos)
#include "tst_listaproyectos.moc"
