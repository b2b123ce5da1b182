#pragma once

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/offline_gateway.h"
#include "support/run_task.h"
#include "standin_server.h"

#include <QHash>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pv::test {

// The offline mode as the client sees it, scripted by the test.
class ScriptedGateway final : public OfflineGateway
{
public:
    bool offline = false;
    bool networkInterface = true;
    QHash<QString, Json> knownGets;     // path -> device answer
    QHash<QString, QByteArray> knownFiles;
    int networkOk = 0;
    int networkErrors = 0;
    std::vector<std::pair<QString, Json>> recorded;

    bool isOffline() const override { return offline; }
    bool hasInterface() const override { return networkInterface; }
    void onNetworkOk() override { ++networkOk; }
    void onNetworkError() override { ++networkErrors; }
    QCoro::Task<std::optional<Json>> resolveGet(QString path, std::optional<Json>) override
    {
        if (!knownGets.contains(path))
            co_return std::nullopt;
        Json answer = knownGets.value(path);
        answer["_offline"] = true;
        co_return answer;
    }
    void recordGet(const QString &path, const std::optional<Json> &, const Json &answer) override
    {
        recorded.emplace_back(path, answer);
    }
    QCoro::Task<std::optional<QByteArray>> resolveBytes(QString path) override
    {
        if (!knownFiles.contains(path))
            co_return std::nullopt;
        co_return knownFiles.value(path);
    }
};

// A stand-in on loopback and a client pointed at it. The class-level hooks of
// the client are put back after each test.
class ApiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        client = std::make_unique<ApiClient>(server.baseUrlText());
    }
    void TearDown() override
    {
        client.reset();
        processEvents();
    }

    // A public route answering `answer` to any method given.
    void route(const QByteArray &method, const QString &path, StandinResponse answer)
    {
        server.addRoute(method, path, [answer](const StandinRequest &) { return answer; }, StandinAccess::Public);
    }

    std::shared_ptr<ScriptedGateway> installGateway()
    {
        auto gateway = std::make_shared<ScriptedGateway>();
        client->setGateway(gateway);
        return gateway;
    }

    // Waits (bounded) until the stand-in has received `count` requests.
    bool waitForRequests(size_t count)
    {
        return QTest::qWaitFor([&] { return server.journal().size() >= count; }, 5000);
    }

    template<typename T>
    static std::optional<ApiException> apiFailure(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const ApiException &e) {
            return e;
        }
        return std::nullopt;
    }

    StandinServer server;
    std::unique_ptr<ApiClient> client;

private:
};

} // namespace pv::test
