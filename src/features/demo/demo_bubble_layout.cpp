#include "features/demo/demo_bubble_layout.h"

#include <algorithm>

namespace pv::demo {

namespace {

constexpr qreal kArrow = 14;
constexpr qreal kMargin = 16;
constexpr qreal kVerticalRoom = 280;
constexpr qreal kAssumedHeight = 250;
constexpr qreal kLeftEdgeTarget = 320;

qreal clampTo(qreal value, qreal low, qreal high)
{
    return std::clamp(value, low, std::max(low, high));
}

} // namespace

BubbleSide resolveSide(std::optional<QRectF> target, DemoPlacement placement, qreal bubbleWidth, QSizeF screen)
{
    if (!target)
        return BubbleSide::none;
    const QRectF r = *target;
    const qreal above = r.top();
    const qreal below = screen.height() - r.bottom();
    const qreal leftRoom = r.left();
    const qreal rightRoom = screen.width() - r.right();
    const qreal need = bubbleWidth + kArrow + kMargin;
    switch (placement) {
    case DemoPlacement::center:
        return BubbleSide::none;
    case DemoPlacement::right:
        if (rightRoom >= need)
            return BubbleSide::right;
        break;
    case DemoPlacement::left:
        if (leftRoom >= need)
            return BubbleSide::left;
        break;
    case DemoPlacement::bottom:
        if (below >= kVerticalRoom)
            return BubbleSide::bottom;
        break;
    case DemoPlacement::top:
        if (above >= kVerticalRoom)
            return BubbleSide::top;
        break;
    case DemoPlacement::automatic:
        break;
    }
    if (r.right() < kLeftEdgeTarget && rightRoom >= need)
        return BubbleSide::right;
    if (below >= kVerticalRoom)
        return BubbleSide::bottom;
    if (above >= kVerticalRoom)
        return BubbleSide::top;
    if (rightRoom >= need)
        return BubbleSide::right;
    if (leftRoom >= need)
        return BubbleSide::left;
    return above <= below ? BubbleSide::bottom : BubbleSide::top;
}

BubblePlacement layoutBubble(std::optional<QRectF> target, BubbleSide side, QSizeF bubble, QSizeF screen)
{
    const qreal W = screen.width();
    const qreal H = screen.height();
    const qreal w = bubble.width();
    const qreal h = bubble.height();
    BubblePlacement out;
    out.side = target ? side : BubbleSide::none;
    qreal x = (W - w) / 2;
    qreal y = (H - h) / 2;
    if (target && side != BubbleSide::none) {
        const QRectF r = *target;
        if (side == BubbleSide::left || side == BubbleSide::right) {
            const qreal cross = clampTo(r.top(), kMargin, H - kAssumedHeight - kMargin);
            out.arrowOffset = std::clamp(r.center().y() - cross, 24.0, 120.0);
            y = cross;
            x = side == BubbleSide::left ? r.left() - kArrow - w : r.right() + kArrow;
        } else {
            const qreal cross = clampTo(r.center().x() - w / 2, kMargin, W - w - kMargin);
            out.arrowOffset = r.center().x() - cross;
            x = cross;
            const qreal aboveY = r.top() - kArrow - h;
            const qreal belowY = r.bottom() + kArrow;
            const bool fitsBelow = belowY + h <= H - kMargin;
            if (side == BubbleSide::top)
                y = aboveY >= kMargin || !fitsBelow ? aboveY : belowY;
            else
                y = !fitsBelow && aboveY >= kMargin ? aboveY : belowY;
        }
    }
    out.topLeft = QPointF(clampTo(x, kMargin, W - w - kMargin), clampTo(y, kMargin, H - h - kMargin));
    return out;
}

QRectF padHole(const QRectF &target, QSizeF screen)
{
    QRectF grown = target.adjusted(-8, -8, 8, 8);
    grown.setLeft(std::max<qreal>(0, grown.left()));
    grown.setTop(std::max<qreal>(0, grown.top()));
    grown.setRight(std::min<qreal>(screen.width(), grown.right()));
    grown.setBottom(std::min<qreal>(screen.height(), grown.bottom()));
    return grown;
}

} // namespace pv::demo
