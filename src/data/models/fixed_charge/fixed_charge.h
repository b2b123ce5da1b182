#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// The supplier of a fixed charge as nested in its row.
struct FixedChargeSupplier
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> contactPerson;

    QString displayName() const;

    // None unless the value is a map whose "id" reads as an integer.
    static std::optional<FixedChargeSupplier> fromJson(const Json &value);
};

// A recurring expense paid to a supplier at a fixed rhythm.
struct FixedCharge
{
    qint64 id = 0;
    std::optional<QString> reference;
    QString name;
    std::optional<qint64> supplierId;
    std::optional<FixedChargeSupplier> supplier;
    double amount = 0;
    QString frequency = QStringLiteral("monthly");
    std::optional<qint64> dayOfMonth;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> category;
    QString status = QStringLiteral("active");
    std::optional<QString> description;
    std::optional<qint64> paymentTypeId;
    std::optional<qint64> bankAccountId;
    std::optional<double> serverMonthlyAmount;
    std::optional<double> serverYearlyAmount;

    double monthlyAmount() const;
    double yearlyAmount() const;
    // Active today (local calendar day, from the application clock).
    bool isCurrentlyActive() const;

    static FixedCharge fromJson(const Json &json);
};

struct FixedChargeStats
{
    qint64 activeCount = 0;
    double monthlyTotal = 0;
    double yearlyTotal = 0;
    qint64 suppliersCount = 0;

    static FixedChargeStats fromJson(const Json &json);
    // The same figures worked out from the charges of a page.
    static FixedChargeStats compute(const QList<FixedCharge> &charges);
};

struct FixedChargesFeed
{
    QList<FixedCharge> charges;
    FixedChargeStats stats;
    qint64 total = 0;
};

// A recurring expense detected by the server and proposed as a fixed charge.
struct FixedChargeSuggestion
{
    QString name;
    std::optional<qint64> supplierId;
    QString frequency = QStringLiteral("monthly");
    QString detectedFrequency = QStringLiteral("monthly");
    double amount = 0;
    double minAmount = 0;
    double maxAmount = 0;
    double monthlyAmount = 0;
    std::optional<qint64> dayOfMonth;
    qint64 occurrences = 0;
    std::optional<QString> firstDate;
    QString source;
    bool stable = true;
    qint64 confidence = 0;
    std::optional<QString> category;

    bool fromBank() const { return source.contains(QLatin1String("bank")); }
    bool fromDocuments() const { return source.contains(QLatin1String("document")); }

    static FixedChargeSuggestion fromJson(const Json &json);
};

} // namespace pv
