#pragma once

#include "offline_fixture.h"

#include "core/api/api_client.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/sync/offline_entity.h"
#include "offline/sync/sync_engine.h"
#include "standin_sync_routes.h"
#include "support/clock_driver.h"
#include "support/standin_fixture.h"

namespace pv::test {

// The sync engine of a signed-in user on a real client with the offline
// gateway installed, against the stand-in's synchronisation routes.
class SyncFixture : public OfflineFixture, protected StandinFixture
{
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        startStandin();
        signIn(Json{{"email", "an@example.be"}});
        network.probe = [] { return answer(false); };
        network.dnsLookup = [] { return answer(false); };
        gateway = std::make_shared<OfflineDeviceGateway>(
            &network, [this] { return std::optional<qint64>(shop); }, [this] { return store; });
        client->setGateway(gateway);
        openStore();
        engine = std::make_unique<SyncEngine>(*client, [this] { return store; }, [this] { return shop; });
    }
    void TearDown() override
    {
        if (engine && engine->isRunning())
            runWithClock(engine->cancel(), clock);
        engine.reset();
        client.reset();
        OfflineFixture::TearDown();
    }

    static QCoro::Task<bool> answer(bool value) { co_return value; }

    StandinSync &routes() { return StandinSync::of(server); }
    StandinCollection &kind(const QString &entity) { return server.collection(StandinSync::collectionOf(entity)); }

    // `count` records of a kind with ids 1..count.
    void seed(const QString &entity, int count, int firstId = 1)
    {
        StandinCollection &items = kind(entity);
        for (int i = firstId; i < firstId + count; ++i) {
            Json record = Json::object();
            record["id"] = i;
            record["name"] = entity.toStdString() + " " + std::to_string(i);
            record["date"] = "2024-01-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
            record["amount"] = i * 10;
            items.insert(record);
        }
    }

    void sync(bool full = false, bool incrementalOnly = false)
    {
        runWithClock(engine->start(full, incrementalOnly), clock, std::chrono::milliseconds(50),
                     std::chrono::seconds(60));
    }

    // Every record of every kind on the device equals the stand-in's.
    void expectConverged()
    {
        for (const QString &entity : OfflineEntity::entities()) {
            const StandinCollection &items = kind(entity);
            EXPECT_EQ(runTask(store->countEntities(entity, shop)), items.size()) << entity.toStdString();
            for (const Json &record : items.records()) {
                const std::optional<Json> held = runTask(store->getEntity(entity, shop, record["id"].get<qint64>()));
                ASSERT_TRUE(held.has_value()) << entity.toStdString() << " " << record["id"];
                EXPECT_EQ(*held, record) << entity.toStdString();
            }
        }
    }

    std::vector<StandinJournalEntry> requests(const QString &path) const { return server.journalFor("GET", path); }

    FakeClock clock;
    NetworkStatus network;
    std::shared_ptr<OfflineDeviceGateway> gateway;
    std::unique_ptr<SyncEngine> engine;
    qint64 shop = 1;
};

} // namespace pv::test
