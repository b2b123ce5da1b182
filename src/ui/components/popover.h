#pragma once

#include "ui/components/icon.h"

#include <QMargins>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>
#include <vector>

namespace pv {

class Timer;

class PvHover;

enum class PvPopoverPlacement { below, above, automatic };
QString pvPopoverPlacementName(PvPopoverPlacement placement); // "PvPopoverPlacement.auto"

struct PvPopoverOptions
{
    bool alignRight = false;
    qreal gap = 6;
    bool matchAnchorWidth = false;
    std::optional<qreal> maxHeight; // none: 480
    qreal minWidth = 0;
    PvPopoverPlacement placement = PvPopoverPlacement::automatic;
    std::optional<qreal> width;     // required unless matchAnchorWidth
};

// Where a popover goes: its left edge, width, height limit and side.
struct PvPopoverGeometry
{
    qreal left = 0;
    qreal width = 0;
    qreal maxHeight = 0;
    bool above = false;
    // Top of the popover when below; bottom of it when above.
    qreal edge = 0;
};
qreal pvPopoverWidth(qreal anchorWidth, qreal overlayWidth, const PvPopoverOptions &options);
PvPopoverGeometry pvPopoverGeometry(const QRectF &anchor, const QSizeF &overlay, qreal width,
                                    const PvPopoverOptions &options);

// Opens `builder`'s content next to `anchor`; completes with the value the
// content pops, or none on an outside click or Escape.
QCoro::Task<std::optional<QVariant>> showPvPopover(QWidget *anchor, std::function<QWidget *()> builder,
                                                   PvPopoverOptions options);

// The surface of popover contents.
class PvPopoverPanel : public QWidget
{
    Q_OBJECT
public:
    PvPopoverPanel(QWidget *child, const QMargins &padding = {6, 6, 6, 6}, qreal radius = 20,
                   QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override {}

private:
    qreal _radius;
};

struct PvMenuItem
{
    QString label; // French source text
    std::optional<PvIconData> icon;
    std::function<void()> onTap;
    std::function<QWidget *()> trailing;
    QString hint; // French source text
    bool danger = false;
    bool success = false;
    bool selected = false;
    bool enabled = true;
    std::function<QWidget *()> leading;
    bool closeOnTap = true;
};
struct PvMenuSection
{
    QString label;
};
struct PvMenuDivider
{
};
struct PvMenuCustom
{
    std::function<QWidget *()> child;
};
using PvMenuEntry = std::variant<PvMenuItem, PvMenuSection, PvMenuDivider, PvMenuCustom>;
using PvMenuEntries = std::vector<PvMenuEntry>;

// One menu item row.
class PvMenuRow : public QWidget
{
    Q_OBJECT
public:
    explicit PvMenuRow(PvMenuItem item, QWidget *parent = nullptr);
    const PvMenuItem &item() const { return _item; }
    QSize sizeHint() const override;
    QColor textColor() const;
    // Runs the item as a click does (nothing while disabled).
    void tap();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvMenuItem _item;
    PvHover *_hover;
};

// The entries of a menu in a popover panel (padding 6, radius 20).
class PvMenuPanel : public PvPopoverPanel
{
    Q_OBJECT
public:
    explicit PvMenuPanel(const PvMenuEntries &entries, QWidget *parent = nullptr);
};

struct PvDropdownOptions
{
    bool alignRight = false;
    std::optional<qreal> maxHeight;
    PvPopoverPlacement placement = PvPopoverPlacement::automatic;
    qreal width = 220;
};

// A button-like anchor that opens a menu. `builder` makes the anchor and
// receives the open callback; a disabled dropdown never opens.
class PvDropdownMenu : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(PvDropdownMenu *self, std::function<void()> open)>;
    PvDropdownMenu(Builder builder, std::function<PvMenuEntries()> entries, PvDropdownOptions options = {},
                   bool enabled = true, QWidget *parent = nullptr);

    void open();
    // The entries the menu would show now (none when it has no builder of entries).
    PvMenuEntries entries() const { return _entries ? _entries() : PvMenuEntries{}; }
    // A disabled menu never opens.
    bool isMenuEnabled() const { return _enabled; }
    using QWidget::show;
    static QCoro::Task<void> show(QWidget *anchor, PvMenuEntries entries, PvDropdownOptions options = {});

private:
    std::function<PvMenuEntries()> _entries;
    PvDropdownOptions _options;
    bool _enabled;
};

// Context menus at the pointer.
qreal pvContextMenuEstimate(const PvMenuEntries &entries);
// The menu's box for a pointer at `pos` (window coordinates) in a window of `size`.
QRectF pvContextMenuRect(QPointF pos, const QSizeF &size, qreal width, qreal estimate);
QCoro::Task<void> showPvContextMenu(QWidget *context, QPoint globalPos, PvMenuEntries entries, qreal width = 240);

// Opens a context menu on a right click inside `child`, and on a long press
// by touch or stylus at the touch point. Both only watch: the child still
// receives its own events.
class PvContextMenuRegion : public QWidget
{
    Q_OBJECT
public:
    PvContextMenuRegion(QWidget *child, std::function<PvMenuEntries()> entries, qreal menuWidth = 240,
                        QWidget *parent = nullptr);
    ~PvContextMenuRegion() override;

    // A touch held this long without moving opens the menu.
    static constexpr int kLongPressMs = 500;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void startHold(QPoint globalPos);
    void cancelHold();
    void openAt(QPoint globalPos);

    std::function<PvMenuEntries()> _entries;
    qreal _menuWidth;
    std::unique_ptr<Timer> _hold;
    QPoint _holdAt;
};

} // namespace pv
