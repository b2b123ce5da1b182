#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

// The outcome of one action on a selection of invoices to remind. A refusal
// of the server ("success" false) is a result the page shows, not a failure.
struct ToRemindResult
{
    bool success = true;
    QString type;    // "success", "error", "warning", "info" ...
    QString message;

    static ToRemindResult fromJson(const Json &answer);
};

// One entry of the reminder journal of a document, in the server's order.
struct ToRemindJournalItem
{
    std::optional<QDateTime> at;           // local time
    QString status;
    QString label;
    QString channel;
    QString recipient;
    QString detail;
    QString user;
    std::optional<QDateTime> scheduledFor; // as sent, no conversion

    static ToRemindJournalItem fromJson(const Json &map);
};

struct ToRemindJournal
{
    QList<ToRemindJournalItem> items;

    static ToRemindJournal fromJson(const Json &answer);
};

} // namespace pv
