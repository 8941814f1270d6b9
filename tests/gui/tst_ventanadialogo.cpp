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

QTEST_MAIN(TestVentanaDialogo)
#include "tst_ventanadialogo.moc"
