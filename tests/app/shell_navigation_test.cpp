#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/shell/sidebar/app_sidebar.h"
#include "app/shell/sidebar/sidebar_rows.h"
#include "app_composition_fixture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

using ShellNavigationTest = AppCompositionFixture;

// The composed application: once signed in, the frame holds the sidebar of
// the shipped catalogue; its rows move the router, and the page shown marks
// its row.
TEST_F(ShellNavigationTest, SidebarOfTheComposedShellDrivesTheRouter)
{
    signIn();
    app->router()->go(QStringLiteral("/dashboard"));
    settle();
    ASSERT_NE(app->frame(), nullptr);
    auto *sidebar = app->frame()->findChild<AppSidebar *>();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_TRUE(TaskRunner::waitUntil([&] { return sidebar->row(QStringLiteral("suppliers")) != nullptr; }));
    EXPECT_EQ(sidebar->shopBlock()->accessibleName(), QStringLiteral("Atelier Dupont"));
    sidebar->navigate(sidebar->row(QStringLiteral("suppliers"))->node());
    settle();
    EXPECT_EQ(app->router()->currentLocation(), QStringLiteral("/suppliers"));
    ASSERT_TRUE(TaskRunner::waitUntil([&] { return sidebar->location() == QLatin1String("/suppliers"); }));
    EXPECT_TRUE(sidebar->row(QStringLiteral("suppliers"))->active());
    EXPECT_FALSE(sidebar->row(QStringLiteral("dashboard"))->active());
}

} // namespace
} // namespace pv::test
