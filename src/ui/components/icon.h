#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QWidget>
#include <optional>

class QPainter;

namespace pv {

// One glyph of a bundled icon font.
struct PvIconData
{
    enum class Font { faSolid, faRegular, material, faBrands };
    char32_t codePoint = 0;
    Font font = Font::material;

    bool isNull() const { return codePoint == 0; }
    bool operator==(const PvIconData &) const = default;
};

// The icons the controls draw themselves.
namespace PvIcons {
inline constexpr PvIconData close{0xE5CD};
inline constexpr PvIconData closeRounded{0xE5CD};
inline constexpr PvIconData warningRounded{0xE002};
inline constexpr PvIconData errorOutline{0xE001};
inline constexpr PvIconData checkCircleOutline{0xE92D};
inline constexpr PvIconData infoOutline{0xE88F};
inline constexpr PvIconData priorityHigh{0xE645};
inline constexpr PvIconData notificationsNone{0xE7F5};
inline constexpr PvIconData expandMore{0xE5CF};
inline constexpr PvIconData check{0xE5CA};
inline constexpr PvIconData visibility{0xE8F4};
inline constexpr PvIconData visibilityOff{0xE8F5};
inline constexpr PvIconData search{0xE8B6};
inline constexpr PvIconData add{0xE145};
inline constexpr PvIconData chevronRight{0xF054, PvIconData::Font::faSolid};
} // namespace PvIcons

QFont pvIconFont(const PvIconData &icon, qreal pixelSize);
// Draws the glyph centred in `box` at `pixelSize`.
void pvPaintIcon(QPainter &p, const QRectF &box, const PvIconData &icon, qreal pixelSize, const QColor &color);

// An icon of `size`, drawn in `color` or the palette's text colour.
class PvIcon : public QWidget
{
    Q_OBJECT
public:
    PvIcon(PvIconData icon, qreal size, std::optional<QColor> color = {}, QWidget *parent = nullptr);
    void setIcon(PvIconData icon) { _icon = icon; update(); }
    void setColor(std::optional<QColor> color) { _color = color; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    qreal _size;
    std::optional<QColor> _color;
};

struct PvIconBoxOptions
{
    std::optional<qreal> iconSize;  // none: 45 % of the size
    std::optional<QColor> background; // none: the theme's primary container
    std::optional<QLinearGradient> gradient;
    std::optional<QColor> tint;     // none: accent, or white over a gradient
    std::optional<qreal> radius;    // none: 30 % of the size
    bool circle = false;
};

// An icon on a coloured tile.
class PvIconBox : public QWidget
{
    Q_OBJECT
public:
    PvIconBox(PvIconData icon, qreal size, PvIconBoxOptions options = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(int(_size), int(_size)); }
    // The tint after the contrast rule, for the current theme.
    QColor resolvedTint() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    qreal _size;
    PvIconBoxOptions _options;
};

} // namespace pv
