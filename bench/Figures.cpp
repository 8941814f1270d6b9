#include "bench/Figures.h"

#include <map>

namespace {
std::multimap<int, Figures::Measure> &registry()
{
    static std::multimap<int, Figures::Measure> r;
    return r;
}
} // namespace

Figures::Registration::Registration(int order, Measure measure)
{
    registry().emplace(order, std::move(measure));
}

QList<QPair<QString, QString>> Figures::collect()
{
    QList<QPair<QString, QString>> out;
    for (const auto &[order, measure] : registry())
        out += measure();
    return out;
}
