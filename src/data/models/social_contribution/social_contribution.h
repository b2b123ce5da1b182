#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/credits/attached_file.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// Display label of a contribution type key ("provisional", "regularization",
// "voluntary"); another key gives itself, none gives "-".
QString scTypeLabel(const std::optional<QString> &key);

// The social insurance fund of a contribution.
struct SocialCounterRef
{
    qint64 id = 0;
    QString name;
    std::optional<QString> logo;

    static std::optional<SocialCounterRef> fromJsonOrNull(const Json &value);
};

// A document linked to an installment.
struct SocialLinkedDocument
{
    qint64 id = 0;
    std::optional<QString> number;

    QString label() const;

    static std::optional<SocialLinkedDocument> fromJsonOrNull(const Json &value);
};

struct SocialInstallment
{
    qint64 id = 0;
    qint64 number = 0;
    std::optional<QDateTime> dueDate;
    double amount = 0;
    double amountPaid = 0;
    QString status = QStringLiteral("pending");
    std::optional<qint64> transactionId;
    std::optional<qint64> documentId;
    std::optional<SocialLinkedDocument> document;
    QList<AttachedFile> files;
    RawJson raw;

    // Overdue by status, or pending with a due date before today (local
    // calendar day): an installment due today is not yet overdue.
    bool isOverdue() const;
    bool isOpen() const;

    static SocialInstallment fromJson(const Json &json);
};

struct SocialContribution
{
    qint64 id = 0;
    QString reference;
    std::optional<QString> name;
    std::optional<qint64> year;
    std::optional<qint64> quarter;
    QString contributionType = QStringLiteral("provisional");
    std::optional<QString> contributionTypeLabel;
    QString status = QStringLiteral("active");
    QString frequency = QStringLiteral("quarterly");
    std::optional<QString> frequencyLabel;
    double totalAmount = 0;
    qint64 installmentsCount = 0;
    std::optional<double> serverTotalPaid;
    std::optional<double> serverRemaining;
    std::optional<double> serverProgress;
    std::optional<qint64> paidInstallmentsCount;
    std::optional<qint64> overdueInstallmentsCount;
    std::optional<QString> description;
    std::optional<qint64> paymentTypeId;
    std::optional<qint64> bankAccountId;
    std::optional<SocialCounterRef> counter;
    QList<SocialInstallment> installments; // by number, ascending
    QList<AttachedFile> files;

    // The server's figures when sent, else worked out from the installments.
    double totalPaid() const;
    double remaining() const;
    double progressPercent() const;
    qint64 paidCount() const;
    qint64 overdueCount() const;
    QString period() const;
    QString displayName() const;

    static SocialContribution fromJson(const Json &json);
};

struct SocialContributionStats
{
    qint64 activeCount = 0;
    double paidThisYear = 0;
    double remaining = 0;
    qint64 overdueCount = 0;
    std::optional<qint64> year;

    static SocialContributionStats fromJson(const Json &json);
    // Worked out from a page of contributions, for the current local year.
    static SocialContributionStats compute(const QList<SocialContribution> &contributions);
};

struct SocialContributionsFeed
{
    QList<SocialContribution> contributions;
    SocialContributionStats stats;
    qint64 total = 0;

    static SocialContributionsFeed fromJson(const Json &json);
};

// The yearly recap.
struct SocialContributionRecap
{
    QList<SocialContribution> contributions;
    double totalAmount = 0;
    double totalPaid = 0;
    double totalRemaining = 0;

    static SocialContributionRecap fromJson(const Json &json);
};

// A document that can be linked to an installment.
struct SocialDocumentOption
{
    qint64 id = 0;
    QString label;
    std::optional<QDateTime> date;
    double amount = 0;

    static SocialDocumentOption fromJson(const Json &json);
};

// A bank transaction that can pay an installment.
struct SocialTransactionOption
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    double amount = 0;
    QString reason;

    static SocialTransactionOption fromJson(const Json &json);
};

} // namespace pv
