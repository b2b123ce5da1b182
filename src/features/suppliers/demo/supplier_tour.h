#pragma once

#include "features/common/demo/demo_tour.h"

#include <QList>
#include <QStringList>

namespace pv::suppliers {

// The four Belgian VAT numbers the supplier tour may type, in its order.
QStringList supplierTourVatNumbers();
// The supplier creation tour.
const demo::DemoTour &createSupplierTour();
// This feature's tours.
QList<demo::DemoTour> tours();

} // namespace pv::suppliers
