/*
 * Checks small helpers that judge or convert what comes from outside: key codes, dates, project
 * numbers, file paths, addresses and programs to run. The first tests are tables: Qt Test calls a
 * slot ending in _data once to fill the rows, then the slot of the same name once per row, which
 * fetches the columns by name. The later tests build real files in a temporary program folder and
 * look at the results on disk. A failed comparison leaves the slot at once, so later lines may
 * rely on earlier ones.
 */
#include "kit/Programas.h"
#include "kit/ValidacionTeclas.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

class TestUtilidades : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One key code is judged by three separate filters, so a row holds three answers. The slash
    // and the colon sit directly on either side of the digits 48 to 57 and catch a range check
    // that is off by one.
    void filtresTecles_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<bool>("entero");
        QTest::addColumn<bool>("noNumero");
        QTest::newRow("0") << int('0') << true << true << false;
        QTest::newRow("9") << int('9') << true << true << false;
        QTest::newRow("comma") << int(',') << true << false << true;
        // The comma is the only decimal sign: 12,5 can be typed through the decimal filter, 12.5
        // cannot.
        QTest::newRow("point") << int('.') << false << false << true;
        QTest::newRow("minus") << int('-') << false << false << true;
        // Code 8 passes all three filters; a filter that refused it would leave the user unable to
        // delete a character.
        QTest::newRow("backspace") << 8 << true << true << true;
        QTest::newRow("letter") << int('a') << false << false << true;
        QTest::newRow("blank") << int(' ') << false << false << true;
        QTest::newRow("slash") << int('/') << false << false << true;   // 47, below the digits
        QTest::newRow("colon") << int(':') << false << false << true;   // 58, above them
        QTest::newRow("accented") << 0xE0 << false << false << true;
    }
    void filtresTecles()
    {
        QFETCH(int, codigo);
        QFETCH(bool, decimal);
        QFETCH(bool, entero);
        QFETCH(bool, noNumero);
        QCOMPARE(ValidarDecimal(codigo), decimal);
        QCOMPARE(ValidarEntero(codigo), entero);
        QCOMPARE(ValidarNoNumero(codigo), noNumero);
    }

    // Dates are read day first, or year first in the ISO form. The rows cover the written form and
    // the calendar separately, since 31/02/2020 is well formed and still no date.
    void fecha_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("date") << "17/03/2024" << true;
        QTest::newRow("one-digit day and month") << "1/2/2020" << true;
        QTest::newRow("dashes") << "01-02-2020" << true;
        QTest::newRow("dots") << "01.02.2020" << true;
        QTest::newRow("two-digit year") << "1.2.20" << true;
        QTest::newRow("ISO") << "2020-02-01" << true;
        QTest::newRow("blanks around") << " 01/02/2020 " << true;
        QTest::newRow("leap day") << "29/02/2024" << true;
        QTest::newRow("not a leap year") << "29/02/2023" << false;
        QTest::newRow("31 February") << "31/02/2020" << false;
        // Repeats the impossible day with another separator, so that the calendar check cannot
        // hold for slashes alone.
        QTest::newRow("31 February, dashes") << "31-02-2020" << false;
        // This would be 13 January if read month first; refusing it shows that the order is not
        // swapped to make a date fit.
        QTest::newRow("month 13") << "01/13/2024" << false;
        QTest::newRow("mixed separators") << "01/02-2020" << false;
        QTest::newRow("other separator") << "01,02,2020" << false;
        QTest::newRow("no year") << "01/02" << false;
        // Must not pass as the year 2020 with a surplus 0 behind it.
        QTest::newRow("five-digit year") << "01/02/20200" << false;
        QTest::newRow("text") << "ahir" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fecha()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(ValidarFecha(text), valid);
    }

    // The number is what stands before the first blank, and the whole of it must be numeric: "12,5
    // x" gives 0, not 12. The limit is that of a signed 16-bit value, so 32767 is accepted and
    // 32768 gives 0 with a report instead of wrapping round.
    void numProyecto_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("report");
        QTest::newRow("padded") << "127     Joan Puig      Major 3" << 127 << false;
        QTest::newRow("six blanks") << "27      " << 27 << false;
        QTest::newRow("no blank") << "315" << 315 << false;
        QTest::newRow("largest") << "32767 x" << 32767 << false;
        QTest::newRow("too large") << "32768 x" << 0 << true;
        QTest::newRow("not a number") << "Joan 12" << 0 << true;
        QTest::newRow("decimal") << "12,5 x" << 0 << true;
        // The text is not trimmed first, so a leading blank means that no number is found.
        QTest::newRow("starts with a blank") << " 12" << 0 << true;
        QTest::newRow("empty") << "" << 0 << true;
    }
    void numProyecto()
    {
        QFETCH(QString, linea);
        QFETCH(int, numero);
        QFETCH(bool, report);
        // Has to exist before the call, since it records the report that the call may raise.
        ScriptedPrompts prompts;
        QCOMPARE(int(ObtenerNumProyecto(linea)), numero);
        // The count is compared first, which makes reading entry 0 below valid.
        QCOMPARE(prompts.shown().size(), report ? 1 : 0);
        if (report)
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - ObtenerNumProyecto"));
    }

    // Only files count, whether named in full or by a pattern with * or ?.
    void existeArchivo()
    {
        TempProgramFolder folder;
        QDir(folder.path()).mkdir(QStringLiteral("Butlletins"));
        QFile f(folder.file(QStringLiteral("1_Certificat.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        QVERIFY(ExisteArchivo(folder.file(QStringLiteral("1_Certificat.pdf"))));
        QVERIFY(ExisteArchivo(folder.file(QStringLiteral("*.pdf"))));
        QVERIFY(ExisteArchivo(folder.file(QStringLiteral("1_Certifica?.pdf"))));
        QVERIFY(!ExisteArchivo(folder.file(QStringLiteral("*.rpt"))));
        QVERIFY(!ExisteArchivo(folder.file(QStringLiteral("2_Certificat.pdf"))));
        QVERIFY(!ExisteArchivo(folder.file(QStringLiteral("Butlletins"))));
        // This pattern matches the folder made above and nothing else, so a match on folders would
        // show here.
        QVERIFY(!ExisteArchivo(folder.file(QStringLiteral("Butl*"))));
        QVERIFY(!ExisteArchivo(folder.file(QStringLiteral("NoHiEs/*.pdf"))));
        QVERIFY(!ExisteArchivo(QString()));
    }

    void adreces_data()
    {
        QTest::addColumn<QString>("adreca");
        QTest::addColumn<QString>("provada");
        QTest::newRow("no scheme") << "www.exemple.cat" << "http://www.exemple.cat";
        QTest::newRow("http") << "http://exemple.cat" << "http://exemple.cat";
        QTest::newRow("capitals") << "HTTP://EXEMPLE.CAT" << "HTTP://EXEMPLE.CAT";
        QTest::newRow("https kept") << "https://exemple.cat/x" << "https://exemple.cat/x";
        QTest::newRow("ftp kept") << "ftp://ftp.exemple.cat" << "ftp://ftp.exemple.cat";
        // By URL syntax "localhost" could be read as a scheme here, so looking for a colon alone
        // is not enough to tell.
        QTest::newRow("host and port") << "localhost:8080" << "http://localhost:8080";
    }
    void adreces()
    {
        QFETCH(QString, adreca);
        QFETCH(QString, provada);
        QCOMPARE(DireccionConEsquema(adreca), provada);
    }

    void urlDocumento_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web address") << "https://exemple.cat/a?b=1" << QUrl("https://exemple.cat/a?b=1");
        QTest::newRow("www") << "www.exemple.cat" << QUrl("http://www.exemple.cat");
        QTest::newRow("mail") << "mailto:info@exemple.cat" << QUrl("mailto:info@exemple.cat");
        // Parsed as a URL, the # would start a fragment and cut the path to "/tmp/Projecte ";
        // built as a local file, it stays part of the name.
        QTest::newRow("file with blanks and hash") << "/tmp/Projecte #3.pdf" << QUrl::fromLocalFile("/tmp/Projecte #3.pdf");
    }
    void urlDocumento()
    {
        QFETCH(QString, ruta);
        QFETCH(QUrl, url);
        QCOMPARE(UrlDocumento(ruta), url);
    }

    // The program runs from the program folder, gets its arguments one by
    // one (no shell reads them) and is waited for.
    void ejecutarYEsperar()
    {
        TempProgramFolder folder;
        const QString script = folder.file(QStringLiteral("escriu"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script waits 0.3 seconds, writes each argument on a line of its own and ends with
        // code 3. The output name is relative, so the file lands in the program folder only if
        // that is the working folder.
        f.write("#!/bin/sh\nsleep 0.3\nprintf '%s\\n' \"$@\" > eixida.txt\nexit 3\n");
        // The file must be closed before it is run: the text has to be on disk, and Linux refuses
        // to execute a file still open for writing.
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));

        // Each argument holds something a shell would act on: a blank, a semicolon, a command
        // substitution, quotes. Either touch command, if run, would leave a file named trampa.
        const QStringList args = {QStringLiteral("KARVO"), QStringLiteral("a b; touch trampa"),
                                  QStringLiteral("$(touch trampa)"), QStringLiteral("'cometes'")};
        QElapsedTimer timer;
        timer.start();
        // The result is 0 although the script exits with 3: it tells that the program ran, not how
        // it ended.
        QCOMPARE(EjecutarYEsperar(QStringLiteral("escriu"), args), qint16(0));
        // The bound is a little under the 300 ms sleep, to leave room for timer differences.
        QVERIFY(timer.elapsed() >= 250);
        QFile out(folder.file(QStringLiteral("eixida.txt")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(out.readAll()), args.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("trampa"))));
    }

    // A program that cannot be started gives -1, whether the file is missing or merely lacks the
    // execute permission, as the second one here does.
    void ejecutarNoArrenca()
    {
        TempProgramFolder folder;
        QFile f(folder.file(QStringLiteral("noexecutable")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QCOMPARE(EjecutarYEsperar(QStringLiteral("NoHiEs.exe")), qint16(-1));
        QCOMPARE(EjecutarYEsperar(QStringLiteral("noexecutable")), qint16(-1));
        QCOMPARE(EjecutarYEsperar(QString()), qint16(-1));
        // found on the system's search path
        QCOMPARE(EjecutarYEsperar(QStringLiteral("true")), qint16(0));
    }
};

// Makes an application object without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestUtilidades)
#include "tst_utilidades.moc"
