#include "features/documents/lists/document_list_filters.h"

#include "core/json/json_helpers.h"
#include "data/models/documents/document_summary.h"
#include "features/documents/document_type_meta.h"

#include <array>

namespace pv::documents {

namespace {

struct StatusLabel
{
    const char *key;
    const char *label;
};

constexpr std::array<StatusLabel, 12> kStatusLabels{{
    {"created", "Créé"},
    {"sent", "Envoyé"},
    {"paid", "Payé"},
    {"partial_paid", "Partiellement payé"},
    {"overpaid", "Trop payé"},
    {"new", "Créé"},
    {"peppol_sent", "Envoyé via Peppol"},
    {"accepted", "Accepté"},
    {"registered", "Enregistré"},
    {"refused", "Refusé"},
    {"closed", "Clôturé"},
    {"overdue", "En retard"},
}};

template <typename T>
void take(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

} // namespace

QDate VatQuarter::start() const { return QDate(year, 3 * quarter - 2, 1); }

QDate VatQuarter::end() const
{
    const QDate first(year, 3 * quarter, 1);
    return QDate(year, 3 * quarter, first.daysInMonth());
}

bool VatQuarter::contains(const std::optional<QDateTime> &when) const
{
    if (!when || !when->isValid())
        return false;
    const QDate day = when->date();
    return day >= start() && day <= end();
}

QString VatQuarter::key() const { return QStringLiteral("%1-Q%2").arg(year).arg(quarter); }

std::optional<VatQuarter> VatQuarter::parse(const QString &key)
{
    const qsizetype at = key.indexOf(QStringLiteral("-Q"));
    if (at <= 0)
        return std::nullopt;
    bool yearOk = false;
    bool quarterOk = false;
    const int year = key.left(at).toInt(&yearOk);
    const int quarter = key.mid(at + 2).toInt(&quarterOk);
    if (!yearOk || !quarterOk || quarter < 1 || quarter > 4)
        return std::nullopt;
    return VatQuarter{year, quarter};
}

VatQuarter VatQuarter::of(const QDate &date) { return VatQuarter{date.year(), (date.month() - 1) / 3 + 1}; }

DocumentListFilters DocumentListFilters::copyWith(const Changes &c) const
{
    DocumentListFilters next = *this;
    take(next.statuses, c.statuses);
    take(next.partyIds, c.partyIds);
    take(next.partyLabels, c.partyLabels);
    if (c.from)
        next.from = *c.from;
    if (c.to)
        next.to = *c.to;
    if (c.amountMin)
        next.amountMin = *c.amountMin;
    if (c.amountMax)
        next.amountMax = *c.amountMax;
    take(next.validated, c.validated);
    take(next.tvaPeriods, c.tvaPeriods);
    take(next.source, c.source);
    take(next.unsubmitted, c.unsubmitted);
    return next;
}

Json DocumentListFilters::toQuery(const DocumentTypeMeta &type) const
{
    Json query = Json::object();
    if (from)
        query["start_date"] = apiDate(*from).toStdString();
    if (to)
        query["end_date"] = apiDate(*to).toStdString();
    if (amountMin)
        query["amount_min"] = *amountMin;
    if (amountMax)
        query["amount_max"] = *amountMax;
    if (validated)
        query["validated"] = 1;
    if (partyIds.size() == 1)
        query[type.id() == 7 ? "supplier_id" : "customer_id"] = *partyIds.begin();
    if (source == u"stripe" || source == u"normal")
        query["payment_provider"] = source.toStdString();
    return query;
}

std::optional<QString> DocumentListFilters::serverStatus() const
{
    static const QSet<QString> served{QStringLiteral("created"), QStringLiteral("sent"), QStringLiteral("paid"),
                                      QStringLiteral("partial_paid"), QStringLiteral("cancelled")};
    if (statuses.size() == 1 && served.contains(*statuses.begin()))
        return *statuses.begin();
    return std::nullopt;
}

bool DocumentListFilters::_statusMatches(const QString &key, const DocumentSummary &row, bool overdue,
                                         const QString &statusKey) const
{
    if (key == u"overdue")
        return overdue;
    if (key == u"peppol_sent")
        return row.activity.peppolSent || row.peppolInvoiceId.has_value();
    if (key == u"new")
        return statusKey == u"created";
    if (key == u"overpaid")
        return row.remaining < -0.009;
    if (statusKey == key)
        return true;
    return row.status.toLower() == statusPillLabel(key).toLower();
}

bool DocumentListFilters::matches(const DocumentSummary &row, bool overdue, const QString &statusKey) const
{
    if (!statuses.isEmpty()) {
        bool any = false;
        for (const QString &key : statuses) {
            if (_statusMatches(key, row, overdue, statusKey)) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    if (partyIds.size() > 1) {
        const std::optional<qint64> party = row.customerId ? row.customerId : row.supplierId;
        if (!party || !partyIds.contains(*party))
            return false;
    }
    if (!tvaPeriods.isEmpty()) {
        bool any = false;
        for (const QString &text : tvaPeriods) {
            const auto quarter = VatQuarter::parse(text);
            if (quarter && quarter->contains(row.date)) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    if (source == u"duplicates" && !row.isPendingDuplicateReview)
        return false;
    if (unsubmitted && row.submittedToFiduciary)
        return false;
    return true;
}

int DocumentListFilters::activeCount() const
{
    return int(!statuses.isEmpty()) + int(!partyIds.isEmpty()) + int(from || to) + int(amountMin || amountMax) +
           int(validated) + int(!tvaPeriods.isEmpty());
}

QString statusPillLabel(const QString &key)
{
    for (const StatusLabel &entry : kStatusLabels) {
        if (key == QLatin1String(entry.key))
            return QString::fromUtf8(entry.label);
    }
    return key;
}

const QList<QString> &documentStatusKeys()
{
    static const QList<QString> keys = [] {
        QList<QString> out;
        for (const StatusLabel &entry : kStatusLabels)
            out.append(QString::fromLatin1(entry.key));
        return out;
    }();
    return keys;
}

} // namespace pv::documents
