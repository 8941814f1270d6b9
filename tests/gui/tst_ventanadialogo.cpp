#include "kit/ui/VentanaDialogo.h"

#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

class TestVentanaDialogo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sinCerrarRefusesOutsideClosesOnly();
    void openerDisabledWhileDialogVisible();
    void ownedWindowsKeepTheirState();
    void disabledWindowRefusesOutsideCloses_data();
    void disabledWindowRefusesOutsideCloses();
};

void TestVentanaDialogo::sinCerrarRefusesOutsideClosesOnly()
{
    QDialog dialog;
    VentanaDialogo::quitarCerrar(&dialog);
    QVERIFY(VentanaDialogo::sinCerrar(&dialog));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The title bar's close (a spontaneous close event) is refused.
    QCloseEvent fromTitleBar;
    QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
    QApplication::instance()->notify(&dialog, &fromTitleBar);
    QVERIFY(!fromTitleBar.isAccepted());
    QVERIFY(dialog.isVisible());

    // Escape does not reject the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // The window's own buttons close it.
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
}

void TestVentanaDialogo::openerDisabledWhileDialogVisible()
{
    QMainWindow opener;
    opener.show();
    auto *dialog = new QDialog(&opener);
    auto *button = new QPushButton(QStringLiteral("Acceptar"), dialog);
    VentanaDialogo::desactivarMientrasVisible(dialog, &opener);

    dialog->show();
    QVERIFY(!opener.isEnabled());
    QVERIFY(dialog->isEnabled());
    QVERIFY(button->isEnabled());

    dialog->close();
    QVERIFY(opener.isEnabled());

    // Shown again, closed by being destroyed.
    dialog->show();
    QVERIFY(!opener.isEnabled());
    delete dialog;
    QVERIFY(opener.isEnabled());
}

void TestVentanaDialogo::ownedWindowsKeepTheirState()
{
    QMainWindow main;
    main.show();
    auto *usable = new QDialog(&main);
    auto *blocked = new QDialog(&main);
    usable->show();
    blocked->show();
    VentanaDialogo::desactivar(blocked); // as a project form disabled by its section window

    VentanaDialogo::desactivar(&main);
    QVERIFY(!main.isEnabled());
    QVERIFY(usable->isEnabled());
    QVERIFY(!blocked->isEnabled());

    VentanaDialogo::activar(&main);
    QVERIFY(main.isEnabled());
    QVERIFY(usable->isEnabled());
    QVERIFY(!blocked->isEnabled());
    VentanaDialogo::activar(blocked);
    QVERIFY(blocked->isEnabled());
}

// A window disabled under a dialog refuses the window system's close (its
// title bar's close button: a spontaneous close event) while the dialog is
// open; the program's own closes, and the title bar once the dialog is gone,
// close it as before.
void TestVentanaDialogo::disabledWindowRefusesOutsideCloses_data()
{
    QTest::addColumn<bool>("dialogoAbierto");
    QTest::addColumn<bool>("espontaneo");
    QTest::addColumn<bool>("cierra");
    QTest::newRow("title bar, dialog open") << true << true << false;
    QTest::newRow("program, dialog open") << true << false << true;
    QTest::newRow("title bar, dialog closed") << false << true << true;
    QTest::newRow("program, dialog closed") << false << false << true;
}

void TestVentanaDialogo::disabledWindowRefusesOutsideCloses()
{
    QFETCH(bool, dialogoAbierto);
    QFETCH(bool, espontaneo);
    QFETCH(bool, cierra);
    QMainWindow opener;
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    auto *dialog = new QDialog(&opener);
    VentanaDialogo::desactivarMientrasVisible(dialog, &opener);
    dialog->show();
    if (!dialogoAbierto)
        dialog->close();
    QCOMPARE(opener.isEnabled(), !dialogoAbierto);

    if (espontaneo) {
        QCloseEvent fromTitleBar;
        QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
        QApplication::instance()->notify(&opener, &fromTitleBar);
        QCOMPARE(fromTitleBar.isAccepted(), cierra);
    } else {
        QCOMPARE(opener.close(), cierra);
        QCOMPARE(opener.isVisible(), !cierra);
    }
    // The dialog the user works in stays open over it.
    if (!cierra)
        QVERIFY(dialog->isVisible() && !opener.isEnabled());
}

QTEST_MAIN(TestVentanaDialogo)
#include "tst_ventanadialogo.moc"
