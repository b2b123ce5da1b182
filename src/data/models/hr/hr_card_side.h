#pragma once

#include <QString>

namespace pv {

// The two sides of an identity card.
enum class HrCardSide { front, back };

inline QString hrCardSideName(HrCardSide side)
{
    return side == HrCardSide::back ? QStringLiteral("back") : QStringLiteral("front");
}

} // namespace pv
