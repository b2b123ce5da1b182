#include "groups_fixture.h"

#include "features/customer_groups/customer_group_form_page.h"
#include "features/customer_groups/customer_groups_pages.h"
#include "features/customer_groups/group_members_card.h"
#include "features/customer_groups/member_search_controller.h"
#include "features/customer_groups/register_customer_groups.h"
#include "theme/pv_theme_host.h"
#include "ui/navigation/page_registry.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/ops/ops_shared.h"

#include <QApplication>
#include <QDir>

namespace pv::customer_groups::test {

// The group pages opened by route on the demonstration company, written as
// PNGs in both themes, wide and narrow.
class CustomerGroupScreens : public GroupsFixture
{
protected:
    void SetUp() override
    {
        GroupsFixture::SetUp();
        Repositories::provideAtRoot(repos.get());
        registerCustomerGroupsPages(registry);
        opsNavigator = [](QWidget *, const QString &) {};
        QDir().mkpath(QStringLiteral("shots/customer_groups"));
    }
    void TearDown() override
    {
        opsNavigator = nullptr;
        PvThemeHost::instance().apply(false);
        Repositories::provideAtRoot(nullptr);
        GroupsFixture::TearDown();
    }
    // Builds the page of `pattern` for `location` inside the window.
    QWidget *open(const QString &pattern, const PageParams &params = {})
    {
        const PageFactory *factory = registry.page(pattern);
        EXPECT_NE(factory, nullptr);
        if (!factory)
            return nullptr;
        QWidget *page = (*factory)(PageRequest{pattern, params, {}});
        page->setParent(window.get());
        page->resize(window->size());
        window->show();
        page->show();
        pv::test::processEvents();
        return page;
    }
    void save(const QString &name, bool dark, const QSize &size)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        const QString file = QStringLiteral("shots/customer_groups/%1_%2_%3.png")
                                 .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                      size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"));
        EXPECT_TRUE(window->grab().toImage().save(file)) << file.toStdString();
    }
    // Runs `scene` for each theme and size; it opens what it shows, `save`
    // writes it, and the window is emptied between runs.
    void shoot(const QString &name, const std::function<void(bool phone)> &scene)
    {
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE((name + (dark ? QStringLiteral(" dark ") : QStringLiteral(" light "))).toStdString()
                             + std::to_string(size.width()));
                window->resize(size);
                scene(size.width() < 768);
                save(name, dark, size);
                PvToast::discardAll();
                window.reset(new QWidget);
                PvOverlayHost::of(window.get());
                window->resize(size);
                pv::test::processEvents();
            }
        }
    }

    PageRegistry registry;
};

TEST_F(CustomerGroupScreens, ListByRoute)
{
    shoot(QStringLiteral("list"), [this](bool phone) {
        const size_t before = count("GET", QStringLiteral("/customer-groups"));
        QWidget *page = open(QStringLiteral("/customer-groups"));
        auto *layouts = qobject_cast<GroupsLayoutSwitch *>(page);
        ASSERT_NE(layouts, nullptr);
        EXPECT_EQ(layouts->phone(), phone);
        ASSERT_TRUE(waitFor([&] { return count("GET", QStringLiteral("/customer-groups")) > before; }));
        QTest::qWait(400);
        if (!phone) {
            EXPECT_NE(pvFindTourTarget(page, QStringLiteral("customerGroups.create")), nullptr);
            EXPECT_NE(pvFindTourTarget(page, QStringLiteral("customerGroups.table")), nullptr);
        }
    });
}

TEST_F(CustomerGroupScreens, FormByRouteWithMembers)
{
    shoot(QStringLiteral("form"), [this](bool) {
        QWidget *page = open(QStringLiteral("/customer-groups/:token/edit"),
                             {{QStringLiteral("token"), QStringLiteral("grp-architectes")}});
        auto *form = qobject_cast<CustomerGroupFormPage *>(page);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([&] { return form->controller()->members().has_value(); }));
        EXPECT_EQ(form->phase(), QStringLiteral("form"));
        for (const char *target : {"customerGroups.form.header", "customerGroups.form.save",
                                   "customerGroups.form.properties", "customerGroups.form.color",
                                   "customerGroups.form.icon", "customerGroups.form.active"})
            EXPECT_NE(pvFindTourTarget(page, QString::fromLatin1(target)), nullptr) << target;
        QTest::qWait(100);
    });
}

TEST_F(CustomerGroupScreens, CreationByRoute)
{
    shoot(QStringLiteral("create"), [this](bool phone) {
        QWidget *page = open(QStringLiteral("/customer-groups/create"));
        auto *layouts = qobject_cast<GroupsLayoutSwitch *>(page);
        ASSERT_NE(layouts, nullptr);
        // The phone shows its list with the new-group sheet over it.
        EXPECT_EQ(layouts->phone(), phone);
        QTest::qWait(500);
    });
}

TEST_F(CustomerGroupScreens, MemberSearchModal)
{
    shoot(QStringLiteral("member_search"), [this](bool) {
        QWidget *page = open(QStringLiteral("/customer-groups/:token/edit"),
                             {{QStringLiteral("token"), QStringLiteral("grp-particuliers")}});
        auto *form = qobject_cast<CustomerGroupFormPage *>(page);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([&] { return form->controller()->members().has_value(); }));
        form->membersCard()->openMemberSearch();
        QTest::qWait(100);
        auto *controller = window->findChild<MemberSearchController *>();
        ASSERT_NE(controller, nullptr);
        controller->onChanged(QStringLiteral("SRL"));
        ASSERT_TRUE(waitFor([&] { return controller->results().has_value() && !controller->loading(); }));
        QTest::qWait(450);
    });
}

TEST_F(CustomerGroupScreens, IconPicker)
{
    shoot(QStringLiteral("icon_picker"), [this](bool) {
        QWidget *page = open(QStringLiteral("/customer-groups/:token/edit"),
                             {{QStringLiteral("token"), QStringLiteral("grp-revendeurs")}});
        auto *form = qobject_cast<CustomerGroupFormPage *>(page);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([&] { return form->phase() == QLatin1String("form"); }));
        form->pickIcon();
        QTest::qWait(450);
    });
}

} // namespace pv::customer_groups::test
