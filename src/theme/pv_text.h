#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

// One text style: what a view needs to lay out and paint a text. An invalid
// colour means "inherit the surrounding colour".
struct PvTextStyle
{
    QString family;
    QStringList fallbacks;
    qreal size = 14;
    int weight = 400;
    std::optional<qreal> height; // line height as a multiple of the size
    qreal letterSpacing = 0;     // logical pixels
    QColor color;
    bool italic = false;
    bool underline = false;
    bool lineThrough = false;
    bool evenLeading = true; // extra line height split equally above and below

    QFont font() const;
    // Line height in logical pixels: height × size, else the font's own.
    qreal lineHeightPx() const;

    PvTextStyle withColor(const QColor &c) const { auto s = *this; s.color = c; return s; }
    PvTextStyle withWeight(int w) const { auto s = *this; s.weight = w; return s; }
    PvTextStyle withSize(qreal v) const { auto s = *this; s.size = v; return s; }
    PvTextStyle withHeight(std::optional<qreal> h) const { auto s = *this; s.height = h; return s; }

    bool operator==(const PvTextStyle &) const = default;
};

// Named options of PvText::sans.
struct PvTextOptions
{
    int weight = 400;
    std::optional<qreal> height;
    qreal letterSpacing = 0;
    bool italic = false;
    bool underline = false;
    bool lineThrough = false;
};

// Named options of PvText::poppins.
struct PvPoppinsOptions
{
    QColor color;                // none: white
    std::optional<qreal> height;
    qreal letterSpacing = 0;
    qreal size = 14;
    int weight = 400;
};

// The text styles every screen composes. A style given no colour takes the
// documented default colour of that style.
class PvText
{
public:
    static const QString &interFamily();
    static const QString &poppinsFamily();
    static QColor defaultInk();

    static PvTextStyle sans(qreal size, const QColor &color = {}, const PvTextOptions &options = {});

    static PvTextStyle xxxs(const QColor &color = {}, int weight = 400);
    static PvTextStyle xxs(const QColor &color = {}, int weight = 400);
    static PvTextStyle tiny(const QColor &color = {}, int weight = 400);
    static PvTextStyle xs11(const QColor &color = {}, int weight = 400);
    static PvTextStyle xs(const QColor &color = {}, int weight = 400);
    static PvTextStyle s13(const QColor &color = {}, int weight = 400);
    static PvTextStyle sm(const QColor &color = {}, int weight = 400);
    static PvTextStyle base(const QColor &color = {}, int weight = 400);
    static PvTextStyle lg(const QColor &color = {}, int weight = 600);
    static PvTextStyle xl(const QColor &color = {}, int weight = 700);
    static PvTextStyle xxl(const QColor &color = {}, int weight = 700);
    static PvTextStyle xxxl();
    static PvTextStyle hero();
    static PvTextStyle label(const QColor &color = {});
    static PvTextStyle helper(const QColor &color = {});
    static PvTextStyle subtitle(const QColor &color = {});
    static PvTextStyle cardTitle(const QColor &color = {});
    static PvTextStyle pageTitle(const QColor &color = {});
    static PvTextStyle wordmark(const QColor &color = {});
    static PvTextStyle button(const QColor &color, qreal size);
    static PvTextStyle statValue(const QColor &color = {});
    static PvTextStyle kpiValue(qreal size = 30);
    static PvTextStyle upper(const QColor &color, qreal size, qreal tracking = 0.05, int weight = 600);
    // Colour none keeps the inherited colour.
    static PvTextStyle mono(const QColor &color = {}, qreal size = 12, int weight = 400);
    static PvTextStyle poppins(const PvPoppinsOptions &options = {});

    // The sized styles as values, so that a view can pick one of two by a flag.
    using StyleFn = PvTextStyle (*)(const QColor &, int);
    static StyleFn pick(bool first, StyleFn a, StyleFn b) { return first ? a : b; }
};

} // namespace pv
