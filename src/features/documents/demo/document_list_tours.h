#pragma once

#include "features/common/demo/demo_tour.h"

namespace pv::documents {

// The guided tour of the invoices list, over the tour targets the page registers.
demo::DemoTour documentListTour();
// Fills the documents slot of the tour registry.
void registerDocumentListTours();

} // namespace pv::documents
