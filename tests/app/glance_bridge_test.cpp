#include "app/panel/glance_bridge.h"
#include "app/routing/router_gates.h"
#include "app_test_support.h"
#include "platform/channels/method_channel.h"
#include "platform/panel/panel_host.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

// The shell as the bridge sees it: a company id, a list of companies and a
// change notifier (any object with changed() serves).
struct FakeShell
{
    std::optional<qint64> shop;
    QList<GlanceShop> shops;
    RouterGates notifier;
    void notify() { emit notifier.changed(); }
};

class GlanceBridgeTest : public test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        Clock::setInstance(&clock);
        MethodChannel(panelChannelName(), ChannelSide::Host)
            .setMethodCallHandler([this](MethodCall call) {
                calls.push_back(call.method);
                arguments.push_back(call.arguments);
                if (call.method == QLatin1String("setPanelProtection") && protectionAnswer)
                    return answer(*protectionAnswer);
                return answerNull();
            });
        route("GET", QStringLiteral("/glance"), Json{{"revenue", Json{{"period", Json{{"key", "year"}}}}}, {"reminders", Json::array()}});
        GlanceBridge::Inputs in;
        in.shell = &shell.notifier;
        in.currentShopId = [this] { return shell.shop; };
        in.shops = [this] { return shell.shops; };
        in.languageCode = [] { return QStringLiteral("fr"); };
        in.go = [this](const QString &location) { went.append(location); };
        in.currentLocation = [this] { return went.isEmpty() ? QString() : went.last(); };
        in.showLinkError = [this] { ++linkErrors; };
        in.openVoice = [this] {
            ++voiceOpened;
            return done();
        };
        in.switchShop = [this](qint64 id) {
            shell.shop = id;
            shell.notify();
            return done();
        };
        bridge = std::make_unique<GlanceBridge>(*session, in);
    }
    void TearDown() override
    {
        bridge.reset();
        SignedInFixture::TearDown();
    }
    static QCoro::Task<void> done() { co_return; }
    static QCoro::Task<Json> answerNull() { co_return Json(nullptr); }
    static QCoro::Task<Json> answer(Json value) { co_return value; }
    QStringList newCalls()
    {
        test::processEvents(10);
        QStringList fresh = calls.mid(seen);
        seen = calls.size();
        return fresh;
    }
    bool waitForCall(const QString &method)
    {
        return test::TaskRunner::waitUntil([this, method] { return calls.mid(seen).contains(method); });
    }

    test::FakeClock clock;
    FakeShell shell;
    QStringList calls;
    std::vector<Json> arguments;
    qsizetype seen = 0;
    QStringList went;
    int linkErrors = 0;
    int voiceOpened = 0;
    std::optional<Json> protectionAnswer;
    std::unique_ptr<GlanceBridge> bridge;
};

TEST_F(GlanceBridgeTest, PublishesOncePerChangeAndClearsOnceOnSignOut)
{
    session->restore(); // no token: signed out
    ASSERT_TRUE(test::TaskRunner::waitUntil([this] { return session->state() == SessionState::signedOut; }));
    bridge->start();
    EXPECT_EQ(newCalls().filter(QRegularExpression(QStringLiteral("^(clear|setSession)$"))), QStringList{"clear"});
    shell.notify();
    EXPECT_TRUE(newCalls().filter(QStringLiteral("clear")).isEmpty()) << "a second sign-out notice sends nothing";

    shell.shop = 42;
    shell.shops = {GlanceShop{42, QStringLiteral("Menuiserie"), std::nullopt, std::nullopt},
                   GlanceShop{43, QStringLiteral("Conseil"), std::nullopt, QStringLiteral("SRL")}};
    struct Row
    {
        const char *what;
        std::function<void()> change;
        QStringList expected;
    };
    const Row rows[] = {
        {"sign-in", [this] { signIn(); }, {"setSession", "saveGlance"}},
        {"nothing the panel shows changed", [this] { shell.notify(); }, {}},
        {"a company renamed", [this] { shell.shops[0].name = QStringLiteral("Menuiserie SA"); shell.notify(); },
         {"setSession", "saveGlance"}},
        {"a company switch in the app", [this] { shell.shop = 43; shell.notify(); },
         {"clearData", "setSession", "saveGlance"}},
        {"sign-out", [this] { signOut(); }, {"clear"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        if (!row.expected.isEmpty()) {
            ASSERT_TRUE(waitForCall(row.expected.last()));
        }
        EXPECT_EQ(newCalls().filter(QRegularExpression(QStringLiteral("^(clear|clearData|setSession|saveGlance)$"))),
                  row.expected);
    }
    // The session record of the last publication.
    const auto at = std::find(calls.rbegin(), calls.rend(), QStringLiteral("setSession"));
    const Json record = arguments[size_t(std::distance(at, calls.rend()) - 1)];
    EXPECT_EQ(record["activeShopId"], Json(43));
    EXPECT_EQ(record["userId"], Json(userId));
    EXPECT_EQ(record["shops"][1], (Json{{"id", 43}, {"name", "Conseil"}, {"legalForm", "SRL"}}));
}

TEST_F(GlanceBridgeTest, FiguresOfACompanyLeftMeanwhileAreNotSent)
{
    shell.shop = 42;
    shell.shops = {GlanceShop{42, QStringLiteral("A"), {}, {}}, GlanceShop{43, QStringLiteral("B"), {}, {}}};
    signIn();
    bridge->start();
    ASSERT_TRUE(waitForCall(QStringLiteral("saveGlance")));
    newCalls();
    std::vector<StandinResponder> held;
    server.addAsyncRoute("GET", QStringLiteral("/glance"),
                         [&held](const StandinRequest &, StandinResponder respond) { held.push_back(std::move(respond)); });
    test::TaskRunner refreshing(bridge->refresh());
    ASSERT_TRUE(test::TaskRunner::waitUntil([&held] { return held.size() == 1; }));
    // The panel switches company while the figures are on their way.
    test::runTask(MethodChannel(panelChannelName(), ChannelSide::Host).invokeMethod(QStringLiteral("panelShopSwitched"), Json(43)));
    held[0](StandinResponse::json(200, Json{{"reminders", Json::array()}, {"revenue", Json{{"period", Json{{"key", "year"}}}}}}));
    ASSERT_TRUE(refreshing.wait());
    ASSERT_TRUE(test::TaskRunner::waitUntil([&held] { return held.size() == 2; }));
    held[1](StandinResponse::json(200, Json{{"reminders", Json::array()}, {"revenue", Json{{"period", Json{{"key", "year"}}}}}}));
    ASSERT_TRUE(waitForCall(QStringLiteral("saveGlance")));
    const QStringList sent = newCalls().filter(QRegularExpression(QStringLiteral("^(clearData|setSession|saveGlance)$")));
    EXPECT_EQ(sent, (QStringList{"setSession", "saveGlance"})) << "one snapshot, for the new company, no clearData";
    EXPECT_EQ(arguments.back()["shopId"], Json(43));
    EXPECT_EQ(requests("GET", QStringLiteral("/todo-tasks")), 0u) << "the figures carried reminders";
    EXPECT_EQ(requests("GET", QStringLiteral("/siri/summary")), 0u) << "the revenue period was the year";
}

TEST_F(GlanceBridgeTest, LinksOpenOnlyCompaniesOfTheUser)
{
    shell.shop = 42;
    shell.shops = {GlanceShop{42, QStringLiteral("A"), {}, {}}, GlanceShop{43, QStringLiteral("B"), {}, {}}};
    signIn();
    bridge->start();
    struct Row
    {
        const char *link;
        const char *went;
        int errors;
        qint64 shopAfter;
    };
    const Row rows[] = {
        {"pelvaro://sync", "/sync", 0, 42},
        {"pelvaro://shop/99/dashboard", "/dashboard", 1, 42},
        {"not a link", nullptr, 0, 42},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        went.clear();
        linkErrors = 0;
        test::runTask(bridge->handleLinkSafely(QString::fromLatin1(row.link)));
        EXPECT_EQ(went.isEmpty() ? QString() : went.first(), row.went ? QString::fromLatin1(row.went) : QString());
        EXPECT_EQ(linkErrors, row.errors);
        EXPECT_EQ(shell.shop, row.shopAfter);
    }
    EXPECT_THROW(test::runTask(MethodChannel(panelChannelName(), ChannelSide::Host).invokeMethod(QStringLiteral("bogus"))),
                 std::exception);
}

// The voice link opens the assistant listening 450 ms later (the panel has
// closed by then), and only while the user is still signed in.
TEST_F(GlanceBridgeTest, VoiceLinkListensOnlyAfterThePanelClosedAndWhileSignedIn)
{
    const QString voice = QStringLiteral("pelvaro://intelligence/voice");
    struct Row
    {
        const char *what;
        bool signedIn;
        bool signOutMeanwhile;
        int opened;
    };
    const Row rows[] = {
        {"signed in", true, false, 1},
        {"signed out before the delay ended", true, true, 0},
        {"signed out", false, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        voiceOpened = 0;
        if (row.signedIn)
            signIn();
        test::TaskRunner opening(bridge->handleLinkSafely(voice));
        test::processEvents(10);
        if (row.signedIn) {
            clock.advance(GlanceBridge::kVoiceDelay - std::chrono::milliseconds(1));
            test::processEvents(10);
            EXPECT_EQ(voiceOpened, 0) << "before 450 ms";
        }
        if (row.signOutMeanwhile)
            signOut();
        clock.advance(std::chrono::milliseconds(1));
        ASSERT_TRUE(opening.wait());
        EXPECT_EQ(voiceOpened, row.opened);
        EXPECT_TRUE(went.isEmpty()) << "the voice link goes nowhere else";
        if (session->state() == SessionState::signedIn)
            signOut();
    }
}

// The profile's switch of the panel's protection: nothing is sent before the
// bridge has started, and the host's answer decides the state.
TEST_F(GlanceBridgeTest, PanelProtectionFollowsTheHostsAnswer)
{
    protectionAnswer = Json(true);
    EXPECT_FALSE(test::runTask(GlanceBridge::setPanelProtection(true)));
    EXPECT_FALSE(calls.contains(QStringLiteral("setPanelProtection"))) << "no bridge started";

    bridge->start();
    struct Row
    {
        const char *what;
        bool asked;
        Json answer;
        bool after;
    };
    const Row rows[] = {
        {"host agrees", true, Json(true), true},
        {"host answers nothing", false, Json(nullptr), true},
        {"host refuses to protect", true, Json(false), false},
        {"host answers a text", true, Json("yes"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        protectionAnswer = row.answer;
        arguments.clear();
        calls.clear();
        seen = 0;
        EXPECT_EQ(test::runTask(GlanceBridge::setPanelProtection(row.asked)), row.after);
        EXPECT_EQ(GlanceBridge::panelProtection(), row.after);
        ASSERT_EQ(calls.count(QStringLiteral("setPanelProtection")), 1);
        EXPECT_EQ(arguments[size_t(calls.indexOf(QStringLiteral("setPanelProtection")))], Json({{"enabled", row.asked}}));
    }
}

} // namespace
} // namespace pv
