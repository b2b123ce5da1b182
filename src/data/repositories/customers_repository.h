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

    // ---- Writes ---------------------------------------------------------------
    // Offline-first (the device's writer keeps them without network).
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<CustomerFull> createFull(Json body);
    QCoro::Task<CustomerFull> updateFull(qint64 id, Json body);
    // The new image address, or none.
    QCoro::Task<std::optional<QString>> uploadAvatar(qint64 id, QByteArray bytes, QString fileName);
    QCoro::Task<void> deleteAvatar(qint64 id);
    QCoro::Task<EnterpriseLinkResult> relinkEnterprise(qint64 id);
    QCoro::Task<EnterpriseLinkResult> unlinkEnterprise(qint64 id);
    // The server makes the password and mails it; the client never sees it.
    QCoro::Task<ApiAck> generatePassword(qint64 id);
    QCoro::Task<CustomerDeliveryAddress> createDeliveryAddress(qint64 id, Json body);
    QCoro::Task<CustomerDeliveryAddress> updateDeliveryAddress(qint64 id, qint64 addressId, Json body);
    QCoro::Task<ApiAck> deleteDeliveryAddress(qint64 id, qint64 addressId);
    QCoro::Task<CustomerDeliveryAddress> makeDefaultDeliveryAddress(qint64 id, qint64 addressId);
    QCoro::Task<CustomerNote> addNote(qint64 id, QString text);
    QCoro::Task<ApiAck> deleteNote(qint64 noteId);
    QCoro::Task<PartyCommunicationDetail> communication(QString kind, qint64 communicationId);
    // "national" or "intracom".
    QCoro::Task<ApiAck> exportListingByEmail(QString type, std::optional<qint64> year);

    // Shared with the suppliers: a multipart "profile_image" upload to `path`.
    static QCoro::Task<std::optional<QString>> uploadAvatarTo(ApiClient &api, QString path, QByteArray bytes,
                                                              QString fileName);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
