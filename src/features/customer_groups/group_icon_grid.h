#pragma once

#include "features/customer_groups/customer_group_icons.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv::customer_groups {

// The painted tiles of the group icons, shared by the icon picker (a grid of
// 10 or 8 columns) and the phone sheet (one horizontal strip). Tiles are
// painted, not widgets: the table holds 194 icons.
class GroupIconGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Layout { grid, strip };
    struct Options
    {
        Layout layout = Layout::grid;
        qreal gap = 6;
        qreal stripTile = 44;
        qreal radius = 8;
        qreal glyphSize = 16;
        // The strip's first tile stands for "no icon" (drawn with this glyph).
        std::optional<PvIconData> noneTile;
        // The strip's selected tile takes this colour.
        std::optional<QColor> tint;
    };

    GroupIconGrid(QList<CustomerGroupIconEntry> entries, Options options, QWidget *parent = nullptr);

    // Index into the entries (-1: the "no icon" tile); none: nothing selected.
    void setSelected(std::optional<int> index);
    void setEntries(QList<CustomerGroupIconEntry> entries);
    void setTint(const QColor &tint);
    // Told of the tapped entry's name, or empty for the "no icon" tile.
    void setOnTap(std::function<void(const QString &name)> onTap) { _onTap = std::move(onTap); }
    const QList<CustomerGroupIconEntry> &entries() const { return _entries; }

    int columns() const;
    int tileCount() const;
    QRectF tileRect(int tile) const;
    // The tooltip of a tile: "fa-" and its name.
    QString tooltipOf(int tile) const;
    void tapTile(int tile);

    bool hasHeightForWidth() const override { return _o.layout == Layout::grid; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;
    bool event(QEvent *event) override;

private:
    int tileAt(const QPointF &pos) const;
    qreal gridTile(qreal width) const;
    int columnsFor(qreal width) const;
    // Entry index of a tile (-1 for the "no icon" tile).
    int entryOf(int tile) const { return _o.noneTile ? tile - 1 : tile; }

    QList<CustomerGroupIconEntry> _entries;
    Options _o;
    std::optional<int> _selected;
    int _hovered = -1;
    std::function<void(const QString &)> _onTap;
};

} // namespace pv::customer_groups
