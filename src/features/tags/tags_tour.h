#pragma once

#include "features/common/demo/demo_tour.h"

namespace pv::tags {

// The tour of the tags page, the tag form and the search by tag; it only reads.
const demo::DemoTour &tagsSearchTour();
// This feature's tours.
QList<demo::DemoTour> tours();

} // namespace pv::tags
