#include "core/api/api_texts.h"
#include "core/json/json_bounds.h"
#include "support/deep_json.h"
#include "sync_fixture.h"

namespace pv::test {
namespace {

class OfflineBounds : public SyncFixture
{
};

// What the store would encrypt, and what it would open, is bounded like an
// answer: a deep value is refused with a clear error, the store keeps serving.
TEST_F(OfflineBounds, TheStoreRefusesDeepValues)
{
    const QByteArray key = runTask(OfflineCrypto::key());
    for (const DeepCase &c : kDeepCases) {
        SCOPED_TRACE(c.name);
        // Handed over, never copied: a copy of such a value would itself recurse.
        EXPECT_THROW(runTask(store->putKv(shop, QStringLiteral("deep"), deepJsonValue(c.depth, c.shape))),
                     MalformedJsonError);
        if (c.shape == DeepShape::MemberThenMember) {
            Json record = deepJsonValue(c.depth, c.shape, 5);
            std::vector<Json> page;
            page.push_back(Json{{"id", 4}, {"name", "plain"}});
            page.push_back(std::move(record));
            EXPECT_THROW(runTask(store->putEntities(QStringLiteral("customers"), shop, std::move(page))),
                         MalformedJsonError);
        }
        // A stored blob holding deep text, opened inline (small) and on a worker (large).
        for (const int depth : {kJsonMaxDepth * 2, c.depth}) {
            SCOPED_TRACE(depth);
            const QByteArray blob = OfflineCrypto::_enc(key, deepJsonText(depth, c.shape));
            EXPECT_THROW(runTask(OfflineCrypto::decryptJson(blob)), MalformedJsonError);
            const std::vector<std::optional<Json>> opened = runTask(OfflineCrypto::decryptJsonBatch({blob}));
            ASSERT_EQ(opened.size(), size_t(1));
            EXPECT_FALSE(opened[0].has_value());
        }
    }
    runTask(store->putKv(shop, QStringLiteral("plain"), Json{{"a", 1}}));
    EXPECT_EQ(runTask(store->getKv(shop, QStringLiteral("plain"))), (Json{{"a", 1}}));
    EXPECT_EQ(runTask(store->countEntities(QStringLiteral("customers"), shop)), 0);
}

// A synchronisation page nested too deep stops that kind with the clear
// message and stores nothing of it; the run does not crash.
TEST_F(OfflineBounds, ADeepSyncPageIsAMalformedAnswer)
{
    seed(QStringLiteral("customers"), 3);
    for (const DeepCase &c : kDeepCases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.addFault("GET", QStringLiteral("/sync/customers"),
                        StandinFault::answer(200).withBody("application/json", deepJsonText(c.depth, c.shape)));
        sync(true);
        EXPECT_EQ(engine->progress().at(QStringLiteral("customers")).error.value_or(QString()),
                  api_texts::malformedAnswer());
        EXPECT_EQ(runTask(store->countEntities(QStringLiteral("customers"), shop)), 0);
    }
    server.clearFaults();
    sync(true);
    expectConverged();
}

} // namespace
} // namespace pv::test
