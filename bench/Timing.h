#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <vector>

// How the figures time their work and write their milliseconds.
namespace Timing {

// The runs of a figure under 100 ms: its median then holds still on a busy
// machine.
constexpr int kRunsShort = 41;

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

// The median of the times taken.
inline double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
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
    return median(std::move(times));
}

} // namespace Timing
