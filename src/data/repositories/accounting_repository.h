#pragma once

#include "data/models/integration_setup/accounting_integration.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's accounting connectors and accountant mandates.
class AccountingRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<AccountingIntegration>> integrations();
    QCoro::Task<Json> accountantMandates(QString locale);
};

} // namespace pv
