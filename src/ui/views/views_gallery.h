#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace pv {

class PvGallerySheet;

// One gallery page of the data views: a sheet of views, or a window on which
// overlays are opened (exactly one of the two is set).
struct PvViewsGalleryPage
{
    QString name;
    std::function<PvGallerySheet *()> sheet;
    std::function<void(QWidget *window)> open;
    QSize windowSize{1100, 760};
};

// The pages: a table of ten thousand rows, the date-range picker and
// calendars, cards and figures, page chrome, phone pages at 390 px and the
// export and column dialogs.
QList<PvViewsGalleryPage> pvViewsGalleryPages();

// Adds those pages to the design-system gallery.
void registerViewsGallery();

} // namespace pv
