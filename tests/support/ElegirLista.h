#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

// A pick from a list as the user makes it: the popup opened, the item
// made current in it and Return pressed there. The list's pick rule runs
// as for a click on the item. The list's window is the active one again
// afterwards (the offscreen platform reports the popup's activation late,
// once the popup is gone).
inline void elegirEnLista(QComboBox *lista, const QString &texto)
{
    const int k = lista->findText(texto);
    QVERIFY2(k >= 0, qPrintable(texto));
    lista->showPopup();
    QAbstractItemView *vista = lista->view();
    QVERIFY(vista->isVisible());
    QCoreApplication::processEvents();
    vista->setCurrentIndex(lista->model()->index(k, lista->modelColumn()));
    QTest::keyClick(vista, Qt::Key_Return);
    QVERIFY(!vista->isVisible());
    QCoreApplication::processEvents();
    QWidget *ventana = lista->window();
    if (ventana->isVisible() && QApplication::activeWindow() != ventana) {
        QApplication::setActiveWindow(ventana);
        QVERIFY(QTest::qWaitForWindowActive(ventana));
    }
}
