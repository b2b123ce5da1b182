#pragma once

#include "data/models/api_keys/api_key.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's public API keys.
class ApiKeysRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<ApiKeysFeed> feed();

    // ---- Writes -------------------------------------------------------------
    // `permissions`: resource to the HTTP methods allowed on it. The secret of
    // the answer is shown once by the key page; it never reaches a log.
    QCoro::Task<ApiKeySecret> create(QString name, Json permissions);
    QCoro::Task<std::optional<ApiKey>> update(qint64 id, QString name, Json permissions);
    // Whether the key is now active.
    QCoro::Task<bool> toggle(qint64 id);
    QCoro::Task<ApiKeySecret> regenerate(qint64 id);
    QCoro::Task<ApiAck> remove(qint64 id);
};

} // namespace pv
