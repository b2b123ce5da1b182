#include "groups_fixture.h"

#include "features/customer_groups/customer_group_sheet.h"
#include "features/customer_groups/demo/customer_groups_tour.h"
#include "ui/components/text_field.h"

namespace pv::customer_groups::test {

using CustomerGroupFormSheet = GroupsFixture;

TEST_F(CustomerGroupFormSheet, SheetSendsTheBareIconNameOrNull)
{
    const struct
    {
        const char *name;
        std::optional<CustomerGroup> group;
        QString picked; // empty: the first tile (no icon)
        bool pick;
        const char *body;
    } rows[] = {
        {"new group, first tile", std::nullopt, QString(), true,
         R"({"name":"Grossistes","color":"#6366f1","icon":null,"description":null,"is_active":true})"},
        {"new group, user-tie", std::nullopt, QStringLiteral("user-tie"), true,
         R"({"name":"Grossistes","color":"#6366f1","icon":"user-tie","description":null,"is_active":true})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        CustomerGroupSheet sheet(groups(), row.group);
        sheet.nameField()->setText(QStringLiteral("  Grossistes "));
        if (row.pick)
            sheet.pickIcon(row.picked);
        run(sheet.save());
        const auto sent = server.journalFor("POST", QStringLiteral("/customer-groups"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(bodyOf(sent.front()), row.body);
    }
    // A stored icon text that was not changed goes back as it came.
    CustomerGroup stored;
    stored.token = QStringLiteral("grp-architectes");
    stored.name = QStringLiteral("Architectes");
    stored.color = QStringLiteral("#2563EB");
    stored.icon = QStringLiteral("fa-solid fa-building-columns");
    CustomerGroupSheet edit(groups(), stored);
    run(edit.save());
    const auto put = server.journalFor("PUT", QStringLiteral("/customer-groups/{token}"));
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(bodyOf(put.front()),
              R"({"name":"Architectes","color":"#2563EB","icon":"fa-solid fa-building-columns","description":null,"is_active":true})");
}

TEST_F(CustomerGroupFormSheet, SheetRefusesABlankName)
{
    CustomerGroupSheet sheet(groups(), std::nullopt);
    sheet.nameField()->setText(QStringLiteral("   "));
    run(sheet.save());
    EXPECT_EQ(sheet.nameField()->messageText(), QStringLiteral("Le nom du groupe est obligatoire."));
    EXPECT_EQ(count("POST", QStringLiteral("/customer-groups")), 0u);
    EXPECT_FALSE(sheet.saving());
}

TEST(CustomerGroupsTour, StepsTargetTheScreensAndCompareOnlyThePath)
{
    const demo::DemoTour &tour = customerGroupsTour();
    EXPECT_EQ(tour.id, QStringLiteral("customer-groups"));
    EXPECT_FALSE(tour.writes);
    ASSERT_EQ(tour.steps.size(), 9);
    const QStringList targets{QStringLiteral("sidebar.customer-groups"), QStringLiteral("customerGroups.search"),
                              QStringLiteral("customerGroups.table"), QStringLiteral("customerGroups.create"),
                              QStringLiteral("customerGroups.form.properties"), QStringLiteral("customerGroups.form.color"),
                              QStringLiteral("customerGroups.form.icon"), QStringLiteral("customerGroups.form.active"),
                              QStringLiteral("customerGroups.form.save")};
    for (int i = 0; i < tour.steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tour.steps[i].targetId, std::optional<QString>(targets[i]));
        EXPECT_EQ(tour.steps[i].delay, std::chrono::milliseconds(250));
    }
    EXPECT_EQ(tour.steps[0].altTargetIds, QStringList{QStringLiteral("sidebar.customers")});
    EXPECT_EQ(tour.steps[8].altTargetIds, QStringList{QStringLiteral("customerGroups.form.header")});
    EXPECT_FALSE(tour.steps[8].isDone);

    // Completion tests compare the path only.
    class At : public demo::DemoTourHost
    {
    public:
        explicit At(QString where) : _where(std::move(where)) {}
        void navigate(const QString &) override {}
        QString location() const override { return _where; }
        QObject *handleObject(const QString &) const override { return nullptr; }
        void toast(const QString &, bool, bool) override {}
        void trackCreated(const demo::DemoCreated &) override {}
        Repositories *repositories() const override { return nullptr; }
        QWidget *rootContext() const override { return nullptr; }

    private:
        QString _where;
    };
    const struct
    {
        const char *location;
        bool firstDone;
        bool fourthDone;
    } rows[] = {
        {"/customer-groups", true, false},
        {"/customer-groups?search=VIP", true, false},
        {"/customer-groups/create", false, true},
        {"/customers", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.location);
        At host{QString::fromLatin1(row.location)};
        const demo::DemoStepContext context(&host);
        EXPECT_EQ(tour.steps[0].isDone(context), row.firstDone);
        EXPECT_EQ(tour.steps[3].isDone(context), row.fourthDone);
    }
}

} // namespace pv::customer_groups::test
