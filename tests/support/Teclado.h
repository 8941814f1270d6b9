#pragma once

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

// The keyboard as the user works it: the window in front and the focus on
// the control, as a click gives them, and each key sent to the widget that
// then has the focus (an editable list itself, not its text box), so that
// completion, key filters, typing limits and focus changes all run.

// Puts the control's window in front and the focus on the control; the
// widget that then takes the keyboard's keys, or null when the window could
// not be made active.
inline QWidget *enfocar(QWidget *control)
{
    QWidget *ventana = control->window();
    QApplication::setActiveWindow(ventana);
    if (!QTest::qWaitForWindowActive(ventana))
        return nullptr;
    control->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget();
}

// Types the text key by key; `sustituir` selects what the box holds first
// (Ctrl+A), so that the text takes its place.
inline void teclear(QWidget *control, const QString &texto, bool sustituir = true)
{
    QWidget *foco = enfocar(control);
    QVERIFY(foco);
    if (sustituir)
        QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco, texto);
}

// One key, to the control as it has the focus.
inline void tecla(QWidget *control, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *foco = enfocar(control);
    QVERIFY(foco);
    QTest::keyClick(foco, k, m);
}

// Pastes the text as copied in another program: the clipboard holds it, and
// Ctrl+V puts it in place of what the box holds (Ctrl+A), past the box's key
// filter, which drops typed characters only.
inline void pegar(QWidget *control, const QString &texto)
{
    QWidget *foco = enfocar(control);
    QVERIFY(foco);
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    QTest::keySequence(foco, QKeySequence::Paste);
}
