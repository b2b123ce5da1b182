#pragma once

#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/party_detail.h"
#include "data/models/parties/party_full.h"
#include "data/models/parties/supplier.h"
#include "data/repositories/base_repository.h"

#include <optional>

namespace pv {

struct SupplierListOptions
{
    SupplierListOptions() {}
    std::optional<QString> search;
    std::optional<qint64> perPage;
    std::optional<qint64> page;
    std::optional<bool> archived;

    SupplierListOptions &withSearch(QString v) { search = std::move(v); return *this; }
    SupplierListOptions &withPerPage(qint64 v) { perPage = v; return *this; }
    SupplierListOptions &withPage(qint64 v) { page = v; return *this; }
    SupplierListOptions &withArchived(bool v) { archived = v; return *this; }
};

// Suppliers: "/suppliers".
class SuppliersRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<Paginated<Supplier>> list(SupplierListOptions options = {});
    QCoro::Task<Supplier> show(qint64 id);
    QCoro::Task<PartyDetail> detail(qint64 id);
    // Offline-first.
    QCoro::Task<ApiAck> create(Json body);

    // ---- Writes and their reads -------------------------------------------------
    // Offline-first (the device's writer keeps them without network).
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<SupplierFull> full(qint64 id);
    QCoro::Task<SupplierFull> createFull(Json body);
    QCoro::Task<SupplierFull> updateFull(qint64 id, Json body);
    QCoro::Task<std::optional<QString>> uploadAvatar(qint64 id, QByteArray bytes, QString fileName);
    QCoro::Task<void> deleteAvatar(qint64 id);
    QCoro::Task<EnterpriseLinkResult> relinkEnterprise(qint64 id);
    QCoro::Task<EnterpriseLinkResult> unlinkEnterprise(qint64 id);
    QCoro::Task<QList<VerificationLogEntry>> verificationLogs(qint64 id);
    QCoro::Task<std::optional<EnterpriseStatus>> verifyStatus(qint64 id, bool refresh = false);
};

} // namespace pv
