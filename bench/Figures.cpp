#include "bench/Figures.h"

#include <map>

namespace {
struct Medida
{
    QString name;
    Figures::Measure measure;
};

std::multimap<int, Medida> &registry()
{
    static std::multimap<int, Medida> r;
    return r;
}
} // namespace

Figures::Registration::Registration(int order, const char *name, Measure measure)
{
    registry().emplace(order, Medida{QString::fromLatin1(name), std::move(measure)});
}

QList<QPair<QString, QString>> Figures::collect(const QStringList &names)
{
    QList<QPair<QString, QString>> out;
    for (const auto &[order, medida] : registry())
        if (names.isEmpty() || names.contains(medida.name))
            out += medida.measure();
    return out;
}
