#pragma once

// One listing in its year group, and the year's label with its deadline.

#include "features/listings/listing_records.h"

#include "features/common/rows/tap_row.h"
#include "ui/components/icon.h"

#include <QWidget>
#include <functional>

namespace pv::listings {

class ListingRow : public TapRow
{
    Q_OBJECT
public:
    // Without `onTap` the row does not react (a generation runs).
    // `compact`: the phone form (type, summary line, pills) for narrow windows.
    ListingRow(const ListingSummary &summary, bool busy, std::function<void()> onTap, bool compact = false,
               QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

// A glyph of the icon font by name ("earth-europe").
PvIconData listingIcon(const char *name);
QWidget *listingGroupLabel(const QString &title, const QString &subtitle);
// A square with the listing's icon: a globe for intracom, a document otherwise.
QWidget *listingIconTile(ListingType type, int size);

} // namespace pv::listings
