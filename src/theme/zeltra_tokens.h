#pragma once

#include <QColor>

namespace pv {

// Frosted look of the bank-connection sheet; `isDark` is written by the theme
// host whenever it applies a variant.
struct ZeltraTokens
{
    static inline bool isDark = false;
    static QColor textSecondary();
    static QColor zeltraBorder();
};

} // namespace pv
