#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (m_busy)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_busy = true;
            WindowPlacement::place(window);
            m_busy = false;
        } else if (event->type() == QEvent::Resize && window->isVisible() && !window->isMaximized()
                   && !window->isFullScreen()) {
            m_busy = true;
            keepInside(window);
            m_busy = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void keepInside(QWidget *window)
    {
        const QRect available = WindowPlacement::availableArea(window);
        const QMargins margins = WindowPlacement::frameMargins(window);
        const QRect frame = window->geometry().marginsAdded(margins);
        if (!available.isValid() || available.contains(frame))
            return;
        const QRect inside = WindowPlacement::frameRect(frame.size(), frame, available,
                                                        minimumOf(window).grownBy(margins));
        window->resize(inside.size().shrunkBy(margins));
        window->move(inside.topLeft());
    }

    bool m_busy = false;
};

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
    const QWidget *opener = openerOf(window);
    const QRect over = showsOpener(opener) ? opener->frameGeometry() : QRect();
    const QMargins margins = frameMargins(window);
    const QRect frame = frameRect(window->size().grownBy(margins), over, available, minimumOf(window).grownBy(margins));
    const QSize client = frame.size().shrunkBy(margins);
    if (client != window->size())
        window->resize(client);
    window->move(frame.topLeft());
}

QRect WindowPlacement::frameRect(QSize frame, const QRect &over, const QRect &available, QSize minimum)
{
    const QSize size = frame.boundedTo(available.size()).expandedTo(minimum);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.isEmpty() ? available.center() : over.center());
    // Right and bottom edges first: a frame larger than the area keeps its
    // title bar and left edge on the screen.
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
