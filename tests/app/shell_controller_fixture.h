#pragma once

#include "app/shell/shell_controller.h"
#include "app_test_support.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/clock.h"
#include "core/session/company_caches.h"
#include "data/repositories/repositories.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

namespace pv::test {

// A signed-in user of two companies (42, the default, and 43) on the
// stand-in, a shell controller over them and a fake clock.
class ShellControllerFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        Clock::setInstance(&clock);
        Json &user = *server.user(userId);
        user["shops"] = Json::array({Json{{"id", 42}, {"name", "Menuiserie Dupont"}},
                                     Json{{"id", 43}, {"name", "Conseil Dupont"}}});
        user["default_shop_id"] = 42;
        route("GET", QStringLiteral("/bank-sync/status"), Json{{"linked", false}, {"accounts", Json::array()}});
        route("GET", QStringLiteral("/peppol/settings"), Json::object());
        route("GET", QStringLiteral("/notifications"), Json{{"data", Json::array()}});
        route("GET", QStringLiteral("/countries"), Json{{"data", Json::array()}});
        repos = std::make_unique<Repositories>(*client);
        cacheOwner = std::make_unique<QObject>();
        CompanyCaches::add(cacheOwner.get(), [this] { ++cacheClears; });
        shell = std::make_unique<ShellController>(ShellController::Deps{*repos, *session, storeSav, quoteRequests,
                                                                         teams, prefs.get(), nullptr});
    }
    void TearDown() override
    {
        shell.reset();
        cacheOwner.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }

    // Signs in and runs the shell's first load.
    void start()
    {
        signIn();
        runTask(session->restore());
        runTask(shell->load());
    }

    FakeClock clock;
    StoreSavFlags storeSav;
    QuoteRequestsFlags quoteRequests;
    TeamsFlags teams;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QObject> cacheOwner;
    int cacheClears = 0;
    std::unique_ptr<ShellController> shell;
};

} // namespace pv::test
