/*
 * Exercises small interface helpers with real widgets, feeding them synthetic key and wheel
 * events, scripted folder answers and a TCP server on the local host in place of a user, dialogs
 * and a network. Widgets and servers are local to each test. The remembered folder and the desktop
 * URL handlers outlive the calls that set them, so the tests that change them clear them in their
 * last steps. The key filter test is the one driven by a data table, and runs once per row.
 */
#include "kit/ui/AbrirDocumento.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/RuedaRaton.h"
#include "kit/ui/SeleccionarCarpeta.h"
#include "shell/net/ConexionInternet.h"
#include "support/ScriptedPrompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel through the test data table, where addColumn and QFETCH store and fetch
// values by meta-type.
Q_DECLARE_METATYPE(FiltroTeclas::Tipo)

// Receives the addresses that AbrirDocumento hands to the desktop.
class Receptor : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // Invoked through the meta-object by the name "abrir", so renaming it or moving it out of the
    // slots breaks the handler registration without a compile error.
    void abrir(const QUrl &url) { urls.append(url); }
};

class TestUtilidadesUi : public QObject
{
    Q_OBJECT
private:
    // Sends one wheel event straight to the viewport and returns after it is handled, so the
    // scroll bar can be read at once. A delta of 120 is one whole wheel step; negative values
    // scroll down, towards higher rows.
    static void roda(QTableWidget &grid, int delta)
    {
        const QPointF pos(10, 10);
        QWheelEvent event(pos, grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    }

private Q_SLOTS:
    void filtreTecles_data()
    {
        QTest::addColumn<FiltroTeclas::Tipo>("tipo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The same keys go to both numeric filters: the decimal one keeps the comma but drops the
        // point, minus, letter and space, and the integer one drops the comma too.
        QTest::newRow("decimal") << FiltroTeclas::Tipo::Decimal << "1a2,5.-7 " << "12,57";
        QTest::newRow("integer") << FiltroTeclas::Tipo::Entero << "1a2,5.-7 " << "1257";
        QTest::newRow("no digits") << FiltroTeclas::Tipo::NoNumero << "Av. 1a2,5.-7 " << "Av. a,.- ";
    }
    void filtreTecles()
    {
        QFETCH(FiltroTeclas::Tipo, tipo);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit box;
        FiltroTeclas::instalar(&box, tipo);
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.text(), shown);
        // editing keys still work
        QTest::keyClick(&box, Qt::Key_Backspace);
        // For the decimal row, "12,57" becomes "12,5" here and "2,5" after Home and Delete.
        QCOMPARE(box.text(), shown.chopped(1));
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), shown.chopped(1).mid(1));
        // text put in by program or pasted is not filtered
        box.insert(QStringLiteral("x9"));
        QVERIFY(box.text().contains(QStringLiteral("x9")));
    }

    // The typing limit of a box leaves a longer text the program puts in
    // whole; typing may shorten it, never lengthen it past the limit.
    void limiteLongitud()
    {
        QLineEdit box;
        FiltroTeclas::limitar(&box, 5);
        box.setText(QStringLiteral("100,25"));
        QCOMPARE(box.text(), QStringLiteral("100,25"));
        QVERIFY(box.hasAcceptableInput());
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClick(&box, Qt::Key_7);
        QCOMPARE(box.text(), QStringLiteral("100,25"));
        // A character replaced keeps the length: allowed.
        QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_7);
        QCOMPARE(box.text(), QStringLiteral("100,27"));
        // Two deletions take "100,27" down to "100,", four characters, so only the 5 of "567"
        // still fits under the limit of 5.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QStringLiteral("567"));
        QCOMPARE(box.text(), QStringLiteral("100,5"));
        // With everything selected the typed text replaces the old, so the limit counts from empty
        // and the sixth key is refused.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QStringLiteral("123456"));
        QCOMPARE(box.text(), QStringLiteral("12345"));
        box.setText(QStringLiteral("1234567"));
        QCOMPARE(box.text(), QStringLiteral("1234567"));
    }

    // The chooser opens on a folder that exists: the one asked for, else the
    // last one chosen while it is still there, else the home folder.
    void carpeta()
    {
        ScriptedPrompts prompts;
        RecordarCarpeta(QString());
        QTemporaryDir pdf;
        // This path is never created inside the temporary folder, so it serves both as a requested
        // folder that is missing and as a remembered one that has gone.
        const QString desaparegut = pdf.path() + QStringLiteral("/ja no hi és");
        using Pregunta = QPair<QString, QString>;

        prompts.answerFolder(QString()); // cancelled: nothing remembered
        QCOMPARE(SeleccionarCarpeta(QStringLiteral("Carpeta")), QString());
        prompts.answerFolder(pdf.path());
        QCOMPARE(SeleccionarCarpeta(QStringLiteral("Carpeta dels PDF"), desaparegut), pdf.path());
        prompts.answerFolder(desaparegut); // a folder that is removed later
        QCOMPARE(SeleccionarCarpeta(QStringLiteral("Carpeta")), desaparegut);
        prompts.answerFolder(QString());
        SeleccionarCarpeta(QStringLiteral("Carpeta"));
        prompts.answerFolder(QString());
        SeleccionarCarpeta(QStringLiteral("Carpeta"), QStringLiteral("/tmp"));
        // Each pair is the title and the starting folder of one request, in call order. The third
        // opens on the folder chosen in the second; the fourth falls back to home because the
        // folder remembered by then does not exist.
        QCOMPARE(prompts.foldersAsked(), (QList<Pregunta>{{QStringLiteral("Carpeta"), QDir::homePath()},
                                                          {QStringLiteral("Carpeta dels PDF"), QDir::homePath()},
                                                          {QStringLiteral("Carpeta"), pdf.path()},
                                                          {QStringLiteral("Carpeta"), QDir::homePath()},
                                                          {QStringLiteral("Carpeta"), QStringLiteral("/tmp")}}));
        RecordarCarpeta(QString());
    }

    void rueda()
    {
        QTableWidget grid(200, 3);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QScrollBar *bar = grid.verticalScrollBar();
        // The 200 rows overflow the small window, leaving room to scroll both ways from 10 without
        // hitting an end that would hide the step size.
        QVERIFY(bar->maximum() > 20);
        bar->setValue(10);

        // unhooked: the platform's own step of several lines
        roda(grid, -120);
        const int propi = bar->value() - 10;
        // The platform step must exceed one line, or the hooked step of one line could not be told
        // apart from it.
        QVERIFY(propi > 1);

        bar->setValue(10);
        EngancharRueda(&grid);
        EngancharRueda(&grid); // twice changes nothing
        roda(grid, -120);
        QCOMPARE(bar->value(), 11);
        roda(grid, -120);
        QCOMPARE(bar->value(), 12);
        roda(grid, 120);
        QCOMPARE(bar->value(), 11);
        // a fine-grained wheel: a line per whole step
        roda(grid, -60);
        QCOMPARE(bar->value(), 11);
        // The two halves of 60 add up to one step of 120, so the bar moves only now, from 11 to
        // 12; the -240 below counts as two steps.
        roda(grid, -60);
        QCOMPARE(bar->value(), 12);
        roda(grid, -240);
        QCOMPARE(bar->value(), 14);

        // One unhooking is enough after the two hookings: the bar moves by the platform's own step
        // again.
        DesengancharRueda(&grid);
        bar->setValue(10);
        roda(grid, -120);
        QCOMPARE(bar->value(), 10 + propi);
    }

    void connexio()
    {
        QTcpServer server;
        // No port is given, so the system picks a free one and the test does not depend on a fixed
        // number.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString port = QString::number(server.serverPort());
        QVERIFY(HayConexionInternet("http://127.0.0.1:" + port, 2000));
        QVERIFY(HayConexionInternet("127.0.0.1:" + port, 2000));
        QVERIFY(HayConexionInternet("HTTP://127.0.0.1:" + port, 2000));
        // Nothing here answers HTTP or negotiates TLS, so a true result rests on the connection
        // alone; scheme, its case and path do not change it.
        QVERIFY(HayConexionInternet("https://127.0.0.1:" + port + "/actualitzacions", 2000));
        server.close();
        // The same port, now with no listener, shows that the earlier results came from the
        // server.
        QVERIFY(!HayConexionInternet("http://127.0.0.1:" + port, 2000));
        QVERIFY(!HayConexionInternet(QString(), 2000));
    }

    void obrirDocument()
    {
        Receptor receptor;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &receptor, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &receptor, "abrir");
        AbrirDocumento(QStringLiteral("https://exemple.cat/instal·ladors"));
        AbrirDocumento(QStringLiteral("www.exemple.cat"));
        AbrirDocumento(QString());
        // The handlers are removed before the comparison because a failing QCOMPARE returns at
        // once, which would leave them pointing at a destroyed local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(receptor.urls,
                 (QList<QUrl>{QUrl(QStringLiteral("https://exemple.cat/instal·ladors")),
                              QUrl(QStringLiteral("http://www.exemple.cat"))}));
    }
};

QTEST_MAIN(TestUtilidadesUi)
#include "tst_utilidadesui.moc"
