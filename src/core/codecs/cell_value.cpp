#include "core/codecs/cell_value.h"

#include "core/codecs/number_text.h"

namespace pv::codecs {

QString cellText(const CellValue &value)
{
    switch (value.index()) {
    case 1: return std::get<QString>(value);
    case 2: return integerText(std::get<qint64>(value));
    case 3: return shortestNumberText(std::get<double>(value));
    case 4: return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    default: return {};
    }
}

} // namespace pv::codecs
