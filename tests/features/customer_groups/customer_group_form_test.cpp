#include "groups_fixture.h"

#include "features/customer_groups/customer_group_form_controller.h"
#include "features/customer_groups/customer_group_form_page.h"
#include "features/customer_groups/customer_groups_list_controller.h"
#include "features/customer_groups/group_members_card.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"
#include "ui/views/ops/ops_shared.h"

#include <QLineEdit>

namespace pv::customer_groups::test {

class CustomerGroupForm : public GroupsFixture
{
protected:
    void SetUp() override
    {
        GroupsFixture::SetUp();
        opsNavigator = [this](QWidget *, const QString &path) { visited.append(path); };
    }
    void TearDown() override
    {
        opsNavigator = nullptr;
        GroupsFixture::TearDown();
    }
    CustomerGroupFormPage *openPage(const QString &token)
    {
        auto *page = new CustomerGroupFormPage(groups(), token, window.get());
        page->resize(window->size());
        window->show();
        page->show();
        pv::test::processEvents();
        return page;
    }
    QStringList visited;
};

TEST_F(CustomerGroupForm, UnsavedMarkFollowsTheSnapshot)
{
    CustomerGroupFormController form(groups(), window.get(), QString());
    EXPECT_FALSE(form.modified());
    EXPECT_EQ(form.snapshotText(), QStringLiteral("|#6366f1|fa-solid fa-users||true"));
    const struct
    {
        const char *name;
        std::function<void(CustomerGroupFormController &)> change;
        std::function<void(CustomerGroupFormController &)> undo;
    } rows[] = {
        {"name", [](auto &f) { f.setName(QStringLiteral("VIP")); }, [](auto &f) { f.setName(QString()); }},
        {"colour", [](auto &f) { f.setColor(QStringLiteral("#ec4899")); },
         [](auto &f) { f.setColor(QStringLiteral("#6366f1")); }},
        {"icon", [](auto &f) { f.setIcon(QStringLiteral("fa-solid fa-star")); },
         [](auto &f) { f.setIcon(QStringLiteral("fa-solid fa-users")); }},
        {"description", [](auto &f) { f.setDescription(QStringLiteral(" ")); },
         [](auto &f) { f.setDescription(QString()); }},
        {"active", [](auto &f) { f.setActive(false); }, [](auto &f) { f.setActive(true); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.change(form);
        EXPECT_TRUE(form.modified());
        row.undo(form);
        EXPECT_FALSE(form.modified());
    }
    // A group with a blank icon opens with the default icon, unmodified.
    CustomerGroup group;
    group.token = QStringLiteral("t");
    group.name = QStringLiteral("VIP");
    group.color = QStringLiteral("#6366F1");
    group.icon = QStringLiteral("  ");
    form.apply(group);
    EXPECT_EQ(form.icon(), QStringLiteral("fa-solid fa-users"));
    EXPECT_FALSE(form.modified());
}

TEST_F(CustomerGroupForm, BlankNameIsRefusedWithoutARequest)
{
    CustomerGroupFormController form(groups(), window.get(), QString());
    form.setName(QStringLiteral("   "));
    run(form.save());
    EXPECT_EQ(form.nameError(), std::optional<QString>(QStringLiteral("Le nom du groupe est obligatoire.")));
    EXPECT_EQ(count("POST", QStringLiteral("/customer-groups")), 0u);
    form.setName(QStringLiteral("   V"));
    EXPECT_FALSE(form.nameError());
}

TEST_F(CustomerGroupForm, CtrlSTwiceDuringASlowSaveSendsOnePost)
{
    CustomerGroupFormPage *page = openPage(QString());
    page->nameField()->input()->setFocus();
    QTest::keyClicks(page->nameField()->input(), QStringLiteral(" Grossistes "));
    EXPECT_TRUE(page->unsavedMark()->isVisible());
    server.addFault("POST", QStringLiteral("/customer-groups"), StandinFault::delayed(std::chrono::milliseconds(300)));
    QTest::keyClick(page->nameField()->input(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(page->nameField()->input(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(page->nameField()->input(), Qt::Key_S, Qt::MetaModifier);
    EXPECT_TRUE(page->controller()->saving());
    ASSERT_TRUE(waitFor([&] { return visited.contains(QStringLiteral("/customer-groups")); }));
    EXPECT_EQ(count("POST", QStringLiteral("/customer-groups")), 1u);
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/customer-groups")).front()),
              R"({"name":"Grossistes","color":"#6366f1","icon":"fa-solid fa-users","description":null,"is_active":true})");
    EXPECT_TRUE(toasts().contains(QStringLiteral("Groupe créé avec succès")));
}

TEST_F(CustomerGroupForm, RefusedSavesNeverShowSuccess)
{
    const struct
    {
        const char *name;
        StandinFault fault;
        QString toast;
    } rows[] = {
        {"success false", StandinFault::answer(200, Json{{"success", false}, {"message", "Nom déjà pris."}}),
         QStringLiteral("Nom déjà pris.")},
        {"404 with code",
         StandinFault::answer(404, Json{{"message", "Groupe introuvable."}, {"code", "group_not_found"}}),
         QStringLiteral("Groupe introuvable.")},
        {"404 without code", StandinFault::answer(404, Json{{"message", "Not Found"}}),
         QStringLiteral("Action indisponible : les groupes de clients ne sont pas encore publiés pour l'application.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        server.clearFaults();
        server.addFault("PUT", QStringLiteral("/customer-groups/{token}"), row.fault);
        CustomerGroupFormController form(groups(), window.get(), QStringLiteral("grp-architectes"));
        run(form.loadGroup());
        form.setName(QStringLiteral("Architectes et bureaux"));
        bool left = false;
        QObject::connect(&form, &CustomerGroupFormController::saved, [&left] { left = true; });
        run(form.save());
        EXPECT_FALSE(left);
        EXPECT_FALSE(form.saving());
        EXPECT_TRUE(form.modified());
        EXPECT_EQ(form.name(), QStringLiteral("Architectes et bureaux"));
        EXPECT_TRUE(toasts().contains(row.toast));
        EXPECT_FALSE(toasts().contains(QStringLiteral("Groupe mis à jour")));
    }
}

TEST_F(CustomerGroupForm, OpeningStatesFollowTheServerAndTheCache)
{
    // Unknown token: not found.
    {
        CustomerGroupFormController form(groups(), window.get(), QStringLiteral("grp-inconnu"));
        run(form.loadGroup());
        EXPECT_TRUE(form.notFound());
        EXPECT_FALSE(form.unavailable());
    }
    // A server without group routes: unavailable, not "not found".
    {
        withoutGroupRoutes("GET", QStringLiteral("/customer-groups/{token}"));
        withoutGroupRoutes("GET", QStringLiteral("/customer-groups"));
        CustomerGroupFormController form(groups(), window.get(), QStringLiteral("grp-architectes"));
        run(form.loadGroup());
        EXPECT_TRUE(form.unavailable());
        EXPECT_FALSE(form.notFound());
        server.clearFaults();
    }
    // Opened from the list: the cached values show at once, only the members load.
    CustomerGroupsListController list(groups(), window.get());
    run(list.load());
    const size_t singleGets = count("GET", QStringLiteral("/customer-groups/{token}"));
    CustomerGroupFormPage *page = openPage(QStringLiteral("grp-architectes"));
    EXPECT_EQ(page->phase(), QStringLiteral("form"));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Architectes"));
    ASSERT_TRUE(waitFor([&] { return page->controller()->members().has_value(); }));
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups/{token}")), singleGets);
    EXPECT_EQ(page->membersCard()->shownIds(), (QList<qint64>{1, 2}));
    delete page;

    // After a company switch the cache is empty: the loader shows first.
    repos->clearCaches();
    CustomerGroupFormPage *fresh = openPage(QStringLiteral("grp-architectes"));
    EXPECT_EQ(fresh->phase(), QStringLiteral("loading"));
    ASSERT_TRUE(waitFor([&] { return fresh->phase() == QLatin1String("form"); }));
    EXPECT_EQ(fresh->nameField()->text(), QStringLiteral("Architectes"));
    EXPECT_EQ(count("GET", QStringLiteral("/customer-groups/{token}")), singleGets + 1);
}

TEST_F(CustomerGroupForm, RemovingAMemberTwiceSendsOneRequest)
{
    CustomerGroupFormController form(groups(), window.get(), QStringLiteral("grp-architectes"));
    run(form.loadGroup());
    ASSERT_EQ(form.members()->size(), 2);
    auto first = form.removeMember(1);
    auto second = form.removeMember(1);
    EXPECT_TRUE(form.isRemoving(1));
    run(std::move(second));
    run(std::move(first));
    EXPECT_EQ(count("POST", QStringLiteral("/customer-groups/{token}/remove-member")), 1u);
    EXPECT_FALSE(form.isRemoving(1));
    EXPECT_EQ(form.members()->size(), 1);
    EXPECT_EQ(form.memberCount(), 1);
    EXPECT_TRUE(toasts().contains(QStringLiteral("Client retiré du groupe")));
}

TEST_F(CustomerGroupForm, MemberFilterMatchesNameCompanyEmailAndCode)
{
    CustomerGroupFormController form(groups(), window.get(), QStringLiteral("grp-architectes"));
    run(form.loadGroup());
    const struct
    {
        QString filter;
        QList<qint64> shown;
    } rows[] = {
        {QString(), {1, 2}},
        {QStringLiteral("  GARAGE "), {2}},
        {QStringLiteral("boulangerie-dubois.be"), {1}},
        {QStringLiteral("personne"), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.filter.toStdString());
        form.setMemberFilter(row.filter);
        QList<qint64> ids;
        for (const CustomerGroupMember &member : form.shownMembers())
            ids.append(member.id);
        EXPECT_EQ(ids, row.shown);
    }
}

} // namespace pv::customer_groups::test
