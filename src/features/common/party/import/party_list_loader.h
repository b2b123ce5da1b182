#pragma once

// The whole list of one party kind, every page of it: the import plan must
// see every existing party, whatever filter or page the calling list shows,
// or a party it did not see would be created a second time.

#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace pv {
class CustomersRepository;
class SuppliersRepository;
} // namespace pv

namespace pv::party {

// Pages of this many parties are asked for, and at most kMaxListPages of them.
inline constexpr qint64 kListPageSize = 100;
inline constexpr qint64 kMaxListPages = 500;

// Every customer; a failing page fails the whole load.
QCoro::Task<QList<Customer>> loadAllCustomers(CustomersRepository &repository);
// Every supplier, active and archived (each asked for on its own, since the
// list may leave archived suppliers out unless asked).
QCoro::Task<QList<Supplier>> loadAllSuppliers(SuppliersRepository &repository);

} // namespace pv::party
