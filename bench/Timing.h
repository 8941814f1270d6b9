#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <vector>

// How the figures time their work and write their milliseconds.
namespace Timing {

// The milliseconds since the timer started.
inline double elapsedMs(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// A figure in milliseconds as printed: two decimals.
inline QString ms(double v)
{
    return QString::number(v, 'f', 2);
}

// The median time of `runs` runs of the work, in milliseconds.
template<typename Work>
double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(elapsedMs(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace Timing
