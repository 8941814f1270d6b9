#include "bench/Figures.h"

#include <QCoreApplication>
#include <cstdio>

// Prints the program's speed figures as "name: value" lines.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    for (const auto &[name, value] : Figures::collect())
        std::printf("%s: %s\n", name.toUtf8().constData(), value.toUtf8().constData());
    return 0;
}
