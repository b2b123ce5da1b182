#pragma once

#include "ui/views/table/pv_column_preset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace pv {

struct PvTheme;

// What a cell painter is told besides the row.
struct PvCellContext
{
    const PvTheme *theme = nullptr;
    bool selected = false;
    bool hovered = false;
    int rowIndex = 0;
};

// One column of a PvDataTable. Rows reach the table as QVariant values; the
// typed wrapper PvColumnOf<Row> builds these from typed functions.
//
// A cell is drawn by the table itself from `text` (one line, elided) or by
// `paint`; `widget` builds a real widget for the rows on screen only (badges,
// avatars), so that a table of thousands of rows costs only what is visible.
struct PvColumn
{
    QString label; // French source text, shown translated and in upper case
    std::function<QString(const QVariant &row)> text;
    std::function<void(QPainter &, const QRectF &, const QVariant &row, const PvCellContext &)> paint;
    std::function<QWidget *(const QVariant &row)> widget;

    std::optional<qreal> width; // none: flexible
    int flex = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool numeric = false;
    bool sortable = false;
    QString sortKey;
    std::optional<qreal> minWidth;
    std::optional<qreal> resizeMinWidth; // none: 72
    QString id;
    bool hideable = true;
    bool visibleByDefault = true;

    static constexpr qreal kDefaultResizeMin = 72;
    static constexpr qreal kResizeMax = 900;
    static constexpr qreal kFlexibleMinimum = 120;

    // The identifier in presets: id, else sort key, else label.
    QString presetId() const;
    // The key reported when sorting: sort key, else label.
    QString effectiveSortKey() const;
    // The identifier of stored widths, given the column's place among the
    // visible columns: the preset identifier, else "#" and the place.
    QString resizeId(int position) const;
    qreal resizeMin() const { return resizeMinWidth.value_or(kDefaultResizeMin); }
    Qt::Alignment cellAlignment() const;
};

// The sort shown by a table and asked of its owner.
struct PvSort
{
    QString key;
    bool ascending = true;
    bool operator==(const PvSort &) const = default;
};

// Display order and visibility of items under a preset: every item with the
// preset's position when the preset knows it, else just after the nearest
// earlier-declared item it knows; items the preset omits keep their default
// visibility; items that cannot be hidden are always visible. Returns item
// indices in display order, each with its visibility.
std::vector<std::pair<int, bool>> pvOrderIndices(const QStringList &ids, const QList<bool> &hideable,
                                                 const QList<bool> &visibleByDefault,
                                                 const std::optional<PvColumnPreset> &preset);

template<typename T, typename IdFn, typename HideFn, typename DefaultFn>
std::vector<std::pair<T, bool>> pvOrderColumns(const QList<T> &items, const std::optional<PvColumnPreset> &preset,
                                               IdFn id, HideFn hideable, DefaultFn visibleByDefault)
{
    QStringList ids;
    QList<bool> hide, defaults;
    for (const T &item : items) {
        ids << id(item);
        hide << hideable(item);
        defaults << visibleByDefault(item);
    }
    std::vector<std::pair<T, bool>> out;
    for (const auto &[index, visible] : pvOrderIndices(ids, hide, defaults, preset))
        out.emplace_back(items.at(index), visible);
    return out;
}

// The visible columns in display order.
QList<PvColumn> pvApplyColumnPreset(const QList<PvColumn> &columns, const std::optional<PvColumnPreset> &preset);

// Horizontal geometry of a table's columns for one width.
struct PvTableColumnsLayout
{
    qreal minWidth = 0;   // the table's minimum width
    qreal width = 0;      // the width laid out: the larger of available and minimum
    qreal checkboxWidth = 0;
    QList<qreal> widths;  // per visible column
    qreal gap = 0;        // trailing flexible gap (every column has a width)
    bool hasGap = false;
    qreal actionsWidth = 0;
    bool scrolls = false; // the minimum exceeds the available width

    static constexpr qreal kPadding = 8;
    static constexpr qreal kCheckbox = 40;

    // Left edge of visible column `i`, padding and checkbox column included.
    qreal columnLeft(int i) const;
    qreal actionsLeft() const;
};

struct PvTableLayoutInput
{
    QList<PvColumn> visible;
    QHash<QString, qreal> storedWidths; // by resize id; used only with a table key
    bool hasTableKey = false;
    bool selectable = false;
    bool hasActions = false;
    qreal actionsWidth = 160;
    std::optional<qreal> minWidth;
    qreal available = 0;
};

// The width a visible column is given by its stored or declared width, or
// none for a flexible column.
std::optional<qreal> pvEffectiveWidth(const PvColumn &column, int position, const PvTableLayoutInput &in);
PvTableColumnsLayout pvLayoutColumns(const PvTableLayoutInput &in);

// Typed columns: the row type travels in the QVariant.
template<typename Row>
struct PvColumnOf
{
    QString label;
    std::function<QString(const Row &)> text;
    std::function<void(QPainter &, const QRectF &, const Row &, const PvCellContext &)> paint;
    std::function<QWidget *(const Row &)> widget;
    std::optional<qreal> width;
    int flex = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool numeric = false;
    bool sortable = false;
    QString sortKey;
    std::optional<qreal> minWidth;
    std::optional<qreal> resizeMinWidth;
    QString id;
    bool hideable = true;
    bool visibleByDefault = true;

    PvColumn erase() const
    {
        PvColumn c;
        c.label = label;
        if (text)
            c.text = [f = text](const QVariant &v) { return f(v.value<Row>()); };
        if (paint)
            c.paint = [f = paint](QPainter &p, const QRectF &r, const QVariant &v, const PvCellContext &ctx) {
                f(p, r, v.value<Row>(), ctx);
            };
        if (widget)
            c.widget = [f = widget](const QVariant &v) { return f(v.value<Row>()); };
        c.width = width;
        c.flex = flex;
        c.alignment = alignment;
        c.numeric = numeric;
        c.sortable = sortable;
        c.sortKey = sortKey;
        c.minWidth = minWidth;
        c.resizeMinWidth = resizeMinWidth;
        c.id = id;
        c.hideable = hideable;
        c.visibleByDefault = visibleByDefault;
        return c;
    }
};

template<typename Row>
QList<PvColumn> pvEraseColumns(const QList<PvColumnOf<Row>> &columns)
{
    QList<PvColumn> out;
    for (const auto &c : columns)
        out << c.erase();
    return out;
}

template<typename Row>
QVariantList pvRowsOf(const QList<Row> &rows)
{
    QVariantList out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out << QVariant::fromValue(r);
    return out;
}

} // namespace pv
