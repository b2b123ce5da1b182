#include "ui/components/popover.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/fit_scroll.h"
#include "ui/components/hover.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"
#include "ui/components/paint_utils.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QPointingDevice>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace pv {

namespace {

int popoverHeight(QWidget *w, int width)
{
    if (QLayout *l = w->layout())
        if (l->hasHeightForWidth())
            return l->totalHeightForWidth(width);
    return w->sizeHint().height();
}

// A popover: transparent barrier over the window, content next to its anchor.
class PopoverEntry : public PvOverlayEntry
{
public:
    PopoverEntry(QWidget *window, QWidget *anchor, QWidget *content, PvPopoverOptions options)
        : PvOverlayEntry(window), _anchor(anchor), _options(std::move(options))
    {
        setAccessibleName(pv::tr("Fermer"));
        setContent(new PvOverlayScope(content, this));
        setEntrance(200);
    }

    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        QRectF anchorRect;
        if (_anchor && _anchor->isVisible())
            anchorRect = QRectF(_anchor->mapTo(parentWidget(), QPoint(0, 0)), QSizeF(_anchor->size()));
        const qreal width = pvPopoverWidth(anchorRect.width(), size.width(), _options);
        const PvPopoverGeometry g = pvPopoverGeometry(anchorRect, QSizeF(size), width, _options);
        QWidget *c = content();
        const int h = int(std::min<qreal>(popoverHeight(c, int(g.width)), g.maxHeight));
        const qreal top = g.above ? g.edge - h : g.edge;
        c->setGeometry(QRect(int(g.left), int(top), int(g.width), h));
        // Grows from the corner that touches the anchor.
        setEntranceMotion({.fromScale = 0.95, .origin = {_options.alignRight ? 1.0 : 0.0, g.above ? 1.0 : 0.0}});
    }

private:
    QPointer<QWidget> _anchor;
    PvPopoverOptions _options;
};

// A context menu at the pointer.
class ContextMenuEntry : public PvOverlayEntry
{
public:
    ContextMenuEntry(QWidget *window, QPoint pos, QWidget *content, qreal width, qreal estimate)
        : PvOverlayEntry(window), _pos(pos), _width(width), _estimate(estimate)
    {
        setAccessibleName(QStringLiteral("menu"));
        setContent(new PvOverlayScope(content, this));
        setEntrance(140);
    }

    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        const QRectF r = pvContextMenuRect(_pos, QSizeF(size), _width, _estimate);
        QWidget *c = content();
        const int h = std::min(popoverHeight(c, int(_width)), size.height() - 16);
        const qreal top = r.top() < _pos.y() ? r.bottom() - h : r.top();
        c->setGeometry(QRect(int(r.left()), int(top), int(_width), h));
        // Grows from the corner at the pointer.
        setEntranceMotion({.fromScale = 0.96,
                           .origin = {r.left() < _pos.x() ? 1.0 : 0.0, r.top() < _pos.y() ? 1.0 : 0.0},
                           .cubicScale = true});
    }

private:
    QPoint _pos;
    qreal _width;
    qreal _estimate;
};

class MenuDivider : public QWidget
{
public:
    MenuDivider() { setFixedHeight(11); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(0, 5, width(), 1), PvTheme::of(this).divider); }
};

class MenuSection : public QWidget
{
public:
    explicit MenuSection(QString label) : _label(std::move(label)) { setFixedHeight(22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        pvDrawText(p, QRectF(8, 6, width() - 16, 12), PvText::upper(PvFixed::color(PvFixed::indigo400), 9, 0.08),
                   pv::tr(_label).toUpper());
    }

private:
    QString _label;
};

QCoro::Task<void> ignoreValue(QCoro::Task<std::optional<QVariant>> task)
{
    co_await std::move(task);
}

} // namespace

QString pvPopoverPlacementName(PvPopoverPlacement placement)
{
    static const char *names[] = {"below", "above", "auto"};
    return QStringLiteral("PvPopoverPlacement.") + QLatin1String(names[int(placement)]);
}

qreal pvPopoverWidth(qreal anchorWidth, qreal overlayWidth, const PvPopoverOptions &options)
{
    qreal w = options.matchAnchorWidth ? anchorWidth : options.width.value_or(anchorWidth);
    w = std::max(w, options.minWidth);
    return std::min(w, overlayWidth - 16);
}

PvPopoverGeometry pvPopoverGeometry(const QRectF &anchor, const QSizeF &overlay, qreal width,
                                    const PvPopoverOptions &options)
{
    PvPopoverGeometry g;
    g.width = width;
    const qreal roomAbove = anchor.top() - 8;
    const qreal roomBelow = overlay.height() - anchor.bottom() - 8;
    g.above = options.placement == PvPopoverPlacement::above
        || (options.placement == PvPopoverPlacement::automatic && roomBelow < 240 && roomBelow < roomAbove);
    const qreal room = g.above ? roomAbove : roomBelow;
    g.maxHeight = std::clamp<qreal>(options.maxHeight.value_or(480), 80, std::max<qreal>(80, room - options.gap));
    if (options.alignRight) {
        g.left = std::min(anchor.right(), overlay.width() - 8) - width;
    } else {
        g.left = anchor.left();
        if (g.left + width > overlay.width() - 8)
            g.left = overlay.width() - 8 - width;
        g.left = std::max<qreal>(8, g.left);
    }
    g.edge = g.above ? anchor.top() - options.gap : anchor.bottom() + options.gap;
    return g;
}

QCoro::Task<std::optional<QVariant>> showPvPopover(QWidget *anchor, std::function<QWidget *()> builder,
                                                   PvPopoverOptions options)
{
    PvHover::releaseAll();
    PvOverlayHost *host = PvOverlayHost::of(anchor);
    if (!host)
        co_return std::nullopt;
    auto *entry = new PopoverEntry(host->window(), anchor, builder(), std::move(options));
    host->push(entry);
    auto pending = entry->result();
    co_return co_await std::move(pending);
}

PvPopoverPanel::PvPopoverPanel(QWidget *child, const QMargins &padding, qreal radius, QWidget *parent)
    : QWidget(parent), _radius(radius)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(padding);
    l->setSpacing(PvSpace::none);
    if (child)
        l->addWidget(child);
}

void PvPopoverPanel::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius);
    p.fillPath(path, t.surface);
    p.setPen(QPen(t.border, 1));
    p.drawPath(path);
}

PvMenuRow::PvMenuRow(PvMenuItem item, QWidget *parent)
    : QWidget(parent), _item(std::move(item)), _hover(new PvHover(this))
{
    _hover->setEnabled(_item.enabled);
    if (_item.enabled)
        _hover->setOnTap([this] { tap(); });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setAccessibleName(pv::tr(_item.label));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(PvSpace::s2, 7, PvSpace::s2, 7);
    l->setSpacing(PvSpace::none);
    if (_item.leading) {
        l->addWidget(_item.leading());
        l->addSpacing(PvSpace::s2_5);
    } else if (_item.icon) {
        l->addSpacing(PvSpace::s6 + 9);
    }
    l->addStretch(1);
    if (_item.trailing) {
        l->addSpacing(PvSpace::s2);
        l->addWidget(_item.trailing());
    }
}

QSize PvMenuRow::sizeHint() const { return QSize(200, _item.hint.isEmpty() ? 34 : 46); }

QColor PvMenuRow::textColor() const
{
    const PvTheme &t = PvTheme::of(this);
    if (_item.danger)
        return PvFixed::color(PvFixed::red600);
    if (_item.success)
        return PvFixed::color(PvFixed::emerald700);
    if (_item.selected || _hover->hovered())
        return t.accentInk;
    return t.isDark ? t.text : PvFixed::color(PvFixed::gray700);
}

void PvMenuRow::tap()
{
    if (!_item.enabled)
        return;
    // Copies first: closing the menu schedules this row's deletion.
    const auto onTap = _item.onTap;
    if (_item.closeOnTap)
        PvOverlayEntry::popFrom(this, std::nullopt);
    if (onTap)
        onTap();
}

void PvMenuRow::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_item.enabled)
        p.setOpacity(0.5);
    const bool hovered = _hover->hovered();
    QColor hoverFill = t.accentSoft;
    if (_item.danger)
        hoverFill = t.isDark ? PvFixed::withOpacity(PvFixed::red500, 0.15) : PvFixed::color(PvFixed::red50);
    else if (_item.success)
        hoverFill = t.isDark ? PvFixed::withOpacity(PvFixed::emerald500, 0.15) : PvFixed::color(PvFixed::emerald50);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rBase);
    if (_item.selected)
        p.fillPath(path, t.accentSoft);
    else if (hovered)
        p.fillPath(path, hoverFill);
    if (_item.selected) {
        p.setPen(QPen(t.accentBorder, 1));
        p.drawPath(path);
    }
    const QColor ink = textColor();
    qreal x = 8;
    if (!_item.leading && _item.icon) {
        const QRectF tile(x, (height() - 24) / 2.0, 24, 24);
        p.fillPath(pvRoundedPath(tile, 8), _item.danger ? PvFixed::withOpacity(PvFixed::red500, 0.12) : t.accentSoft);
        pvPaintIcon(p, tile, *_item.icon, 12.5, _item.danger ? PvFixed::color(PvFixed::red600) : t.accent);
        x += 24 + 9;
    } else if (_item.leading) {
        x = layout()->itemAt(0)->geometry().right() + 11;
    }
    qreal right = width() - 8;
    if (_item.trailing)
        right = layout()->itemAt(layout()->count() - 1)->geometry().left() - 8;
    else if (_item.selected) {
        pvPaintIcon(p, QRectF(right - 14, (height() - 14) / 2.0, 14, 14), PvIcons::check, 14, t.accent);
        right -= 22;
    }
    const QRectF textBox(x, 7, std::max<qreal>(0, right - x), height() - 14);
    if (_item.hint.isEmpty()) {
        pvDrawText(p, textBox, PvText::xs(ink, 500), pv::tr(_item.label));
    } else {
        pvDrawText(p, QRectF(textBox.left(), textBox.top(), textBox.width(), 18), PvText::xs(ink, 500),
                   pv::tr(_item.label));
        pvDrawText(p, QRectF(textBox.left(), textBox.top() + 18, textBox.width(), 14), PvText::tiny(t.textMuted),
                   pv::tr(_item.hint));
    }
}

PvMenuPanel::PvMenuPanel(const PvMenuEntries &entries, QWidget *parent)
    : PvPopoverPanel(nullptr, {6, 6, 6, 6}, 20, parent)
{
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::s0_5);
    for (const PvMenuEntry &e : entries) {
        if (auto *item = std::get_if<PvMenuItem>(&e))
            v->addWidget(new PvMenuRow(*item));
        else if (auto *section = std::get_if<PvMenuSection>(&e))
            v->addWidget(new MenuSection(section->label));
        else if (std::holds_alternative<PvMenuDivider>(e))
            v->addWidget(new MenuDivider);
        else if (auto *custom = std::get_if<PvMenuCustom>(&e))
            v->addWidget(custom->child ? custom->child() : new QWidget);
    }
    layout()->addWidget(new PvFitScroll(column));
}

PvDropdownMenu::PvDropdownMenu(Builder builder, std::function<PvMenuEntries()> entries, PvDropdownOptions options,
                               bool enabled, QWidget *parent)
    : QWidget(parent), _entries(std::move(entries)), _options(std::move(options)), _enabled(enabled)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(QMargins());
    QWidget *face = builder(this, [this] { open(); });
    pvMarkOpensMenu(face);
    l->addWidget(face);
}

void PvDropdownMenu::open()
{
    if (!_enabled)
        return;
    detach(show(this, _entries(), _options), QStringLiteral("dropdown menu"));
}

QCoro::Task<void> PvDropdownMenu::show(QWidget *anchor, PvMenuEntries entries, PvDropdownOptions options)
{
    PvPopoverOptions popover;
    popover.alignRight = options.alignRight;
    popover.maxHeight = options.maxHeight;
    popover.placement = options.placement;
    popover.width = options.width;
    auto pending = showPvPopover(anchor, [entries] { return new PvMenuPanel(entries); }, popover);
    co_await std::move(pending);
}

qreal pvContextMenuEstimate(const PvMenuEntries &entries)
{
    qreal h = 12;
    for (const PvMenuEntry &e : entries) {
        if (auto *item = std::get_if<PvMenuItem>(&e))
            h += item->hint.isEmpty() ? 36 : 48;
        else if (std::holds_alternative<PvMenuSection>(e))
            h += 22;
        else if (std::holds_alternative<PvMenuDivider>(e))
            h += 11;
        else
            h += 36;
    }
    return h;
}

QRectF pvContextMenuRect(QPointF pos, const QSizeF &size, qreal width, qreal estimate)
{
    const qreal h = std::min(estimate, size.height() - 16);
    qreal left = pos.x();
    if (left + width > size.width() - 8)
        left = std::max<qreal>(8, pos.x() - width);
    qreal top = pos.y();
    if (top + h > size.height() - 8)
        top = std::max<qreal>(8, pos.y() - h);
    return QRectF(left, top, width, h);
}

QCoro::Task<void> showPvContextMenu(QWidget *context, QPoint globalPos, PvMenuEntries entries, qreal width)
{
    if (entries.empty())
        co_return;
    PvHover::releaseAll();
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host)
        co_return;
    const QPoint local = host->window()->mapFromGlobal(globalPos);
    auto *entry = new ContextMenuEntry(host->window(), local, new PvMenuPanel(entries), width,
                                       pvContextMenuEstimate(entries));
    host->push(entry);
    auto pending = ignoreValue(entry->result());
    co_await std::move(pending);
}

PvContextMenuRegion::PvContextMenuRegion(QWidget *child, std::function<PvMenuEntries()> entries, qreal menuWidth,
                                         QWidget *parent)
    : QWidget(parent), _entries(std::move(entries)), _menuWidth(menuWidth)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(QMargins());
    l->addWidget(child);
    // Presses land on the child's widgets: watch them (and widgets added later).
    watch(this);
}

PvContextMenuRegion::~PvContextMenuRegion() = default;

void PvContextMenuRegion::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    openAt(event->globalPos());
}

void PvContextMenuRegion::openAt(QPoint globalPos)
{
    detach(showPvContextMenu(this, globalPos, _entries(), _menuWidth), QStringLiteral("context menu"));
}

void PvContextMenuRegion::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

void PvContextMenuRegion::startHold(QPoint globalPos)
{
    _holdAt = globalPos;
    if (!_hold) {
        _hold = Clock::instance().createTimer();
        _hold->setSingleShot(true);
        connect(_hold.get(), &Timer::timeout, this, [this] { openAt(_holdAt); });
    }
    _hold->start(std::chrono::milliseconds(kLongPressMs));
}

void PvContextMenuRegion::cancelHold()
{
    if (_hold)
        _hold->stop();
}

namespace {
bool byTouchOrStylus(const QPointerEvent *event)
{
    const QPointingDevice *device = event->pointingDevice();
    return device
           && (device->type() == QInputDevice::DeviceType::TouchScreen
               || device->pointerType() == QPointingDevice::PointerType::Pen
               || device->type() == QInputDevice::DeviceType::Stylus);
}
} // namespace

bool PvContextMenuRegion::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto *added = static_cast<QChildEvent *>(event)->child(); added && added->isWidgetType())
            watch(added);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: {
        auto *e = static_cast<QPointerEvent *>(event);
        if (byTouchOrStylus(e) && e->pointCount() > 0)
            startHold(e->point(0).globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
    case QEvent::TouchUpdate: {
        auto *e = static_cast<QPointerEvent *>(event);
        // A finger that travels is scrolling or dragging, not holding.
        if (_hold && _hold->isActive() && e->pointCount() > 0
            && (e->point(0).globalPosition().toPoint() - _holdAt).manhattanLength()
                   > QApplication::startDragDistance())
            cancelHold();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        cancelHold();
        break;
    default:
        break;
    }
    // Only watching: the event goes on to its widget.
    return QWidget::eventFilter(watched, event);
}

} // namespace pv
