#include "ui/views/table/pv_column.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace pv {

QString PvColumn::presetId() const
{
    if (!id.isEmpty())
        return id;
    if (!sortKey.isEmpty())
        return sortKey;
    return label;
}

QString PvColumn::effectiveSortKey() const { return sortKey.isEmpty() ? label : sortKey; }

QString PvColumn::resizeId(int position) const
{
    const QString base = presetId();
    return base.isEmpty() ? QStringLiteral("#") + QString::number(position) : base;
}

Qt::Alignment PvColumn::cellAlignment() const
{
    return numeric ? (Qt::AlignRight | Qt::AlignVCenter) : alignment;
}

std::vector<std::pair<int, bool>> pvOrderIndices(const QStringList &ids, const QList<bool> &hideable,
                                                 const QList<bool> &visibleByDefault,
                                                 const std::optional<PvColumnPreset> &preset)
{
    const int n = int(ids.size());
    std::vector<std::pair<int, bool>> out;
    out.reserve(n);
    if (!preset || preset->isEmpty()) {
        for (int i = 0; i < n; ++i)
            out.emplace_back(i, !hideable.at(i) || visibleByDefault.at(i));
        return out;
    }
    QHash<QString, int> position;
    QHash<QString, bool> stored;
    for (int i = 0; i < preset->columns.size(); ++i) {
        const auto &item = preset->columns.at(i);
        if (!position.contains(item.id)) {
            position.insert(item.id, i);
            stored.insert(item.id, item.visible);
        }
    }
    struct Placed
    {
        double pos;
        int index;
    };
    std::vector<Placed> placed;
    placed.reserve(n);
    double running = -1;
    for (int i = 0; i < n; ++i) {
        const auto it = position.constFind(ids.at(i));
        if (it != position.constEnd()) {
            running = *it;
            placed.push_back({running, i});
        } else {
            placed.push_back({running + 0.5, i});
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.pos < b.pos || (a.pos == b.pos && a.index < b.index);
    });
    for (const Placed &p : placed) {
        const QString &id = ids.at(p.index);
        bool visible;
        if (!hideable.at(p.index))
            visible = true;
        else if (stored.contains(id))
            visible = stored.value(id);
        else
            visible = visibleByDefault.at(p.index);
        out.emplace_back(p.index, visible);
    }
    return out;
}

QList<PvColumn> pvApplyColumnPreset(const QList<PvColumn> &columns, const std::optional<PvColumnPreset> &preset)
{
    QList<PvColumn> out;
    for (const auto &[column, visible] : pvOrderColumns(
             columns, preset, [](const PvColumn &c) { return c.presetId(); },
             [](const PvColumn &c) { return c.hideable; }, [](const PvColumn &c) { return c.visibleByDefault; }))
        if (visible)
            out << column;
    return out;
}

qreal PvTableColumnsLayout::columnLeft(int i) const
{
    qreal x = kPadding + checkboxWidth;
    for (int k = 0; k < i && k < widths.size(); ++k)
        x += widths.at(k);
    return x;
}

qreal PvTableColumnsLayout::actionsLeft() const
{
    return columnLeft(int(widths.size())) + (hasGap ? gap : 0);
}

std::optional<qreal> pvEffectiveWidth(const PvColumn &column, int position, const PvTableLayoutInput &in)
{
    if (in.hasTableKey) {
        const auto it = in.storedWidths.constFind(column.resizeId(position));
        if (it != in.storedWidths.constEnd() && std::isfinite(*it))
            return std::max(*it, column.resizeMin());
    }
    return column.width;
}

PvTableColumnsLayout pvLayoutColumns(const PvTableLayoutInput &in)
{
    PvTableColumnsLayout out;
    out.checkboxWidth = in.selectable ? PvTableColumnsLayout::kCheckbox : 0;
    out.actionsWidth = in.hasActions ? in.actionsWidth : 0;

    const int n = int(in.visible.size());
    QList<std::optional<qreal>> effective;
    qreal minimum = in.selectable ? 72 : 32;
    qreal fixed = 0;
    int flexTotal = 0;
    for (int i = 0; i < n; ++i) {
        const PvColumn &c = in.visible.at(i);
        const auto w = pvEffectiveWidth(c, i, in);
        effective << w;
        if (w) {
            minimum += *w;
            fixed += *w;
        } else {
            minimum += c.minWidth.value_or(PvColumn::kFlexibleMinimum);
            flexTotal += std::max(1, c.flex);
        }
    }
    minimum += out.actionsWidth;
    out.minWidth = in.minWidth.value_or(minimum);
    out.width = std::max(in.available, out.minWidth);
    out.scrolls = out.minWidth > in.available;

    const qreal free =
        std::max<qreal>(0, out.width - 2 * PvTableColumnsLayout::kPadding - out.checkboxWidth - fixed - out.actionsWidth);
    for (int i = 0; i < n; ++i) {
        if (effective.at(i))
            out.widths << *effective.at(i);
        else
            out.widths << free * std::max(1, in.visible.at(i).flex) / flexTotal;
    }
    out.hasGap = flexTotal == 0;
    out.gap = out.hasGap ? free : 0;
    return out;
}

} // namespace pv
