#include "features/api_keys/api_column_grid.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pv::api_keys {

ApiColumnGrid::ApiColumnGrid(int columns, int gap, QWidget *parent)
    : QLayout(parent), _columns(std::max(1, columns)), _gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
}

ApiColumnGrid::~ApiColumnGrid()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ApiColumnGrid::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == _columns)
        return;
    _columns = columns;
    invalidate();
}

qreal ApiColumnGrid::cellWidth(qreal available, int columns, int gap)
{
    columns = std::max(1, columns);
    return std::max<qreal>(0, (available - qreal(gap) * (columns - 1)) / columns);
}

void ApiColumnGrid::addItem(QLayoutItem *item) { _items.append(item); }

QLayoutItem *ApiColumnGrid::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int ApiColumnGrid::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

QSize ApiColumnGrid::minimumSize() const { return QSize(0, 0); }

QSize ApiColumnGrid::sizeHint() const
{
    int widest = 0;
    for (QLayoutItem *item : _items)
        widest = std::max(widest, item->sizeHint().width());
    const int width = widest * _columns + _gap * (_columns - 1);
    return QSize(width, heightForWidth(width));
}

void ApiColumnGrid::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int ApiColumnGrid::place(const QRect &rect, bool apply) const
{
    const qreal cell = cellWidth(rect.width(), _columns, _gap);
    int y = rect.y();
    int visibleIndex = 0;
    int rowHeight = 0;
    QList<QLayoutItem *> row;
    auto flush = [&] {
        if (row.isEmpty())
            return;
        if (apply) {
            for (int i = 0; i < row.size(); ++i) {
                const int x = rect.x() + int(std::lround(i * (cell + _gap)));
                row[i]->setGeometry(QRect(x, y, int(cell), rowHeight));
            }
        }
        y += rowHeight + _gap;
        rowHeight = 0;
        row.clear();
    };
    for (QLayoutItem *item : _items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const int h = item->hasHeightForWidth() ? item->heightForWidth(int(cell)) : item->sizeHint().height();
        rowHeight = std::max(rowHeight, h);
        row.append(item);
        if (++visibleIndex % _columns == 0)
            flush();
    }
    flush();
    return std::max(0, y - rect.y() - (visibleIndex > 0 ? _gap : 0));
}

} // namespace pv::api_keys
