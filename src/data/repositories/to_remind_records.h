#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace pv {

// The filters of the list of invoices to remind.
struct ToRemindQuery
{
    QString q;
    std::optional<qint64> customerId;
    QString overdue;               // "", "not_due", "overdue", "1_30", "31_60", "61_90", "90_plus"
    QString level;                 // "", "0", "1", "2", "3"
    QString ignored = QStringLiteral("hide"); // "hide", "only", "all"
    std::optional<double> min;
    std::optional<double> max;
    QString sort = QStringLiteral("overdue");  // "overdue", "amount", "customer", "level"

    // Keys in a fixed order; null values stay (the repository cleans them).
    Json toQuery() const;
    // How many filters differ from a new query (search and sort never count).
    int activeCount() const;
    // The filter dialog's reset: a new query that keeps the search text.
    ToRemindQuery reset() const;
};

// A payment type offered when an invoice is closed as paid.
struct ToRemindPaymentType
{
    qint64 id = 0;
    QString slug;
    QString name;

    static ToRemindPaymentType fromJson(const Json &map);
};

// The reminder settings shown with the list.
struct ToRemindMeta
{
    QString globalMode = QStringLiteral("off"); // "off", "simulation", "live"
    bool autoSend = false;
    std::optional<QDateTime> autoEnabledAt;      // local time
    qint64 autoDailyCap = 0;
    bool smsEnabled = false;
    bool smsCanSend = false;
    qint64 maxBulkSend = 25;
    std::optional<qint64> first;
    std::optional<qint64> interval;
    std::optional<qint64> max;
    QList<ToRemindPaymentType> paymentTypes;

    static ToRemindMeta fromJson(const Json &map);
};

// One unpaid invoice of the list.
struct ToRemindRow
{
    qint64 id = 0;
    QString number;
    QString customerName;
    std::optional<QDateTime> date;       // as sent
    std::optional<QDateTime> dueDate;    // as sent
    qint64 daysOverdue = 0;
    double total = 0;
    double remaining = 0;
    qint64 level = 0;
    bool ignored = false;
    bool hasEmail = false;
    std::optional<QDateTime> nextAutoDate;

    static ToRemindRow fromJson(const Json &map);
};

// One page of the list.
struct ToRemindFeed
{
    QList<ToRemindRow> rows;
    qint64 total = 0;
    double sum = 0;
    qint64 lastPage = 1;
    QList<QPair<qint64, QString>> customers;
    ToRemindMeta meta;

    static ToRemindFeed fromJson(const Json &map);
};

// An invoice closed from the list.
struct ToRemindClosed
{
    qint64 id = 0;
    QString number;
    QString customerName;
    double remaining = 0;
    std::optional<QDateTime> closedAt; // local time

    static ToRemindClosed fromJson(const Json &map);
};

} // namespace pv
