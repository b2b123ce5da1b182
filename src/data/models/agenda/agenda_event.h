#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// One guest invited to an event by e-mail.
struct AgendaInvitation
{
    QString email;
    std::optional<QString> name;
    qint64 sentCount = 0;
    std::optional<QDateTime> lastSentAt; // local time

    static AgendaInvitation fromJson(const Json &json);
    Json toJson() const;
};

// The optional values of an event create or update body.
struct AgendaEventExtras
{
    std::optional<QString> description;
    std::optional<QString> location;
    std::optional<QString> url;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> reminderMinutesBefore;
};

// One event of the company or personal agenda, or of a linked calendar.
// Timed events travel in UTC; all-day events as plain calendar dates.
struct AgendaEvent
{
    qint64 id = 0;
    QString title;
    std::optional<QString> description;
    std::optional<QDateTime> startAt; // UTC
    // UTC; an all-day event over several days ends on the day after its last day.
    std::optional<QDateTime> endAt;
    bool allDay = false;
    std::optional<QString> color;
    std::optional<QString> location;
    std::optional<QString> url;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<QString> customerName;
    std::optional<QString> supplierName;
    std::optional<qint64> reminderMinutesBefore;
    std::optional<QString> meetingProvider;
    QList<AgendaInvitation> invitations;
    QString source = QStringLiteral("pelvaro");
    QString scope = QStringLiteral("shop");
    std::optional<QString> calendarName;
    std::optional<QString> ownerName;
    bool canEdit = true;
    std::optional<qint64> linkId;
    bool sharedHere = true;

    static AgendaEvent fromJson(const Json &json);
    // Read back by fromJson to the same event; nulls are left out.
    Json toJson() const;

    // Start and end for display: local time for a timed event; for an all-day
    // event, local midnight of the stored UTC calendar date.
    std::optional<QDateTime> start() const;
    std::optional<QDateTime> end() const;

    static Json payload(const QString &title, const QDateTime &start, const QDateTime &end,
                        bool allDay, const std::optional<QString> &color,
                        const AgendaEventExtras &extras = {});
    static Json datesPayload(const QDateTime &start, const QDateTime &end, bool allDay);
    // "2024-05-01 00:00:00" from the own fields of an all-day date, else the
    // UTC time with seconds written as 00.
    static QString serverDateTime(const QDateTime &dateTime, bool allDay);
};

// The answer of the events read.
struct AgendaFeed
{
    QList<AgendaEvent> events;
    QList<AgendaEvent> today;
    QList<AgendaEvent> upcoming;
    qint64 total = 0;
    qint64 todayCount = 0;
    qint64 upcomingCount = 0;
    RawJson raw;

    static AgendaFeed fromJson(const Json &json);
    Json toJson() const;
};

// A person proposed when guests are chosen.
struct AgendaContact
{
    qint64 id = 0;
    QString type;
    QString name;
    std::optional<QString> email;
    std::optional<QString> subtitle;

    static AgendaContact fromJson(const Json &json);
    Json toJson() const;

    // "customer:12": unique among the proposed contacts.
    QString key() const { return type + QLatin1Char(':') + QString::number(id); }
};

// The UTC instant of an agenda time value: zoned texts are converted, a
// zone-less text's fields are taken as UTC.
std::optional<QDateTime> agendaUtc(const Json &value);

} // namespace pv
