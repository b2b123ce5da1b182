#pragma once

#include "core/api/api_exception.h"
#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace pv {

// One linked outside calendar (Google or iCloud).
struct AgendaCalendarLink
{
    QString key;
    std::optional<qint64> linkId;
    QString name;
    std::optional<QString> color;
    std::optional<QString> provider;
    QString source = QStringLiteral("pelvaro");
    QString scope = QStringLiteral("shop");
    bool canWrite = true;
    std::optional<QString> ownerName;
    bool isMine = false;
    bool enabledHere = true;
    std::optional<QString> homeShopName;
    std::optional<QString> account;
    std::optional<QDateTime> lastSyncAt; // local time
    // Company id to enabled flag, in the order the server listed them.
    QList<std::pair<qint64, bool>> shops;

    static AgendaCalendarLink fromJson(const Json &json);

    bool isIcloud() const
    {
        return source == QStringLiteral("icloud") || provider == QStringLiteral("apple");
    }
    // Whether the link is enabled in a company; none when the company is not listed.
    std::optional<bool> enabledIn(qint64 shopId) const;
};

// One calendar of the connected iCloud account, linked or not.
struct IcloudAvailableCalendar
{
    QString href;
    QString name;
    std::optional<QString> color;
    bool linked = false;
    std::optional<QString> scope;
    std::optional<qint64> homeShopId;

    static IcloudAvailableCalendar fromJson(const Json &json);
};

struct AgendaShopRef
{
    qint64 id = 0;
    QString name;

    static AgendaShopRef fromJson(const Json &json);
};

// AgendaCalendarConflict, the refusal of a calendar already linked
// elsewhere, travels with its ApiConflictException (core/api/api_exception.h).

// Everything the calendar-links settings show for the current company.
struct AgendaCalendarsState
{
    QList<AgendaCalendarLink> calendars;
    QList<AgendaCalendarLink> mine;
    QList<AgendaShopRef> shops;
    bool icloudConnected = false;
    std::optional<QString> appleId;
    std::optional<QString> icloudLastError;
    std::optional<QString> icloudListError;
    QList<IcloudAvailableCalendar> available;
    bool googleConnected = false;
    std::optional<QString> googleCalendarId;
    std::optional<AgendaCalendarLink> googleLink;
    QString googleScope = QStringLiteral("shop");
    bool googleIsMine = false;
    std::optional<QString> connectUrlShop;
    std::optional<QString> connectUrlUser;
    std::optional<QString> webUrl;

    static AgendaCalendarsState fromJson(const Json &json);
};

} // namespace pv
