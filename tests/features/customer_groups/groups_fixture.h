#pragma once

#include "data/repositories/customer_groups_repository.h"
#include "data/repositories/repositories.h"
#include "features/customer_groups/customer_groups_cache.h"
#include "standin_demo_seed.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pv::customer_groups::test {

// The demonstration company on the stand-in, signed in, with the registry
// of repositories and a window that hosts toasts and modals.
class GroupsFixture : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        const qint64 user = standinSeedDemo(server);
        client->setToken(server.issueToken(user));
        repos = std::make_unique<Repositories>(*client);
        CustomerGroupsCache::clear();
        PvFonts::loadBundled();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        PvOverlayHost::of(window.get());
    }
    void TearDown() override
    {
        PvToast::discardAll();
        window.reset();
        pv::test::processEvents();
        CustomerGroupsCache::clear();
    }

    CustomerGroupsRepository &groups() { return *repos->customerGroups; }
    // Lets events run until `done` holds or `ms` of real time passed.
    static bool waitFor(const std::function<bool()> &done, int ms = 5000)
    {
        return QTest::qWaitFor(done, ms);
    }
    // The messages of the toasts on screen.
    static QStringList toasts()
    {
        QStringList shown;
        for (const PvToastPtr &toast : PvToast::list())
            shown.append(toast->message);
        return shown;
    }
    // A refusal of the server without code: the group routes are missing.
    void withoutGroupRoutes(const QByteArray &method, const QString &pattern, int status = 405)
    {
        server.addFault(method, pattern, StandinFault::answer(status, Json{{"message", "Method Not Allowed"}}));
    }

    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
};

} // namespace pv::customer_groups::test
