#include "ui/views/cards/summary_cards.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/count_up.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/card.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pv {

QColor PvSummaryTone::readable(const PvTheme &theme, const QColor &color)
{
    PvHsl hsl = pvToHsl(color);
    hsl.lightness = theme.isDark ? std::clamp(hsl.lightness, 0.68, 0.80) : std::clamp(hsl.lightness, 0.22, 0.36);
    return pvFromHsl(hsl);
}

QColor PvSummaryTone::separator(const PvTheme &theme)
{
    return theme.isDark ? PvFixed::color(PvFixed::slateDark) : PvFixed::color(PvFixed::gray200);
}

PvDeltaLook pvDeltaLook(double d, bool goodUp)
{
    PvDeltaLook look;
    const double m = std::abs(d);
    look.flat = m < 0.05;
    look.tone = look.flat ? PvDeltaLook::Tone::neutral
                          : ((d > 0) == goodUp ? PvDeltaLook::Tone::good : PvDeltaLook::Tone::bad);
    QString number = QString::number(m, 'f', m < 10 ? 1 : 0);
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    const QString sign = d > 0 ? QStringLiteral("+") : d < 0 ? QStringLiteral("\u2212") : QString();
    look.text = sign + number + QStringLiteral(" %");
    if (!look.flat)
        look.arrow = PvIconData{d > 0 ? char32_t(0xF062) : char32_t(0xF063), PvIconData::Font::faSolid};
    return look;
}

QColor pvDeltaColor(PvDeltaLook::Tone tone, bool dark)
{
    switch (tone) {
    case PvDeltaLook::Tone::good:
        return PvFixed::color(dark ? PvFixed::emerald300 : PvFixed::emerald700);
    case PvDeltaLook::Tone::bad:
        return PvFixed::color(dark ? PvFixed::red400 : PvFixed::red600);
    case PvDeltaLook::Tone::neutral:
        break;
    }
    return PvFixed::color(dark ? PvFixed::slate300 : PvFixed::slate600);
}

PvSummaryGrid pvSummaryColoredGrid(qreal width, qreal minTileWidth, int count)
{
    PvSummaryGrid g;
    g.columns = std::clamp(int(std::floor((width + 12) / (minTileWidth + 12))), 1, std::max(1, count));
    g.tileWidth = (width - (g.columns - 1) * 12) / g.columns;
    return g;
}

int pvSummaryStripColumns(qreal width, qreal minTileWidth, int count, bool compact)
{
    return std::clamp(int(std::floor((width - (compact ? 28 : 40)) / minTileWidth)), 1, std::max(1, count));
}

namespace {

// One figure: a plain-strip tile or a coloured card (`colored`), or its
// placeholder when there is no item.
class Tile : public QWidget
{
public:
    Tile(std::optional<PvSummaryItem> item, bool compact, bool colored, QWidget *parent)
        : QWidget(parent), _item(std::move(item)), _compact(compact), _colored(colored), _hover(new PvHover(this))
    {
        _hover->setEnabled(_item && bool(_item->onTap));
        if (_item && _item->onTap)
            _hover->setOnTap(_item->onTap);
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        if (_item) {
            setAccessibleName(_item->label + QLatin1Char(' ') + _item->value);
            if (!_colored && !_item->tooltip.isEmpty())
                setToolTip(_item->tooltip);
            const PvTextStyle style = figureStyle();
            if (_item->numericValue)
                _figure = new PvCountUp(*_item->numericValue, _item->formatter ? _item->formatter : pvDefaultFigure,
                                        style, 900, Qt::AlignLeft | Qt::AlignVCenter, this);
            else
                _figure = new PvLabel(_item->value, [style](const PvTheme &) { return style; }, 1, this);
            _figure->setObjectName(QStringLiteral("summary-value"));
        }
    }

    PvTextStyle figureStyle() const
    {
        const PvTheme &t = PvTheme::of(this);
        return PvText::sans(_compact ? 16 : 22, _item->valueColor.value_or(t.text), {.weight = 800, .letterSpacing = -0.3});
    }
    qreal pad() const { return _colored ? (_compact ? 12 : 16) : 0; }
    bool showDelta() const { return _item && _item->delta && !_compact; }
    bool showSub() const { return _item && !_item->sub.isEmpty() && !_compact; }
    QColor tint() const
    {
        const PvTheme &t = PvTheme::of(this);
        if (_colored)
            return _item && _item->tint ? *_item->tint : t.accent;
        return _item && _item->tint ? *_item->tint : t.accentInk;
    }
    qreal iconBox() const { return _colored ? (_compact ? 22 : 26) : (_compact ? 20 : 24); }
    int figureTop() const { return int(pad() + iconBox() + (_compact ? 6 : (_colored ? 10 : 8))); }
    int figureHeight() const { return _compact ? 22 : 30; }

    QSize sizeHint() const override
    {
        int h = figureTop() + figureHeight();
        if (_item && _item->progress)
            h += 6 + 5;
        if (showSub())
            h += 2 + 16;
        if (!_item)
            h = int(pad() + iconBox() + (_compact ? 6 + 16 : 8 + 22 + 6 + 9));
        return QSize(160, h + int(pad()));
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (!_figure)
            return;
        const qreal avail = width() - 2 * pad() - (showDelta() ? 8 + 70 : 0);
        _figure->setGeometry(int(pad()), figureTop(), int(std::max<qreal>(20, avail)), figureHeight());
    }

    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        const bool dark = t.isDark;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hovered = _hover->hovered();
        if (_colored) {
            const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
            const QPainterPath path = pvRoundedPath(box, 16);
            if (!_item) {
                p.fillPath(path, t.surface);
                p.setPen(QPen(dark ? pvAlpha(t.border, 0.6) : t.border, 1));
                p.drawPath(path);
            } else {
                const QColor tintColor = tint();
                const qreal a = hovered ? (dark ? 0.20 : 0.12) : (dark ? 0.14 : 0.08);
                p.fillPath(path, t.surface);
                p.fillPath(path, pvAlpha(tintColor, a));
                const QColor ink = PvSummaryTone::readable(t, tintColor);
                if (_item->selected)
                    p.setPen(QPen(ink, 1.5));
                else
                    p.setPen(QPen(pvAlpha(tintColor, dark ? 0.4 : 0.3), 1));
                p.drawPath(path);
            }
        }
        const qreal x = pad();
        qreal y = pad();
        if (!_item) {
            paintSkeleton(p, x, y);
            return;
        }
        const QColor tintColor = tint();
        const QColor ink = _colored ? PvSummaryTone::readable(t, tintColor) : tintColor;
        const qreal ib = iconBox();
        const QRectF boxRect(x, y, ib, ib);
        const qreal fillA = _colored ? (dark ? 0.30 : 0.18) : (dark ? 0.20 : 0.12);
        p.fillPath(pvRoundedPath(boxRect, _colored ? 8 : 7), pvAlpha(tintColor, fillA));
        const qreal iconSize = _colored ? (_compact ? 10 : 12) : (_compact ? 9 : 11);
        pvPaintIcon(p, boxRect, _item->icon, iconSize, ink);
        const QColor labelColor = _colored ? ink : (_item->selected || hovered ? t.text : t.textMuted);
        const PvTextStyle labelStyle = PvText::xs(labelColor, _colored ? 700 : 600);
        const qreal filterW = _item->selected ? 6 + 9 : 0;
        const qreal lx = x + ib + 8;
        const qreal lw = std::min(pvTextWidth(labelStyle, _item->label), width() - lx - pad() - filterW);
        pvDrawText(p, QRectF(lx, y, std::max<qreal>(0, lw) + 1, ib), labelStyle, _item->label, Qt::AlignLeft | Qt::AlignVCenter);
        if (_item->selected)
            pvPaintIcon(p, QRectF(lx + lw + 6, y, 9, ib), PvIconData{0xF0B0, PvIconData::Font::faSolid}, 9,
                        _colored ? ink : t.accentInk);
        y = figureTop();
        if (showDelta()) {
            const PvDeltaLook look = pvDeltaLook(*_item->delta, _item->goodUp);
            const QColor tone = pvDeltaColor(look.tone, dark);
            const PvTextStyle style = PvText::sans(11, tone, {.weight = 700});
            const qreal tw = pvTextWidth(style, look.text) + (look.arrow ? 8 + 3 : 0);
            const qreal fx = x + std::min(_figure->sizeHint().width(), _figure->width()) + 8;
            const QRectF pill(fx, y + (figureHeight() - 18) / 2.0, tw + 12, 18);
            p.fillPath(pvRoundedPath(pill, 9), pvAlpha(tone, dark ? 0.16 : 0.10));
            qreal cx = pill.left() + 6;
            if (look.arrow) {
                pvPaintIcon(p, QRectF(cx, pill.top(), 8, pill.height()), *look.arrow, 8, tone);
                cx += 11;
            }
            pvDrawText(p, QRectF(cx, pill.top(), tw, pill.height()), style, look.text, Qt::AlignLeft | Qt::AlignVCenter);
            _pill = pill.toRect();
        }
        y += figureHeight();
        if (_item->progress) {
            y += 6;
            const QRectF track(x, y, width() - 2 * pad(), 5);
            p.fillPath(pvRoundedPath(track, 2.5), dark ? PvFixed::color(PvFixed::slateDark) : PvFixed::color(PvFixed::gray200));
            const qreal v = std::clamp(*_item->progress, 0.0, 1.0);
            if (v > 0)
                p.fillPath(pvRoundedPath(QRectF(x, y, track.width() * v, 5), 2.5), ink);
            y += 5;
        }
        if (showSub()) {
            y += 2;
            pvDrawText(p, QRectF(x, y, width() - 2 * pad(), 16), PvText::xs(t.textMuted), _item->sub,
                       Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip && _pill.isValid()) {
            auto *help = static_cast<QHelpEvent *>(e);
            if (_pill.contains(help->pos())) {
                setToolTip(pv::tr(QStringLiteral("Par rapport à la période précédente")));
            } else {
                setToolTip(_colored || !_item ? QString() : _item->tooltip);
            }
        }
        return QWidget::event(e);
    }

    void paintSkeleton(QPainter &p, qreal x, qreal y)
    {
        const QColor bone = PvTheme::of(this).skeletonBase;
        const qreal s = _compact ? 20 : 24;
        p.fillPath(pvRoundedPath(QRectF(x, y, s, s), 7), bone);
        p.fillPath(pvRoundedPath(QRectF(x + s + 8, y + s / 2 - 5, 80, 10), 5), bone);
        y += s + (_compact ? 6 : 8);
        p.fillPath(pvRoundedPath(QRectF(x, y, _compact ? 70 : 110, _compact ? 16 : 22), 8), bone);
        if (!_compact)
            p.fillPath(pvRoundedPath(QRectF(x, y + 22 + 6, 90, 9), 4.5), bone);
    }

private:
    std::optional<PvSummaryItem> _item;
    bool _compact;
    bool _colored;
    PvHover *_hover;
    QWidget *_figure = nullptr;
    QRect _pill;
};

} // namespace

PvSummaryCards::PvSummaryCards(QList<PvSummaryItem> items, PvSummaryCardsOptions options, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _o(options)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const int n = tileCount();
    for (int i = 0; i < n; ++i) {
        std::optional<PvSummaryItem> item;
        if (!_o.loading)
            item = _items.at(i);
        _tiles << new Tile(item, _o.compact, _o.colored, this);
    }
    if (n == 0)
        setFixedHeight(0);
}

int PvSummaryCards::tileHeight() const
{
    // Every tile takes the height of the tallest, so that rows line up.
    int h = 0;
    for (QWidget *tile : _tiles)
        h = std::max(h, tile->sizeHint().height());
    return h;
}

int PvSummaryCards::tileCount() const { return _o.loading ? std::max(0, _o.skeletonCount) : int(_items.size()); }

int PvSummaryCards::columnsNow() const
{
    return _o.colored ? pvSummaryColoredGrid(width(), _o.minTileWidth, tileCount()).columns
                      : pvSummaryStripColumns(width(), _o.minTileWidth, tileCount(), _o.compact);
}

int PvSummaryCards::heightForWidth(int width) const
{
    const int n = tileCount();
    if (n == 0)
        return 0;
    const int tileH = tileHeight();
    if (_o.colored) {
        const int cols = pvSummaryColoredGrid(width, _o.minTileWidth, n).columns;
        const int rows = (n + cols - 1) / cols;
        return rows * tileH + (rows - 1) * 12;
    }
    const int cols = pvSummaryStripColumns(width, _o.minTileWidth, n, _o.compact);
    const int rows = (n + cols - 1) / cols;
    const int padV = _o.compact ? 12 : 16;
    return 2 * padV + rows * tileH + (rows - 1) * 21;
}

QSize PvSummaryCards::sizeHint() const
{
    const int w = int(_o.minTileWidth * std::max(1, tileCount()) + 40);
    return QSize(w, heightForWidth(w));
}

void PvSummaryCards::resizeEvent(QResizeEvent *)
{
    const int h = heightForWidth(width());
    if (minimumHeight() != h)
        setMinimumHeight(h);
    place();
}

void PvSummaryCards::place()
{
    const int n = tileCount();
    if (n == 0)
        return;
    const int tileH = tileHeight();
    if (_o.colored) {
        const PvSummaryGrid g = pvSummaryColoredGrid(width(), _o.minTileWidth, n);
        for (int i = 0; i < n; ++i) {
            const int r = i / g.columns, c = i % g.columns;
            _tiles.at(i)->setGeometry(int(c * (g.tileWidth + 12)), r * (tileH + 12), int(g.tileWidth), tileH);
        }
        return;
    }
    const int cols = columnsNow();
    const int padH = _o.compact ? 14 : 20, padV = _o.compact ? 12 : 16;
    const int gap = _o.compact ? 12 : 20;
    const qreal inner = width() - 2 * padH;
    const qreal slot = (inner - (cols - 1) * (2 * gap + 1)) / cols;
    for (int i = 0; i < n; ++i) {
        const int r = i / cols, c = i % cols;
        const qreal x = padH + c * (slot + 2 * gap + 1);
        _tiles.at(i)->setGeometry(int(x), padV + r * (tileH + 21), int(slot), tileH);
    }
}

void PvSummaryCards::paintEvent(QPaintEvent *)
{
    if (_o.colored || tileCount() == 0)
        return;
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    p.fillPath(path, t.surface);
    p.setPen(QPen(t.isDark ? pvAlpha(t.border, 0.6) : t.border, 1));
    p.drawPath(path);
    const QColor sep = PvSummaryTone::separator(t);
    const int cols = columnsNow();
    const int n = tileCount();
    const int rows = (n + cols - 1) / cols;
    const int gap = _o.compact ? 12 : 20;
    const int lineH = _o.compact ? 40 : 52;
    for (int r = 0; r < rows; ++r) {
        const QRect first = _tiles.at(r * cols)->geometry();
        if (r > 0)
            p.fillRect(QRect(first.left(), first.top() - 11, width() - 2 * first.left(), 1), sep);
        // A line stands in front of every filled slot after the first.
        for (int c = 1; c < cols && r * cols + c < n; ++c) {
            const QRect tile = _tiles.at(r * cols + c)->geometry();
            p.fillRect(QRect(tile.left() - gap - 1, tile.center().y() - lineH / 2, 1, lineH), sep);
        }
    }
}

PvSummaryItem pvSummaryItemOf(const PvKpiCard &card, const PvTheme &theme)
{
    const PvKpiCardOptions &o = card.options();
    PvSummaryItem item;
    const auto stops = o.gradient.stops();
    const QColor first = stops.isEmpty() ? theme.accent : stops.first().second;
    item.tint = PvSummaryTone::readable(theme, first);
    QStringList sub;
    if (!o.subtitle.isEmpty())
        sub << pv::tr(o.subtitle);
    if (!o.badge.isEmpty())
        sub << o.badge;
    item.sub = sub.join(QStringLiteral(" · "));
    item.label = o.label;
    item.icon = o.icon;
    item.value = o.value;
    item.numericValue = o.numericValue;
    item.formatter = o.formatter;
    item.onTap = o.onTap;
    return item;
}

PvSummaryCards *pvSummaryFromKpis(const QWidget *context, const QList<QWidget *> &widgets, bool loading,
                                  std::optional<int> skeletonCount)
{
    QList<PvSummaryItem> items;
    for (QWidget *w : widgets) {
        auto *kpi = qobject_cast<PvKpiCard *>(w);
        if (!kpi) {
            if (!loading)
                return nullptr;
            continue;
        }
        items << pvSummaryItemOf(*kpi, PvTheme::of(context));
    }
    PvSummaryCardsOptions o;
    o.loading = loading;
    o.skeletonCount = skeletonCount.value_or(widgets.isEmpty() ? 4 : int(widgets.size()));
    o.minTileWidth = 190;
    return new PvSummaryCards(items, o);
}

} // namespace pv
