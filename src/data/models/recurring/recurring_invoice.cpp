#include "data/models/recurring/recurring_invoice.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"

namespace pv {

namespace {

QString documentRoute(const QString &typeSlug, qint64 id)
{
    return QStringLiteral("/documents/%1/%2").arg(typeSlug).arg(id);
}

} // namespace

RecurringInvoice RecurringInvoice::fromJson(const Json &json)
{
    RecurringInvoice r;
    r.id = asInt(field(json, "id"));
    r.number = asTextOrNull(firstOf(json, {"number", "document_number"}));
    r.typeSlug = asTextOrNull(field(json, "type_slug")).value_or(QStringLiteral("invoices"));
    r.date = asDateTime(field(json, "date"));
    r.customerName = asTextOrNull(field(json, "customer_name"));
    r.amount = asDouble(firstOf(json, {"amount", "amount_ttc"}));
    r.amountHt = asDouble(field(json, "amount_ht"));
    r.isActive = asBool(firstOf(json, {"is_active", "is_recurring"}), true);
    r.frequency = asTextOrNull(firstOf(json, {"frequency", "recurring_frequency"}));
    r.dayOfMonth = asIntOrNull(firstOf(json, {"day_of_month", "recurring_day_of_month"}));
    r.nextDate = asDateTime(firstOf(json, {"next_date", "next_recurring_date"}));
    r.endDate = asDateTime(firstOf(json, {"end_date", "recurring_end_date"}));
    r.autoEmail = asBool(firstOf(json, {"auto_email", "recurring_auto_email"}));
    r.autoPeppol = asBool(firstOf(json, {"auto_peppol", "recurring_auto_peppol"}));
    r.dueDays = asIntOrNull(firstOf(json, {"due_days", "recurring_due_days"})).value_or(30);
    r.generatedCount = asInt(field(json, "generated_count"));
    r.lastGeneratedDate = asDateTime(field(json, "last_generated_date"));
    return r;
}

bool RecurringInvoice::isLate() const
{
    if (!isActive || !nextDate)
        return false;
    const QDateTime startOfToday = Clock::instance().now().toLocalTime().date().startOfDay();
    return *nextDate < startOfToday;
}

QString RecurringInvoice::documentPath() const
{
    return documentRoute(typeSlug, id);
}

RecurringGeneratedInvoice RecurringGeneratedInvoice::fromJson(const Json &json)
{
    RecurringGeneratedInvoice g;
    g.id = asInt(field(json, "id"));
    g.isMaster = asBool(field(json, "is_master"));
    g.number = asTextOrNull(field(json, "number"));
    g.typeSlug = asTextOrNull(field(json, "type_slug")).value_or(QStringLiteral("invoices"));
    g.date = asDateTime(field(json, "date"));
    g.dueDate = asDateTime(field(json, "due_date"));
    g.amount = asDouble(field(json, "amount"));
    g.paid = asBool(field(json, "paid"));
    g.statusLabel = asTextOrNull(field(json, "status_label"));
    g.statusClass = asTextOrNull(field(json, "status_class"));
    return g;
}

bool RecurringGeneratedInvoice::isOverdue() const
{
    if (paid || !dueDate)
        return false;
    return *dueDate < Clock::instance().now();
}

QString RecurringGeneratedInvoice::documentPath() const
{
    return documentRoute(typeSlug, id);
}

RecurringStats RecurringStats::fromJson(const Json &json)
{
    RecurringStats s;
    s.active = asInt(field(json, "active"));
    s.cancelled = asInt(field(json, "cancelled"));
    s.generated = asInt(field(json, "generated"));
    s.nextDate = asDateTime(field(json, "next_date"));
    s.monthlyRevenue = asDouble(field(json, "monthly_revenue"));
    return s;
}

RecurringInvoiceDetail RecurringInvoiceDetail::fromAnswer(const Json &answer)
{
    const Json &data = field(answer, "data");
    RecurringInvoiceDetail d;
    d.invoice = RecurringInvoice::fromJson(data.is_object() ? data : answer);
    if (const auto master = asMapOrNull(field(answer, "master")))
        d.master = RecurringGeneratedInvoice::fromJson(*master);
    d.generated = mapList(field(answer, "generated"), &RecurringGeneratedInvoice::fromJson);
    d.blockReason = asTextOrNull(field(answer, "block_reason"));
    return d;
}

RecurringInvoicesFeed RecurringInvoicesFeed::fromAnswer(const Json &answer)
{
    const Json meta = asMap(field(answer, "meta"));
    RecurringInvoicesFeed f;
    f.invoices = mapList(field(answer, "data"), &RecurringInvoice::fromJson);
    f.lastPage = asIntOrNull(field(meta, "last_page")).value_or(1);
    f.total = asInt(field(meta, "total"));
    f.stats = RecurringStats::fromJson(asMap(field(answer, "stats")));
    return f;
}

} // namespace pv
