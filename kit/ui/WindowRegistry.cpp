/*
 * Maps names to factories and to the windows they made. The window pointers are weak: a destroyed
 * window reads as null, and instance then makes another.
 */
#include "kit/ui/WindowRegistry.h"

#include "platform/ui/WindowPlacement.h"

#include <QHash>

namespace {
struct Entry
{
    WindowRegistry::Factory factory;
    QPointer<QWidget> window;
};
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> e;
    return e;
}
} // namespace

void WindowRegistry::add(const QString &name, Factory factory)
{
    // Registering a name again replaces its factory but keeps a window already made.
    entries()[name].factory = std::move(factory);
}

bool WindowRegistry::has(const QString &name)
{
    return entries().contains(name);
}

QWidget *WindowRegistry::instance(const QString &name, QWidget *opener)
{
    auto it = entries().find(name);
    if (it == entries().end())
        return nullptr;
    // The opener matters only when a window is made; a live one is returned as it is.
    if (!it->window) {
        it->window = it->factory(opener);
        WindowPlacement::centreOverOpener(it->window);
    }
    return it->window;
}

QWidget *WindowRegistry::existing(const QString &name)
{
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? nullptr : it->window.data();
}

void WindowRegistry::clear()
{
    entries().clear();
}
