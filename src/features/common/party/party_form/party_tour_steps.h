#pragma once

// Routines the customer and supplier creation tours share: the VIES wait,
// the "(démo)" mark on the company name and the choice of a VAT number.

#include "features/common/demo/demo_tour.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace pv::party {

class PartyFormDemoHandle;

// The first of `candidates` not used by any of the given stored VAT numbers
// (compared on letters and digits, upper-cased), else the first candidate.
QString firstUnusedVat(const QStringList &candidates, const QStringList &storedVats);
// Runs the form's VIES check and waits (at most 8 s) while it is still checking.
QCoro::Task<void> runVies(demo::DemoStepContext context, PartyFormDemoHandle *form);
// "<name> (démo)" with a single mark; the fallback when the name is blank.
QString taggedCompanyName(const QString &current, const QString &fallback);
void tagCompany(PartyFormDemoHandle *form, const QString &fallback);

} // namespace pv::party
