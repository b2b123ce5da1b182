// The bundle block's component search: leaves out listed ids, keeps only the latest answer.
#include "catalog_fixture.h"
#include "features/catalog/product_form/component_search.h"
#include "standin_fault.h"

namespace pv::catalog {
namespace {

using test::runTask;

class ProductBundleTest : public test::CatalogFixture
{
};

TEST_F(ProductBundleTest, ComponentSearchShowsOnlyTheLatestAnswer)
{
    const qint64 self = addProduct(Json{{"name", "Pack chêne"}, {"is_bundle", true}})["id"].get<qint64>();
    const qint64 listed = addProduct(Json{{"name", "Plinthe chêne"}})["id"].get<qint64>();
    addProduct(Json{{"name", "Porte chêne"}});
    addProduct(Json{{"name", "Vernis"}});
    ComponentSearch search({listed}, self, 1);
    runTask(search.run(repos->products.get(), QStringLiteral("chêne")));
    ASSERT_EQ(search.results().size(), 1);
    EXPECT_EQ(search.results()[0].name, QStringLiteral("Porte chêne"));
    const auto sent = server.journalFor("GET", QStringLiteral("/products/full/search"));
    EXPECT_EQ(sent.back().queryValue(QStringLiteral("exclude_id")), QString::number(self));
    EXPECT_EQ(sent.back().queryValue(QStringLiteral("exclude_bundles")), QStringLiteral("1"));

    StandinFault slow;
    slow.delay = std::chrono::milliseconds(300);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/products/full/search"), slow);
    bool slowDone = false;
    QCoro::connect(search.run(repos->products.get(), QStringLiteral("ch")), &search, [&] { slowDone = true; });
    runTask(search.run(repos->products.get(), QStringLiteral("vernis")));
    ASSERT_TRUE(waitUntil([&] { return slowDone; }));
    ASSERT_EQ(search.results().size(), 1);
    EXPECT_EQ(search.results()[0].name, QStringLiteral("Vernis"));
    EXPECT_FALSE(search.loading());

    server.addFault("GET", QStringLiteral("/products/full/search"), StandinFault::answer(500, Json{{"message", "Panne"}}));
    runTask(search.run(repos->products.get(), QStringLiteral("porte")));
    EXPECT_EQ(search.error(), QStringLiteral("Panne"));
    EXPECT_EQ(search.results()[0].name, QStringLiteral("Vernis")); // the previous results stay
}

TEST_F(ProductBundleTest, TypedQuantitiesBelowOneUnitStillCountWhenPositive)
{
    struct Row
    {
        QString typed;
        std::optional<double> qty;
    };
    const Row rows[] = {{"2,5", 2.5}, {"", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt},
                        {"abc", std::nullopt}, {"0,25", 0.25}, {"1.23456", 1.235}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        EXPECT_EQ(typedComponentQty(row.typed), row.qty);
    }
}

} // namespace
} // namespace pv::catalog
