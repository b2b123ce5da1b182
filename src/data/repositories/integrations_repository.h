#pragma once

#include "data/models/integration_setup/integration_setup.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The integrations catalogue, the installed integrations, their generic
// set-up form and logs, and the polling of an OAuth connection.
class IntegrationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // Read one level above the mobile API root.
    QCoro::Task<IntegrationsCatalog> catalog(QString locale);
    QCoro::Task<QList<ShopIntegrationState>> states();
    QCoro::Task<QList<IntegrationSetup>> setupList(QString locale);
    QCoro::Task<IntegrationSetup> setupConfig(QString slug, std::optional<QString> locale = std::nullopt);
    QCoro::Task<QList<IntegrationLogEntry>> setupLogs(QString slug);
    QCoro::Task<IntegrationOAuthStatus> oauthStatus(QString slug, QString token);

    // ---- Writes -------------------------------------------------------------
    QCoro::Task<ApiAck> action(QString slug, QString actionName);
    // "test", "sync" and "disconnect" directly under the slug, any other
    // action under ".../actions/"; an empty object without input.
    QCoro::Task<IntegrationActionResult> setupAction(QString slug, QString actionName,
                                                     std::optional<Json> input = std::nullopt);
    QCoro::Task<ShopIntegrationState> state();
    struct SavedSetup
    {
        IntegrationSetup setup;
        QString message;
    };
    QCoro::Task<SavedSetup> saveSetupConfig(QString slug, Json values, std::optional<QString> locale = std::nullopt);
    // Whether the integration is now pinned to the sidebar.
    QCoro::Task<bool> togglePin(QString slug);
    QCoro::Task<IntegrationOAuthStart> oauthStart(QString slug, Json body);

    // The path of a set-up action.
    static QString setupActionPath(const QString &slug, const QString &actionName);
};

} // namespace pv
