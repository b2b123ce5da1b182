#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct HrJointCommittee
{
    QString code;
    QString label;
    std::optional<QString> name;
    std::optional<QString> sector;

    static HrJointCommittee fromJson(const Json &json);
};

struct HrPosition
{
    qint64 id = 0;
    QString name;
    std::optional<QString> category;
    std::optional<QString> paritaryCommitteeCode;

    static HrPosition fromJson(const Json &json);
};

struct HrSalaryScale
{
    bool found = false;
    std::optional<QString> cp;
    std::optional<QString> category;
    std::optional<QString> scale;
    std::optional<qint64> seniority;
    std::optional<double> monthlyAmount;
    std::optional<QDateTime> effectiveFrom;
    std::optional<QString> source;

    static HrSalaryScale fromJson(const Json &json);
};

struct HrPfiScale
{
    std::optional<QString> scale;

    static HrPfiScale fromJson(const Json &json);
};

// The trainee figures that the server computes for a PFI contract; the
// application only shows them.
struct HrPfiComputed
{
    bool withUnemploymentCompensation = true;
    qint64 percentage = 60;
    double reference = 0;
    double hourly = 0;
    double weeklyHours = 38;
    double allowanceGross = 0;
    double allowanceNet = 0;
    double base = 0;
    double primeGross = 0;
    double withholdingRate = 0;
    double withholding = 0;
    double primeNet = 0;
    double traineeNet = 0;
    std::optional<QString> percentageSource;
    std::optional<double> shopDefaultPercentage;
    std::optional<QString> referenceSource;
    std::optional<HrPfiScale> scale;

    static HrPfiComputed fromJson(const Json &json);
};

struct HrPfiRow
{
    qint64 percentage = 0;
    double primeGross = 0;
    double primeNet = 0;
    double traineeNet = 0;

    static HrPfiRow fromJson(const Json &json);
};

struct HrPfiPreview
{
    HrPfiComputed computed;
    QList<HrPfiRow> table;

    static HrPfiPreview fromJson(const Json &json);
};

} // namespace pv
