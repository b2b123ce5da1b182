#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// French label of a supporting-document category key; unknown keys read as "other".
QString supportingCategoryLabel(const QString &key);

// The link between a supporting document and the bank line that paid it.
struct SupportingLink
{
    std::optional<QDateTime> date;
    double amount = 0;
    std::optional<QString> bankName;
    std::optional<QString> counterpart;
    std::optional<QString> communication;
    std::optional<QString> classification;
    std::optional<qint64> currentAccountId;
    std::optional<QString> currentAccountLabel;
    RawJson raw;

    bool isCurrentAccount() const { return classification == QStringLiteral("current_account"); }

    static SupportingLink fromJson(const Json &json);
};

// A filed proof of an expense that is not a purchase invoice.
struct SupportingDocument
{
    qint64 id = 0;
    QString label;
    QString category = QStringLiteral("other");
    std::optional<QString> purchaseCategoryName;
    std::optional<double> amount;
    std::optional<QDateTime> date;
    std::optional<QString> counterpartyName;
    std::optional<QString> notes;
    bool hasFile = false;
    std::optional<QString> fileUrl;
    std::optional<QString> fileExt;
    std::optional<QString> fileMime;
    std::optional<QString> fileName;
    std::optional<QString> fileApiPath;
    QList<SupportingLink> links;
    RawJson raw;

    bool isLinked() const { return !links.isEmpty(); }
    std::optional<SupportingLink> accountLink() const;
    QString extension() const;
    bool isPdf() const;
    bool isImage() const;
    QString categoryLabel() const;

    static SupportingDocument fromJson(const Json &json);
};

// The running account between the company and a partner, manager or related company.
struct CurrentAccount
{
    qint64 id = 0;
    QString label;
    QString counterparty;
    double balance = 0;

    QString initials() const;

    static CurrentAccount fromJson(const Json &json);
};

// A bank outflow classified as a current-account expense, still without its account.
struct PendingAssignment
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    double amount = 0;
    std::optional<QString> bankName;
    std::optional<QString> reason;

    static PendingAssignment fromJson(const Json &json);
};

struct SupportingStats
{
    qint64 documentsCount = 0;
    double documentsTotal = 0;
    qint64 accountsCount = 0;
    double receivable = 0;
    qint64 pendingCount = 0;
    qint64 unlinkedCount = 0;
    qint64 linkedCount = 0;
    qint64 monthCount = 0;
    double monthTotal = 0;
    double unjustifiedAmount = 0;

    static SupportingStats fromJson(const Json &json);
};

// One page of supporting documents with the page's side lists.
struct SupportingFeed
{
    QList<SupportingDocument> documents;
    QList<CurrentAccount> accounts;
    QList<PendingAssignment> pending;
    SupportingStats stats;
    qint64 total = 0;
    qint64 page = 1;
    qint64 lastPage = 1;

    static SupportingFeed fromJson(const Json &json);
};

struct SupportingPurchaseCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;

    static SupportingPurchaseCategory fromJson(const Json &json);
};

// A bank line that a supporting document may be linked to.
struct SupportingTxCandidate
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    double amount = 0;
    std::optional<QString> bankName;
    std::optional<QString> counterpart;
    std::optional<QString> label;
    double remaining = 0;

    static SupportingTxCandidate fromBankSync(const Json &json);
};

} // namespace pv
