#pragma once

#include "core/json.h"
#include "data/models/integration_setup/accountant_links.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct IncomeStatementKpis
{
    double revenue = 0;
    double cogs = 0;
    double grossMargin = 0;
    std::optional<double> grossMarginPct;
    double operatingExpenses = 0;
    double socialContributions = 0;
    double operatingResult = 0;
    double financialResult = 0;
    double exceptionalResult = 0;
    double resultBeforeTax = 0;
    double taxes = 0;
    double netResult = 0;
    bool isProfit = true;
    double monthlyIncomeBeforeTax = 0;

    static IncomeStatementKpis fromJson(const Json &json);
};

// One general-ledger account of the statement.
struct IncomeStatementLine
{
    QString glNumber;
    QString glLabel;
    QString direction = QStringLiteral("entry");
    double amountHt = 0;
    std::optional<double> taxDeduction;
    bool taxDeductionMixed = false;
    qint64 count = 0;

    // An account on the purchase side.
    bool isExpense() const { return direction == QLatin1String("entry"); }

    static IncomeStatementLine fromJson(const Json &json);
};

// The tax regime behind the after-tax figures.
struct IncomeTaxInfo
{
    QString regime = QStringLiteral("AUTRE");
    QString entity;
    QString country;
    double rate = 0;
    double monthlyNet = 0;

    static IncomeTaxInfo fromJson(const Json &json);
};

struct IncomeStatementReport
{
    qint64 months = 1;
    QString currency = QStringLiteral("€");
    IncomeStatementKpis kpis;
    QList<IncomeStatementLine> lines;
    IncomeTaxInfo taxInfo;
    AccountingVerification verification;
    QString countryCode;

    static IncomeStatementReport fromJson(const Json &json);
};

// A document, loan or depreciation behind one account.
struct IncomeAccountPiece
{
    QString kind = QStringLiteral("document");
    qint64 id = 0;
    QString typeSlug;
    QString typeName;
    std::optional<qint64> typeId;
    QString number;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dateEnd;
    std::optional<QString> partyName;
    std::optional<QString> partyLogo;
    std::optional<QString> category;
    std::optional<double> taxDeduction;
    double amountHt = 0;
    double amountTtc = 0;
    bool isPaid = false;
    QString label;
    QString reference;
    QString detail;

    bool isDocument() const { return kind == QLatin1String("document"); }

    static IncomeAccountPiece fromJson(const Json &json);
};

struct IncomeAccountDetail
{
    double amountHt = 0;
    QList<IncomeAccountPiece> documents;

    static IncomeAccountDetail fromJson(const Json &json);
};

} // namespace pv
