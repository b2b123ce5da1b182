#include "groups_fixture.h"

#include "features/customer_groups/customer_groups_list_controller.h"
#include "features/customer_groups/mobile_groups_controller.h"

namespace pv::customer_groups::test {

namespace {

QCoro::Task<bool> confirmed(const CustomerGroup &)
{
    co_return true;
}

QStringList namesOf(const QList<CustomerGroup> &groups)
{
    QStringList names;
    for (const CustomerGroup &group : groups)
        names.append(group.name);
    return names;
}

} // namespace

using CustomerGroupsList = GroupsFixture;

TEST_F(CustomerGroupsList, LoadShowsOnePageAndFillsTheCache)
{
    CustomerGroupsListController list(groups(), window.get(), QStringLiteral("  Arch  "));
    EXPECT_TRUE(list.loading());
    run(list.load());
    EXPECT_FALSE(list.loading());
    EXPECT_EQ(namesOf(list.rows()), QStringList{QStringLiteral("Architectes")});
    EXPECT_EQ(list.generation(), 1);
    // The search goes out trimmed; page 1 is not sent.
    EXPECT_EQ(queryOf(last()), QStringLiteral("search=Arch"));
    ASSERT_TRUE(CustomerGroupsCache::get(QStringLiteral("grp-architectes")));
    EXPECT_EQ(CustomerGroupsCache::get(QStringLiteral("grp-architectes"))->count, 2);
    // A search that trims to the current one sends nothing.
    const size_t before = count("GET", QStringLiteral("/customer-groups"));
    EXPECT_FALSE(list.onSearch(QStringLiteral(" Arch ")));
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups")), before);
}

TEST_F(CustomerGroupsList, OnlyTheLatestOfTwoLoadsIsApplied)
{
    CustomerGroupsListController list(groups(), window.get());
    // The first answer comes late: it must not replace the second.
    StandinFault late = StandinFault::delayed(std::chrono::milliseconds(400));
    late.remaining = 1;
    server.addFault("GET", QStringLiteral("/customer-groups"), late);
    auto first = list.load();
    list.onSearch(QStringLiteral("Part"));
    ASSERT_TRUE(waitFor([&] { return !list.loading(); }));
    EXPECT_EQ(namesOf(list.rows()), QStringList{QStringLiteral("Particuliers")});
    run(std::move(first));
    EXPECT_EQ(namesOf(list.rows()), QStringList{QStringLiteral("Particuliers")});
    EXPECT_EQ(list.generation(), 1);
    // Only the applied answer filled the cache.
    EXPECT_EQ(CustomerGroupsCache::tokens(), QList<QString>{QStringLiteral("grp-particuliers")});
}

TEST_F(CustomerGroupsList, FailuresSetUnavailableOrTheServerMessage)
{
    const struct
    {
        const char *name;
        int status;
        Json body;
        bool unavailable;
        std::optional<QString> error;
    } rows[] = {
        {"405 without code", 405, Json{{"message", "Method Not Allowed"}}, true, std::nullopt},
        {"404 without code", 404, Json{{"message", "Not Found"}}, true, std::nullopt},
        {"404 with code", 404, Json{{"message", "Groupe introuvable."}, {"code", "group_not_found"}}, false,
         QStringLiteral("Groupe introuvable.")},
        {"500", 500, Json{{"message", "Erreur interne"}}, false, QStringLiteral("Erreur interne")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        server.addFault("GET", QStringLiteral("/customer-groups"), StandinFault::answer(row.status, row.body));
        CustomerGroupsListController list(groups(), window.get());
        run(list.load());
        EXPECT_FALSE(list.loading());
        EXPECT_EQ(list.unavailable(), row.unavailable);
        EXPECT_EQ(list.error(), row.error);
        EXPECT_FALSE(list.page());
    }
    // A later success clears the unavailable state.
    server.clearFaults();
    CustomerGroupsListController list(groups(), window.get());
    run(list.load());
    EXPECT_FALSE(list.unavailable());
    EXPECT_EQ(list.rows().size(), 4);
}

TEST_F(CustomerGroupsList, DescriptionsAreShortenedForTheTable)
{
    const QString fifty(50, QLatin1Char('a'));
    const struct
    {
        std::optional<QString> text;
        QString shown;
    } rows[] = {
        {fifty, fifty},
        {fifty + QStringLiteral("b"), fifty + QStringLiteral("...")},
        {QStringLiteral("   "), QStringLiteral("-")},
        {std::nullopt, QStringLiteral("-")},
        {QStringLiteral("  Remise 15 % "), QStringLiteral("Remise 15 %")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown.toStdString());
        EXPECT_EQ(CustomerGroupsListController::limit(row.text), row.shown);
    }
}

TEST_F(CustomerGroupsList, DeletingAGroupWithMembersSendsNothing)
{
    CustomerGroupsListController list(groups(), window.get());
    list.confirm = confirmed;
    run(list.load());
    const CustomerGroup architects = list.rows().value(0);
    ASSERT_EQ(architects.token, QStringLiteral("grp-architectes"));
    ASSERT_EQ(architects.count, 2);
    run(list.deleteGroup(architects));
    EXPECT_EQ(count("DELETE", QStringLiteral("/customer-groups/{token}")), 0u);
    EXPECT_TRUE(toasts().contains(QStringLiteral("Impossible de supprimer ce groupe : des clients y sont affiliés")));

    // An empty group goes, leaves the cache and the list reloads.
    const CustomerGroup resellers = list.rows().value(2);
    ASSERT_EQ(resellers.token, QStringLiteral("grp-revendeurs"));
    ASSERT_TRUE(CustomerGroupsCache::get(resellers.token));
    run(list.deleteGroup(resellers));
    EXPECT_EQ(count("DELETE", QStringLiteral("/customer-groups/{token}")), 1u);
    EXPECT_FALSE(CustomerGroupsCache::get(resellers.token));
    EXPECT_FALSE(namesOf(list.rows()).contains(QStringLiteral("Revendeurs")));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Groupe supprimé")));
}

TEST_F(CustomerGroupsList, DeletingTheLastRowOfALaterPageShowsThePageBefore)
{
    // 51 groups: page 3 holds one row.
    for (int i = 0; i < 47; ++i)
        run(groups().create(CustomerGroup::payload(QStringLiteral("Groupe %1").arg(i), QStringLiteral("#6366f1"),
                                                   std::nullopt, std::nullopt, true)));
    CustomerGroupsListController list(groups(), window.get());
    list.confirm = confirmed;
    list.goToPage(3);
    ASSERT_TRUE(waitFor([&] { return !list.loading(); }));
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.page()->lastPage, 3);
    run(list.deleteGroup(list.rows().first()));
    EXPECT_EQ(list.pageNumber(), 2);
    EXPECT_EQ(queryOf(last()), QStringLiteral("page=2"));
    EXPECT_EQ(list.rows().size(), 25);
}

TEST_F(CustomerGroupsList, RefusedDeletionIsReportedAndNothingReloads)
{
    CustomerGroupsListController list(groups(), window.get());
    list.confirm = confirmed;
    run(list.load());
    const size_t loads = count("GET", QStringLiteral("/customer-groups"));
    server.addFault("DELETE", QStringLiteral("/customer-groups/{token}"),
                    StandinFault::answer(200, Json{{"success", false}, {"message", "Groupe verrouillé."}}));
    run(list.deleteGroup(list.rows().value(2)));
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups")), loads);
    EXPECT_TRUE(toasts().contains(QStringLiteral("Groupe verrouillé.")));
    EXPECT_FALSE(toasts().contains(QStringLiteral("Groupe supprimé")));
    EXPECT_TRUE(CustomerGroupsCache::get(QStringLiteral("grp-revendeurs")));
}

TEST_F(CustomerGroupsList, PhoneListFiltersByStatusAndAppendsPages)
{
    for (int i = 0; i < 26; ++i)
        run(groups().create(CustomerGroup::payload(QStringLiteral("Lot %1").arg(i), QStringLiteral("#6366f1"),
                                                   std::nullopt, std::nullopt, i % 2 == 0)));
    MobileGroupsController phone(groups(), window.get());
    run(phone.load());
    EXPECT_EQ(phone.groups().size(), 25);
    EXPECT_EQ(phone.total(), 30);
    EXPECT_EQ(phone.lastPage(), 2);
    const struct
    {
        const char *filter;
        int shown;
    } rows[] = {{"all", 25}, {"active", 3 + 11}, {"inactive", 1 + 10}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.filter);
        phone.setStatusFilter(QString::fromLatin1(row.filter));
        EXPECT_EQ(phone.visible().size(), row.shown);
    }
    phone.setStatusFilter(QStringLiteral("all"));
    const size_t loads = count("GET", QStringLiteral("/customer-groups"));
    run(phone.loadMore());
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups")), loads + 1);
    EXPECT_EQ(phone.groups().size(), 30);
    EXPECT_EQ(phone.pageNumber(), 2);
    EXPECT_EQ(phone.total(), 30);
    // No further page: nothing is asked.
    run(phone.loadMore());
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups")), loads + 1);
}

TEST_F(CustomerGroupsList, PhoneLoadMoreIsDroppedOnceANewerLoadStarted)
{
    for (int i = 0; i < 26; ++i)
        run(groups().create(CustomerGroup::payload(QStringLiteral("Lot %1").arg(i), QStringLiteral("#6366f1"),
                                                   std::nullopt, std::nullopt, true)));
    MobileGroupsController phone(groups(), window.get());
    run(phone.load());
    ASSERT_EQ(phone.groups().size(), 25);
    StandinFault late = StandinFault::delayed(std::chrono::milliseconds(400));
    late.remaining = 1;
    server.addFault("GET", QStringLiteral("/customer-groups"), late);
    auto more = phone.loadMore();
    phone.setSearch(QStringLiteral("Lot 1"));
    run(phone.load());
    run(std::move(more));
    // Lot 1 and Lot 10..19, without the stale second page appended.
    EXPECT_EQ(phone.groups().size(), 11);
    EXPECT_EQ(phone.pageNumber(), 1);
    EXPECT_FALSE(phone.loadingMore());
}

TEST_F(CustomerGroupsList, PhoneFailureKeepsTheGroupsShown)
{
    MobileGroupsController phone(groups(), window.get());
    run(phone.load());
    ASSERT_EQ(phone.groups().size(), 4);
    server.addFault("GET", QStringLiteral("/customer-groups"), StandinFault::answer(500, Json{{"message", "Panne"}}));
    run(phone.load());
    EXPECT_EQ(phone.groups().size(), 4);
    EXPECT_EQ(phone.error(), std::optional<QString>(QStringLiteral("Panne")));
    server.clearFaults();
    withoutGroupRoutes("GET", QStringLiteral("/customer-groups"));
    run(phone.load());
    EXPECT_TRUE(phone.unavailable());
    EXPECT_FALSE(phone.error());
}

} // namespace pv::customer_groups::test
