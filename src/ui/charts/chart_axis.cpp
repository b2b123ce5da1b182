#include "ui/charts/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace pv {

double pvNiceNumber(double value, bool round)
{
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    const double exponent = std::floor(std::log10(value));
    const double scale = std::pow(10.0, exponent);
    const double fraction = value / scale;
    double nice;
    if (round) {
        if (fraction < 1.5)
            nice = 1;
        else if (fraction < 2.25)
            nice = 2;
        else if (fraction < 3.5)
            nice = 2.5;
        else if (fraction < 7.5)
            nice = 5;
        else
            nice = 10;
    } else {
        if (fraction <= 1)
            nice = 1;
        else if (fraction <= 2)
            nice = 2;
        else if (fraction <= 2.5)
            nice = 2.5;
        else if (fraction <= 5)
            nice = 5;
        else
            nice = 10;
    }
    return nice * scale;
}

PvAxisTicks pvNiceTicks(double lo, double hi, int maxTicks)
{
    if (!std::isfinite(lo))
        lo = 0;
    if (!std::isfinite(hi))
        hi = 0;
    if (lo > hi)
        std::swap(lo, hi);
    // Amounts are drawn from a zero baseline: an axis of positive values
    // starts at zero, one of negative values ends there.
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (hi - lo <= 0) {
        lo = 0;
        hi = 1;
    }
    maxTicks = std::max(1, maxTicks);

    PvAxisTicks ticks;
    ticks.step = pvNiceNumber((hi - lo) / maxTicks, false);
    // A range too wide for doubles to count in steps keeps a single interval.
    if (!std::isfinite(ticks.step) || ticks.step <= 0)
        ticks.step = hi - lo;
    ticks.min = std::floor(lo / ticks.step) * ticks.step;
    ticks.max = std::ceil(hi / ticks.step) * ticks.step;
    const int count = int(std::llround((ticks.max - ticks.min) / ticks.step));
    for (int i = 0; i <= count; ++i) {
        double value = ticks.min + i * ticks.step;
        // No "-0" label and no 0.30000000000000004.
        if (std::fabs(value) < ticks.step * 1e-9)
            value = 0;
        ticks.values.append(value);
    }
    return ticks;
}

} // namespace pv
