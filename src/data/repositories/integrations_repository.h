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
};

} // namespace pv
