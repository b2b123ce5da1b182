#pragma once

#include "features/common/demo/demo_tour.h"

#include <QList>

namespace pv::customer_groups {

// The guided tour of customer groups: the list, the creation button and each
// block of the form, without saving anything.
const demo::DemoTour &customerGroupsTour();
// The tours of this feature, for the tour registry.
QList<demo::DemoTour> tours();

} // namespace pv::customer_groups
