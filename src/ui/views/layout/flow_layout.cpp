#include "ui/views/layout/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace pv {

PvFlowLayout::PvFlowLayout(QWidget *parent, int hSpacing, int vSpacing) : QLayout(parent), _h(hSpacing), _v(vSpacing)
{
    setContentsMargins(QMargins());
}

PvFlowLayout::~PvFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void PvFlowLayout::addItem(QLayoutItem *item) { _items.append(item); }

QLayoutItem *PvFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

int PvFlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

QSize PvFlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : _items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize PvFlowLayout::sizeHint() const
{
    int w = 0, h = 0, n = 0;
    for (QLayoutItem *item : _items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        w += s.width() + (n++ ? _h : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void PvFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int PvFlowLayout::doLayout(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line
    {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    // An item wider than the line gets the line's width; one that wraps its own
    // content (a nested flow) then takes the height it needs at that width.
    const auto extent = [&area](QLayoutItem *item) {
        const QSize s = item->sizeHint();
        const int w = std::min(s.width(), area.width());
        if (w > 0 && w < s.width() && item->hasHeightForWidth())
            return QSize(w, std::max(s.height(), item->heightForWidth(w)));
        return s;
    };
    QList<Line> lines;
    Line current;
    for (QLayoutItem *item : _items) {
        if (item->isEmpty())
            continue;
        const QSize s = extent(item);
        const int needed = current.items.isEmpty() ? s.width() : current.width + _h + s.width();
        if (!current.items.isEmpty() && needed > area.width()) {
            lines << current;
            current = Line();
        }
        current.width = current.items.isEmpty() ? s.width() : current.width + _h + s.width();
        current.height = std::max(current.height, s.height());
        current.items << item;
    }
    if (!current.items.isEmpty())
        lines << current;

    int y = area.top();
    for (int l = 0; l < lines.size(); ++l) {
        const Line &line = lines.at(l);
        if (apply) {
            int x = area.left();
            int gap = _h;
            if (_spread && line.items.size() == 2) {
                gap = std::max(_h, area.width() - line.width + _h);
            } else if (_align & Qt::AlignRight) {
                x = area.right() + 1 - line.width;
            } else if (_align & Qt::AlignHCenter) {
                x = area.left() + (area.width() - line.width) / 2;
            }
            for (QLayoutItem *item : line.items) {
                const QSize s = extent(item);
                const int w = std::min(s.width(), area.width());
                item->setGeometry(QRect(x, y + (line.height - s.height()) / 2, w, s.height()));
                x += w + gap;
            }
        }
        y += line.height + (l + 1 < lines.size() ? _v : 0);
    }
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace pv
