#include "data/repositories/integrations_repository.h"

#include "core/tutorial/tutorial_signals.h"
#include "data/repositories/refusals.h"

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

namespace {

QString integrationPath(const QString &slug, const QString &tail = QString())
{
    return QStringLiteral("/integrations/") + BaseRepository::seg(slug) + tail;
}

void announceConnected()
{
    try {
        TutorialSignals::emitSignal(TutorialSignal::integrationConnected);
    } catch (...) {
        // The tutorial never costs the caller a write that succeeded.
    }
}

} // namespace

QCoro::Task<ApiAck> IntegrationsRepository::action(QString slug, QString actionName)
{
    auto pending = api().post(integrationPath(slug, QLatin1Char('/') + seg(actionName)));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    if (actionName == QLatin1String("install") || actionName == QLatin1String("activate"))
        announceConnected();
    co_return result;
}

QString IntegrationsRepository::setupActionPath(const QString &slug, const QString &actionName)
{
    const bool direct = actionName == QLatin1String("test") || actionName == QLatin1String("sync")
                        || actionName == QLatin1String("disconnect");
    return integrationPath(slug, (direct ? QStringLiteral("/") : QStringLiteral("/actions/")) + seg(actionName));
}

QCoro::Task<IntegrationActionResult> IntegrationsRepository::setupAction(QString slug, QString actionName,
                                                                         std::optional<Json> input)
{
    Json body = input && input->is_object() ? *input : Json::object();
    auto pending = api().post(setupActionPath(slug, actionName), std::move(body));
    const Json answer = co_await std::move(pending);
    // A refused action is a result the set-up panel shows with its message.
    co_return IntegrationActionResult::fromJson(answer);
}

QCoro::Task<ShopIntegrationState> IntegrationsRepository::state()
{
    auto pending = api().get(QStringLiteral("/integrations/rizezevuv/state"));
    const Json answer = co_await std::move(pending);
    co_return ShopIntegrationState::fromJson(block(answer, {"integration"}));
}

QCoro::Task<IntegrationsRepository::SavedSetup> IntegrationsRepository::saveSetupConfig(QString slug, Json values,
                                                                                        std::optional<QString> locale)
{
    Json body{{"values", std::move(values)}};
    if (locale)
        body["locale"] = locale->toStdString();
    auto pending = api().put(integrationPath(slug, QStringLiteral("/config")), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    SavedSetup saved{IntegrationSetup::fromJson(answer), asText(field(answer, "message"))};
    announceConnected();
    co_return saved;
}

QCoro::Task<bool> IntegrationsRepository::togglePin(QString slug)
{
    auto pending = api().post(QStringLiteral("/../integrations/") + seg(slug) + QStringLiteral("/pin"));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return asBool(field(answer, "pinned"), false);
}

QCoro::Task<IntegrationOAuthStart> IntegrationsRepository::oauthStart(QString slug, Json body)
{
    auto pending = api().post(integrationPath(slug, QStringLiteral("/oauth/start")), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return IntegrationOAuthStart::fromJson(answer);
}

} // namespace pv
