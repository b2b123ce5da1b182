#include "app/links/tarvimo_opener.h"
#include "support/signed_in_session.h"

#include "platform/launcher/url_launcher.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// The desktop as far as the opener needs it: it opens web addresses and,
// when the sibling app is installed, its links.
class Desktop final : public UrlLauncher
{
public:
    Desktop() { UrlLauncher::setInstance(this); }
    ~Desktop() override { UrlLauncher::setInstance(nullptr); }
    bool open(const QUrl &url) override
    {
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (web || siblingInstalled)
            opened.append(url.toString());
        return web || siblingInstalled;
    }
    bool siblingInstalled = true;
    QStringList opened;
};

class TarvimoOpenerTest : public SignedInFixture
{
protected:
    void answer(int status, Json links)
    {
        server.addRoute("POST", QStringLiteral("/tarvimo/sso/issue"), [status, links](const StandinRequest &) {
            if (status != 200)
                return StandinResponse::failure(status, QStringLiteral("indisponible"));
            return StandinResponse::json(200, Json{{"links", links}});
        });
    }
};

TEST_F(TarvimoOpenerTest, SiblingAppOnlyByItsOwnSchemeAndWebLinksOnlyOverHttp)
{
    signIn();
    const QString given = QStringLiteral("https://app.pelvaro.be/tarvimo/open");
    const QString web = QStringLiteral("https://app.tarvimo.example/sso?ticket=1");
    struct Row
    {
        const char *what;
        int status;
        Json links;
        bool installed;
        QString opened;
    };
    const Row rows[] = {
        {"web link alone: the given link", 200, Json{{"web", web.toStdString()}}, true, given},
        {"the sibling app", 200, Json{{"scheme", "tarvimo://sso?ticket=1"}, {"web", web.toStdString()}}, true,
         QStringLiteral("tarvimo://sso?ticket=1")},
        {"sibling app missing: its web link", 200,
         Json{{"scheme", "tarvimo://sso?ticket=1"}, {"web", web.toStdString()}}, false, web},
        {"another program's scheme is never opened", 200,
         Json{{"scheme", "ms-settings:privacy"}, {"web", web.toStdString()}}, true, web},
        {"a web link that is no web address", 200,
         Json{{"scheme", "other://x"}, {"web", "file:///etc/passwd"}}, true, given},
        {"links that are no map", 200, Json::array({"tarvimo://x"}), true, given},
        {"server failure", 500, Json(), true, given},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Desktop desktop;
        desktop.siblingInstalled = row.installed;
        answer(row.status, row.links);
        const size_t issued = requests("POST", QStringLiteral("/tarvimo/sso/issue"));
        EXPECT_EQ(runTask(TarvimoOpener::open(*client, given, QStringLiteral("tarvimo"))), row.opened);
        EXPECT_EQ(desktop.opened, QStringList{row.opened});
        ASSERT_EQ(requests("POST", QStringLiteral("/tarvimo/sso/issue")), issued + 1);
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/tarvimo/sso/issue")).back().body,
                  QByteArray(R"({"platform":"macos"})"));
    }
}

TEST(TarvimoOpenerLinks, HandlesOnlyTheOpenPath)
{
    struct Row
    {
        const char *link;
        bool handled;
    };
    const Row rows[] = {{"https://app.pelvaro.be/tarvimo/open", true},
                        {"/tarvimo/open", true},
                        {"https://app.pelvaro.be/tarvimo/open/", false},
                        {"https://app.pelvaro.be/tarvimo/opened", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        EXPECT_EQ(TarvimoOpener::handles(QString::fromLatin1(row.link)), row.handled);
    }
}

} // namespace
} // namespace pv::test
