#include "features/documents/show/detail_layout.h"

#include <algorithm>

namespace pv::documents {

DetailLayout DetailLayout::of(int width, int height, int siblingCount)
{
    DetailLayout l;
    l.twoColumns = width >= 900;
    if (l.twoColumns) {
        l.side = std::clamp(int(0.36 * width), 340, 440);
        l.main = width - l.side - 16;
        l.viewerHeight = std::clamp(height - 200, 520, 1400);
    } else {
        l.main = width;
        l.viewerHeight = std::clamp(int(0.72 * height), 460, 1000);
    }
    l.compactViewer = l.main < 640;
    l.fullLabels = width >= 980;
    l.siblingNav = width >= 640 && siblingCount >= 2;
    return l;
}

SiblingPosition SiblingPosition::of(const QList<qint64> &ids, qint64 current)
{
    SiblingPosition p;
    const qsizetype n = ids.size();
    const qsizetype i = ids.indexOf(current);
    p.text = (i < 0 ? QStringLiteral("-") : QString::number(n - i)) + QStringLiteral(" / ") + QString::number(n);
    if (i >= 0 && i + 1 < n)
        p.olderAt = int(i + 1);
    if (i >= 1)
        p.newerAt = int(i - 1);
    return p;
}

} // namespace pv::documents
