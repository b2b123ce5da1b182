#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pv::documents {

// How a document's desktop page divides the width W it is given in a window
// of height H: two columns from 900, the side column 36 % of W within
// 340..440, the viewer as tall as the window allows.
struct DetailLayout
{
    bool twoColumns = false;
    int side = 0;
    int main = 0;
    int viewerHeight = 0;
    bool compactViewer = false; // icon-only viewer toolbar
    bool fullLabels = false;    // labelled action buttons
    bool siblingNav = false;    // previous/next shown

    static DetailLayout of(int width, int height, int siblingCount);
};

// Where the current document stands in its list and which documents the
// chevrons open. The list runs newest first, so the first row is number N.
struct SiblingPosition
{
    QString text;                // "3 / 12", "- / 12" when not listed
    std::optional<int> olderAt;  // index opened by the left chevron
    std::optional<int> newerAt;  // index opened by the right chevron

    static SiblingPosition of(const QList<qint64> &ids, qint64 current);
};

} // namespace pv::documents
