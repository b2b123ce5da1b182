#include "data/repositories/dashboard_repository.h"

namespace pv {

namespace {

std::optional<Json> layoutOf(const Json &answer)
{
    const Json &layout = field(answer, "layout");
    if (!layout.is_object())
        return std::nullopt;
    return layout;
}

} // namespace

QCoro::Task<DashboardSummary> DashboardRepository::summary(QString period, std::optional<QDate> start,
                                                           std::optional<QDate> end)
{
    const Json startText = start ? text(apiDate(*start)) : Json();
    const Json endText = end ? text(apiDate(*end)) : Json();
    const Json query = clean(Json{{"period", period.toStdString()},
                                  {"start_date", startText},
                                  {"end_date", endText},
                                  {"start", startText},
                                  {"end", endText}});
    auto pending = api().get(QStringLiteral("/dashboard"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return DashboardSummary::fromJson(answer);
}

QCoro::Task<DashboardSummary> DashboardRepository::stats()
{
    auto pending = api().get(QStringLiteral("/dashboard/stats"), ApiGetOptions().withQuery(Json{{"period", "year"}}));
    const Json answer = co_await std::move(pending);
    co_return DashboardSummary::fromJson(answer);
}

QCoro::Task<DashboardExtSummary> DashboardRepository::extSummary(std::optional<qint64> shopId)
{
    const Json query = clean(Json{{"shop_id", shopId ? text(QString::number(*shopId)) : Json()},
                                  {"months", "12"},
                                  {"vat", "0"}});
    auto pending = api().get(QStringLiteral("/dashboard-ext/summary"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return DashboardExtSummary::fromJson(answer);
}

QCoro::Task<QList<UnpaidDocument>> DashboardRepository::unpaidInvoices()
{
    auto pending = api().get(QStringLiteral("/dashboard/unpaid-invoices"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "unpaid_invoices"}), UnpaidDocument::fromJson);
}

QCoro::Task<FinancialsReport> DashboardRepository::financials(QDate start, QDate end, QString groupBy)
{
    const std::string startText = apiDate(start).toStdString();
    const std::string endText = apiDate(end).toStdString();
    const Json query{{"start_date", startText},
                     {"end_date", endText},
                     {"start", startText},
                     {"end", endText},
                     {"group_by", groupBy.toStdString()}};
    auto pending = api().get(QStringLiteral("/dashboard/financials"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return FinancialsReport::fromJson(answer);
}

QCoro::Task<DashboardLayoutRecord> DashboardRepository::layout(QString displayClass)
{
    const Json query{{"display_class", displayClass.toStdString()}};
    auto pending = api().get(QStringLiteral("/dashboard/layout"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    DashboardLayoutRecord record;
    const Json &custom = field(answer, "custom");
    record.custom = custom.is_boolean() && custom.get<bool>();
    record.layout = layoutOf(answer);
    record.updatedAt = asTextOrNull(field(answer, "updated_at"));
    co_return record;
}

QCoro::Task<QString> DashboardRepository::saveLayout(QString displayClass, Json layout)
{
    Json body{{"display_class", displayClass.toStdString()}, {"layout", std::move(layout)}};
    auto pending = api().put(QStringLiteral("/dashboard/layout"), std::move(body));
    const Json answer = co_await std::move(pending);
    const Json &success = field(answer, "success");
    if (!(success.is_boolean() && success.get<bool>()))
        throw ApiException(0, QStringLiteral("layout"), std::nullopt, std::nullopt, answer);
    co_return asText(field(answer, "updated_at"));
}

QCoro::Task<std::optional<Json>> DashboardRepository::resetLayout(QString displayClass)
{
    Json body{{"display_class", displayClass.toStdString()}};
    auto pending = api().del(QStringLiteral("/dashboard/layout"), std::move(body));
    const Json answer = co_await std::move(pending);
    ackOf(answer);
    co_return layoutOf(answer);
}

} // namespace pv
