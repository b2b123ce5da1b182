#include "data/models/social_contribution/social_contribution.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"

#include <algorithm>
#include <cmath>

namespace pv {

QString scTypeLabel(const std::optional<QString> &key)
{
    if (!key)
        return QStringLiteral("-");
    if (*key == QLatin1String("provisional"))
        return pv::tr(QStringLiteral("Acompte provisionnel"));
    if (*key == QLatin1String("regularization"))
        return pv::tr(QStringLiteral("Régularisation"));
    if (*key == QLatin1String("voluntary"))
        return pv::tr(QStringLiteral("Versement volontaire"));
    return *key;
}

std::optional<SocialCounterRef> SocialCounterRef::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    SocialCounterRef c;
    c.id = asInt(field(value, "id"));
    c.name = asText(firstOf(value, {"name", "translated_name"}));
    c.logo = asTextOrNull(field(value, "logo"));
    return c;
}

QString SocialLinkedDocument::label() const
{
    if (number && !number->isEmpty())
        return *number;
    return QStringLiteral("#%1").arg(id);
}

std::optional<SocialLinkedDocument> SocialLinkedDocument::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    SocialLinkedDocument d;
    d.id = asInt(field(value, "id"));
    d.number = asTextOrNull(firstOf(value, {"document_number", "reference"}));
    return d;
}

bool SocialInstallment::isOverdue() const
{
    if (status == QLatin1String("overdue"))
        return true;
    if (status != QLatin1String("pending") || !dueDate)
        return false;
    const QDateTime today(Clock::instance().now().toLocalTime().date(), QTime(0, 0));
    return *dueDate < today;
}

bool SocialInstallment::isOpen() const
{
    return status == QLatin1String("pending") || status == QLatin1String("overdue") || status == QLatin1String("partial");
}

SocialInstallment SocialInstallment::fromJson(const Json &json)
{
    SocialInstallment i;
    i.id = asInt(field(json, "id"));
    i.number = asInt(firstOf(json, {"installment_number", "number"}));
    i.dueDate = asDateTime(field(json, "due_date"));
    i.amount = asDouble(field(json, "amount"));
    i.amountPaid = asDouble(field(json, "amount_paid"));
    i.status = asText(field(json, "status"), QStringLiteral("pending"));
    i.transactionId = asIntOrNull(field(json, "transaction_id"));
    i.documentId = asIntOrNull(field(json, "document_id"));
    i.document = SocialLinkedDocument::fromJsonOrNull(field(json, "document"));
    i.files = mapList(field(json, "files"), AttachedFile::fromJson);
    i.raw = json;
    return i;
}

SocialContribution SocialContribution::fromJson(const Json &json)
{
    SocialContribution c;
    c.installments = mapList(field(json, "installments"), SocialInstallment::fromJson);
    std::stable_sort(c.installments.begin(), c.installments.end(),
                     [](const SocialInstallment &a, const SocialInstallment &b) { return a.number < b.number; });

    c.id = asInt(field(json, "id"));
    c.reference = asText(field(json, "reference"));
    c.name = asTextOrNull(field(json, "name"));
    c.year = asIntOrNull(field(json, "year"));
    c.quarter = asIntOrNull(field(json, "quarter"));
    c.contributionType = asText(firstOf(json, {"contribution_type", "type"}), QStringLiteral("provisional"));
    c.contributionTypeLabel = asTextOrNull(firstOf(json, {"contribution_type_label", "type_label"}));
    c.status = asText(field(json, "status"), QStringLiteral("active"));
    c.frequency = asText(field(json, "frequency"), QStringLiteral("quarterly"));
    c.frequencyLabel = asTextOrNull(field(json, "frequency_label"));
    c.totalAmount = asDouble(field(json, "total_amount"));
    c.installmentsCount = asInt(field(json, "installments_count"), c.installments.size());
    c.serverTotalPaid = asDoubleOrNull(firstOf(json, {"total_paid", "totalPaid"}));
    c.serverRemaining = asDoubleOrNull(field(json, "remaining"));
    c.serverProgress = asDoubleOrNull(firstOf(json, {"progress_percent", "progress", "progressPercent"}));
    c.paidInstallmentsCount = asIntOrNull(field(json, "paid_installments_count"));
    c.overdueInstallmentsCount = asIntOrNull(field(json, "overdue_installments_count"));
    c.description = asTextOrNull(field(json, "description"));
    c.paymentTypeId = asIntOrNull(field(json, "payment_type_id"));
    c.bankAccountId = asIntOrNull(field(json, "bank_account_id"));

    c.counter = SocialCounterRef::fromJsonOrNull(firstOf(json, {"enterprise_counter", "counter"}));
    if (!c.counter) {
        const Json &counterName = field(json, "counter_name");
        if (counterName.is_string() && !counterName.get_ref<const std::string &>().empty())
            c.counter = SocialCounterRef{asInt(field(json, "enterprise_counter_id")), asText(counterName), std::nullopt};
    }
    c.files = mapList(field(json, "files"), AttachedFile::fromJson);
    return c;
}

double SocialContribution::totalPaid() const
{
    if (serverTotalPaid)
        return *serverTotalPaid;
    double paid = 0;
    for (const SocialInstallment &i : installments)
        paid += i.amountPaid;
    return paid;
}

double SocialContribution::remaining() const
{
    if (serverRemaining)
        return *serverRemaining;
    return totalAmount - totalPaid();
}

double SocialContribution::progressPercent() const
{
    if (serverProgress)
        return *serverProgress;
    if (totalAmount <= 0)
        return 0;
    const double percent = totalPaid() / totalAmount * 100.0;
    if (percent > 100)
        return 100;
    return std::round(percent * 10.0) / 10.0;
}

qint64 SocialContribution::paidCount() const
{
    if (paidInstallmentsCount)
        return *paidInstallmentsCount;
    return std::count_if(installments.cbegin(), installments.cend(),
                         [](const SocialInstallment &i) { return i.status == QLatin1String("paid"); });
}

qint64 SocialContribution::overdueCount() const
{
    if (overdueInstallmentsCount)
        return *overdueInstallmentsCount;
    return std::count_if(installments.cbegin(), installments.cend(),
                         [](const SocialInstallment &i) { return i.isOverdue(); });
}

QString SocialContribution::period() const
{
    QString text = year ? QString::number(*year) : QStringLiteral("-");
    if (quarter)
        text += QStringLiteral(" Q%1").arg(*quarter);
    return text;
}

QString SocialContribution::displayName() const
{
    if (name && !name->isEmpty())
        return *name;
    const QString yearText = year ? QString::number(*year) : QString();
    if (counter && !counter->name.isEmpty())
        return counter->name + QStringLiteral(" - ") + yearText;
    const QString typeLabel = contributionTypeLabel ? *contributionTypeLabel : scTypeLabel(contributionType);
    return (typeLabel + QLatin1Char(' ') + yearText).trimmed();
}

SocialContributionStats SocialContributionStats::fromJson(const Json &json)
{
    SocialContributionStats s;
    s.activeCount = asInt(firstOf(json, {"active_count", "active"}));
    s.paidThisYear = asDouble(firstOf(json, {"paid_this_year", "paid_year"}));
    s.remaining = asDouble(firstOf(json, {"remaining", "total_remaining"}));
    s.overdueCount = asInt(firstOf(json, {"overdue_count", "overdue"}));
    s.year = asIntOrNull(field(json, "year"));
    return s;
}

SocialContributionStats SocialContributionStats::compute(const QList<SocialContribution> &contributions)
{
    const qint64 currentYear = Clock::instance().now().toLocalTime().date().year();
    SocialContributionStats s;
    s.year = currentYear;
    for (const SocialContribution &c : contributions) {
        const bool active = c.status == QLatin1String("active");
        if (c.year == currentYear)
            s.paidThisYear += c.totalPaid();
        if (!active)
            continue;
        ++s.activeCount;
        s.remaining += c.remaining();
        s.overdueCount += c.overdueCount();
    }
    return s;
}

SocialContributionsFeed SocialContributionsFeed::fromJson(const Json &json)
{
    SocialContributionsFeed f;
    f.contributions = mapList(firstOf(json, {"data", "contributions"}), SocialContribution::fromJson);
    const Json &stats = field(json, "stats");
    f.stats = stats.is_object() ? SocialContributionStats::fromJson(stats) : SocialContributionStats::compute(f.contributions);
    f.total = asInt(field(field(json, "meta"), "total"), f.contributions.size());
    return f;
}

SocialContributionRecap SocialContributionRecap::fromJson(const Json &json)
{
    SocialContributionRecap r;
    r.contributions = mapList(firstOf(json, {"contributions", "data"}), SocialContribution::fromJson);
    double amountSum = 0;
    double paidSum = 0;
    for (const SocialContribution &c : r.contributions) {
        amountSum += c.totalAmount;
        paidSum += c.totalPaid();
    }
    r.totalAmount = asDoubleOrNull(firstOf(json, {"total_amount", "totalAmount"})).value_or(amountSum);
    r.totalPaid = asDoubleOrNull(firstOf(json, {"total_paid", "totalPaid"})).value_or(paidSum);
    r.totalRemaining =
        asDoubleOrNull(firstOf(json, {"total_remaining", "totalRemaining"})).value_or(r.totalAmount - r.totalPaid);
    return r;
}

SocialDocumentOption SocialDocumentOption::fromJson(const Json &json)
{
    SocialDocumentOption o;
    o.id = asInt(field(json, "id"));
    o.label = asTextOrNull(firstOf(json, {"reference", "document_number"})).value_or(QStringLiteral("#%1").arg(o.id));
    o.date = asDateTime(field(json, "date"));
    o.amount = asDouble(firstOf(json, {"amount_raw", "amount"}));
    return o;
}

SocialTransactionOption SocialTransactionOption::fromJson(const Json &json)
{
    SocialTransactionOption o;
    o.id = asInt(field(json, "id"));
    o.date = asDateTime(field(json, "date"));
    o.amount = std::abs(asDouble(firstOf(json, {"amount", "amount_paid"})));
    o.reason = asText(field(json, "reason"));
    return o;
}

} // namespace pv
