#include "core/async/detach.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/search/global_search_demo_handle.h"
#include "features/common/search/universal_search_panel.h"
#include "features/tags/mobile_search_controller.h"
#include "features/tags/mobile_search_entry.h"
#include "features/tags/mobile_search_page.h"
#include "support/fake_clock.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "tags_fixture.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace search_entry_test {

class SearchEntryTest : public TagsFixture
{
protected:
    void SetUp() override
    {
        TagsFixture::SetUp();
        Clock::setInstance(&clock);
        PvMotion::setReduced(true);
        ASSERT_TRUE(prefsDir.isValid());
        prefs = std::make_unique<QSettings>(prefsDir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        (*server.user(server.userIdByEmail(QStringLiteral("owner@example.be"))))["shops"] =
            Json::array({Json{{"id", 1}, {"name", "Démo"}}});
        server.collection(QStringLiteral("tags")).insert(tagJson(1, "Fidèle"));
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        prefs.reset();
        TagsFixture::TearDown();
    }
    void pass(std::chrono::milliseconds by)
    {
        clock.advance(by);
        settle(40);
    }
    QString lastTypes() const
    {
        const auto journal = server.journalFor("GET", QStringLiteral("/search"));
        if (journal.empty())
            return QStringLiteral("<none>");
        for (const auto &item : journal.back().query) {
            if (item.first == u"types")
                return item.second;
        }
        return QString();
    }

    FakeClock clock;
    QTemporaryDir prefsDir;
    std::unique_ptr<QSettings> prefs;
};

QCoro::Task<void> openAndMark(QWidget *where, UniversalSearchDeps deps, std::shared_ptr<bool> done)
{
    co_await showUniversalSearch(where, std::move(deps));
    *done = true;
}

// The one entry point of the search opens the phone page on a phone-wide
// window and the panel otherwise; either way the tours find the search's
// handle, type through it (a "#" searches the tags only, and the phone box
// shows the tag glyph) and close it, which ends the open call.
TEST_F(SearchEntryTest, ThePhoneWidthOpensThePageAndToursDriveEitherSearch)
{
    setMobileSearchOpener(&openMobileSearch);
    const struct
    {
        int width;
        const char *entryName;
        bool phone;
    } rows[] = {
        {390, "pv-mobile-search", true},
        {767, "pv-mobile-search", true},
        {1280, "pv-universal-search", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width);
        QWidget window;
        window.resize(row.width, 800);
        window.show();
        UniversalSearchDeps deps;
        deps.api = client.get();
        deps.preferences = prefs.get();
        auto done = std::make_shared<bool>(false);
        detach(openAndMark(&window, deps, done), QStringLiteral("search entry test"));
        PvOverlayHost *host = PvOverlayHost::of(&window);
        ASSERT_NE(host->top(), nullptr);
        EXPECT_EQ(host->top()->objectName(), QString::fromLatin1(row.entryName));
        auto *page = qobject_cast<MobileSearchPage *>(host->top()->content());
        EXPECT_EQ(page != nullptr, row.phone);
        // Only the desktop panel counts as "the panel is open".
        EXPECT_EQ(UniversalSearchOpen::instance().value(), !row.phone);

        auto *handle = qobject_cast<GlobalSearchDemoHandle *>(
            demo::DemoHandleRegistry::find(QString::fromLatin1(GlobalSearchDemoHandle::kName)));
        ASSERT_NE(handle, nullptr);
        const struct
        {
            const char *query;
            const char *types;
            bool tagGlyph;
        } typed[] = {{"#fi", "tags", true}, {"fid", "", false}};
        for (const auto &step : typed) {
            SCOPED_TRACE(step.query);
            server.clearJournal();
            handle->setQuery(QString::fromUtf8(step.query));
            pass(std::chrono::milliseconds(200));
            QTRY_COMPARE(lastTypes(), QString::fromLatin1(step.types));
            if (page) {
                EXPECT_EQ(page->field()->text(), QString::fromUtf8(step.query));
                EXPECT_EQ(page->showsTagGlyph(), step.tagGlyph);
            }
        }
        // The target the tours point at is found although only marked.
        EXPECT_EQ(demo::DemoTargetRegistry::rectOf(QStringLiteral("globalSearch.field")).has_value(), !row.phone);

        EXPECT_FALSE(*done);
        handle->close();
        QTRY_VERIFY(*done);
        EXPECT_EQ(demo::DemoHandleRegistry::find(QString::fromLatin1(GlobalSearchDemoHandle::kName)), nullptr);
        EXPECT_FALSE(UniversalSearchOpen::instance().value());
        QTRY_VERIFY(host->top() == nullptr);
    }
}

// On the phone page a hit or quick entry closes the page before the router
// moves, so nothing of the search stays over the page it opened.
TEST_F(SearchEntryTest, AQuickEntryClosesThePhonePageThenNavigates)
{
    QWidget window;
    window.resize(390, 844);
    window.show();
    QStringList went;
    UniversalSearchDeps deps;
    deps.api = client.get();
    deps.preferences = prefs.get();
    deps.routing.go = [&went](const QString &location) { went.append(location); };
    auto done = std::make_shared<bool>(false);
    detach([](QWidget *where, UniversalSearchDeps with, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
        co_await openMobileSearch(where, std::move(with));
        *flag = true;
    }(&window, deps, done), QStringLiteral("phone search test"));
    PvOverlayHost *host = PvOverlayHost::of(&window);
    auto *page = host->top() ? qobject_cast<MobileSearchPage *>(host->top()->content()) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window.focusWidget(), page->field()->input());
    page->controller().openQuick(QStringLiteral("/customers"));
    QTRY_VERIFY(*done);
    EXPECT_EQ(went, QStringList{QStringLiteral("/customers")});
    QTRY_VERIFY(host->top() == nullptr);
}

} // namespace search_entry_test
