#pragma once

#include "data/models/integration_setup/accountant_links.h"
#include "data/models/integration_setup/accounting_integration.h"
#include "data/models/search/search_result.h"
#include "data/repositories/base_repository.h"

#include <QDate>
#include <QStringList>

namespace pv {

// The company's accounting connectors and accountant mandates.
class AccountingRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<AccountingIntegration>> integrations();
    QCoro::Task<Json> accountantMandates(QString locale);

    // ---- Accountant firms of a shop -----------------------------------------
    QCoro::Task<ShopAccountingLinks> links(qint64 shopId);
    QCoro::Task<QList<FiduciarySearchResult>> search(qint64 shopId, QString text);
    // `access`: what the firm may see (booleans), or none.
    QCoro::Task<ApiAck> link(qint64 shopId, qint64 fiduciaryId, std::optional<Json> access = std::nullopt);
    QCoro::Task<ApiAck> invite(qint64 shopId, Json body);
    QCoro::Task<ApiAck> unlink(qint64 shopId, qint64 fiduciaryId);
    QCoro::Task<ApiAck> setDefault(qint64 shopId, qint64 fiduciaryId);

    // ---- Mandates and sharing of the company file ---------------------------
    // Both ask the user's confirmation first; a refusal sends nothing.
    QCoro::Task<void> acceptAccountantMandate(bool canEdit, qint64 fiduciaryId, QString locale, bool canSend,
                                              QString textVersion);
    QCoro::Task<void> revokeAccountantMandate(qint64 mandateId);
    QCoro::Task<Json> dossierSharing(QString locale);
    QCoro::Task<void> updateDossierSharing(qint64 fiduciaryId, Json values);
    QCoro::Task<QList<Json>> searchTransferFirms(QString text);
    struct TransferRequest
    {
        TransferRequest() {}
        std::optional<QDate> effectiveOn;
        qint64 formerAccessDays = 0;
        qint64 fromFiduciaryId = 0;
        bool includeMessenger = false;
        std::optional<QString> inviteEmail;
        std::optional<QString> inviteName;
        std::optional<qint64> toFiduciaryId;
    };
    QCoro::Task<void> requestDossierTransfer(TransferRequest request);
    QCoro::Task<void> cancelDossierTransfer(qint64 transferId);

    // ---- Accounting-software connectors -------------------------------------
    QCoro::Task<ApiAck> saveConfig(qint64 connectorId, Json config);
    // The password is typed for the accounting software and sent once; it
    // never reaches a log and is not kept.
    QCoro::Task<ApiAck> saveCredentials(qint64 connectorId, QString user, QString password);
    QCoro::Task<ApiAck> sendOne(qint64 connectorId, qint64 documentId);
    QCoro::Task<ApiAck> sendAll(qint64 connectorId);
    // `decision` "link", "ignore" or "force".
    QCoro::Task<ApiAck> duplicateDecision(qint64 connectorId, qint64 duplicateId, QString decision);
    QCoro::Task<ApiAck> importRun(qint64 connectorId, bool dry, std::optional<QDate> from, QStringList kinds,
                                  std::optional<QDate> to);
    QCoro::Task<Json> importProgress(qint64 connectorId);
    // `period` a year ("2025") or a closed quarter ("2025-Q1").
    QCoro::Task<Json> periodSync(QString period, QStringList types, bool dry = false);
};

} // namespace pv
