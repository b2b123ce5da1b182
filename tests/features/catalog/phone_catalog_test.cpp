// The phone products page's paging: further pages, and late answers dropped.
#include "catalog_fixture.h"
#include "features/catalog/phone_products_state.h"
#include "standin_fault.h"

#include <QPointer>

namespace pv::catalog {
namespace {

using test::runTask;

class PhoneCatalogTest : public test::CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        for (int i = 1; i <= 120; ++i)
            addProduct(Json{{"name", (i % 2 ? "Chaise " : "Table ") + std::to_string(i)}});
    }
};

TEST_F(PhoneCatalogTest, LoadsPagesOfFiftyAndMore)
{
    PhoneProductsState state;
    runTask(state.load(repos->products.get()));
    EXPECT_EQ(state.products().size(), 50);
    EXPECT_TRUE(state.hasMore());
    runTask(state.loadMore(repos->products.get()));
    runTask(state.loadMore(repos->products.get()));
    EXPECT_EQ(state.products().size(), 120);
    EXPECT_FALSE(state.hasMore());
    const auto reads = server.journalFor("GET", QStringLiteral("/products"));
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[2].queryValue(QStringLiteral("page")), QStringLiteral("3"));
    EXPECT_EQ(reads[2].queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
}

TEST_F(PhoneCatalogTest, ALateFurtherPageIsDroppedAfterANewLoad)
{
    PhoneProductsState state;
    runTask(state.load(repos->products.get()));
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(300);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/products"), slow);
    bool moreDone = false;
    QCoro::connect(state.loadMore(repos->products.get()), &state, [&] { moreDone = true; });
    // A search starts a new load while page 2 is still on its way.
    state.setQuery(QStringLiteral("chaise"));
    runTask(state.load(repos->products.get()));
    const QList<Product> afterSearch = state.products();
    ASSERT_TRUE(waitUntil([&] { return moreDone; }));
    EXPECT_EQ(state.products().size(), afterSearch.size());
    for (const Product &p : state.products())
        EXPECT_TRUE(p.name.startsWith(QStringLiteral("Chaise"))) << p.name.toStdString();
    EXPECT_FALSE(state.loadingMore());
}

} // namespace
} // namespace pv::catalog
