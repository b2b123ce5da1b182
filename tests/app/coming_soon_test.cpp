#include "app/status/coming_soon_page.h"
#include "core/links/web_addresses.h"
#include "support/recording_launcher.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {

TEST(ComingSoon, OpensThePageOnTheWebApplication)
{
    const QUrl previous = WebAddresses::webBase();
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be"))));
    RecordingLauncher launcher;
    struct Row
    {
        const char *path;
        const char *address;
    };
    for (const Row &row : {Row{"/store-sav/connect", "https://app.pelvaro.be/store-sav/connect"},
                           Row{"hr/planning", "https://app.pelvaro.be/hr/planning"},
                           Row{"https://help.pelvaro.be/guide", "https://help.pelvaro.be/guide"},
                           Row{"httpx://evil.example/a", ""}}) {
        SCOPED_TRACE(row.path);
        launcher.opened.clear();
        ComingSoonPage page(QStringLiteral("API et connecteurs"), QString::fromUtf8(row.path));
        page.resize(800, 600);
        page.show();
        QTest::mouseClick(page.openButton(), Qt::LeftButton);
        if (*row.address) {
            EXPECT_EQ(page.webAddress(), QString::fromUtf8(row.address));
            EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl(QString::fromUtf8(row.address))});
        } else {
            EXPECT_TRUE(launcher.opened.isEmpty()) << "only http and https leave the application";
        }
    }
    WebAddresses::setWebBase(previous);
}

} // namespace pv::test

#include "app/navigation/sidebar_model.h"
#include "app/routing/coming_soon_title.h"

namespace pv::test {

TEST(ComingSoonTitle, SidebarLabelsWinOverThePageTableAndTheLastMatchWins)
{
    SidebarModel model;
    SidebarNode reports;
    reports.label = QStringLiteral("Mes rapports");
    reports.route = QStringLiteral("/reports?tab=overview");
    SidebarNode child;
    child.label = QStringLiteral("Rapport de caisse");
    child.route = QStringLiteral("/cash/report");
    SidebarNode parent;
    parent.label = QStringLiteral("Caisse");
    parent.route = QStringLiteral("/cash/report");
    parent.children = {child};
    model.top = {reports};
    model.sections = {SidebarSection{QStringLiteral("sales"), QStringLiteral("Ventes"), {parent}, {}, {}}};
    struct Row
    {
        const char *location;
        bool withSidebar;
        const char *title;
    };
    const Row rows[] = {
        {"/customers?search=dupont", false, "Clients"},
        {"/no/such/page", false, "/no/such/page"},
        {"/no/such/page", true, "/no/such/page"},
        {"/reports", true, "Mes rapports"},
        {"/cash/report?day=2", true, "Rapport de caisse"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(comingSoonTitle(QString::fromLatin1(row.location), row.withSidebar ? &model : nullptr),
                  QString::fromUtf8(row.title));
    }
}

} // namespace pv::test
