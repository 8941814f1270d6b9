/*
 * Adds behaviour to existing windows from outside, with event filters that are children of the
 * window they watch and are deleted with it. quitarCerrar removes the close button and blocks the
 * user's other ways to close; desactivarMientrasVisible follows a dialog's show and hide events to
 * disable and enable its opener.
 */
#include "shell/ui/VentanaDialogo.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>

namespace {

const char *const SinCerrarProperty = "karvoSinCerrar";

// Refuses spontaneous close events and the Escape key of one window.
class FiltroSinCerrar : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A close that comes from the window system is spontaneous; a call to close() in code is
        // not, so the program can still close the window.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        // ShortcutOverride comes before the key press; accepting it keeps Escape from triggering a
        // shortcut.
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

// Keeps the opener disabled while the watched dialog is visible.
class GuardaObridor : public QObject
{
public:
    GuardaObridor(QWidget *dialog, QWidget *opener) : QObject(dialog), m_opener(opener)
    {
        // A dialog already on screen sends no new Show event, so its opener is blocked right away.
        if (dialog->isVisible())
            bloquear();
    }
    // Gives the opener back if the dialog is deleted while still shown.
    ~GuardaObridor() override { desbloquear(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            bloquear();
            break;
        case QEvent::Hide:
            // Minimising also sends a Hide event, but isVisible() stays true then and the opener
            // remains disabled.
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
        // The flag pairs each block with one release, and keeps an opener that this guard did not
        // disable from being enabled.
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

    // Becomes null if the opener is deleted before the dialog.
    QPointer<QWidget> m_opener;
    bool m_bloqueado = false;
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

// Call it before showing the window: setWindowFlags hides a visible one. The property makes a
// second call do nothing, so only one filter is installed.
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
    window->setEnabled(false);
    for (const auto &[w, foco] : usable) {
        w->setEnabled(true);
        // A control that was disabled on its own account stays so and gets no focus.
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
