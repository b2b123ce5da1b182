#include "groups_fixture.h"

#include "features/customer_groups/member_search_controller.h"
#include "features/customer_groups/member_search_modal.h"
#include "support/fake_clock.h"

namespace pv::customer_groups::test {

class MemberSearch : public GroupsFixture
{
protected:
    void SetUp() override
    {
        GroupsFixture::SetUp();
        clock = std::make_unique<pv::test::FakeClock>();
    }
    void TearDown() override
    {
        GroupsFixture::TearDown();
        clock.reset();
    }
    QStringList queries() const
    {
        QStringList sent;
        for (const auto &entry : server.journalFor("GET", QStringLiteral("/customer-groups/{token}/search-customers")))
            sent.append(entry.queryValue(QStringLiteral("q")));
        return sent;
    }
    static QList<qint64> idsOf(const std::optional<QList<CustomerGroupMember>> &rows)
    {
        QList<qint64> ids;
        for (const CustomerGroupMember &row : rows.value_or(QList<CustomerGroupMember>()))
            ids.append(row.id);
        return ids;
    }
    std::unique_ptr<pv::test::FakeClock> clock;
};

TEST_F(MemberSearch, WaitsForTwoCharactersAndQuietTyping)
{
    MemberSearchController search(groups(), window.get(), QStringLiteral("grp-particuliers"), {});
    search.onChanged(QStringLiteral("G"));
    clock->advance(std::chrono::milliseconds(500));
    pv::test::processEvents();
    EXPECT_TRUE(queries().isEmpty());
    // Two spaces and a letter are one character.
    search.onChanged(QStringLiteral("  G"));
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(queries().isEmpty());
    search.onChanged(QStringLiteral("Ga"));
    clock->advance(std::chrono::milliseconds(200));
    search.onChanged(QStringLiteral("Gar "));
    clock->advance(std::chrono::milliseconds(249));
    pv::test::processEvents();
    EXPECT_TRUE(queries().isEmpty());
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([&] { return search.results().has_value(); }));
    EXPECT_EQ(queries(), QStringList{QStringLiteral("Gar")});
    EXPECT_EQ(idsOf(search.results()), QList<qint64>{2});
}

TEST_F(MemberSearch, OnlyTheSecondOfTwoSearchesIsShown)
{
    MemberSearchController search(groups(), window.get(), QStringLiteral("grp-particuliers"), {});
    StandinFault late = StandinFault::delayed(std::chrono::milliseconds(400));
    late.remaining = 1;
    server.addFault("GET", QStringLiteral("/customer-groups/{token}/search-customers"), late);
    search.onChanged(QStringLiteral("SRL"));
    clock->advance(std::chrono::milliseconds(250));
    ASSERT_TRUE(waitFor([&] { return queries().size() == 1; }));
    search.onChanged(QStringLiteral("Café"));
    clock->advance(std::chrono::milliseconds(250));
    ASSERT_TRUE(waitFor([&] { return search.results().has_value() && !search.loading(); }));
    EXPECT_EQ(idsOf(search.results()), QList<qint64>{4});
    // The first answer arrives later and is dropped.
    QTest::qWait(600);
    EXPECT_EQ(queries(), (QStringList{QStringLiteral("SRL"), QStringLiteral("Café")}));
    EXPECT_EQ(idsOf(search.results()), QList<qint64>{4});

    // Shortening below two characters drops a running search and clears the results.
    server.addFault("GET", QStringLiteral("/customer-groups/{token}/search-customers"), late);
    search.onChanged(QStringLiteral("Ho"));
    clock->advance(std::chrono::milliseconds(250));
    search.onChanged(QStringLiteral("H"));
    QTest::qWait(600);
    EXPECT_FALSE(search.results().has_value());
    EXPECT_FALSE(search.loading());
}

TEST_F(MemberSearch, AddingMovesTheCustomerAndTellsThePage)
{
    std::vector<std::optional<qint64>> told;
    MemberSearchPanel panel(groups(), QStringLiteral("grp-particuliers"),
                            [&told](std::optional<qint64> count) { told.push_back(count); });
    panel.controller()->onChanged(QStringLiteral("Garage"));
    clock->advance(std::chrono::milliseconds(250));
    ASSERT_TRUE(waitFor([&] { return panel.shown() == QLatin1String("results"); }));
    const CustomerGroupMember garage = panel.controller()->results()->value(0);
    EXPECT_EQ(garage.name, QStringLiteral("Garage Peeters BV"));
    // Customer 2 is an architect now: the row says which group it leaves.
    EXPECT_EQ(garage.otherGroupName, std::optional<QString>(QStringLiteral("Architectes")));
    auto first = panel.controller()->add(garage);
    auto second = panel.controller()->add(garage);
    run(std::move(second));
    run(std::move(first));
    EXPECT_EQ(count("POST", QStringLiteral("/customer-groups/{token}/add-member")), 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), std::optional<qint64>(2));
    EXPECT_EQ(panel.shown(), QStringLiteral("empty"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Client ajouté au groupe")));
    // One group per customer: the architects lost him.
    const QList<CustomerGroupMember> architects = run(groups().members(QStringLiteral("grp-architectes")));
    ASSERT_EQ(architects.size(), 1);
    EXPECT_EQ(architects.front().id, 1);
}

} // namespace pv::customer_groups::test
