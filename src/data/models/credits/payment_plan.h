#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/credits/installment.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

// A payment plan agreed with a customer or a supplier, usually on a document.
struct PaymentPlan
{
    qint64 id = 0;
    std::optional<QString> reference;
    std::optional<QString> name;
    std::optional<QString> type; // "customer" or "supplier"
    std::optional<QString> documentNumber;
    std::optional<qint64> customerId;
    std::optional<QString> customerName;
    double totalAmount = 0.0;
    double remaining = 0.0;
    double totalPaid = 0.0;
    qint64 installmentsCount = 0;
    std::optional<QString> frequency;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> nextDueDate;
    std::optional<QString> status;
    std::optional<QString> description;
    std::optional<double> interestRate;
    std::optional<double> progressPercent;
    qint64 overdueCount = 0;
    std::optional<QString> paymentTypeName;
    QList<Installment> installments;
    RawJson raw;

    static PaymentPlan fromJson(const Json &json);
    // The body sent to the server; keys whose value is none are left out.
    Json toJson() const;

    bool isSupplier() const;
    bool hasDetail() const;
};

struct PaymentPlanStats
{
    qint64 active = 0;
    double totalRemaining = 0.0;
    qint64 overdueCount = 0;
    std::optional<QDateTime> nextDueDate;

    static PaymentPlanStats fromJson(const Json &json);
    Json toJson() const;
};

struct PaymentPlansFeed
{
    QList<PaymentPlan> plans;
    PaymentPlanStats stats;
};

} // namespace pv
