#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The windows that the main window and the project form open by name
// ("frmClientes", "frmDestinos", ...). Each subsystem registers its windows
// at start-up (see app/RegisterWindows.cpp); a window has a single instance,
// made on first use and made again after it was destroyed. Each window made
// here is placed over its opener (see WindowPlacement).
class WindowRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *opener)>;

    static void add(const QString &name, Factory factory);
    static bool has(const QString &name);
    // The live instance, made with the factory when there is none; nullptr
    // for a name nobody registered.
    static QWidget *instance(const QString &name, QWidget *opener = nullptr);
    // The live instance without making one.
    static QWidget *existing(const QString &name);
    static void clear(); // tests
};
