#include "core/api/api_fixture.h"
#include "core/session/app_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "features/common/list_columns/list_presets.h"
#include "features/common/list_columns/remote_list_flags.h"
#include "support/fake_clock.h"

#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace pv::test {

namespace {

PvColumnPreset preset(std::initializer_list<std::pair<const char *, bool>> columns)
{
    PvColumnPreset result;
    for (const auto &[id, visible] : columns)
        result.columns.append(PvColumnPrefItem{QString::fromLatin1(id), visible});
    return result;
}

} // namespace

TEST(PvColumnPreset, ReadsTolerantlyAndWritesItsWireForm)
{
    const Json json = Json::parse(R"({"v":1,"columns":[
        {"id":"number","visible":1}, {"id":"number","visible":false}, {"id":"","visible":true},
        "junk", {"id":"date","visible":"1"}, {"id":"client","visible":"true"}, {"id":"total","visible":0},
        {"id":"due","visible":"yes"}, {"id":7}]})");
    const std::optional<PvColumnPreset> read = PvColumnPreset::fromJson(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, preset({{"number", true}, {"date", true}, {"client", true}, {"total", false},
                             {"due", false}, {"7", false}}));
    EXPECT_FALSE(PvColumnPreset::fromJson(Json{{"columns", "number"}}));
    EXPECT_FALSE(PvColumnPreset::fromJson(Json::array()));
    EXPECT_EQ(preset({{"a", true}}).toJson().dump(), R"({"v":1,"columns":[{"id":"a","visible":true}]})");
}

class ListPresetsTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(std::make_shared<MemorySecretBackend>());
        SecureStore::resetRun();
        presets.setPreferenceStore(prefs.get());
        session = std::make_unique<AppSession>(*client);
        session->provideTo(&page);
        firstUser = server.addUser(Json{{"email", "an@example.be"}}, "pw-one");
        secondUser = server.addUser(Json{{"email", "bo@example.be"}}, "pw-two");
        installServerPresets();
        signIn(firstUser);
    }
    void TearDown() override
    {
        session.reset();
        ApiFixture::TearDown();
    }

    void signIn(qint64 user)
    {
        runTask(session->adoptToken(server.issueToken(user), Json{{"id", user}}));
    }

    // The server's presets of every user, kept by the test.
    void installServerPresets()
    {
        server.addRoute("GET", "/list-presets", [this](const StandinRequest &request) {
            Json data = Json::object();
            for (auto it = stored[request.userId].constBegin(); it != stored[request.userId].constEnd(); ++it)
                data[it.key().toStdString()] = it.value();
            return StandinResponse::json(200, Json{{"data", data}});
        });
        server.addRoute("GET", "/list-presets/{key}", [this](const StandinRequest &request) {
            return StandinResponse::json(200, Json{{"data", stored[request.userId].value(request.param("key"))}});
        });
        server.addRoute("PUT", "/list-presets/{key}", [this](const StandinRequest &request) {
            stored[request.userId].insert(request.param("key"), request.jsonObject()["payload"]);
            return StandinResponse::json(200, Json{{"success", true}});
        });
        server.addRoute("DELETE", "/list-presets/{key}", [this](const StandinRequest &request) {
            stored[request.userId].remove(request.param("key"));
            return StandinResponse::json(200, Json{{"success", true}});
        });
    }
    size_t requests(const QByteArray &method, const QString &pattern) const
    {
        return server.journalFor(method, pattern).size();
    }

    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    ListPresets presets;
    std::unique_ptr<AppSession> session;
    QWidget page;
    qint64 firstUser = 0;
    qint64 secondUser = 0;
    QHash<qint64, QMap<QString, Json>> stored;
};

TEST_F(ListPresetsTest, OpeningLoadsOnceThenRefreshesAKeyAtMostEvery30s)
{
    stored[firstUser].insert("invoices", preset({{"number", true}}).toJson());
    runTask(presets.open(&page, "invoices"));
    EXPECT_TRUE(presets.loaded());
    EXPECT_EQ(presets.of("invoices"), preset({{"number", true}}));
    runTask(presets.open(&page, "invoices"));
    EXPECT_EQ(requests("GET", "/list-presets"), 1u);
    EXPECT_EQ(requests("GET", "/list-presets/{key}"), 0u);

    stored[firstUser].insert("invoices", preset({{"total", true}}).toJson());
    clock.advance(std::chrono::seconds(31));
    runTask(presets.open(&page, "invoices"));
    EXPECT_EQ(requests("GET", "/list-presets/{key}"), 1u);
    EXPECT_EQ(presets.of("invoices"), preset({{"total", true}}));
}

TEST_F(ListPresetsTest, AnUnsentChangeGoesFirstAndTheDevicesVersionWins)
{
    server.addFault("PUT", "/list-presets/{key}", StandinFault::answer(503).times(2));
    stored[firstUser].insert("quotes", preset({{"server", true}}).toJson());
    runTask(presets.save(&page, "quotes", preset({{"device", true}})));
    EXPECT_TRUE(presets.isDirty("quotes"));
    EXPECT_TRUE(prefs->value(QStringLiteral("pv.listpresets.u%1").arg(firstUser)).toString().contains("device"));

    // The push before the full load fails again: the device still wins.
    runTask(presets.open(&page, "quotes"));
    EXPECT_EQ(requests("PUT", "/list-presets/{key}"), 2u);
    EXPECT_EQ(presets.of("quotes"), preset({{"device", true}}));
    EXPECT_TRUE(presets.isDirty("quotes"));

    // A fresh start with the server reachable sends it before loading.
    ListPresets restarted;
    restarted.setPreferenceStore(prefs.get());
    runTask(restarted.open(&page, "quotes"));
    EXPECT_FALSE(restarted.isDirty("quotes"));
    EXPECT_EQ(PvColumnPreset::fromJson(stored[firstUser].value("quotes")), preset({{"device", true}}));
    EXPECT_EQ(restarted.of("quotes"), preset({{"device", true}}));
}

TEST_F(ListPresetsTest, AListAskedForBeforeAChangeNeverUndoesItOnceSent)
{
    // The full list is held back until the change below is saved and pushed.
    StandinResponder heldList;
    server.addAsyncRoute("GET", "/list-presets", [&heldList](const StandinRequest &, StandinResponder respond) {
        heldList = std::move(respond);
    });
    auto opening = presets.open(&page, "suppliers");
    for (int i = 0; i < 400 && !heldList; ++i)
        QTest::qWait(5);
    ASSERT_TRUE(heldList) << "the full load is on its way";

    runTask(presets.save(&page, "suppliers", preset({{"city", true}})));
    EXPECT_FALSE(presets.isDirty("suppliers")) << "pushed while the list travelled";
    heldList(StandinResponse::json(200, Json{{"data", Json::object()}})); // answered from before the push
    runTask(std::move(opening));
    EXPECT_TRUE(presets.loaded());
    EXPECT_EQ(presets.of("suppliers"), preset({{"city", true}}));

    // The same for a single key refreshed after the quiet period.
    StandinResponder heldKey;
    server.addAsyncRoute("GET", "/list-presets/{key}", [&heldKey](const StandinRequest &, StandinResponder respond) {
        heldKey = std::move(respond);
    });
    clock.advance(std::chrono::seconds(31));
    auto refreshing = presets.open(&page, "suppliers");
    for (int i = 0; i < 400 && !heldKey; ++i)
        QTest::qWait(5);
    ASSERT_TRUE(heldKey);
    runTask(presets.save(&page, "suppliers", preset({{"vat", true}})));
    heldKey(StandinResponse::json(200, Json{{"data", preset({{"city", true}}).toJson()}}));
    runTask(std::move(refreshing));
    EXPECT_EQ(presets.of("suppliers"), preset({{"vat", true}}));
}

TEST_F(ListPresetsTest, ChoosingTheDefaultsRemovesThePresetEverywhere)
{
    runTask(presets.save(&page, "orders", preset({{"number", false}})));
    ASSERT_TRUE(stored[firstUser].contains("orders"));
    ListColumnChoice defaults;
    defaults.restoreDefaults = true;
    EXPECT_TRUE(runTask(presets.applyChoice(&page, "orders", defaults)));
    EXPECT_FALSE(presets.of("orders"));
    EXPECT_FALSE(stored[firstUser].contains("orders"));
    EXPECT_EQ(requests("DELETE", "/list-presets/{key}"), 1u);
    EXPECT_FALSE(presets.isDirty("orders"));
    EXPECT_FALSE(runTask(presets.applyChoice(&page, "orders", std::nullopt)));
}

TEST_F(ListPresetsTest, AChangeOfUserEmptiesMemoryAndDropsTheOldUsersLateAnswer)
{
    stored[firstUser].insert("invoices", preset({{"first", true}}).toJson());
    StandinResponder held;
    server.addAsyncRoute("GET", "/list-presets", [&held](const StandinRequest &, StandinResponder respond) {
        held = std::move(respond);
    });
    runTask(presets.save(&page, "invoices", preset({{"first", true}})));
    auto firstLoad = presets.open(&page, "invoices");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(held); }, 5000));

    signIn(secondUser);
    runTask(presets.save(&page, "credit-notes", preset({{"second", true}})));
    EXPECT_EQ(presets.userId(), secondUser);
    EXPECT_FALSE(presets.of("invoices"));

    held(StandinResponse::json(200, Json{{"data", Json{{"invoices", preset({{"first", true}}).toJson()}}}}));
    runTask(std::move(firstLoad));
    EXPECT_FALSE(presets.of("invoices"));
    EXPECT_EQ(presets.of("credit-notes"), preset({{"second", true}}));
    // The first user's copy stays on the device under its own key.
    EXPECT_TRUE(prefs->value(QStringLiteral("pv.listpresets.u%1").arg(firstUser)).toString().contains("first"));
}

class RemoteListFlagsTest : public ApiFixture
{
protected:
    FakeClock clock;
    RemoteListFlags flags;
};

TEST_F(RemoteListFlagsTest, ReadsTheFlagAtMostOnceAMinuteWithoutToken)
{
    client->setToken(QStringLiteral("secret-token"));
    flags.setApiRoot(server.baseUrlText());
    int changes = 0;
    QObject::connect(&flags, &RemoteListFlags::changed, [&changes] { ++changes; });
    route("GET", "/app-settings",
          StandinResponse::json(200, Json{{"data", Json{{"purchases_show_check_column", "1"}}}}));
    runTask(flags.refresh());
    EXPECT_TRUE(flags.purchasesShowCheckColumn());
    EXPECT_EQ(changes, 1);
    const StandinJournalEntry entry = server.journalFor("GET", "/app-settings").front();
    EXPECT_TRUE(standinHeaderValue(entry.headers, "Authorization").isEmpty());

    server.addFault("GET", "/app-settings", StandinFault::answer(500));
    clock.advance(std::chrono::seconds(61));
    runTask(flags.refresh());
    EXPECT_TRUE(flags.purchasesShowCheckColumn()); // a failure keeps the last value
    clock.advance(std::chrono::seconds(30));
    runTask(flags.refresh());
    EXPECT_EQ(server.journalFor("GET", "/app-settings").size(), 2u);
}

} // namespace pv::test
