#pragma once

#include "data/models/bank/bank_records.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>

namespace pv {

// A bank line id with its duplicate map, in the order the server sent them.
using BankDuplicates = QList<QPair<qint64, Json>>;

// The server's bank synchronisation: link state, banks, bank lines and their
// read state, justification options and duplicate checks.
class BankRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct TransactionsPageArgs
    {
        TransactionsPageArgs() {}
        std::optional<QString> accountToken;
        std::optional<QString> from;
        std::optional<QString> to;
        std::optional<QString> q;
        bool unreadOnly = false;
        qint64 page = 1;
        qint64 perPage = 100;
    };

    QCoro::Task<BankSyncStatus> status();
    // The raw status answer: the bank-link watcher polls it.
    QCoro::Task<Json> statusRaw();
    // Announces `bankConnected` to the tutorial each time the link is found done.
    QCoro::Task<BankConnectStatus> connectStatus(QString token);
    QCoro::Task<Json> transactionsPage(TransactionsPageArgs args = TransactionsPageArgs());
    QCoro::Task<Paginated<BankTransaction>> transactions(std::optional<Json> filters, qint64 pageSize,
                                                         std::optional<qint64> page = std::nullopt,
                                                         std::optional<QString> search = std::nullopt);
    QCoro::Task<QList<Bank>> banks();
    QCoro::Task<QList<Bank>> syncBanks(std::optional<QString> country);
    QCoro::Task<VatJustifyOptions> vatOptions();
    QCoro::Task<Json> linkOptions(QString search, qint64 lineId, std::optional<qint64> docTypeId = std::nullopt);
    QCoro::Task<ApiAck> markAllRead();
    QCoro::Task<Json> reviewItems();
    QCoro::Task<Json> duplicatesFor(qint64 lineId);
    QCoro::Task<Json> detail(qint64 lineId);
    // Bank line id to its duplicate map; no request for an empty list.
    QCoro::Task<BankDuplicates> duplicates(QList<qint64> lineIds);
    QCoro::Task<Json> documentBankSuggestions(qint64 documentId);

    // ---- Writes -------------------------------------------------------------
    QCoro::Task<ApiAck> justify(QString label, qint64 transactionId);
    // "mode" is "declaration" or "solde"; amounts go out as texts with two decimals.
    QCoro::Task<ApiAck> justifyVat(std::optional<qint64> declarationId, QString mode,
                                   std::optional<double> penaltyAndInterest, qint64 transactionId, double amount);
    QCoro::Task<ApiAck> unlinkTransaction(qint64 transactionId);
    // `targetType`: "document", "credit", "statement" or "transaction".
    QCoro::Task<ApiAck> linkManual(qint64 targetId, QString targetType, qint64 transactionId);
    QCoro::Task<ApiAck> reviewLinkDocument(qint64 documentId, qint64 transactionId, double amount);
    QCoro::Task<ApiAck> attachFile(QByteArray bytes, QString fileName, qint64 transactionId);
    // The run result of a synchronisation, as the server answers it.
    QCoro::Task<Json> syncNow(std::optional<QString> account = std::nullopt);
    QCoro::Task<BankConnectResult> connect(QString bankName, QString country, QString userType,
                                           std::optional<QString> origin = std::nullopt);
    QCoro::Task<Json> reconScan(QList<qint64> documentIds);
    // Offline-first: kept on the device while the server cannot be reached.
    QCoro::Task<ApiAck> createManual(qint64 bankAccountId, QString communication, QString counterpart, QDate date,
                                     std::optional<qint64> documentId, double amount, bool entry);
    QCoro::Task<ApiAck> resetJustification(qint64 transactionId);
    QCoro::Task<ApiAck> mergeDuplicate(qint64 duplicateId, qint64 transactionId);
    QCoro::Task<ApiAck> linkDocumentTransaction(qint64 documentId, qint64 transactionId,
                                                std::optional<double> amount = std::nullopt);
    QCoro::Task<ApiAck> linkDocumentCardLine(qint64 documentId, qint64 cardLineId,
                                             std::optional<double> amount = std::nullopt);
    QCoro::Task<ApiAck> unlinkBankLink(qint64 bankLinkId);
    // The server's detection, completed from the built-in table of Belgian
    // bank codes; with a table match it never fails.
    QCoro::Task<IbanDetection> detectIban(QString iban);

    // The body of a manual movement, as sent (and as kept offline).
    static Json manualBody(qint64 bankAccountId, const QString &communication, const QString &counterpart,
                           const QDate &date, std::optional<qint64> documentId, double amount, bool entry);
    // An amount as the text the bank screens send: two decimals, a point.
    static QString money(double amount);
    // The process-wide bank directory, read once from "/banks" and shared by
    // concurrent callers; a failed read is forgotten so the next call asks again.
    QCoro::Task<QList<Bank>> directory();
    // Tests only: forgets the process-wide directory.
    static void forgetDirectory();

    // Copies `extra` into `query`: a known key keeps its place, a new one is appended.
    static void merge(Json &query, const Json &extra);
};

} // namespace pv
