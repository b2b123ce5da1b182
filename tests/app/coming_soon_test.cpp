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
