#pragma once

#include <QColor>
#include <QRectF>
#include <optional>

namespace pv {

enum class PvLogoKind { cover, contained };

// How a shop logo fills its rounded square, decided once from its pixels:
// pictures that already fill a square (photos, app icons once their rounded
// frame is trimmed) cover it; word marks and transparent marks sit inside it
// on a background that suits them.
struct PvLogoPlan
{
    PvLogoKind kind = PvLogoKind::cover;
    std::optional<QColor> background; // contained only
    QRectF rect;                      // the content, in bitmap pixels
    double brightness = 0;            // alpha-weighted mean lightness, 0..1

    // `rgba`: straight (not premultiplied) RGBA, four bytes a pixel, row by
    // row. None when there is nothing visible to show.
    static std::optional<PvLogoPlan> analyze(const unsigned char *rgba, qsizetype length, int width, int height);
    // Pixels that cannot be read: the whole picture, white behind a wide one.
    static PvLogoPlan unreadable(int width, int height);
    // Between 1:1.3 and 1.3:1 (an empty rectangle passes).
    static bool aspectOk(const QRectF &rect);

    bool operator==(const PvLogoPlan &) const = default;
};

} // namespace pv
