#pragma once

#include "core/json.h"
#include "data/models/hr/hr_employee_ref.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace pv {

struct HrPrestationCode
{
    qint64 id = 0;
    QString code;
    QString label;
    std::optional<QString> color;
    QString status = QStringLiteral("worked");
    bool paid = true;
    bool countsAsWorked = false;
    bool requiresDocument = false;
    std::optional<qint64> deductsLeaveTypeId;
    qint64 sortOrder = 50;
    bool isActive = true;
    bool isSystem = false;

    static HrPrestationCode fromJson(const Json &json);

    // Body of a code create or update; the system flag is not sent.
    Json toPayload() const;
};

// One cell of the grid.
struct HrPrestationDay
{
    std::optional<QString> code;
    std::optional<QString> status;
    std::optional<double> hours;
    std::optional<QString> label;
    std::optional<QString> color;

    static HrPrestationDay fromJson(const Json &json);
};

// The days of a month by day number, in the order the server gave them.
class HrPrestationDays
{
public:
    // A later day of the same number replaces the earlier one in place.
    void set(qint64 day, const HrPrestationDay &value);
    const HrPrestationDay *find(qint64 day) const;
    const QList<std::pair<qint64, HrPrestationDay>> &entries() const { return _entries; }
    QList<qint64> dayNumbers() const;
    qsizetype size() const { return _entries.size(); }
    bool isEmpty() const { return _entries.isEmpty(); }

    // From a map keyed by day number or a list of day maps.
    static HrPrestationDays fromJson(const Json &value);

private:
    QList<std::pair<qint64, HrPrestationDay>> _entries;
};

struct HrPrestationSummary
{
    qint64 workedDays = 0;
    double workedHours = 0;
    double totalHours = 0;

    static HrPrestationSummary fromJson(const Json &json);
};

// The grid of one employee for one month.
struct HrPrestationsMonth
{
    qint64 month = 0;
    qint64 year = 0;
    qint64 daysInMonth = 0;
    HrPrestationDays days;
    HrPrestationSummary summary;

    // Without "month" or "year" the device's current month or year is taken.
    static HrPrestationsMonth fromJson(const Json &json);
};

struct HrPrestationSaveResult
{
    std::optional<QString> status;
    HrPrestationSummary summary;

    static HrPrestationSaveResult fromJson(const Json &json);
};

struct HrPrestationsOverviewRow
{
    HrEmployeeRef employee;
    HrPrestationDays days;
    HrPrestationSummary summary;

    static HrPrestationsOverviewRow fromJson(const Json &json);
};

// The grid of all employees for one month.
struct HrPrestationsOverview
{
    qint64 month = 0;
    qint64 year = 0;
    qint64 daysInMonth = 0;
    QList<HrPrestationsOverviewRow> employees;
    HrPrestationSummary totals;

    static HrPrestationsOverview fromJson(const Json &json);
};

// Days of a month (1 to 12; other months roll over into the next or previous year).
qint64 hrDaysInMonth(qint64 year, qint64 month);

} // namespace pv
