#pragma once

#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "support/standin_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace pv::test {

// A signed-in client on the stand-in and the registry on it, provided to
// `host` so that the tag pieces find it as the application's does.
class TagsFixture : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        signIn(Json{{"id", 1}, {"email", "owner@example.be"}});
        repos = std::make_unique<Repositories>(*client);
        host = std::make_unique<QObject>();
        repos->provideTo(host.get());
    }
    void TearDown() override
    {
        host.reset();
        repos.reset();
        client.reset();
    }
    static Json tagJson(qint64 id, const char *name, const char *color = "#007AFF", int customers = 0)
    {
        return Json{{"id", id}, {"name", name}, {"color", color}, {"customers_count", customers}};
    }
    // Serves GET /tags with whatever `tags` holds at the time of the request.
    void serveTags(std::shared_ptr<Json> tags)
    {
        serveWith("GET", QStringLiteral("/tags"),
                  [tags](const StandinRequest &) { return StandinResponse::json(200, Json{{"data", *tags}}); });
    }
    static void settle(int ms = 50) { QTest::qWait(ms); }

    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QObject> host;
};

} // namespace pv::test
