#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// One fixed asset and its depreciation figures.
struct Depreciation
{
    qint64 id = 0;
    QString reference;
    QString name;
    std::optional<QString> categoryKey;
    std::optional<QString> categoryLabel;
    std::optional<QDateTime> acquisitionDate;
    std::optional<QDateTime> startDate;
    double acquisitionCost = 0;
    double residualValue = 0;
    qint64 usefulLifeYears = 0;
    std::optional<QString> depreciationMethod;
    double annualAmount = 0;
    double totalDepreciated = 0;
    double remainingValue = 0;
    qint64 progressPercent = 0;
    std::optional<qint64> endYear;
    std::optional<QString> status;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<QString> notes;

    bool isCompleted() const;

    static Depreciation fromJson(const Json &json);
    // Nulls left out.
    Json toJson() const;
};

// One year of an asset's schedule.
struct DepreciationScheduleRow
{
    qint64 year = 0;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;
    double amount = 0;
    double cumulativeAmount = 0;
    double remainingValue = 0;
    std::optional<QString> status;

    static DepreciationScheduleRow fromJson(const Json &json);
    Json toJson() const;
};

struct DepreciationDetail
{
    Depreciation depreciation;
    QList<DepreciationScheduleRow> schedules;
    QString currency = QStringLiteral("€");

    static DepreciationDetail fromJson(const Json &json);
};

struct DepreciationStats
{
    double totalAssets = 0;
    double annualDepreciation = 0;
    qint64 activeCount = 0;
    qint64 completedCount = 0;
    qint64 year = 0;

    static DepreciationStats fromJson(const Json &json);
    Json toJson() const;
};

struct DepreciationCategory
{
    QString key;
    QString label;

    static DepreciationCategory fromJson(const Json &json);
    Json toJson() const;
};

struct DepreciationsFeed
{
    QList<Depreciation> depreciations;
    DepreciationStats stats;
    QList<DepreciationCategory> categories;
    QString currency = QStringLiteral("€");

    static DepreciationsFeed fromJson(const Json &json);
    Json toJson() const;
};

// A purchase document line proposed as a fixed asset.
struct DepreciationSuggestion
{
    std::optional<qint64> documentId;
    std::optional<QString> token;
    QString documentNumber;
    std::optional<QString> supplier;
    QString name;
    std::optional<QDateTime> date;
    double acquisitionCost = 0;
    double amountTtc = 0;
    QString category = QStringLiteral("other");
    std::optional<QString> categoryLabel;
    qint64 usefulLifeYears = 1;
    bool nonDepreciable = false;
    double annualAmount = 0;
    qint64 confidence = 0;
    QStringList reasons;

    static DepreciationSuggestion fromJson(const Json &json);
    Json toJson() const;
};

struct DepreciationSuggestions
{
    QList<DepreciationSuggestion> suggestions;
    std::optional<QString> sectorLabel;
    QString currency = QStringLiteral("€");

    static DepreciationSuggestions fromJson(const Json &json);
    Json toJson() const;
};

// The state of the asset creation form; its JSON is the creation request body.
struct DepreciationDraft
{
    QString name;
    QString category = QStringLiteral("it_equipment");
    QString depreciationMethod = QStringLiteral("linear");
    std::optional<double> acquisitionCost;
    double residualValue = 0;
    QDateTime acquisitionDate;
    QDateTime startDate;
    qint64 usefulLifeYears = 5;
    QString notes;
    std::optional<qint64> documentId;
    std::optional<qint64> documentLineId;

    // Both dates start at the application clock's current local time.
    DepreciationDraft();

    // Nulls left out.
    Json toJson() const;
};

} // namespace pv
