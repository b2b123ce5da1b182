#pragma once

#include "data/models/parties/customer.h"
#include "data/models/parties/customer_groups.h"
#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/party_detail.h"
#include "data/models/parties/party_full.h"
#include "data/models/parties/party_peppol.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <optional>

namespace pv {

struct CustomerListOptions
{
    CustomerListOptions() {}
    std::optional<QString> search;
    std::optional<qint64> perPage;
    std::optional<qint64> page;

    CustomerListOptions &withSearch(QString v) { search = std::move(v); return *this; }
    CustomerListOptions &withPerPage(qint64 v) { perPage = v; return *this; }
    CustomerListOptions &withPage(qint64 v) { page = v; return *this; }
};

// Customers: "/customers", "/parties" and "/enterprise-check".
class CustomersRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<Paginated<Customer>> list(CustomerListOptions options = {});
    QCoro::Task<Customer> show(qint64 id);
    QCoro::Task<CustomerFull> full(qint64 id);
    QCoro::Task<PartyDetail> detail(qint64 id);
    // Offline-first.
    QCoro::Task<ApiAck> create(Json body);
    // Shared by the customer and supplier forms.
    QCoro::Task<PartyFormMeta> formMeta(bool supplier = false);
    QCoro::Task<QList<VerificationLogEntry>> verificationLogs(qint64 id);
    QCoro::Task<std::optional<EnterpriseStatus>> checkVat(QString vat, bool refresh);
    QCoro::Task<std::optional<EnterpriseStatus>> verifyStatus(qint64 id, bool refresh = false);
    // The customer as it stands after the check (read again when the answer
    // does not carry it).
    QCoro::Task<Customer> verifyPeppol(qint64 id);
    // 404, 422 and 503 give none.
    QCoro::Task<std::optional<RegistryCompany>> registryLookup(QString vat);
    QCoro::Task<PeppolLookupResult> peppolLookup(QString vat);
    QCoro::Task<CustomerListing> listing(std::optional<qint64> year);
    QCoro::Task<QList<CustomerDeliveryAddress>> deliveryAddresses(qint64 id);
    QCoro::Task<QList<CustomerNote>> notes(qint64 id);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
