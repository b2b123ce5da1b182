#pragma once

#include "data/models/api_keys/app_version.h"
#include "data/repositories/base_repository.h"

#include <memory>

namespace pv {

// One page of release notes.
struct AppVersionPage
{
    QList<AppVersion> versions;
    bool hasMore = false;
    qint64 page = 1;
};

// The release notes, read from the web application's API root (the mobile
// root without its final "/mobile") with the signed-in user's token.
class ChangelogRepository : public BaseRepository
{
public:
    explicit ChangelogRepository(ApiClient &api);
    ~ChangelogRepository() override;

    // The web client, carrying the shared client's current token.
    ApiClient &_client();
    const ApiClient &webClient() const { return *_webClient; }

    QCoro::Task<AppVersionPage> page(QString locale, qint64 page, std::optional<QString> platform);

private:
    std::unique_ptr<ApiClient> _webClient;
};

} // namespace pv
