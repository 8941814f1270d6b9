#pragma once

// What a window test resets beside the run's shared state (TestState): the
// windows registered by name and the windows still shown. Each function of
// a window test starts from it, in its init() before its own set-up:
//
//   void init() { WindowTestState::reset(); ... register its windows ... }

#include "kit/ui/WindowRegistry.h"
#include "support/TestState.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace WindowTestState {

// Closes every window still shown and runs what the closes posted: a
// window closed with WA_DeleteOnClose is gone afterwards.
inline void closeWindows()
{
    QList<QPointer<QWidget>> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.append(w);
    for (const QPointer<QWidget> &w : shown)
        if (w && w->isVisible())
            w->close();
    TestState::procesarCierres();
}

// No window shown from an earlier test function (closeWindows), the run's
// shared state reset (TestState::reset) and no window registered by name.
inline void reset()
{
    closeWindows();
    TestState::reset();
    WindowRegistry::clear();
}

} // namespace WindowTestState
