#pragma once

#include "core/json.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace pv {
struct DocumentSummary;
}

namespace pv::documents {

class DocumentTypeMeta;

// One VAT quarter of a year ("2025-Q1").
struct VatQuarter
{
    int year = 0;
    int quarter = 1;

    QDate start() const;
    QDate end() const;
    // Until 23:59:59 on the last day; false without a date.
    bool contains(const std::optional<QDateTime> &when) const;
    QString key() const; // "2025-Q1"
    static std::optional<VatQuarter> parse(const QString &key);
    static VatQuarter of(const QDate &date);
};

// The filter record of a document list. Never changed in place: `copyWith`
// makes the new record. The server sees only what `toQuery` and
// `serverStatus` give; the rest is matched on the device.
struct DocumentListFilters
{
    QSet<QString> statuses;
    QSet<qint64> partyIds;
    QMap<qint64, QString> partyLabels;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<double> amountMin;
    std::optional<double> amountMax;
    bool validated = false;
    QSet<QString> tvaPeriods;
    QString source = QStringLiteral("all");
    bool unsubmitted = false;

    // Every field optional; for the dates and amounts an explicit none clears
    // the value (hence the nested optional), for the others none keeps it.
    struct Changes
    {
        std::optional<QSet<QString>> statuses;
        std::optional<QSet<qint64>> partyIds;
        std::optional<QMap<qint64, QString>> partyLabels;
        std::optional<std::optional<QDate>> from;
        std::optional<std::optional<QDate>> to;
        std::optional<std::optional<double>> amountMin;
        std::optional<std::optional<double>> amountMax;
        std::optional<bool> validated;
        std::optional<QSet<QString>> tvaPeriods;
        std::optional<QString> source;
        std::optional<bool> unsubmitted;
    };
    DocumentListFilters copyWith(const Changes &changes) const;

    // The server-side keys, in order.
    Json toQuery(const DocumentTypeMeta &type) const;
    std::optional<QString> serverStatus() const;
    bool matches(const DocumentSummary &row, bool overdue, const QString &statusKey) const;
    bool _statusMatches(const QString &key, const DocumentSummary &row, bool overdue, const QString &statusKey) const;
    int activeCount() const;

    bool operator==(const DocumentListFilters &) const = default;
};

// The French label of a status key; an unknown key as it stands.
QString statusPillLabel(const QString &key);
// Every status key, in the order of the filter panel.
const QList<QString> &documentStatusKeys();

} // namespace pv::documents
