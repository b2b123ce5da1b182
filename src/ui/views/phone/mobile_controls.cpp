#include "ui/views/phone/mobile_controls.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/view_parts.h"
#include "ui/views/phone/mobile_form_style.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace pv {

// ---- Chips --------------------------------------------------------------------

PvMobileChips::PvMobileChips(QList<PvMobileChip> items, std::optional<QVariant> selected,
                             std::function<void(std::optional<QVariant>)> onSelected, bool allowDeselect, QMargins padding,
                             QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _selected(std::move(selected)), _onSelected(std::move(onSelected)),
      _allowDeselect(allowDeselect), _padding(padding)
{
    setFixedHeight(40 + padding.top() + padding.bottom());
    setProperty("pvChipRow", true);
}

qreal PvMobileChips::chipWidth(int i) const
{
    const PvMobileChip &c = _items.at(i);
    qreal w = 32 + pvTextWidth(PvText::sans(14, {}, {.weight = 600}), c.label);
    if (!c.svgAsset.isEmpty() || c.icon)
        w += 15 + 6;
    if (c.count)
        w += 6 + 12 + pvTextWidth(PvText::sans(12, {}, {.weight = 700}), QString::number(*c.count));
    return w;
}

QRectF PvMobileChips::chipRect(int index) const
{
    qreal x = _padding.left();
    for (int i = 0; i < index; ++i)
        x += chipWidth(i) + 8;
    return QRectF(x, _padding.top(), chipWidth(index), 40);
}

QSize PvMobileChips::sizeHint() const
{
    const QRectF last = _items.isEmpty() ? QRectF() : chipRect(int(_items.size()) - 1);
    return QSize(int(last.right() + 8 + _padding.right()), 40 + _padding.top() + _padding.bottom());
}

QColor PvMobileChips::fillOf(int index) const
{
    const PvMobileChip &c = _items.at(index);
    const bool selected = _selected && *_selected == c.value;
    if (selected)
        return c.color.value_or(pvMobileAccent(this));
    return PvTheme::of(this).isDark ? PvFixed::withOpacity(PvFixed::white, 20 / 255.0)
                                    : PvFixed::withOpacity(PvFixed::black, 13 / 255.0);
}

void PvMobileChips::tap(int index)
{
    if (index < 0 || index >= _items.size())
        return;
    const QVariant value = _items.at(index).value;
    if (_selected && *_selected == value) {
        if (_allowDeselect && _onSelected)
            _onSelected(std::nullopt);
        return;
    }
    if (_onSelected)
        _onSelected(value);
}

void PvMobileChips::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < _items.size(); ++i)
        if (chipRect(i).contains(event->position()))
            tap(i);
}

void PvMobileChips::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white = PvFixed::color(PvFixed::white);
    for (int i = 0; i < _items.size(); ++i) {
        const PvMobileChip &c = _items.at(i);
        const bool selected = _selected && *_selected == c.value;
        const QRectF box = chipRect(i);
        p.fillPath(pvRoundedPath(box, 20), fillOf(i));
        const QColor ink = selected ? white : t.text;
        qreal x = box.left() + 16;
        if (!c.svgAsset.isEmpty()) {
            // The picture tinted in the content colour.
            QImage pic(QSize(15, 15) * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            pic.setDevicePixelRatio(devicePixelRatioF());
            pic.fill(Qt::transparent);
            QPainter g(&pic);
            QSvgRenderer(c.svgAsset).render(&g, QRectF(0, 0, 15, 15));
            g.setCompositionMode(QPainter::CompositionMode_SourceIn);
            g.fillRect(QRectF(0, 0, 15, 15), ink);
            g.end();
            p.drawImage(QPointF(x, box.center().y() - 7.5), pic);
            x += 15 + 6;
        } else if (c.icon) {
            // An unchosen chip shows its own colour in its glyph (a colour
            // filter's dot, a type's icon).
            pvPaintIcon(p, QRectF(x, box.top(), 15, box.height()), *c.icon, 15, selected ? ink : c.color.value_or(ink));
            x += 15 + 6;
        }
        const PvTextStyle style = PvText::sans(14, ink, {.weight = 600});
        const qreal tw = pvTextWidth(style, c.label);
        pvDrawText(p, QRectF(x, box.top(), tw + 1, box.height()), style, c.label, Qt::AlignLeft | Qt::AlignVCenter);
        x += tw;
        if (c.count) {
            const PvTextStyle cs = PvText::sans(12, selected ? white : t.textSecondary, {.weight = 700});
            const QString n = QString::number(*c.count);
            const QRectF pill(x + 6, box.center().y() - 9, pvTextWidth(cs, n) + 12, 18);
            p.fillPath(pvRoundedPath(pill, 10), selected ? PvFixed::withOpacity(PvFixed::white, 56 / 255.0)
                                                          : pvAlpha(t.text, 20 / 255.0));
            pvDrawText(p, pill, cs, n, Qt::AlignCenter);
        }
    }
}

// ---- Segmented ----------------------------------------------------------------

PvMobileSegmented::PvMobileSegmented(QList<PvMobileChip> segments, QVariant selected, std::function<void(QVariant)> onChanged,
                                     QWidget *parent)
    : QWidget(parent), _segments(std::move(segments)), _selected(std::move(selected)), _onChanged(std::move(onChanged))
{
    setFixedHeight(42);
    setProperty("pvChipRow", true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PvMobileSegmented::tap(int index)
{
    if (index < 0 || index >= _segments.size() || _segments.at(index).value == _selected)
        return;
    if (_onChanged)
        _onChanged(_segments.at(index).value);
}

void PvMobileSegmented::mouseReleaseEvent(QMouseEvent *event)
{
    if (_segments.isEmpty())
        return;
    const qreal w = (width() - 6.0) / _segments.size();
    tap(int((event->position().x() - 3) / w));
}

void PvMobileSegmented::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), 21),
               t.isDark ? PvFixed::withOpacity(PvFixed::white, 0.08) : PvFixed::withOpacity(PvFixed::black, 0.05));
    if (_segments.isEmpty())
        return;
    const qreal w = (width() - 6.0) / _segments.size();
    const QColor white = PvFixed::color(PvFixed::white);
    for (int i = 0; i < _segments.size(); ++i) {
        const PvMobileChip &s = _segments.at(i);
        const bool selected = s.value == _selected;
        const QRectF box(3 + i * w, 3, w, height() - 6);
        if (selected)
            p.fillPath(pvRoundedPath(box, 18), pvMobileAccent(this));
        const QColor ink = selected ? white : t.textSecondary;
        const PvTextStyle style = PvText::sans(13, ink, {.weight = 600});
        const QString count = s.count ? QString::number(*s.count) : QString();
        const PvTextStyle cs = PvText::sans(12, selected ? PvFixed::withOpacity(PvFixed::white, 217 / 255.0) : t.textMuted,
                                            {.weight = 700});
        const qreal extras = (s.icon ? 14 + 5 : 0) + (s.count ? 4 + pvTextWidth(cs, count) : 0);
        const qreal tw = std::min(pvTextWidth(style, s.label), box.width() - 12 - extras);
        qreal x = box.center().x() - (tw + extras) / 2;
        if (s.icon) {
            pvPaintIcon(p, QRectF(x, box.top(), 14, box.height()), *s.icon, 14, ink);
            x += 19;
        }
        pvDrawText(p, QRectF(x, box.top(), tw + 1, box.height()), style, s.label, Qt::AlignLeft | Qt::AlignVCenter);
        x += tw;
        if (s.count)
            pvDrawText(p, QRectF(x + 4, box.top(), pvTextWidth(cs, count) + 1, box.height()), cs, count,
                       Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// ---- Stats --------------------------------------------------------------------

PvMobileStat::PvMobileStat(const QString &label, const QString &value, PvIconData icon, std::optional<QColor> color,
                           const QString &sub, std::function<void()> onTap, bool stacked, QWidget *parent)
    : QWidget(parent)
{
    const PvTheme &t = PvTheme::of(this);
    const QColor tone = color.value_or(t.accent);
    auto *content = new QWidget;
    QBoxLayout *box = stacked ? static_cast<QBoxLayout *>(new QVBoxLayout(content))
                              : static_cast<QBoxLayout *>(new QHBoxLayout(content));
    box->setContentsMargins(QMargins());
    box->setSpacing(stacked ? PvSpace::s2 : PvSpace::s2_5);
    PvIconBoxOptions io;
    io.radius = 10;
    io.iconSize = 16;
    io.background = pvAlpha(tone, 0.12);
    io.tint = t.ink(tone, 3);
    box->addWidget(new PvIconBox(icon, 34, io), 0, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(new PvLabel(label, [](const PvTheme &th) { return PvText::xs(th.textMuted); }));
    auto *v = new PvLabel(value, [](const PvTheme &th) { return PvText::sans(16, th.text, {.weight = 700}); });
    v->setObjectName(QStringLiteral("value"));
    texts->addWidget(v);
    if (!sub.isEmpty())
        texts->addWidget(new PvLabel(sub, [](const PvTheme &th) { return PvText::xxs(th.textFaint); }));
    box->addLayout(texts, 1);
    PvCardOptions co;
    co.padding = QMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
    co.radius = 20;
    co.onTap = std::move(onTap);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new PvCard(content, co));
}

QList<QList<int>> pvStatsGridRows(int count, int columns)
{
    QList<QList<int>> rows;
    columns = std::max(1, columns);
    for (int i = 0; i < count; i += columns) {
        QList<int> row;
        for (int c = 0; c < columns; ++c)
            row << (i + c < count ? i + c : -1);
        rows << row;
    }
    return rows;
}

PvMobileStatsGrid::PvMobileStatsGrid(QList<QWidget *> stats, int columns, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(QMargins());
    grid->setHorizontalSpacing(PvSpace::s2_5);
    grid->setVerticalSpacing(PvSpace::s2_5);
    const auto rows = pvStatsGridRows(int(stats.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (rows.at(r).at(c) >= 0)
                grid->addWidget(stats.at(rows.at(r).at(c)), r, c);
    for (int c = 0; c < std::max(1, columns); ++c)
        grid->setColumnStretch(c, 1);
}

// ---- List card, badge, progress, skeleton, appear -----------------------------

PvMobileListCard::PvMobileListCard(QWidget *child, std::function<void()> onTap, std::function<void()> onLongPress,
                                   QMargins padding, QMargins margin, QWidget *parent)
    : QWidget(parent), _margin(margin)
{
    auto *hover = new PvHover(this);
    if (onTap)
        hover->setOnTap(std::move(onTap));
    if (onLongPress)
        hover->setOnLongPress(std::move(onLongPress));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(padding + margin);
    if (child)
        lay->addWidget(child);
}

void PvMobileListCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).marginsRemoved(QMarginsF(_margin)).adjusted(0.5, 0.5, -0.5, -0.5), 18);
    p.fillPath(path, t.surface);
    p.setPen(QPen(t.isDark ? pvAlpha(t.border, 0.6) : t.border, 1));
    p.drawPath(path);
}

PvMobileStatusBadge::PvMobileStatusBadge(const QString &label, QColor color, std::optional<PvIconData> icon, QWidget *parent)
    : QWidget(parent), _label(label), _color(color), _icon(icon)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PvMobileStatusBadge::sizeHint() const
{
    const qreal w = 9 + (_icon ? 11 + 4 : 0) + pvTextWidth(PvText::sans(11.5, {}, {.weight = 700}), _label) + 9;
    return QSize(int(std::ceil(w)) + 1, 4 + 16 + 4);
}

void PvMobileStatusBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), height() / 2.0), pvAlpha(_color, 0.14));
    qreal x = 9;
    if (_icon) {
        pvPaintIcon(p, QRectF(x, 0, 11, height()), *_icon, 11, _color);
        x += 15;
    }
    pvDrawText(p, QRectF(x, 0, width() - x - 9, height()), PvText::sans(11.5, _color, {.weight = 700}), _label,
               Qt::AlignLeft | Qt::AlignVCenter);
}

PvMobileProgress::PvMobileProgress(double value, std::optional<QColor> color, qreal height, QWidget *parent)
    : QWidget(parent), _value(value), _color(color), _height(height)
{
    setFixedHeight(int(height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PvMobileProgress::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath track = pvRoundedPath(QRectF(rect()), _height / 2);
    p.fillPath(track, pvAlpha(t.text, 0.08));
    if (fraction() > 0)
        p.fillPath(pvRoundedPath(QRectF(0, 0, width() * fraction(), height()), _height / 2), _color.value_or(t.accent));
}

PvMobileSkeletonList::PvMobileSkeletonList(int count, int lines, QWidget *parent) : QWidget(parent)
{
    auto *v = pvColumnLayout(this, 10);
    for (int i = 0; i < count; ++i) {
        PvCardOptions co;
        co.padding = QMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
        co.radius = 20;
        v->addWidget(new PvCard(PvSkeleton::lines(12, lines), co));
    }
}

PvMobileAppear::PvMobileAppear(QWidget *child, int delayMs, QWidget *parent) : QWidget(parent), _delay(delayMs)
{
    pvHoldChild(this, child);
    if (PvMotion::reduced())
        return;
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    auto *run = new PvAnimation(durationMs(), this);
    connect(run, &PvAnimation::valueChanged, this, [this, fade](qreal t) {
        const qreal e = PvEase::outCubic(t);
        fade->setOpacity(e);
        if (auto *l = layout())
            l->setContentsMargins(PvSpace::none, int((PvSpace::px - e) * PvSpace::s4), PvSpace::none, PvSpace::none);
    });
    connect(run, &PvAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    run->forward();
}

} // namespace pv
