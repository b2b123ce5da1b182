#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/credits/attached_file.h"
#include "data/models/credits/installment.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

// A loan or credit taken by the company.
struct Credit
{
    qint64 id = 0;
    QString name;
    std::optional<QString> reference;
    std::optional<QString> lender;
    std::optional<QString> creditType;
    std::optional<QString> creditTypeLabel;
    double borrowedAmount = 0.0;
    double remaining = 0.0;
    double totalPaid = 0.0;
    std::optional<double> interestRate; // percent
    qint64 installmentsCount = 0;
    std::optional<QString> frequency;
    std::optional<double> installmentAmount;
    std::optional<double> progressPercent; // 0 to 100
    qint64 overdueCount = 0;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> nextDueDate;
    std::optional<QString> status;
    std::optional<QString> description;
    std::optional<QString> contractNumber;
    std::optional<QString> bankAccountName;
    double insuranceAmount = 0.0;
    double feesAmount = 0.0;
    QList<Installment> installments;
    QList<AttachedFile> files;
    RawJson raw;

    static Credit fromJson(const Json &json);
    // The body sent to the server; keys whose value is none are left out.
    Json toJson() const;

    // Repayment progress from 0 to 1.
    double progress() const;
    // Read from the detail answer rather than from a list row.
    bool hasDetail() const;
};

struct CreditStats
{
    qint64 active = 0;
    double totalRemaining = 0.0;
    double monthlyTotal = 0.0;
    qint64 overdueCount = 0;
    std::optional<QDateTime> nextDueDate;

    static CreditStats fromJson(const Json &json);
    Json toJson() const;
};

struct CreditsFeed
{
    QList<Credit> credits;
    CreditStats stats;
};

} // namespace pv
