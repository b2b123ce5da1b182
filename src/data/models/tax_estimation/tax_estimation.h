#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// One quarterly advance payment of the personal income tax.
struct TaxAdvancePayment
{
    qint64 id = 0;
    qint64 quarter = 0;
    std::optional<QDateTime> dueDate;
    double amount = 0;
    double amountPaid = 0;
    std::optional<double> advantageRate;
    QString status = QStringLiteral("pending");
    std::optional<qint64> transactionId;

    // "overdue" for a pending payment whose due moment has passed (the
    // application clock's now, not the start of today); else the status.
    QString effectiveStatus() const;

    static TaxAdvancePayment fromJson(const Json &json);
};

// A salary or indemnity slip entered for an estimation.
struct IncomeSlip
{
    qint64 id = 0;
    QString kind;
    std::optional<qint64> year;
    std::optional<qint64> month;
    std::optional<QString> indemnityType;
    double gross = 0;
    double net = 0;
    double withholdingTax = 0;
    double socialContributions = 0;
    std::optional<QString> notes;

    static IncomeSlip fromJson(const Json &json, const QString &kind);
    // The body of a slip creation or update; nulls left out.
    Json toJson(std::optional<qint64> estimationId = std::nullopt) const;
};

// One year's personal income-tax estimation.
struct TaxEstimation
{
    qint64 id = 0;
    std::optional<QString> reference;
    qint64 year = 0;
    QString status = QStringLiteral("active");
    std::optional<QString> notes;
    double totalTaxableIncome = 0;
    double estimatedTax = 0;
    double effectiveTaxRate = 0;
    double remainingTax = 0;
    double monthlyProvision = 0;
    double progressPercent = 0;
    bool isComplementary = false;
    qint64 paidAdvanceCount = 0;
    qint64 overdueAdvanceCount = 0;
    double employmentGrossAnnual = 0;
    double employmentWithholdingTax = 0;
    double indemnityGrossAnnual = 0;
    double indemnityWithholdingTax = 0;
    double businessRevenue = 0;
    double businessExpenses = 0;
    double socialContributionsPaid = 0;
    double professionalExpenses = 0;
    double otherDeductions = 0;
    double depreciationAmount = 0;
    double replacementIncomeReduction = 0;
    QList<TaxAdvancePayment> advancePayments;
    QList<IncomeSlip> salarySlips;
    QList<IncomeSlip> indemnitySlips;
    bool hasDetail = false;

    QString name() const;
    double totalAdvancePaid() const;
    double alreadyPaid() const;

    static TaxEstimation fromJson(const Json &json);
    // The estimation block with the summary's entries laid over it.
    static TaxEstimation fromShow(const Json &estimation, const Json &summary);
    // The body of a new estimation.
    Json toJson() const;
};

// One line of the tax computation.
struct TaxBracket
{
    double min = 0;
    std::optional<double> max;
    double rate = 0;
    double amount = 0;
    double tax = 0;

    static TaxBracket fromJson(const Json &json);
};

struct TaxSharePayroll
{
    qint64 payslips = 0;
    double gross = 0;
    double onss = 0;
    double withholding = 0;
    double cost = 0;
    bool counted = false;

    static TaxSharePayroll fromJson(const Json &json);
};

// One of the user's companies and its share in the estimation.
struct TaxShopShare
{
    QString shopName;
    std::optional<QString> shopLogo;
    double percentage = 0;
    bool included = true;
    std::optional<QString> legalForm;
    double revenue = 0;
    double expenses = 0;
    double netResult = 0;
    std::optional<TaxSharePayroll> payroll;

    static TaxShopShare fromJson(const Json &json);
};

struct TaxEstimationDetail
{
    TaxEstimation estimation;
    QList<TaxBracket> breakdown;
    double taxFreeAmount = 0;
    QList<TaxShopShare> shopShares;

    static TaxEstimationDetail fromJson(const Json &json);
};

} // namespace pv
