#include "features/common/search/universal_search_controller.h"
#include "features/tags/mobile_search_controller.h"
#include "features/tags/mobile_search_page.h"
#include "standin_search_routes.h"
#include "support/fake_clock.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/text_field.h"
#include "tags_fixture.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace mobile_search_test {

class MobileSearchTest : public TagsFixture
{
protected:
    void SetUp() override
    {
        TagsFixture::SetUp();
        Clock::setInstance(&clock);
        ASSERT_TRUE(prefsDir.isValid());
        prefs = std::make_unique<QSettings>(prefsDir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        (*server.user(server.userIdByEmail(QStringLiteral("owner@example.be"))))["shops"] = Json::array({Json{{"id", 1}, {"name", "Démo"}}});
        server.collection(QStringLiteral("tags")).insert(tagJson(1, "Fidèle"));
        server.collection(QStringLiteral("customers")).insert(Json{{"display_name", "Fidèle Boulangerie"}});
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        prefs.reset();
        TagsFixture::TearDown();
    }
    // Lets the clock reach the search delay and the answer arrive.
    void pass(std::chrono::milliseconds by)
    {
        clock.advance(by);
        settle(40);
    }

    FakeClock clock;
    QTemporaryDir prefsDir;
    std::unique_ptr<QSettings> prefs;
};

// "#" switches to tag mode: the request asks only for tags; one character
// asks nothing; the search waits 180 ms after the last keystroke.
TEST_F(MobileSearchTest, HashSearchesTagsOnlyAfterTheDelay)
{
    MobileSearchController search(*client, {}, prefs.get());
    search.start();
    struct Row
    {
        const char *text;
        bool tagMode;
        size_t requests;
        const char *types;
    };
    const Row rows[] = {
        {"#f", true, 0, ""},
        {"#fi", true, 1, "tags"},
        {"fi", false, 1, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        server.clearJournal();
        search.setText(QString::fromUtf8(row.text));
        EXPECT_EQ(search.tagMode(), row.tagMode);
        pass(std::chrono::milliseconds(179));
        EXPECT_EQ(count("GET", QStringLiteral("/search")), 0u);
        pass(std::chrono::milliseconds(1));
        EXPECT_EQ(count("GET", QStringLiteral("/search")), row.requests);
        if (row.requests) {
            const StandinJournalEntry entry = server.journalFor("GET", QStringLiteral("/search")).back();
            QString types;
            for (const auto &item : entry.query) {
                if (item.first == u"types")
                    types = item.second;
            }
            EXPECT_EQ(types, QString::fromLatin1(row.types));
            QTRY_VERIFY(!search.searching());
            ASSERT_TRUE(search.result().has_value());
        }
    }
}

// An answer to an older search never replaces a newer one, and an answer
// awaited when the text drops below two characters is not shown.
TEST_F(MobileSearchTest, AStaleAnswerIsNeverShown)
{
    standinSearchControl(server).delayMsByQuery.insert(QStringLiteral("fid"), 300);
    MobileSearchController search(*client, {}, prefs.get());
    search.setText(QStringLiteral("fid"));
    pass(std::chrono::milliseconds(180));
    search.setText(QStringLiteral("fidè"));
    pass(std::chrono::milliseconds(180));
    QTRY_VERIFY(!search.searching());
    ASSERT_TRUE(search.result().has_value());
    EXPECT_EQ(search.result()->query, QStringLiteral("fidè"));
    QTest::qWait(400); // the slow answer for "fid" arrives now
    EXPECT_EQ(search.result()->query, QStringLiteral("fidè"));

    search.setText(QStringLiteral("fid"));
    pass(std::chrono::milliseconds(180));
    search.setText(QStringLiteral("f"));
    QTest::qWait(400);
    EXPECT_FALSE(search.result().has_value());
    EXPECT_FALSE(search.searching());
}

TEST_F(MobileSearchTest, RecentsKeepSubmittedAndOpenedQueries)
{
    QStringList went;
    SearchRouting routing;
    routing.go = [&went](const QString &location) { went.append(location); };
    MobileSearchController search(*client, routing, prefs.get());
    search.start();
    search.submit(QStringLiteral("f"));
    EXPECT_TRUE(search.recents().isEmpty());
    search.submit(QStringLiteral("#fi"));
    EXPECT_EQ(search.recents(), QStringList{QStringLiteral("#fi")});
    bool closed = false;
    QObject::connect(&search, &MobileSearchController::closeRequested, [&closed] { closed = true; });
    search.openQuick(QStringLiteral("/customers"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(went, QStringList{QStringLiteral("/customers")});
    MobileSearchController again(*client, routing, prefs.get());
    again.start();
    EXPECT_EQ(again.recents(), QStringList{QStringLiteral("#fi")});
}

// The phone search, light and dark, as PNG files (gallery_tags/).
TEST_F(MobileSearchTest, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_tags");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            MobileSearchPage page(*client, {}, prefs.get());
            QPalette pal = page.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            page.setPalette(pal);
            page.resize(size);
            page.show();
            settle(40);
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("phone_search_recents") + suffix + QStringLiteral(".png"))));
            page.field()->setText(QStringLiteral("#fid"));
            page.controller().setText(QStringLiteral("#fid"));
            pass(std::chrono::milliseconds(180));
            QTRY_VERIFY(!page.controller().searching());
            settle(40);
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("phone_search_tags") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace mobile_search_test
