#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// One instalment of a credit or of a payment plan.
struct Installment
{
    qint64 id = 0;
    std::optional<qint64> number;
    std::optional<QDateTime> dueDate;
    double amount = 0.0;
    std::optional<double> principal;
    std::optional<double> interest;
    std::optional<double> insuranceAmount;
    bool paid = false;
    std::optional<QDateTime> paidDate;
    double amountPaid = 0.0;
    std::optional<QString> status; // pending, overdue, partial, paid or cancelled
    std::optional<qint64> transactionId;
    std::optional<QString> bankName;
    std::optional<QString> bankBgColor;

    static Installment fromJson(const Json &json);
    Json toJson() const;

    bool isOpen() const;
    bool isOverdue() const;
};

} // namespace pv
