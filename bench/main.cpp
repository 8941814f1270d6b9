#include "bench/Figures.h"

#include <cstdio>

#ifdef KARVO_BENCH_GUI
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

// Prints the program's speed figures as "name: value" lines.
int main(int argc, char *argv[])
{
#ifdef KARVO_BENCH_GUI
    // Documents are drawn with fonts, which need a window system; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    for (const auto &[name, value] : Figures::collect())
        std::printf("%s: %s\n", name.toUtf8().constData(), value.toUtf8().constData());
    return 0;
}
