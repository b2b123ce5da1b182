#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <utility>

namespace pv {

// The tone vocabulary of status chips across the application.
enum class PvBadgeVariant { success, danger, warning, info, neutral, indigo, purple, dark, outline };
// The tone of inline notices.
enum class PvBannerVariant { warning, info, success, danger, indigo };

struct PvBadgeTone
{
    QColor soft;
    QColor text;
    QColor strong;
};
PvBadgeTone pvBadgeTone(PvBadgeVariant variant, bool dark);

struct PvBannerTone
{
    QColor background;
    QColor iconBox;
    QColor icon;
    QColor title;
    QColor message;
    QLinearGradient gradient; // object-bounding-box coordinates
};
PvBannerTone pvBannerTone(PvBannerVariant variant, bool dark);

// Avatar fills picked by name.
const QList<QColor> &pvAvatarColors();
QColor pvAvatarMissingColor();
// Party tile pairs (background, text), twelve per brightness, and the neutral pair.
std::pair<QColor, QColor> pvPartyTileColors(int index, bool dark);
std::pair<QColor, QColor> pvPartyTileNeutral(bool dark);
// Fixed avatar looks.
QColor pvAvatarMutedFill(bool dark);
QColor pvAvatarMutedText(bool dark);
QColor pvAvatarRing();
QColor pvFlagTileFill();
QColor pvFlagTileText();
QColor pvFlagTileRing();

} // namespace pv
