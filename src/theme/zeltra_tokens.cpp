#include "theme/zeltra_tokens.h"

#include "core/process/process_state.h"

namespace pv {

namespace {

QColor atOpacity(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(opacity);
    return c;
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF171C2E;

const ProcessReset darkReset("ZeltraTokens::isDark", [] { ZeltraTokens::isDark = false; });

} // namespace

QColor ZeltraTokens::textSecondary()
{
    return isDark ? atOpacity(kWhite, 0.72) : atOpacity(kInk, 0.66);
}

QColor ZeltraTokens::zeltraBorder()
{
    return isDark ? atOpacity(kWhite, 0.14) : atOpacity(kInk, 0.08);
}

} // namespace pv
