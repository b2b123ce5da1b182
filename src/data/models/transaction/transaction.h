#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/transaction/payment_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// One money movement of the ledger: a payment of a document, a cash entry or
// withdrawal, a card payment, a bank transfer. Amounts are normally positive;
// the direction sits in other fields (see signedAmount).
struct Transaction
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    std::optional<QString> formattedDate;
    double amount = 0;
    std::optional<qint64> paymentTypeId;
    std::optional<PaymentType> paymentType;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<QString> customerName;
    std::optional<QString> reason;
    std::optional<QString> bankName;
    std::optional<QString> bankIcon;
    std::optional<QString> bankBgColor;
    std::optional<QString> cardBrand;
    std::optional<QString> cardLastFour;
    std::optional<qint64> bankCardId;
    std::optional<QString> bankCardName;
    std::optional<QString> bankCardLastFour;
    bool isExpense = false;
    std::optional<QString> cashDirection;
    std::optional<QString> transactionType;
    std::optional<QString> status;
    std::optional<QString> source;
    std::optional<QString> encodedBy;
    std::optional<QString> vatDeclarationLabel;
    std::optional<QString> paymentPlanReference;
    std::optional<QString> ibanLast4;
    std::optional<qint64> bankAccountId;
    std::optional<qint64> bankTransactionId;
    std::optional<qint64> shopId;
    std::optional<qint64> userId;
    RawJson raw;

    static Transaction fromJson(const Json &json);
    Json toJson() const;

    // The amount with its sign flipped for an expense or a cash withdrawal.
    double signedAmount() const;
    bool isCardPayment() const;
    // Created offline and not yet confirmed by the server.
    bool isProvisional() const;
    std::optional<QDateTime> createdAt() const;
};

// The totals block of a ledger page.
struct TransactionsMeta
{
    qint64 currentPage = 1;
    qint64 lastPage = 1;
    qint64 total = 0;
    double cashBalance = 0;
    std::optional<double> bankBalanceTotal;
    double treasuryTotal = 0;

    static TransactionsMeta fromJson(const Json &json);
    Json toJson() const;
};

// An invoice or purchase not fully paid, as the dashboard lists it.
struct UnpaidDocument
{
    qint64 documentId = 0;
    QString documentNumber;
    QString partyName;
    std::optional<QString> partyLogo;
    double total = 0;
    double remaining = 0;
    std::optional<QDateTime> dueDate;
    QString status;
    std::optional<QString> preferredFileUrl;
    bool isSupplier = false;

    static UnpaidDocument fromJson(const Json &json);
    Json toJson() const;
};

// The state of one online payment provider for the company.
struct PaymentProviderStatus
{
    QString provider;
    bool installed = false;
    bool active = false;
    bool sandbox = false;
    std::optional<QString> mode;
    std::optional<qint64> shopId;
    std::optional<QString> keyHint;
    Json accounts = Json::array();
    std::optional<Json> defaultAccount;

    static PaymentProviderStatus fromJson(const Json &json, const QString &provider);
    Json toJson() const;
};

// One payment received through an online payment provider.
struct ProviderTransaction
{
    QString id;
    std::optional<QDateTime> date;
    double amount = 0;
    std::optional<QString> currency;
    std::optional<QString> status;
    std::optional<QString> method;
    std::optional<QString> description;
    std::optional<QString> terminal;
    std::optional<qint64> documentId;
    std::optional<double> fee;
    std::optional<double> net;

    static ProviderTransaction fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
