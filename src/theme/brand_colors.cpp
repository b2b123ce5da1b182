#include "theme/brand_colors.h"

#include "theme/pv_theme.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

QColor atOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(opacity);
    return c;
}

QColor lerp(const QColor &a, const QColor &b, qreal f)
{
    auto mix = [f](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * f)), 0, 255); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor withLightness(const QColor &color, double lightness)
{
    PvHsl hsl = pvToHsl(color);
    hsl.lightness = lightness;
    return pvFromHsl(hsl);
}

} // namespace

const QList<QColor> &BrandColors::gradient()
{
    static const QList<QColor> stops = {QColor::fromRgba(0xFFD100E9), QColor::fromRgba(0xFF9651F0),
                                        QColor::fromRgba(0xFF6B8EF5), QColor::fromRgba(0xFF34DBFB)};
    return stops;
}

QColor BrandColors::at(qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    const qreal s = 3 * t;
    const int i = std::clamp(int(std::floor(s)), 0, 2);
    return lerp(gradient()[i], gradient()[i + 1], s - i);
}

QColor BrandColors::ink(const QColor &color)
{
    return withLightness(color, std::clamp(pvToHsl(color).lightness, 0.66, 0.78));
}

QColor BrandColors::tileFill(const QColor &color, bool dark)
{
    return atOpacity(color, dark ? 0.2 : 0.14);
}

QColor BrandColors::blend(const QColor &top, const QColor &bottom)
{
    const double ta = top.alphaF();
    const double ba = bottom.alphaF();
    const double outA = ta + ba * (1 - ta);
    if (outA <= 0)
        return QColor(0, 0, 0, 0);
    auto ch = [&](int t, int b) {
        return std::clamp(int(std::lround((t * ta + b * ba * (1 - ta)) / outA)), 0, 255);
    };
    return QColor(ch(top.red(), bottom.red()), ch(top.green(), bottom.green()), ch(top.blue(), bottom.blue()),
                  std::clamp(int(std::lround(outA * 255)), 0, 255));
}

QColor BrandColors::tileBg(const QColor &color, const QColor &base, bool dark)
{
    return blend(tileFill(color, dark), base);
}

QColor BrandColors::tileInk(const QColor &color, const QColor &tileBackground, bool dark)
{
    if (dark)
        return ink(color);
    PvHsl hsl = pvToHsl(color);
    hsl.lightness = std::min(hsl.lightness, 0.42);
    QColor current = pvFromHsl(hsl);
    while (pvContrastRatio(current, tileBackground) < 4.5 && hsl.lightness > 0.12) {
        hsl.lightness -= 0.02;
        current = pvFromHsl(hsl);
    }
    return current;
}

QLinearGradient BrandColors::tileOutline(const QList<QColor> &colors)
{
    QLinearGradient g(QPointF(0, 0), QPointF(1, 1));
    g.setCoordinateMode(QGradient::ObjectMode);
    if (colors.isEmpty())
        return g;
    const int count = int(colors.size()) + 1;
    for (int i = 0; i < colors.size(); ++i)
        g.setColorAt(qreal(i) / (count - 1), atOpacity(colors[i], 0.38));
    const QColor last = colors.last();
    const QColor raised = withLightness(last, std::clamp(pvToHsl(last).lightness + 0.12, 0.0, 0.92));
    g.setColorAt(1.0, atOpacity(raised, 0.06));
    return g;
}

QList<PvBoxShadow> BrandColors::tileShadow(const QColor &color, bool dark)
{
    if (dark)
        return {PvBoxShadow{atOpacity(color, 0.1), QPointF(0, 3), 10, 0}};
    return {PvBoxShadow{atOpacity(color, 0.18), QPointF(0, 5), 14, -2},
            PvBoxShadow{atOpacity(color, 0.1), QPointF(0, 1), 2, 0}};
}

} // namespace pv
