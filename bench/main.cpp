#include "bench/Figures.h"

#include <cstdio>

#ifdef KARVO_BENCH_GUI
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

// Prints the program's speed figures as "name: value" lines.
int main(int argc, char *argv[])
{
#ifdef KARVO_BENCH_GUI
    // PDF drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    BenchApplication app(argc, argv);
    for (const auto &[name, value] : Figures::collect())
        std::printf("%s: %s\n", name.toUtf8().constData(), value.toUtf8().constData());
    return 0;
}
