#include "ui/components/shop/logo_plan.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

struct Pixels
{
    const unsigned char *data;
    int width, height;
    const unsigned char *at(int x, int y) const { return data + (qsizetype(y) * width + x) * 4; }
};

// The averaged colour of the opaque pixels on a rectangle's outline; white without any.
QColor outlineColour(const Pixels &px, const QRectF &of)
{
    const int left = std::clamp(int(std::floor(of.left())), 0, px.width - 1);
    const int right = std::clamp(int(std::ceil(of.right())) - 1, 0, px.width - 1);
    const int top = std::clamp(int(std::floor(of.top())), 0, px.height - 1);
    const int bottom = std::clamp(int(std::ceil(of.bottom())) - 1, 0, px.height - 1);
    qint64 r = 0, g = 0, b = 0, count = 0;
    auto visit = [&](int x, int y) {
        const unsigned char *p = px.at(x, y);
        if (p[3] < 128)
            return;
        r += p[0];
        g += p[1];
        b += p[2];
        ++count;
    };
    for (int x = left; x <= right; ++x) {
        visit(x, top);
        visit(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        visit(left, y);
        visit(right, y);
    }
    if (count == 0)
        return QColor(255, 255, 255);
    return QColor(int(r / count), int(g / count), int(b / count));
}

} // namespace

bool PvLogoPlan::aspectOk(const QRectF &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return true;
    const double ratio = rect.width() / rect.height();
    return ratio >= 1 / 1.3 && ratio <= 1.3;
}

PvLogoPlan PvLogoPlan::unreadable(int width, int height)
{
    const QRectF whole(0, 0, width, height);
    if (aspectOk(whole))
        return {PvLogoKind::cover, std::nullopt, whole, 0};
    return {PvLogoKind::contained, QColor(255, 255, 255), whole, 0};
}

std::optional<PvLogoPlan> PvLogoPlan::analyze(const unsigned char *rgba, qsizetype length, int width, int height)
{
    if (width <= 0 || height <= 0 || !rgba || length < qsizetype(width) * height * 4)
        return std::nullopt;
    const Pixels px{rgba, width, height};
    const qint64 n = qint64(width) * height;
    qint64 transparent = 0;
    double alphaSum = 0, lightSum = 0;
    for (qint64 i = 0; i < n; ++i) {
        const unsigned char *p = rgba + i * 4;
        if (p[3] < 16)
            ++transparent;
        if (p[3] >= 32) {
            alphaSum += p[3];
            lightSum += p[3] * (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255;
        }
    }
    if (alphaSum <= 0)
        return std::nullopt;
    const double brightness = lightSum / alphaSum;
    const bool hasAlpha = double(transparent) / double(n) >= 0.02;
    auto filled = [&](int x, int y) {
        const unsigned char *p = px.at(x, y);
        return hasAlpha ? p[3] >= 128 : (p[0] < 240 || p[1] < 240 || p[2] < 240);
    };

    const QRectF whole(0, 0, width, height);
    int minX = width, maxX = -1, minY = height, maxY = -1;
    qint64 filledCount = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (filled(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                ++filledCount;
            }
    if (filledCount == 0)
        return PvLogoPlan{PvLogoKind::cover, std::nullopt, whole, brightness};

    const int bw = maxX - minX + 1, bh = maxY - minY + 1;
    const QRectF box(minX, minY, bw, bh);
    qint64 visits = 0, filledVisits = 0;
    auto visit = [&](int x, int y) {
        ++visits;
        filledVisits += filled(x, y) ? 1 : 0;
    };
    for (int x = minX; x <= maxX; ++x) {
        visit(x, minY);
        visit(x, maxY);
    }
    for (int y = minY; y <= maxY; ++y) {
        visit(minX, y);
        visit(maxX, y);
    }
    const double edgeFill = double(filledVisits) / double(visits);
    const double density = double(filledCount) / (double(bw) * bh);
    const int side = std::min(bw, bh);
    const int margin = std::max({minX, width - maxX - 1, minY, height - maxY - 1});

    const bool trim = hasAlpha ? (edgeFill >= 0.6 || density >= 0.76)
                               : (edgeFill >= 0.6 && margin <= 0.2 * std::max(width, height));
    if (!trim) {
        if (hasAlpha)
            return PvLogoPlan{PvLogoKind::contained, std::nullopt, box, brightness};
        if (aspectOk(whole))
            return PvLogoPlan{PvLogoKind::cover, std::nullopt, whole, brightness};
        return PvLogoPlan{PvLogoKind::contained, outlineColour(px, whole), whole, brightness};
    }

    // The rounded frame's corners: how far each corner runs diagonally before
    // the shape starts.
    struct Corner
    {
        int x, y, dx, dy;
    };
    int run = 0;
    for (const Corner &c : {Corner{minX, minY, 1, 1}, Corner{maxX, minY, -1, 1}, Corner{minX, maxY, 1, -1},
                            Corner{maxX, maxY, -1, -1}}) {
        int i = 0;
        while (i < side / 2 && !filled(c.x + c.dx * i, c.y + c.dy * i))
            ++i;
        run = std::max(run, i);
    }
    double inset = std::max(0.0, (run / 0.293 - 0.26 * side) * 0.293);
    if (hasAlpha || margin > 0 || run > 0)
        inset += 1;
    inset = std::min(inset, 0.25 * side);
    const QRectF rect = box.adjusted(inset, inset, -inset, -inset);
    if (aspectOk(rect))
        return PvLogoPlan{PvLogoKind::cover, std::nullopt, rect, brightness};
    return PvLogoPlan{PvLogoKind::contained, outlineColour(px, hasAlpha ? rect : whole), rect, brightness};
}

} // namespace pv
