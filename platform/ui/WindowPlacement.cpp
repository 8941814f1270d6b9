#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

QWidget *openerOf(const QWidget *window);

const char *const InstalledProperty = "karvoWindowPlacement";
const char *const PlacerName = "karvoWindowPlacer";

bool showsOpener(const QWidget *opener)
{
    return opener && opener->isVisible() && !opener->isMinimized();
}

QMargins knownMargins(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

QSize minimumOf(const QWidget *window)
{
    QSize minimum = window->minimumSize();
    if (const QLayout *layout = window->layout())
        minimum = minimum.expandedTo(layout->totalMinimumSize());
    return minimum;
}

// Places its window when it is shown and keeps it inside the screen when it
// grows.
class Placer : public QObject
{
public:
    using QObject::QObject;

    // The window that opens this one when it is not its parent's window.
    QPointer<QWidget> opener;
    // The window this one is cascaded after, if any.
    QPointer<QWidget> previous;
    // The frame rectangle the window was last placed at.
    QRect placed;
    // Placed before the window system told its frame: brought inside the
    // screen again once the frame is known.
    bool framePending = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWindowType()) {
            // The window's handle: shown on the screen, its frame known.
            if (event->type() == QEvent::Expose && framePending)
                frameKnown(static_cast<QWidget *>(parent()));
            return QObject::eventFilter(watched, event);
        }
        auto *window = static_cast<QWidget *>(watched);
        if (m_busy)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_busy = true;
            WindowPlacement::place(window);
            m_busy = false;
            keepAboveOpener(window);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            giveBackFocus(window);
        } else if (event->type() == QEvent::WindowTitleChange && window->isVisible()) {
            m_busy = true;
            WindowPlacement::fitCaption(window);
            keepInside(window);
            m_busy = false;
        } else if (event->type() == QEvent::Resize && window->isVisible() && !window->isMaximized()
                   && !window->isFullScreen()) {
            m_busy = true;
            framePending = framePending && knownMargins(window).isNull();
            keepInside(window);
            m_busy = false;
        } else if (event->type() == QEvent::Move && framePending) {
            frameKnown(window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager keeps a window above the one it is transient for:
    // the opener, also when the window is owned by another (the main
    // window) or by nobody.
    static void keepAboveOpener(QWidget *window)
    {
        QWidget *opener = openerOf(window);
        QWindow *handle = window->windowHandle();
        if (!handle || !opener || opener == window || !opener->windowHandle())
            return;
        if (handle->transientParent() != opener->windowHandle())
            handle->setTransientParent(opener->windowHandle());
        // On X, Qt tells the window manager of the transient parent of a
        // dialog alone, and clears it for any other window as it shows it:
        // told here once the window is shown.
        QMetaObject::invokeMethod(
            window,
            [window, opener = QPointer<QWidget>(opener)] {
                if (opener && window->isVisible())
                    transientForX(window, opener);
            },
            Qt::QueuedConnection);
    }

    static void transientForX(QWidget *window, QWidget *opener)
    {
        auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x || !x->connection() || !window->windowHandle() || !opener->windowHandle())
            return;
        const xcb_window_t padre = xcb_window_t(opener->winId());
        xcb_change_property(x->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &padre);
        xcb_flush(x->connection());
    }

    // The window the user worked in goes: its opener is the active window
    // again, not whichever the window system or the dialog's own closing
    // (its parent) would pick. Done once the closing has run its course,
    // and left alone when a window opened meanwhile (one that is not among
    // the opener's own openers) took the focus.
    static void giveBackFocus(QWidget *window)
    {
        if (!window->isActiveWindow())
            return;
        QPointer<QWidget> opener = openerOf(window);
        QPointer<QWidget> closing = window;
        if (!opener || opener == window)
            return;
        QMetaObject::invokeMethod(
            opener,
            [opener, closing] {
                if (!showsOpener(opener) || !opener->isEnabled())
                    return;
                if (!mayTakeFocusFrom(opener, QApplication::activeWindow(), closing))
                    return;
                opener->raise();
                opener->activateWindow();
            },
            Qt::QueuedConnection);
    }

    static bool mayTakeFocusFrom(QWidget *opener, QWidget *active, QWidget *closing)
    {
        // A modal window opened meanwhile keeps the focus it is given.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != opener && modal != closing)
            return false;
        if (!active || active == closing || !active->isVisible() || !active->isEnabled())
            return true;
        int depth = 0;
        for (QWidget *w = opener; w && depth < 32; w = openerOf(w), ++depth)
            if (w == active)
                return true;
        return false;
    }

    // The window manager has framed the window: its real title bar may be
    // taller than the one expected.
    void frameKnown(QWidget *window)
    {
        if (m_busy || !window || !window->isVisible() || knownMargins(window).isNull())
            return;
        framePending = false;
        if (window->isMaximized() || window->isFullScreen())
            return;
        m_busy = true;
        // Where it was put, now with its frame: the position the window
        // system reports while it frames the window may still be the
        // window's place inside its new frame.
        const QMargins margins = WindowPlacement::frameMargins(window);
        keepInside(window, placed.isValid() ? QRect(placed.topLeft(), window->size().grownBy(margins))
                                            : window->geometry().marginsAdded(margins));
        m_busy = false;
    }

    static void keepInside(QWidget *window)
    {
        keepInside(window, window->geometry().marginsAdded(WindowPlacement::frameMargins(window)));
    }

    static void keepInside(QWidget *window, const QRect &frame)
    {
        const QRect available = WindowPlacement::availableArea(window);
        const QMargins margins = WindowPlacement::frameMargins(window);
        if (!available.isValid() || available.contains(frame))
            return;
        const QRect inside = WindowPlacement::frameRect(frame.size(), frame, available,
                                                        minimumOf(window).grownBy(margins));
        window->resize(inside.size().shrunkBy(margins));
        window->move(inside.topLeft());
    }

    bool m_busy = false;
};

// The windows activated, the most recent first, as long as they live. The
// window system's activations and the program's own (setActiveWindow) both
// send the window its WindowActivate.
class Activations : public QObject
{
public:
    explicit Activations(QObject *parent) : QObject(parent)
    {
        record(QApplication::activeWindow());
        QCoreApplication::instance()->installEventFilter(this);
    }

    QList<QPointer<QWidget>> windows;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            record(QApplication::activeWindow());
        return QObject::eventFilter(watched, event);
    }

private:
    // A handful is enough: the windows of a program stacked one over another.
    static constexpr qsizetype Kept = 16;

    void record(QWidget *window)
    {
        if (!window || (!windows.isEmpty() && windows.constFirst() == window))
            return;
        windows.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
        windows.prepend(window);
        if (windows.size() > Kept)
            windows.resize(Kept);
    }
};

QPointer<Activations> &activations()
{
    static QPointer<Activations> a;
    return a;
}

Placer *placerOf(const QWidget *window)
{
    return static_cast<Placer *>(window->findChild<QObject *>(QLatin1String(PlacerName), Qt::FindDirectChildrenOnly));
}

QWidget *openerOf(const QWidget *window)
{
    if (const Placer *placer = placerOf(window); placer && placer->opener)
        return placer->opener->window();
    QWidget *parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

} // namespace

void WindowPlacement::centreOverOpener(QWidget *window)
{
    if (!window || !window->isWindow() || installed(window))
        return;
    window->setProperty(InstalledProperty, true);
    followActiveWindows();
    auto *placer = new Placer(window);
    placer->setObjectName(QLatin1String(PlacerName));
    window->installEventFilter(placer);
}

void WindowPlacement::setOpener(QWidget *window, QWidget *opener)
{
    centreOverOpener(window);
    if (Placer *placer = window ? placerOf(window) : nullptr)
        placer->opener = opener;
}

void WindowPlacement::cascadeAfter(QWidget *window, QWidget *previous)
{
    centreOverOpener(window);
    if (Placer *placer = window ? placerOf(window) : nullptr)
        placer->previous = previous;
}

bool WindowPlacement::installed(const QWidget *window)
{
    return window && window->property(InstalledProperty).toBool();
}

void WindowPlacement::place(QWidget *window)
{
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect available = availableArea(window);
    if (!available.isValid())
        return;
    fitCaption(window);
    const QMargins margins = frameMargins(window);
    const QSize size = window->size().grownBy(margins);
    const QSize minimum = minimumOf(window).grownBy(margins);
    QRect frame;
    Placer *placer = placerOf(window);
    if (placer && showsOpener(placer->previous) && placer->previous != window) {
        const int step = cascadeStep(window);
        // Where the one before was put: the window system may not have
        // told its frame yet.
        const Placer *before = placerOf(placer->previous);
        const QRect previous = before && before->placed.isValid() ? before->placed : placer->previous->frameGeometry();
        frame = cascadeRect(size, previous, available, step, minimum);
    } else {
        const QWidget *opener = openerOf(window);
        const QRect over = showsOpener(opener) ? opener->frameGeometry() : QRect();
        frame = frameRect(size, over, available, minimum);
    }
    const QSize client = frame.size().shrunkBy(margins);
    if (client != window->size())
        window->resize(client);
    if (placer) {
        placer->placed = frame;
        placer->framePending = knownMargins(window).isNull();
    }
    if (knownMargins(window).isNull()) {
        // The frame is not there yet and its size unknown to the widget,
        // which then takes a position for its client area's corner.
        window->move(frame.topLeft() + QPoint(margins.left(), margins.top()));
        // Once framed (the window shown on the screen), it is brought
        // inside again should its title bar be taller than expected.
        if (QWindow *handle = window->windowHandle(); handle && placer)
            handle->installEventFilter(placer);
    } else {
        window->move(frame.topLeft());
    }
}

namespace {

// The rectangle moved inside the area. Right and bottom edges first: a frame
// larger than the area keeps its title bar and left edge on the screen.
QRect keptInside(QRect r, const QRect &available)
{
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

} // namespace

QRect WindowPlacement::frameRect(QSize frame, const QRect &over, const QRect &available, QSize minimum)
{
    const QSize size = frame.boundedTo(available.size()).expandedTo(minimum);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.isEmpty() ? available.center() : over.center());
    return keptInside(r, available);
}

QRect WindowPlacement::cascadeRect(QSize frame, const QRect &previous, const QRect &available, int step,
                                   QSize minimum)
{
    const QSize size = frame.boundedTo(available.size()).expandedTo(minimum);
    QRect r(previous.topLeft() + QPoint(step, step), size);
    if (r.right() > available.right())
        r.moveLeft(available.left());
    if (r.bottom() > available.bottom()) {
        // Shorter, down to half the area's height, so that it still steps
        // down; else from the top again.
        const int room = available.bottom() - r.top() + 1;
        if (room >= qMax(minimum.height(), available.height() / 2))
            r.setHeight(room);
        else
            r.moveTop(available.top());
    }
    return keptInside(r, available);
}

int WindowPlacement::cascadeStep(const QWidget *window)
{
    return qMax(frameMargins(window).top(), 20);
}

int WindowPlacement::captionFrameWidth(const QWidget *window)
{
    if (!window)
        return 0;
    QFont titol = window->font();
    titol.setBold(true);
    const int texto = QFontMetrics(titol).horizontalAdvance(window->windowTitle());
    const QMargins margins = frameMargins(window);
    const int barra = qMax(margins.top() - margins.bottom(), 18);
    return margins.left() + texto + 6 * barra + margins.right();
}

void WindowPlacement::fitCaption(QWidget *window)
{
    if (!window || !window->isWindow() || window->windowTitle().isEmpty())
        return;
    const QMargins margins = frameMargins(window);
    int needed = captionFrameWidth(window) - margins.left() - margins.right();
    const QRect available = availableArea(window);
    if (available.isValid())
        needed = qMin(needed, available.width() - margins.left() - margins.right());
    if (window->minimumWidth() >= needed)
        return;
    // An explicit minimum width replaces the layout's: it keeps what the
    // contents need too.
    needed = qMax(needed, minimumOf(window).width());
    if (window->maximumWidth() < needed)
        window->setMaximumWidth(needed);
    window->setMinimumWidth(needed);
}

void WindowPlacement::followActiveWindows()
{
    if (!activations() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        activations() = new Activations(QCoreApplication::instance());
}

QList<QWidget *> WindowPlacement::recentWindows()
{
    followActiveWindows();
    QList<QWidget *> out;
    if (QWidget *active = QApplication::activeWindow(); showsOpener(active))
        out.append(active);
    if (const Activations *a = activations()) {
        for (const QPointer<QWidget> &w : a->windows)
            if (showsOpener(w) && !out.contains(w.data()))
                out.append(w.data());
    }
    return out;
}

bool WindowPlacement::ownedBy(const QWidget *window, const QWidget *owner)
{
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

QRect WindowPlacement::availableArea(const QWidget *window)
{
    if (!window)
        return QRect();
    const QWidget *opener = openerOf(window);
    QScreen *screen = nullptr;
    if (window->isVisible())
        screen = window->screen();
    else if (showsOpener(opener))
        screen = QGuiApplication::screenAt(opener->frameGeometry().center());
    if (!screen)
        screen = opener ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins WindowPlacement::frameMargins(const QWidget *window)
{
    if (!window)
        return QMargins();
    const QMargins own = knownMargins(window);
    if (!own.isNull())
        return own;
    if (const QWidget *opener = openerOf(window)) {
        const QMargins theirs = knownMargins(opener);
        if (!theirs.isNull())
            return theirs;
    }
    // Not shown yet and nobody to learn from: a title bar and thin borders.
    const int border = 4;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, titleBar + border, border, border);
}
