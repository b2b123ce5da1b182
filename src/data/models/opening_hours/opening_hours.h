#pragma once

// Opening hours of the company and of its store locations. Times are "HH:mm"
// texts of the 24-hour clock ("24:00" allowed as a closing time); weekdays are
// the keys "mon" to "sun".

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct OhRange
{
    QString opensAt;
    QString closesAt;

    static OhRange fromJson(const Json &json);
    Json toJson() const;

    // Ends on the next day (closes before it opens, "24:00" excepted).
    bool overnight() const;
    OhRange copyWith(std::optional<QString> opensAt, std::optional<QString> closesAt) const;
};

struct OhDay
{
    QString weekday;
    bool isClosed = true;
    bool is24h = false;
    QList<OhRange> ranges;

    static OhDay fromJson(const Json &json);
    // One of three forms: closed, open all day, or its ranges.
    Json toJson() const;

    // The French name of the weekday, translated; an unknown key in upper case.
    QString label() const;
    // The screens pass the translated "24h/24" and "Fermé".
    QString summary(const QString &allDayText, const QString &closedText) const;

    struct Changes
    {
        std::optional<QString> weekday;
        std::optional<bool> isClosed;
        std::optional<bool> is24h;
        std::optional<QList<OhRange>> ranges;
    };
    OhDay copyWith(const Changes &changes) const;
};

// Always seven days, "mon" to "sun"; a missing day is closed.
QList<OhDay> ohWeek(const Json &value);
// A time text of at most five characters ("09:30:00" gives "09:30").
QString ohTime(const Json &value);

struct OhSpecialDay
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    bool isClosed = true;
    bool is24h = false;
    QList<OhRange> ranges;
    std::optional<QString> label;

    static OhSpecialDay fromJson(const Json &json);
};

// Where the public hours come from and whether the place is open now.
struct OhPublic
{
    QString hoursSource = QStringLiteral("shop");
    std::optional<QString> hoursSourceReason;
    std::optional<qint64> storeLocationId;
    std::optional<bool> isOpen;

    // A null value gives the company's own public hours.
    static OhPublic fromJson(const Json &json);
    bool fromShop() const;
};

struct OhLocation
{
    qint64 id = 0;
    QString name;
    bool isActive = true;
    bool isDefault = false;
    bool isPublicMain = false;
    bool hasOwnHours = false;
    std::optional<QList<OhDay>> days; // none: follows the company's week
    QList<OhSpecialDay> specialDays;
    OhPublic publicHours;

    static OhLocation fromJson(const Json &json);
};

struct OpeningHoursOverview
{
    QString shopName;
    QList<OhDay> days = ohWeek(Json());
    QList<OhSpecialDay> specialDays;
    QList<OhLocation> storeLocations;

    static OpeningHoursOverview fromJson(const Json &json);

    std::optional<OhLocation> location(qint64 id) const;
    QList<OhLocation> activeLocations() const;
};

} // namespace pv
