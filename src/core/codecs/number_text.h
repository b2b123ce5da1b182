#pragma once

// Text of numbers in written files, independent of the C locale: the shortest
// form that reads back to the same double, ".0" on whole values, exponent form
// from 1e21 up and below 1e-6 (1e+21, 1e-7).

#include <QString>

namespace pv::codecs {

QString shortestNumberText(double value);
QString integerText(long long value);

} // namespace pv::codecs
