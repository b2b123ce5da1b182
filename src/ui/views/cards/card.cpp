#include "ui/views/cards/card.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/count_up.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/stat_number.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

// ---- Frame --------------------------------------------------------------------

namespace {

// Draws the frame's border over clipped content.
class Edge : public QWidget
{
public:
    explicit Edge(PvCardFrame *frame) : QWidget(frame), _frame(frame) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &look = _frame->look();
        const QRectF box = _frame->surfaceRect().translated(-pos()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(t.isDark ? pvAlpha(t.border, look.borderOpacityDark) : pvAlpha(t.border, look.borderOpacityLight), 1));
        p.drawPath(pvRoundedPath(box, look.radius));
    }

private:
    PvCardFrame *_frame;
};

QColor white(qreal opacity = 1) { return PvFixed::withOpacity(PvFixed::white, opacity); }

} // namespace

PvCardFrame::PvCardFrame(Look look, QWidget *parent) : QWidget(parent), _look(look), _content(new QWidget(this))
{
    _content->setAttribute(Qt::WA_TranslucentBackground);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(_content);
    setLook(look);
}

void PvCardFrame::setLook(Look look)
{
    _look = look;
    layout()->setContentsMargins(shadowRoom() + QMargins(PvSpace::px, PvSpace::px, PvSpace::px, PvSpace::px));
    if (_look.clip && !_edge) {
        _edge = new Edge(this);
        _edge->raise();
    } else if (!_look.clip && _edge) {
        delete _edge;
        _edge = nullptr;
    }
    update();
}

QMargins PvCardFrame::shadowRoom() const
{
    return _look.shadow && !PvTheme::of(this).isDark ? QMargins(3, PvSpace::s0_5, 3, PvSpace::s1_5) : QMargins();
}

QRectF PvCardFrame::surfaceRect() const { return QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom())); }

void PvCardFrame::resizeEvent(QResizeEvent *)
{
    if (_edge) {
        // The content is cut to the rounded shape; the border is drawn over its edge.
        const QRectF box = QRectF(_content->rect());
        _content->setMask(QRegion(pvRoundedPath(box, std::max<qreal>(0, _look.radius - 1)).toFillPolygon().toPolygon()));
        _edge->setGeometry(rect());
        _edge->raise();
    } else {
        _content->clearMask();
    }
}

void PvCardFrame::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = surfaceRect().adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(box, _look.radius);
    if (_look.shadow && !t.isDark) {
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowCard2), QPointF(0, 4), 12);
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowCard1), QPointF(0, 1), 3);
    }
    p.fillPath(path, _look.color.value_or(t.surface));
    if (_look.border && !_look.clip) {
        p.setPen(QPen(t.isDark ? pvAlpha(t.border, _look.borderOpacityDark) : pvAlpha(t.border, _look.borderOpacityLight), 1));
        p.drawPath(path);
    }
}

// ---- Card ---------------------------------------------------------------------

PvCardHeader::PvCardHeader(const QString &title, const QString &subtitle, std::optional<PvIconData> icon,
                           bool iconGradient, QWidget *leading, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s3);
    if (leading) {
        row->addWidget(leading);
    } else if (icon) {
        PvIconBoxOptions o;
        if (iconGradient) {
            o.circle = true;
            o.iconSize = 15;
            o.gradient = pvBoxGradient({PvFixed::color(PvFixed::indigo500), PvFixed::color(PvFixed::violet500)});
            o.tint = white();
            row->addWidget(new PvIconBox(*icon, 36, o));
        } else {
            o.iconSize = 14;
            o.radius = 10;
            row->addWidget(new PvIconBox(*icon, 32, o));
        }
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    auto *t = PvLabel::translated(title, [](const PvTheme &th) { return PvText::cardTitle(th.text); });
    t->setObjectName(QStringLiteral("card-title"));
    texts->addWidget(t);
    if (!subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(subtitle, [](const PvTheme &th) { return PvText::subtitle(th.textMuted); }, 2));
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing);
}

PvCard::PvCard(QWidget *child, PvCardOptions options, QWidget *parent) : QWidget(parent), _o(std::move(options))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(_o.margin);
    PvCardFrame::Look look;
    look.radius = _o.radius;
    look.color = _o.color;
    look.shadow = _o.shadow;
    look.clip = _o.clipContent || _o.footer;
    _frame = new PvCardFrame(look);
    outer->addWidget(_frame);
    if (_o.height)
        _frame->setFixedHeight(int(*_o.height) + _frame->shadowRoom().top() + _frame->shadowRoom().bottom());

    auto *v = new QVBoxLayout(_frame->content());
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (!_o.title.isEmpty() || _o.leading || _o.trailing) {
        _header = new PvCardHeader(_o.title, _o.subtitle, _o.icon, _o.iconGradient, _o.leading, _o.trailing);
        const int side = std::max(20, std::max(_o.padding.left(), _o.padding.right()));
        auto *wrap = new QWidget;
        auto *h = new QVBoxLayout(wrap);
        h->setContentsMargins(side, PvSpace::s3_5, side, PvSpace::s3_5);
        h->addWidget(_header);
        v->addWidget(wrap);
        if (_o.headerDivider)
            v->addWidget(new PvHairline);
    }
    _body = new QWidget;
    auto *b = new QVBoxLayout(_body);
    b->setContentsMargins(_o.padding);
    if (child)
        b->addWidget(child);
    v->addWidget(_body, _o.height ? 1 : 0);
    if (_o.footer) {
        v->addWidget(new PvHairline);
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("card-footer"));
        strip->setAutoFillBackground(true);
        QPalette pal = strip->palette();
        pal.setColor(QPalette::Window, PvTheme::of(this).surfaceAlt);
        strip->setPalette(pal);
        auto *f = new QVBoxLayout(strip);
        const int side = std::max(20, _o.padding.left());
        f->setContentsMargins(side, PvSpace::s3, side, PvSpace::s3);
        f->addWidget(_o.footer);
        v->addWidget(strip);
    }
    if (_o.onTap) {
        _hover = new PvHover(_frame);
        _hover->setOnTap(_o.onTap);
    }
}

// ---- Gradient card ------------------------------------------------------------

QMargins PvGradientCard::shadowRoom() const { return _o.shadow ? QMargins(PvSpace::s2_5, PvSpace::s1, PvSpace::s2_5, PvSpace::s4_5) : QMargins(); }

QLinearGradient pvBoxGradient(const QList<QColor> &colors, bool diagonal, const QList<qreal> &stops)
{
    QLinearGradient g(QPointF(0, 0), diagonal ? QPointF(1, 1) : QPointF(1, 0));
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (int i = 0; i < colors.size(); ++i) {
        const qreal at = i < stops.size() ? stops.at(i) : (colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1));
        g.setColorAt(at, colors.at(i));
    }
    return g;
}

PvGradientCard::PvGradientCard(QWidget *child, PvGradientCardOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options))
{
    auto *lay = new QVBoxLayout(this);
    const QMargins room = shadowRoom();
    lay->setContentsMargins(_o.padding + room);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, white());
    pal.setColor(QPalette::Text, white());
    setPalette(pal);
    if (child)
        lay->addWidget(_o.motion ? new PvStatCardMotion(child) : child);
    if (_o.height)
        setFixedHeight(int(*_o.height) + room.top() + room.bottom());
    if (_o.onTap) {
        _hover = new PvHover(this);
        _hover->setOnTap(_o.onTap);
    }
}

void PvGradientCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom()));
    const QPainterPath path = pvRoundedPath(box, _o.radius);
    // The glow is kept inside the card's own room, so it never ends in a hard edge.
    if (_o.shadow)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::glow), QPointF(0, 6), 10);
    p.fillPath(path, _o.gradient);
}

// ---- KPI card -----------------------------------------------------------------

QString pvDefaultFigure(double value) { return QString::number(value, 'f', 2); }

namespace {

// A round translucent white disc with an icon.
class IconDisc : public QWidget
{
public:
    IconDisc(PvIconData icon, qreal size, qreal iconSize, QWidget *parent = nullptr)
        : QWidget(parent), _icon(icon), _iconSize(iconSize)
    {
        setFixedSize(int(size), int(size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(white(0.2));
        p.drawEllipse(QRectF(rect()));
        pvPaintIcon(p, rect(), _icon, _iconSize, white());
    }

private:
    PvIconData _icon;
    qreal _iconSize;
};

QWidget *figure(const std::optional<double> &numeric, const std::function<QString(double)> &formatter,
                const QString &text, const PvTextStyle &style)
{
    if (numeric)
        return new PvCountUp(*numeric, formatter ? formatter : pvDefaultFigure, style, 900);
    return new PvStatValue(text, style);
}

} // namespace

PvKpiCard::PvKpiCard(PvKpiCardOptions options, QWidget *parent) : QWidget(parent), _o(std::move(options))
{
    auto *content = new QWidget;
    auto *v = pvColumnLayout(content);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s3_5);
    top->addWidget(new IconDisc(_o.icon, 46, 18));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    auto *label = new PvLabel(_o.label.toUpper(), [](const PvTheme &) {
        PvTextStyle s = PvText::upper(white(), 14, 0.04, 700);
        return s;
    });
    label->setObjectName(QStringLiteral("kpi-label"));
    texts->addWidget(label);
    if (!_o.subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(_o.subtitle, [](const PvTheme &) { return PvText::s13(white(0.8)); }));
    top->addLayout(texts, 1);
    v->addLayout(top);
    v->addSpacing(PvSpace::s4_5);
    PvTextStyle figureStyle = PvText::kpiValue();
    QWidget *fig = figure(_o.numericValue, _o.formatter, _o.value, figureStyle);
    fig->setObjectName(QStringLiteral("kpi-value"));
    v->addWidget(fig);
    if (!_o.badge.isEmpty()) {
        v->addSpacing(PvSpace::s2_5);
        PvBadgeOptions bo;
        bo.size = PvBadgeSize::md;
        bo.icon = _o.badgeIcon;
        bo.backgroundColor = PvFixed::withOpacity(PvFixed::red500, 0.55);
        bo.textColor = white();
        auto *row = new QHBoxLayout;
        row->addWidget(new PvBadge(_o.badge, bo));
        row->addStretch();
        v->addLayout(row);
    }
    if (_o.footer) {
        v->addSpacing(PvSpace::s2_5);
        v->addWidget(_o.footer);
    }
    PvGradientCardOptions go;
    go.gradient = _o.gradient;
    go.padding = QMargins(PvSpace::s5_5, PvSpace::s5, PvSpace::s5_5, PvSpace::s5);
    go.motion = true;
    go.onTap = _o.onTap;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new PvGradientCard(content, go));
}

QWidget *PvKpiCard::skeleton(const QLinearGradient &gradient, std::optional<qreal> height)
{
    const auto bone = [](std::optional<qreal> w, qreal h, bool circle = false) { return pvBone(w, h, circle, true); };
    auto *content = new QWidget;
    auto *v = pvColumnLayout(content);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s3_5);
    top->addWidget(bone(46, 46, true));
    auto *bars = new QVBoxLayout;
    bars->setSpacing(PvSpace::s2);
    bars->addWidget(bone(110, 12));
    bars->addWidget(bone(80, 10));
    top->addLayout(bars);
    top->addStretch();
    v->addLayout(top);
    v->addSpacing(PvSpace::s4_5);
    auto *fig = new QHBoxLayout;
    fig->addWidget(bone(160, 34));
    fig->addStretch();
    v->addLayout(fig);
    PvGradientCardOptions go;
    go.gradient = gradient;
    go.padding = QMargins(PvSpace::s5_5, PvSpace::s5, PvSpace::s5_5, PvSpace::s5);
    go.height = height;
    return new PvGradientCard(content, go);
}

// ---- Stat block ---------------------------------------------------------------

QList<int> pvStatBlockRows(qreal width, qreal minColumnWidth, int count)
{
    QList<int> rows;
    if (count <= 0)
        return rows;
    const int per = std::clamp(minColumnWidth > 0 ? int(std::floor(width / minColumnWidth)) : count, 1, count);
    for (int left = count; left > 0; left -= per)
        rows << std::min(per, left);
    return rows;
}

namespace {

QLinearGradient statGradient()
{
    return pvBoxGradient({PvFixed::color(PvFixed::indigo900), PvFixed::color(PvFixed::indigo600),
                          PvFixed::color(PvFixed::violet600)},
                         false, {0, 0.55, 1});
}

void paintStatBand(QWidget *w, const QList<QRect> &cells, const QList<int> &rows)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(w->rect()), 20);
    p.fillPath(path, statGradient());
    p.setClipPath(path);
    const QColor line = PvFixed::withOpacity(PvFixed::white, 38 / 255.0);
    int index = 0;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r); ++c, ++index) {
            const QRect cell = cells.value(index);
            if (c > 0)
                p.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), line);
            if (r > 0)
                p.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), line);
        }
}

QWidget *statCell(const PvStatColumn &col)
{
    auto *cell = new QWidget;
    auto *v = new QVBoxLayout(cell);
    v->setContentsMargins(PvSpace::s5_5, PvSpace::s5, PvSpace::s5_5, PvSpace::s4_5);
    v->setSpacing(PvSpace::none);
    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s2);
    head->addWidget(new PvIcon(col.icon, 13, white(0.9)));
    head->addWidget(new PvLabel(col.label.toUpper(), [](const PvTheme &) { return PvText::upper(white(0.9), 11, 0.08, 700); }));
    if (col.pill)
        head->addWidget(col.pill());
    head->addStretch();
    v->addLayout(head);
    v->addSpacing(PvSpace::s2_5);
    const PvTextStyle style = PvText::statValue(col.valueColor.value_or(white()));
    QWidget *fig = figure(col.numericValue, col.formatter, col.value, style);
    fig->setObjectName(QStringLiteral("stat-value"));
    v->addWidget(fig);
    if (!col.rows.isEmpty()) {
        v->addSpacing(PvSpace::s3);
        for (int i = 0; i < col.rows.size(); ++i) {
            const PvStatRow &r = col.rows.at(i);
            if (i > 0)
                v->addSpacing(PvSpace::s1_5);
            auto *line = new QHBoxLayout;
            line->setSpacing(5);
            if (r.icon)
                line->addWidget(new PvIcon(*r.icon, 10, PvFixed::withOpacity(PvFixed::white, 191 / 255.0)));
            line->addWidget(new PvLabel(r.label, [](const PvTheme &) {
                return PvText::sans(12, PvFixed::withOpacity(PvFixed::white, 204 / 255.0), {.weight = 400, .height = 1.333});
            }), 1);
            const PvTextStyle rowStyle = PvText::sans(12, r.color.value_or(white()), {.weight = 700, .height = 1.333});
            line->addWidget(figure(r.numericValue, r.formatter, r.value, rowStyle));
            v->addLayout(line);
        }
    }
    if (!col.sub.isEmpty()) {
        v->addSpacing(PvSpace::s1_5);
        v->addWidget(new PvLabel(col.sub, [](const PvTheme &) { return PvText::xs(white(0.7)); }));
    }
    return cell;
}

} // namespace

PvStatBlock::PvStatBlock(QList<PvStatColumn> columns, qreal minColumnWidth, QWidget *parent)
    : QWidget(parent), _columns(std::move(columns)), _min(minColumnWidth)
{
    for (const auto &c : _columns) {
        QWidget *cell = statCell(c);
        cell->setParent(this);
        _cells << cell;
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PvStatBlock::heightForWidth(int width) const
{
    int h = 0, index = 0;
    for (int n : pvStatBlockRows(width, _min, int(_cells.size()))) {
        int rowH = 0;
        for (int c = 0; c < n; ++c, ++index)
            rowH = std::max(rowH, _cells.at(index)->sizeHint().height());
        h += rowH;
    }
    return h;
}

QSize PvStatBlock::sizeHint() const { return QSize(int(_min * _cells.size()), heightForWidth(int(_min * _cells.size()))); }

void PvStatBlock::resizeEvent(QResizeEvent *)
{
    // More rows at a narrower width: ask the layout for the room they need.
    const int h = heightForWidth(width());
    if (minimumHeight() != h)
        setMinimumHeight(h);
    place();
}

void PvStatBlock::place()
{
    int y = 0, index = 0;
    for (int n : rowsNow()) {
        int rowH = 0;
        for (int c = 0; c < n; ++c)
            rowH = std::max(rowH, _cells.at(index + c)->sizeHint().height());
        const qreal w = qreal(width()) / n;
        for (int c = 0; c < n; ++c, ++index)
            _cells.at(index)->setGeometry(QRect(int(c * w), y, int((c + 1) * w) - int(c * w), rowH));
        y += rowH;
    }
}

void PvStatBlock::paintEvent(QPaintEvent *)
{
    QList<QRect> rects;
    for (QWidget *c : _cells)
        rects << c->geometry();
    paintStatBand(this, rects, rowsNow());
}

PvStatBlockSkeleton::PvStatBlockSkeleton(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize PvStatBlockSkeleton::sizeHint() const
{
    const int rows = int(pvStatBlockRows(std::max(width(), 920), 230, 4).size());
    return QSize(920, rows * 196);
}

void PvStatBlockSkeleton::paintEvent(QPaintEvent *)
{
    const QList<int> rows = rowsNow();
    const int cellH = rows.isEmpty() ? 0 : height() / int(rows.size());
    QList<QRect> cells;
    for (int r = 0; r < rows.size(); ++r) {
        const qreal w = qreal(width()) / rows.at(r);
        for (int c = 0; c < rows.at(r); ++c)
            cells << QRect(int(c * w), r * cellH, int(w), cellH);
    }
    paintStatBand(this, cells, rows);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bone = white(0.18);
    for (const QRect &cell : cells) {
        const qreal x = cell.left() + 22;
        qreal y = cell.top() + 20;
        p.setPen(Qt::NoPen);
        p.setBrush(bone);
        p.drawEllipse(QRectF(x, y, 14, 14));
        p.drawRoundedRect(QRectF(x + 22, y + 2, 110, 10), 5, 5);
        y += 14 + 10;
        p.drawRoundedRect(QRectF(x, y, 150, 40), 8, 8);
        y += 40 + 12;
        const qreal full = cell.width() - 44;
        static const qreal shortBars[3] = {48, 60, 48};
        for (int i = 0; i < 3; ++i) {
            p.drawRoundedRect(QRectF(x, y, std::max<qreal>(0, full - 24 - shortBars[i]), 10), 5, 5);
            p.drawRoundedRect(QRectF(x + full - shortBars[i], y, shortBars[i], 10), 5, 5);
            y += 16;
        }
    }
}

} // namespace pv
