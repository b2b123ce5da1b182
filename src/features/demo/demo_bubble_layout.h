#pragma once

#include "features/common/demo/demo_tour.h"

#include <QRect>
#include <QSize>
#include <optional>

namespace pv::demo {

enum class BubbleSide { top, bottom, left, right, none };

// The side of the target the bubble goes to; `target` none centres it.
BubbleSide resolveSide(std::optional<QRectF> target, DemoPlacement placement, qreal bubbleWidth, QSizeF screen);

struct BubblePlacement
{
    QPointF topLeft;
    BubbleSide side = BubbleSide::none;
    // Offset of the arrow along the bubble's edge that faces the target.
    qreal arrowOffset = 0;
};

// Where a bubble of `bubble` size goes on a screen of `screen` size.
BubblePlacement layoutBubble(std::optional<QRectF> target, BubbleSide side, QSizeF bubble, QSizeF screen);

// The target's rectangle grown by 8 on every side and kept on the screen.
QRectF padHole(const QRectF &target, QSizeF screen);

} // namespace pv::demo
