#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Where the program's windows appear on the desktop: centred over the window
// that opened them (over the screen when nobody did) and wholly inside the
// screen's available area (the screen less its task bars), shrunk to that
// area, down to the window's minimum size, when larger.
//
// Every window calls this once in its constructor, after choosing its
// opener as parent:
//
//   WindowPlacement::centreOverOpener(this);
//
// The opener is the parent's window (QWidget(opener, Qt::Window),
// QDialog(opener)). The window is then placed each time it is shown after
// being hidden, before it reaches the screen, and brought back inside the
// available area whenever it grows past its edge. The window registry does
// the same for every window it makes, so a registered window is placed even
// when its constructor forgets.
class WindowPlacement
{
public:
    // Places the window on every show and keeps it inside the screen when
    // it grows; calling it again does nothing. Ignores widgets that are not
    // windows.
    static void centreOverOpener(QWidget *window);
    static bool installed(const QWidget *window);
    // Places the window over `opener` rather than over its parent's window
    // (a single window owned by the main window, opened from another one);
    // installs the placement when the window has none.
    static void setOpener(QWidget *window, QWidget *opener);
    // Places the window, when it is next shown, a title bar's height down
    // and to the right of `previous` (while that one is on screen) rather
    // than over its opener: windows opened together then show every title
    // bar (cascadeRect). nullptr places it over its opener again.
    static void cascadeAfter(QWidget *window, QWidget *previous);

    // Places the window now, over its opener.
    static void place(QWidget *window);

    // The frame rectangle of a frame of size `frame` centred over `over`
    // (over `available` when `over` is empty) and moved, then shrunk, into
    // `available`; the frame never gets smaller than `minimum`.
    static QRect frameRect(QSize frame, const QRect &over, const QRect &available, QSize minimum = QSize());
    // The frame rectangle of a frame of size `frame` one `step` down and to
    // the right of the frame `previous`. A frame that would leave
    // `available` at the bottom is made shorter (down to half the area's
    // height), else starts again from the top; one that would leave it at
    // the right starts again from the left. Shrunk into `available` as
    // frameRect does.
    static QRect cascadeRect(QSize frame, const QRect &previous, const QRect &available, int step,
                             QSize minimum = QSize());
    // The step of a cascade of windows: a title bar's height.
    static int cascadeStep(const QWidget *window);

    // The frame width the window's caption needs to be read whole in its
    // title bar, beside the window manager's icon and buttons. The title
    // font is the window manager's own: the application's font in bold
    // stands for it, and six title-bar heights for the icon and buttons.
    static int captionFrameWidth(const QWidget *window);
    // Widens the window's minimum width to what its caption needs (within
    // the available area); placed windows do it when shown and when their
    // caption changes.
    static void fitCaption(QWidget *window);

    // The windows the user worked in, the most recent first: the active
    // window, then those active before it that are still shown (not
    // minimized). Right after the active window closed, before the window
    // manager gives the focus to another, the first is the one the user
    // worked in before it. Activations are followed from the first window
    // placed, or from followActiveWindows().
    static QList<QWidget *> recentWindows();
    static void followActiveWindows();

    // Whether `window` is `owner` or a window it owns, directly or deeper.
    static bool ownedBy(const QWidget *window, const QWidget *owner);

    // The available area of the screen that shows `window` (of its opener,
    // before it is shown).
    static QRect availableArea(const QWidget *window);
    // The window's frame around its client area: its own once the window
    // system told it, else its opener's, else an estimate of a title bar.
    static QMargins frameMargins(const QWidget *window);
};
