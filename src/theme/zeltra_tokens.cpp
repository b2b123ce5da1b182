#include "theme/zeltra_tokens.h"

#include "core/process/process_state.h"

namespace pv {

namespace {

QColor tokenAtOpacity(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(opacity);
    return c;
}

constexpr QRgb kTokenWhite = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF171C2E;

const ProcessReset darkReset("ZeltraTokens::isDark", [] { ZeltraTokens::isDark = false; });

} // namespace

QColor ZeltraTokens::textSecondary()
{
    return isDark ? tokenAtOpacity(kTokenWhite, 0.72) : tokenAtOpacity(kInk, 0.66);
}

QColor ZeltraTokens::zeltraBorder()
{
    return isDark ? tokenAtOpacity(kTokenWhite, 0.14) : tokenAtOpacity(kInk, 0.08);
}

} // namespace pv
