#include "features/customer_groups/group_icon_grid.h"

#include "features/customer_groups/customer_group_style.h"
#include "theme/pv_theme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace pv::customer_groups {

GroupIconGrid::GroupIconGrid(QList<CustomerGroupIconEntry> entries, Options options, QWidget *parent)
    : QWidget(parent)
    , _entries(std::move(entries))
    , _o(std::move(options))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(_o.layout == Layout::grid);
    setSizePolicy(policy);
    if (_o.layout == Layout::strip)
        setFixedSize(sizeHint());
}

void GroupIconGrid::setSelected(std::optional<int> index)
{
    _selected = index;
    update();
}

void GroupIconGrid::setEntries(QList<CustomerGroupIconEntry> entries)
{
    _entries = std::move(entries);
    _hovered = -1;
    updateGeometry();
    if (_o.layout == Layout::strip)
        setFixedSize(sizeHint());
    update();
}

void GroupIconGrid::setTint(const QColor &tint)
{
    _o.tint = tint;
    update();
}

int GroupIconGrid::tileCount() const
{
    return int(_entries.size()) + (_o.noneTile ? 1 : 0);
}

int GroupIconGrid::columnsFor(qreal width) const
{
    return width >= 520 ? 10 : 8;
}

int GroupIconGrid::columns() const
{
    return _o.layout == Layout::strip ? tileCount() : columnsFor(width());
}

qreal GroupIconGrid::gridTile(qreal width) const
{
    const int cols = columnsFor(width);
    return std::max<qreal>(1, (width - _o.gap * (cols - 1)) / cols);
}

int GroupIconGrid::heightForWidth(int width) const
{
    if (_o.layout == Layout::strip)
        return int(_o.stripTile);
    const int cols = columnsFor(width);
    const int rows = (tileCount() + cols - 1) / cols;
    const qreal tile = gridTile(width);
    return int(std::ceil(rows * tile + std::max(0, rows - 1) * _o.gap));
}

QSize GroupIconGrid::sizeHint() const
{
    if (_o.layout == Layout::strip) {
        const int n = tileCount();
        return QSize(int(n * _o.stripTile + std::max(0, n - 1) * _o.gap), int(_o.stripTile));
    }
    return QSize(520, heightForWidth(520));
}

QRectF GroupIconGrid::tileRect(int tile) const
{
    if (_o.layout == Layout::strip)
        return QRectF(tile * (_o.stripTile + _o.gap), 0, _o.stripTile, _o.stripTile);
    const int cols = columnsFor(width());
    const qreal side = gridTile(width());
    const int row = tile / cols;
    const int col = tile % cols;
    return QRectF(col * (side + _o.gap), row * (side + _o.gap), side, side);
}

int GroupIconGrid::tileAt(const QPointF &pos) const
{
    for (int i = 0; i < tileCount(); ++i) {
        if (tileRect(i).contains(pos))
            return i;
    }
    return -1;
}

QString GroupIconGrid::tooltipOf(int tile) const
{
    const int entry = entryOf(tile);
    if (entry < 0 || entry >= _entries.size())
        return QString();
    return QStringLiteral("fa-") + _entries[entry].name;
}

void GroupIconGrid::tapTile(int tile)
{
    if (tile < 0 || tile >= tileCount() || !_onTap)
        return;
    const int entry = entryOf(tile);
    _onTap(entry < 0 ? QString() : _entries[entry].name);
}

void GroupIconGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    const bool dark = theme.background.lightness() < 128;
    const bool strip = _o.layout == Layout::strip;
    const qreal radius = strip ? 12 : _o.radius;
    for (int tile = 0; tile < tileCount(); ++tile) {
        const QRectF box = tileRect(tile).adjusted(1, 1, -1, -1);
        const int entry = entryOf(tile);
        const PvIconData glyph = entry < 0 ? *_o.noneTile : _entries[entry].glyph;
        const bool selected = _selected && *_selected == entry;
        const bool hovered = tile == _hovered;
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        QColor ink = theme.textSecondary;
        if (strip) {
            const QColor tint = _o.tint.value_or(GroupStyle::indigo());
            QColor fill = selected ? tint : theme.surfaceAlt;
            if (selected)
                fill.setAlphaF(0.16);
            p.fillPath(path, fill);
            p.setPen(QPen(selected ? tint : theme.border, 1));
            p.drawPath(path);
            if (selected)
                ink = tint;
            pvPaintIcon(p, box, glyph, 15, ink);
            continue;
        }
        if (selected || hovered)
            p.fillPath(path, dark ? GroupStyle::indigoNight() : GroupStyle::indigoPale());
        if (selected) {
            p.setPen(QPen(GroupStyle::indigoRing(), 2));
            p.drawPath(path);
        }
        pvPaintIcon(p, box, glyph, _o.glyphSize, ink);
    }
}

void GroupIconGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int tile = tileAt(event->position());
    if (tile != _hovered) {
        _hovered = tile;
        update();
    }
}

void GroupIconGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapTile(tileAt(event->position()));
}

void GroupIconGrid::leaveEvent(QEvent *)
{
    _hovered = -1;
    update();
}

bool GroupIconGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = tooltipOf(tileAt(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace pv::customer_groups
