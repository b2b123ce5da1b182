#pragma once

#include "features/common/demo/demo_tour.h"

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
// The first of `candidates` not used by any of the given stored VAT numbers
// (compared on letters and digits, upper-cased), else the first candidate.
QString firstUnusedVat(const QStringList &candidates, const QStringList &storedVats);

// The customer creation tour.
const demo::DemoTour &createCustomerTour();
// This feature's tours.
QList<demo::DemoTour> tours();
// Fills the customers slot of the tour registry.
void registerCustomerTours();

// Shared with the supplier creation tour.
QCoro::Task<void> runVies(demo::DemoStepContext context, PartyFormDemoHandle *form);
// "<name> (démo)" with a single mark; the fallback when the name is blank.
QString taggedCompanyName(const QString &current, const QString &fallback);
void tagCompany(PartyFormDemoHandle *form, const QString &fallback);

} // namespace pv::customers
