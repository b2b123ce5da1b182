#pragma once

#include <QList>

namespace pv {

// The ticks of a value axis: round numbers (1, 2, 2.5 or 5 times a power of
// ten apart) that cover the data, zero included when the data allow it.
struct PvAxisTicks
{
    double min = 0;
    double max = 1;
    double step = 1;
    QList<double> values; // min, min + step, …, max

    double span() const { return max - min; }
};

// The step of at most `maxTicks` intervals over [lo, hi]. Values that are not
// finite count as zero; lo and hi may come in any order; an empty range gets a
// unit interval around its value.
PvAxisTicks pvNiceTicks(double lo, double hi, int maxTicks = 5);

// The nice number nearest (round) or just above `value`: 1, 2, 2.5, 5 or 10
// times a power of ten.
double pvNiceNumber(double value, bool round);

} // namespace pv
