#pragma once

// Periodic VAT declarations: the page with its periods, the balance of the VAT
// current account and the fiscal bank account, one declaration, and the
// advance payments made on it.

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/transaction/payment_type.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct VatAdvancePayment
{
    qint64 id = 0;
    double amount = 0.0;
    std::optional<QDateTime> date;
    std::optional<QString> paymentMethod;

    static VatAdvancePayment fromJson(const Json &json);
    Json toJson() const;
};

// One VAT period and its declaration. A row of the page may nest its
// declaration under "declaration"; the detail answer is the declaration alone.
struct VatDeclaration
{
    QString token;
    std::optional<qint64> id;
    QString slug;
    QString label;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> deadline;
    std::optional<qint64> daysUntilDeadline;
    double vatCollected = 0.0;
    double vatDeductible = 0.0;
    double netAmount = 0.0;
    bool isRefund = false;
    double advanceTotal = 0.0;
    double remainingAmount = 0.0;
    double settledAmount = 0.0;
    std::optional<QString> status;
    bool submitted = false;
    bool paid = false;
    std::optional<QDateTime> submittedAt;
    std::optional<QDateTime> paidAt;
    std::optional<QString> paymentMethod;
    std::optional<QString> paymentReference;
    std::optional<QString> notes;
    QList<VatAdvancePayment> advancePayments;
    RawJson raw;

    static VatDeclaration fromJson(const Json &json);
    // The row form, with the declaration nested; `submittedAt` is not written.
    Json toJson() const;

    // Sent to, or validated by, the company's accountant.
    bool isSentToFiduciary() const;
    // This row of the page completed with the declaration read by its token.
    VatDeclaration withDetail(const VatDeclaration &detail) const;
};

struct VatDeclarationsFeed
{
    bool franchise = false;
    std::optional<QString> franchiseMention;
    QList<VatDeclaration> periods;
    qint64 pendingCount = 0;
    double totalToPay = 0.0;
    std::optional<QDateTime> nextDeadline;
    double balanceDue = 0.0;
    double balanceCredit = 0.0;
    double balanceSettled = 0.0;
    double balance = 0.0;
    QList<PaymentType> paymentTypes;
    std::optional<QString> fiscalAccountName;
    std::optional<QString> fiscalIban;
    std::optional<QString> fiscalBic;

    static VatDeclarationsFeed fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
