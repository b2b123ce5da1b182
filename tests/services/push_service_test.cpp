#include "platform/channels/method_channel.h"
#include "services/push/push_service.h"
#include "support/signed_in_session.h"

#include <QTest>

namespace pv::test {

// A scripted host on the "pelvaro/push" channel.
class PushServiceTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PushService::reset();
        resetMethodChannels();
        server.addRoute("POST", "/push/register", [this](const StandinRequest &request) {
            registrations.push_back(request.jsonObject());
            return StandinResponse::json(200, Json{{"success", true}});
        });
    }
    void TearDown() override
    {
        SignedInFixture::TearDown();
    }
    void bindHost()
    {
        MethodChannel(PushService::kChannel, ChannelSide::Host)
            .setMethodCallHandler([this](MethodCall call) -> QCoro::Task<Json> {
                calls.append(call.method);
                if (call.method == QLatin1String("token"))
                    co_return hostToken;
                if (call.method == QLatin1String("initialTap")) {
                    Json payload = pendingTap;
                    pendingTap = nullptr;
                    co_return payload;
                }
                if (call.method == QLatin1String("show"))
                    co_return Json(showAnswer);
                co_return Json(nullptr);
            });
    }
    QCoro::Task<Json> hostSays(QString method, Json arguments)
    {
        return MethodChannel(PushService::kChannel, ChannelSide::Host).invokeMethod(std::move(method), std::move(arguments));
    }

    Json hostToken = nullptr;
    Json pendingTap = nullptr;
    bool showAnswer = true;
    QStringList calls;
    std::vector<Json> registrations;
};

TEST_F(PushServiceTest, WithoutAHostEverythingIsQuietlyUnavailable)
{
    EXPECT_FALSE(runTask(PushService::status()));
    EXPECT_FALSE(runTask(PushService::showLocal(QStringLiteral("b"), Json::object(), "pv-test-1", "t")));
    runTask(PushService::registerPush(*client));
    EXPECT_EQ(PushService::changes(), 1);
    EXPECT_TRUE(registrations.empty());
}

TEST_F(PushServiceTest, TokenReportsRegisterOncePerNewToken)
{
    signIn();
    hostToken = Json{{"token", "abc123"}, {"environment", "development"}};
    bindHost();
    runTask(PushService::registerPush(*client));
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].dump(),
              R"({"device_token":"abc123","platform":"macos","environment":"development","distribution":"dmg"})");
    EXPECT_EQ(PushService::registeredToken(), std::optional<QString>("abc123"));
    EXPECT_EQ(PushService::changes(), 2); // the registration, then the end of register

    runTask(hostSays("token", Json{{"token", "abc123"}}));
    EXPECT_EQ(registrations.size(), 1u);
    runTask(hostSays("error", Json("no network")));
    EXPECT_EQ(PushService::lastError(), std::optional<QString>("no network"));
    EXPECT_EQ(PushService::changes(), 3);
    runTask(hostSays("token", Json{{"token", "def456"}}));
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[1]["environment"], "production"); // the report had none
    EXPECT_EQ(PushService::environment(), std::optional<QString>("development")); // kept
    EXPECT_FALSE(PushService::lastError());
    EXPECT_EQ(PushService::changes(), 4);
}

TEST_F(PushServiceTest, TapsWaitForTheHandlerAndLocalClicksRunTheirAction)
{
    bindHost();
    runTask(PushService::warmUp());
    pendingTap = Json{{"type", "invoice"}, {"id", 5}};
    runTask(PushService::consumeTap()); // no handler yet: the tap stays with the host
    EXPECT_FALSE(calls.contains("initialTap"));
    std::vector<Json> tapped;
    PushService::tapHandler = [&](const Json &payload) { tapped.push_back(payload); };
    runTask(hostSays("tap", nullptr));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0]["type"], "invoice");

    int clicked = 0;
    EXPECT_TRUE(runTask(PushService::notifyLocal(QStringLiteral("Salut"), "pv-msg-1", "Anne", [&] { ++clicked; })));
    pendingTap = Json{{"pv_local_click", "pv-msg-1"}};
    runTask(hostSays("tap", nullptr));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(tapped.size(), 1u); // never handed to the tap handler
    pendingTap = Json{{"pv_local_click", "pv-msg-1"}};
    runTask(hostSays("tap", nullptr)); // already used: nothing
    EXPECT_EQ(clicked, 1);

    showAnswer = false;
    EXPECT_FALSE(runTask(PushService::notifyLocal(std::nullopt, "pv-msg-2", "Anne", [&] { ++clicked; })));
    EXPECT_EQ(PushService::localClickCount(), 0);
    showAnswer = true;
    for (int i = 0; i < 60; ++i)
        runTask(PushService::notifyLocal(std::nullopt, QStringLiteral("pv-msg-x%1").arg(i), "A", [] {}));
    EXPECT_EQ(PushService::localClickCount(), 51);
}

} // namespace pv::test
