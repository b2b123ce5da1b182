#include "data/repositories/integrations_repository.h"

namespace pv {

QCoro::Task<IntegrationsCatalog> IntegrationsRepository::catalog(QString locale)
{
    const Json query{{"locale", locale.toStdString()}};
    auto pending = api().get(QStringLiteral("/../integrations"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return IntegrationsCatalog::fromJson(answer);
}

QCoro::Task<QList<ShopIntegrationState>> IntegrationsRepository::states()
{
    auto pending = api().get(QStringLiteral("/integrations"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"integrations", "data"}), ShopIntegrationState::fromJson);
}

QCoro::Task<QList<IntegrationSetup>> IntegrationsRepository::setupList(QString locale)
{
    const Json query{{"locale", locale.toStdString()}};
    auto pending = api().get(QStringLiteral("/integrations/setup"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"integrations", "data"}), IntegrationSetup::fromJson);
}

QCoro::Task<IntegrationSetup> IntegrationsRepository::setupConfig(QString slug, std::optional<QString> locale)
{
    ApiGetOptions options;
    if (locale)
        options.withQuery(Json{{"locale", locale->toStdString()}});
    auto pending = api().get(QStringLiteral("/integrations/") + seg(slug) + QStringLiteral("/config"),
                             std::move(options));
    const Json answer = co_await std::move(pending);
    co_return IntegrationSetup::fromJson(answer);
}

QCoro::Task<QList<IntegrationLogEntry>> IntegrationsRepository::setupLogs(QString slug)
{
    auto pending = api().get(QStringLiteral("/integrations/") + seg(slug) + QStringLiteral("/logs"),
                             ApiGetOptions().withQuery(Json{{"limit", "30"}}));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"logs", "data"}), IntegrationLogEntry::fromJson);
}

QCoro::Task<IntegrationOAuthStatus> IntegrationsRepository::oauthStatus(QString slug, QString token)
{
    const QString path =
        QStringLiteral("/integrations/") + seg(slug) + QStringLiteral("/oauth/status/") + seg(token);
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    co_return IntegrationOAuthStatus::fromJson(answer);
}

} // namespace pv
