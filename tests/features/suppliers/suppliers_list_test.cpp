#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/suppliers/register_suppliers.h"
#include "features/suppliers/supplier_list_rules.h"
#include "features/suppliers/suppliers_list_controller.h"
#include "features/suppliers/suppliers_list_page.h"
#include "standin_demo_seed.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/page_registry.h"
#include "ui/views/ops/ops_shared.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::suppliers {

namespace {

Supplier supplier(qint64 id, const QString &name)
{
    Supplier s;
    s.id = id;
    s.displayName = name;
    s.company = name;
    return s;
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST(SuppliersList, MatchesByViewSearchAndFilters)
{
    Supplier wood = supplier(1, QStringLiteral("Bois & Panneaux SA"));
    wood.contactPerson = QStringLiteral("Marie Lenoir");
    wood.vatNumber = QStringLiteral("BE0401234567");
    wood.countryId = 21;
    wood.peppolIdentifier = QStringLiteral("0208:0401234567");
    wood.createdAt = at(2024, 3, 31, 18, 0);
    Supplier archived = supplier(2, QStringLiteral("Ancienne Quincaillerie"));
    archived.isArchived = true;
    archived.vatNumber = QStringLiteral("   ");
    archived.createdAt = at(2024, 4, 1, 0, 1);
    Supplier undated = supplier(3, QStringLiteral("Sans date"));

    const struct
    {
        const char *name;
        QString view;
        QString query;
        SupplierFilters filters;
        QList<qint64> kept;
    } rows[] = {
        {"all", QStringLiteral("all"), {}, {}, {1, 2, 3}},
        {"active view", QStringLiteral("active"), {}, {}, {1, 3}},
        {"archived view", QStringLiteral("archived"), {}, {}, {2}},
        {"archived view and status active", QStringLiteral("archived"), {}, {{"status", {"active"}}}, {}},
        {"contact person", QStringLiteral("all"), QStringLiteral("lenoir"), {}, {1}},
        {"status archived", QStringLiteral("all"), {}, {{"status", {"archived"}}}, {2}},
        {"country", QStringLiteral("all"), {}, {{"country", {"21"}}}, {1}},
        {"with vat (spaces count as none)", QStringLiteral("all"), {}, {{"vat", {"with"}}}, {1}},
        {"without vat", QStringLiteral("all"), {}, {{"vat", {"without"}}}, {2, 3}},
        {"with and without vat", QStringLiteral("all"), {}, {{"vat", {"with", "without"}}}, {}},
        {"peppol yes", QStringLiteral("all"), {}, {{"peppol", {"yes"}}}, {1}},
        {"peppol no", QStringLiteral("all"), {}, {{"peppol", {"no"}}}, {2, 3}},
        {"max keeps the whole day", QStringLiteral("all"), {}, {{"created", {"max:2024-03-31"}}}, {1, 3}},
        {"min", QStringLiteral("all"), {}, {{"created", {"min:2024-04-01"}}}, {2, 3}},
        {"bound with a time is ignored", QStringLiteral("all"), {}, {{"created", {"max:2024-03-01T10:00"}}},
         {1, 2, 3}},
        {"unreadable bound is ignored", QStringLiteral("all"), {}, {{"created", {"max:hier"}}}, {1, 2, 3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<qint64> kept;
        for (const Supplier &s : {wood, archived, undated}) {
            if (SupplierListRules::matches(s, row.view, row.query, row.filters))
                kept.append(s.id);
        }
        EXPECT_EQ(kept, row.kept);
    }
}

TEST(SuppliersList, CompareBySortKey)
{
    Supplier alpha = supplier(1, QStringLiteral("Alpha"));
    alpha.supplierCode = QStringLiteral("b1");
    alpha.createdAt = at(2023, 5, 1);
    Supplier beta = supplier(2, QStringLiteral("beta"));
    beta.supplierCode = QStringLiteral("A2");
    Supplier old = supplier(3, QStringLiteral("Ancien"));
    old.createdAt = at(1999, 12, 31);
    const struct
    {
        const char *sort;
        QList<qint64> order;
    } rows[] = {
        {"company_asc", {1, 3, 2}},
        {"company_desc", {2, 3, 1}},
        {"code_asc", {3, 2, 1}},  // absent first, then case kept: "A2" before "b1"
        {"created_at_desc", {1, 2, 3}},  // absent as 1 January 2000
        {"created_at_asc", {3, 2, 1}},
        {"unknown_asc", {1, 2, 3}},  // equal: the server's order stays
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sort);
        const SupplierFilters filters{{QStringLiteral("sort"), {QString::fromLatin1(row.sort)}}};
        QList<qint64> order;
        for (const Supplier &s : SupplierListRules::visible({alpha, beta, old}, QStringLiteral("all"), {}, filters))
            order.append(s.id);
        EXPECT_EQ(order, row.order);
    }
    EXPECT_EQ(SupplierListRules::defaultFilters(),
              (SupplierFilters{{QStringLiteral("sort"), {QStringLiteral("company_asc")}}}));
    EXPECT_EQ(SupplierListRules::sortOf({{QStringLiteral("sort"), {QStringLiteral("created_at_desc")}}}),
              (SupplierSort{QStringLiteral("created_at"), false}));
}

class SuppliersListScreen : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        client->setToken(server.issueToken(standinSeedDemo(server)));
        repos = std::make_unique<Repositories>(*client);
        Repositories::provideAtRoot(repos.get());
        PvFonts::loadBundled();
        opsNavigator = [this](QWidget *, const QString &path) { visited.append(path); };
    }
    void TearDown() override
    {
        opsNavigator = nullptr;
        PvThemeHost::instance().apply(false);
        Repositories::provideAtRoot(nullptr);
        pv::test::processEvents();
    }
    std::unique_ptr<Repositories> repos;
    QStringList visited;
};

TEST_F(SuppliersListScreen, LoadsOnceWithTheSearchOnlyAndFiltersOnTheDevice)
{
    QWidget window;
    PvOverlayHost::of(&window);
    SuppliersListController list(*repos->suppliers, &window);
    list.setSearch(QStringLiteral("SA"));
    pv::test::runTask(list.load());
    const auto sent = server.journalFor("GET", QStringLiteral("/suppliers"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryOf(sent.back()), QStringLiteral("search=SA"));
    EXPECT_FALSE(list.loading());
    EXPECT_FALSE(list.localAnswer());
    EXPECT_FALSE(list.error());
    // The view changes the rows shown, never the request.
    list.setView(QStringLiteral("archived"));
    for (const Supplier &s : list.visible())
        EXPECT_TRUE(s.isArchived);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/suppliers")).size(), 1u);

    server.addFault("GET", QStringLiteral("/suppliers"), StandinFault::answer(500, Json{{"message", "Panne"}}));
    pv::test::runTask(list.load());
    EXPECT_EQ(list.error(), std::optional<QString>(QStringLiteral("Panne")));
}

TEST_F(SuppliersListScreen, ListByRoutePngs)
{
    PageRegistry registry;
    registerSuppliersPages(registry);
    QDir().mkpath(QStringLiteral("shots/suppliers"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(size.width());
            QWidget window;
            PvOverlayHost::of(&window);
            window.resize(size);
            const PageFactory *factory = registry.page(QStringLiteral("/suppliers"));
            ASSERT_NE(factory, nullptr);
            QWidget *page = (*factory)(PageRequest{QStringLiteral("/suppliers"), {}, {}});
            auto *list = qobject_cast<SuppliersListPage *>(page);
            ASSERT_NE(list, nullptr);
            page->setParent(&window);
            page->resize(size);
            window.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->loading(); }, 5000));
            QTest::qWait(300);
            EXPECT_FALSE(list->controller()->rows().isEmpty());
            EXPECT_TRUE(window.grab().toImage().save(
                QStringLiteral("shots/suppliers/list_%1_%2.png")
                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
}

} // namespace pv::suppliers
