#include "kit/ui/VentanaDialogo.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPushButton>

namespace {

const char *const SinCerrarProperty = "karvoSinCerrar";
const char *const DesactivadaName = "karvoDesactivada";

// Refuses spontaneous close events and the Escape key of one window.
class FiltroSinCerrar : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// What a disabled window does when the user reaches it through the window
// system while a window it owns is open: it refuses the close requests (the
// title bar, Alt+F4, a task bar), which would take that window along, and
// when the window manager raises or activates it (a click on its title
// bar), it gives the front and the focus back to the window the user works
// in over it. Closes the program makes itself (close() called by code) are
// not spontaneous and pass.
class FiltroDesactivada : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || static_cast<QWidget *>(watched)->isEnabled())
            return QObject::eventFilter(watched, event);
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            devolverFrente(window);
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            devolverFrente(window);
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the window system's event has run its course.
    static void devolverFrente(QWidget *window)
    {
        QPointer<QWidget> desactivada = window;
        QMetaObject::invokeMethod(
            window,
            [desactivada] {
                if (!desactivada || desactivada->isEnabled() || !desactivada->isVisible())
                    return;
                const QList<QWidget *> recientes = WindowPlacement::recentWindows();
                for (QWidget *w : recientes) {
                    if (w != desactivada && w->isEnabled() && WindowPlacement::ownedBy(w, desactivada)) {
                        w->raise();
                        w->activateWindow();
                        return;
                    }
                }
            },
            Qt::QueuedConnection);
    }
};

// Keeps the opener disabled while the watched dialog is visible.
class GuardaObridor : public QObject
{
public:
    GuardaObridor(QWidget *dialog, QWidget *opener) : QObject(dialog), m_opener(opener)
    {
        if (dialog->isVisible())
            bloquear();
    }
    ~GuardaObridor() override { desbloquear(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            bloquear();
            break;
        case QEvent::Hide:
            if (!static_cast<QWidget *>(watched)->isVisible())
                desbloquear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void bloquear()
    {
        if (m_bloqueado || !m_opener)
            return;
        m_bloqueado = true;
        VentanaDialogo::desactivar(m_opener);
    }
    void desbloquear()
    {
        if (!m_bloqueado)
            return;
        m_bloqueado = false;
        if (m_opener)
            VentanaDialogo::activar(m_opener);
    }

    QPointer<QWidget> m_opener;
    bool m_bloqueado = false;
};

// Presses the default button of a window that is not a dialog on Enter (the
// key press reaches the window when the focused control left it).
class FiltroBotonPorDefecto : public QObject
{
public:
    FiltroBotonPorDefecto(QWidget *window, QPushButton *boton) : QObject(window), m_boton(boton) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_boton)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || modifiers != Qt::NoModifier || !m_boton->isVisible() || !m_boton->isEnabled())
            return QObject::eventFilter(watched, event);
        auto *foco = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (foco && foco != m_boton)
            return QObject::eventFilter(watched, event);
        m_boton->click();
        return true;
    }

private:
    QPointer<QPushButton> m_boton;
};

// The windows owned by a window (direct or deeper), not their controls.
QList<QWidget *> ventanasPropias(QWidget *window)
{
    QList<QWidget *> out;
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (w->isWindow())
            out.append(w);
    }
    return out;
}

} // namespace

void VentanaDialogo::quitarCerrar(QWidget *window)
{
    if (!window || sinCerrar(window))
        return;
    window->setProperty(SinCerrarProperty, true);
    Qt::WindowFlags flags = window->windowFlags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->installEventFilter(new FiltroSinCerrar(window));
}

bool VentanaDialogo::sinCerrar(const QWidget *window)
{
    return window && window->property(SinCerrarProperty).toBool();
}

void VentanaDialogo::desactivarMientrasVisible(QWidget *dialog, QWidget *opener)
{
    if (!dialog || !opener || dialog == opener)
        return;
    dialog->installEventFilter(new GuardaObridor(dialog, opener));
}

void VentanaDialogo::botonPorDefecto(QWidget *window, QPushButton *boton)
{
    if (!window || !boton)
        return;
    boton->setDefault(true);
    if (!qobject_cast<QDialog *>(window))
        window->installEventFilter(new FiltroBotonPorDefecto(window, boton));
}

void VentanaDialogo::desactivar(QWidget *window)
{
    if (!window)
        return;
    // Qt disables owned windows along with their owner: remember which of
    // them were usable so that they can be given back at once, with the
    // control that had their focus.
    const QList<QWidget *> owned = ventanasPropias(window);
    QList<QPair<QWidget *, QPointer<QWidget>>> usable;
    for (QWidget *w : owned) {
        if (w->isEnabled())
            usable.append(qMakePair(w, QPointer<QWidget>(w->focusWidget())));
    }
    if (!window->findChild<QObject *>(QLatin1String(DesactivadaName), Qt::FindDirectChildrenOnly)) {
        auto *filtro = new FiltroDesactivada(window);
        filtro->setObjectName(QLatin1String(DesactivadaName));
        window->installEventFilter(filtro);
    }
    window->setEnabled(false);
    for (const auto &[w, foco] : usable) {
        w->setEnabled(true);
        if (foco && foco->isEnabled())
            foco->setFocus();
    }
}

void VentanaDialogo::activar(QWidget *window)
{
    if (!window)
        return;
    window->setEnabled(true);
}
