#include "bench/Figures.h"

#include <cstdio>

#ifdef KARVO_BENCH_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

// Prints the program's speed figures as "name: value" lines: all of them,
// or those of the measurements named as arguments (project, editor,
// documents, documents_longtext, search, upgrade, startup, sign).
int main(int argc, char *argv[])
{
#ifdef KARVO_BENCH_WIDGETS
    // Documents are drawn with fonts and editor windows are shown: offscreen
    // unless a platform is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    for (const auto &[name, value] : Figures::collect(app.arguments().mid(1)))
        std::printf("%s: %s\n", name.toUtf8().constData(), value.toUtf8().constData());
    return 0;
}
