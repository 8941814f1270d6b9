#pragma once

// What the desktop-window tests share: finding a shown window, the boxes of
// a window in reading order, and where Tab takes the focus among them.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>
#include <algorithm>

namespace OrdenLectura {

inline QWidget *ventanaVisible(const QString &nombre)
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget *w : ventanas)
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

// A control's rectangle in its window's coordinates.
inline QRect enVentana(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// The boxes a user types into, in reading order: row by row from the top,
// left to right within a row. Boxes that Tab passes by (shown for reading
// only) and boxes of the windows it owns are left out.
inline QList<QWidget *> cajasEnOrdenDeLectura(QWidget *ventana)
{
    QList<QWidget *> cajas;
    const auto hijos = ventana->findChildren<QWidget *>();
    for (QWidget *w : hijos) {
        const bool caja = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w);
        if (!caja || w->window() != ventana || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        cajas.append(w);
    }
    std::stable_sort(cajas.begin(), cajas.end(), [](QWidget *a, QWidget *b) {
        const QRect ra = enVentana(a), rb = enVentana(b);
        if (qAbs(ra.center().y() - rb.center().y()) > qMin(ra.height(), rb.height()) / 2)
            return ra.center().y() < rb.center().y();
        return ra.x() < rb.x();
    });
    return cajas;
}

// The box that holds the focus, or nullptr when a button or grid has it.
inline QWidget *cajaEnfocada(const QList<QWidget *> &cajas)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (cajas.contains(w))
            return w;
    return nullptr;
}

// Where Tab from each box goes (over any button or check box between them)
// when it does not reach the next box in reading order: "from -> reached,
// not expected"; empty when every box leads to the next.
inline QString saltosFueraDeOrden(const QList<QWidget *> &cajas)
{
    for (int i = 0; i + 1 < cajas.size(); ++i) {
        cajas[i]->setFocus(Qt::TabFocusReason);
        if (cajaEnfocada(cajas) != cajas[i])
            return cajas[i]->objectName() + QStringLiteral(" takes no focus");
        QWidget *siguiente = nullptr;
        for (int pasos = 0; pasos < 12 && !siguiente; ++pasos) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco)
                break;
            QTest::keyClick(foco, Qt::Key_Tab);
            siguiente = cajaEnfocada(cajas);
        }
        if (siguiente != cajas[i + 1])
            return QStringLiteral("Tab from %1 reaches %2, not %3")
                .arg(cajas[i]->objectName(), siguiente ? siguiente->objectName() : QStringLiteral("nothing"),
                     cajas[i + 1]->objectName());
    }
    return QString();
}

} // namespace OrdenLectura
