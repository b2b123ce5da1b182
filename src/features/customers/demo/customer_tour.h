#pragma once

#include "features/common/demo/demo_tour.h"
#include "features/common/party/party_form/party_tour_steps.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace pv::party {
class PartyFormDemoHandle;
}

namespace pv::customers {
using party::PartyFormDemoHandle;


// The four Belgian VAT numbers the creation tours type, in this tour's order.
QStringList tourVatNumbers();
// The customer creation tour.
const demo::DemoTour &createCustomerTour();
// This feature's tours.
QList<demo::DemoTour> tours();
// Fills the customers slot of the tour registry.
void registerCustomerTours();

// Shared with the supplier creation tour.
using party::firstUnusedVat;
using party::runVies;
using party::tagCompany;
using party::taggedCompanyName;

} // namespace pv::customers
