#include "features/common/party/import/party_list_loader.h"

#include "data/repositories/customers_repository.h"
#include "data/repositories/suppliers_repository.h"

#include <QSet>

namespace pv::party {

namespace party_list_loader {

// Adds the parties not seen yet (a server that ignores the page number
// answers the same page again); true when the page brought nothing new.
template<typename Party>
bool addNew(QList<Party> &all, QSet<qint64> &seen, const QList<Party> &page)
{
    bool nothingNew = true;
    for (const Party &party : page) {
        if (seen.contains(party.id))
            continue;
        seen.insert(party.id);
        all.append(party);
        nothingNew = false;
    }
    return nothingNew;
}

QCoro::Task<void> loadSuppliers(SuppliersRepository &repository, bool archived, QList<Supplier> &all, QSet<qint64> &seen)
{
    for (qint64 page = 1; page <= kMaxListPages; ++page) {
        const auto answer = co_await repository.list(SupplierListOptions().withPerPage(kListPageSize).withPage(page).withArchived(archived));
        if (addNew(all, seen, answer.items) || page >= answer.lastPage)
            break;
    }
}

} // namespace party_list_loader

QCoro::Task<QList<Customer>> loadAllCustomers(CustomersRepository &repository)
{
    QList<Customer> all;
    QSet<qint64> seen;
    for (qint64 page = 1; page <= kMaxListPages; ++page) {
        const auto answer = co_await repository.list(CustomerListOptions().withPerPage(kListPageSize).withPage(page));
        if (party_list_loader::addNew(all, seen, answer.items) || page >= answer.lastPage)
            break;
    }
    co_return all;
}

QCoro::Task<QList<Supplier>> loadAllSuppliers(SuppliersRepository &repository)
{
    QList<Supplier> all;
    QSet<qint64> seen;
    co_await party_list_loader::loadSuppliers(repository, false, all, seen);
    co_await party_list_loader::loadSuppliers(repository, true, all, seen);
    co_return all;
}

} // namespace pv::party
