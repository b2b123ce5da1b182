#include "core/async/detach.h"
#include "core/links/url_launcher.h"
#include "features/common/search/universal_search_controller.h"
#include "features/common/search/universal_search_panel.h"
#include "standin_search_routes.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit = 5s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QTest::qWait(2);
    }
    return true;
}

// The search of a signed-in user of a company, against the stand-in.
class UniversalSearchTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        Json &user = *server.user(userId);
        user["shops"] = Json::array({Json{{"id", 42}, {"name", "Menuiserie Dupont"}}});
        user["default_shop_id"] = 42;
        StandinCollection &customers = server.collection(QStringLiteral("customers"));
        customers.insert(Json{{"id", 1}, {"display_name", "Fabrice Dupont"}, {"email", "fabrice@dupont.be"}});
        customers.insert(Json{{"id", 2}, {"display_name", "Fanny Lambert"}, {"email", "fanny@lambert.be"}});
        customers.insert(Json{{"id", 3}, {"display_name", "Atelier Favre"}, {"email", "info@favre.be"}});
        server.collection(QStringLiteral("products"))
            .insert(Json{{"id", 1}, {"name", "Façade en chêne"}, {"reference", "FA-01"}});
        server.collection(QStringLiteral("tags")).insert(Json{{"id", 5}, {"name", "abeilles"}});
        signIn();
        UrlLauncher::setBackend([this](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        routing.isImplemented = [](const QString &path) { return path.startsWith(QLatin1String("/customers/")); };
        routing.pathFor = [](const QString &path) -> std::optional<QString> {
            return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
        };
        routing.go = [this](const QString &location) { went.append(location); };
        controller = std::make_unique<UniversalSearchController>(*client, routing, prefs.get());
        server.clearJournal();
    }
    void TearDown() override
    {
        controller.reset();
        UrlLauncher::setBackend(nullptr);
        SignedInFixture::TearDown();
    }
    std::vector<StandinJournalEntry> searches() const { return server.journalFor("GET", QStringLiteral("/search")); }
    // Types, lets the debounce run out and waits for the answer to land.
    void typeAndSettle(const QString &text)
    {
        controller->setText(text);
        clock.advance(UniversalSearchController::kDebounce);
        ASSERT_TRUE(waitFor([this] { return !controller->loading(); }));
    }

    FakeClock clock;
    SearchRouting routing;
    QStringList went;
    QStringList opened;
    std::unique_ptr<UniversalSearchController> controller;
};

// One character asks nothing; two ask once, 180 ms after the last key.
TEST_F(UniversalSearchTest, DebouncedRequestOnlyFromTwoCharacters)
{
    controller->setText(QStringLiteral("f"));
    clock.advance(1s);
    QTest::qWait(20);
    EXPECT_TRUE(searches().empty());
    controller->setText(QStringLiteral("fa"));
    clock.advance(179ms);
    QTest::qWait(20);
    EXPECT_TRUE(searches().empty());
    clock.advance(1ms);
    ASSERT_TRUE(waitFor([this] { return controller->result().has_value(); }));
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rawQuery, QByteArray("q=fa"));
    const QList<SearchItem> hits = controller->items();
    ASSERT_FALSE(hits.isEmpty());
    EXPECT_EQ(controller->selectedIndex(), 0);
    QStringList titles;
    for (const SearchItem &hit : hits)
        titles << hit.title;
    EXPECT_TRUE(titles.contains(QStringLiteral("Fabrice Dupont")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Façade en chêne")));
}

// Going back to an earlier text shows its answer from the cache.
TEST_F(UniversalSearchTest, CachedTermSendsNothing)
{
    typeAndSettle(QStringLiteral("fa"));
    typeAndSettle(QStringLiteral("fab"));
    ASSERT_EQ(searches().size(), 2u);
    const quint64 sequence = controller->sequence();
    typeAndSettle(QStringLiteral("FA"));
    EXPECT_EQ(searches().size(), 2u);
    EXPECT_GT(controller->sequence(), sequence);
    ASSERT_TRUE(controller->result().has_value());
    EXPECT_EQ(controller->result()->query, QStringLiteral("fa"));
}

// An answer that arrives after a newer search is neither shown nor cached.
TEST_F(UniversalSearchTest, DelayedOlderAnswerIsNeverShown)
{
    standinSearchControl(server).delayMsByQuery.insert(QStringLiteral("fa"), 300);
    controller->setText(QStringLiteral("fa"));
    clock.advance(UniversalSearchController::kDebounce);
    ASSERT_TRUE(waitFor([this] { return searches().size() == 1; }));
    typeAndSettle(QStringLiteral("fan"));
    ASSERT_TRUE(controller->result().has_value());
    EXPECT_EQ(controller->result()->query, QStringLiteral("fan"));
    QTest::qWait(450);
    EXPECT_EQ(controller->result()->query, QStringLiteral("fan"));
    // "fa" was dropped unseen: going back to it asks again.
    typeAndSettle(QStringLiteral("fa"));
    ASSERT_TRUE(waitFor([this] { return controller->result() && controller->result()->query == QLatin1String("fa"); }));
    EXPECT_EQ(searches().size(), 3u);
}

// Tag mode asks for tags only with a limit; a failure shows, the next search
// clears it.
TEST_F(UniversalSearchTest, TagModeAndFailures)
{
    typeAndSettle(QStringLiteral("#ab"));
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0].rawQuery, QByteArray("q=ab&types=tags&limit=12"));
    EXPECT_EQ(controller->shownType(), QStringLiteral("tags"));
    ASSERT_EQ(controller->items().size(), 1);
    EXPECT_EQ(controller->items()[0].title, QStringLiteral("abeilles"));

    standinSearchControl(server).failSearch = true;
    typeAndSettle(QStringLiteral("#abe"));
    EXPECT_TRUE(controller->failed());
    standinSearchControl(server).failSearch = false;
    typeAndSettle(QStringLiteral("#abei"));
    EXPECT_FALSE(controller->failed());
    // Choosing "Tout" leaves the tag mode and searches every type.
    controller->chooseType(QString());
    EXPECT_EQ(controller->text(), QStringLiteral("abei"));
    EXPECT_FALSE(controller->tagMode());
}

// Opening a hit: an application path goes to the router, an outside address
// to the browser only when it is http(s); a file address opens nothing.
TEST_F(UniversalSearchTest, OpeningHitsByTheirTargets)
{
    const auto item = [](const char *id, const char *url, const char *deep) {
        return Json{{"id", id}, {"type", "files"}, {"title", "Fichier"}, {"url", url},
                    {"deep_link", deep ? Json(deep) : Json()}, {"meta", Json::object()}};
    };
    server.addRoute("GET", QStringLiteral("/search"), [&](const StandinRequest &) {
        Json items = Json::array({item("1", "file:///etc/passwd", nullptr), item("2", "https://web.test/page", nullptr),
                                  item("3", "", "pelvaro://customer/3"), item("4", "javascript:alert(1)", nullptr)});
        return StandinResponse::json(200, Json{{"groups", Json::array({Json{{"type", "files"}, {"items", items}}})},
                                               {"total", 4}, {"took_ms", 3}});
    });
    struct Row
    {
        int index;
        QStringList opened;
        QStringList went;
    };
    const Row rows[] = {
        {0, {}, {}},
        {1, {QStringLiteral("https://web.test/page")}, {}},
        {2, {}, {QStringLiteral("/customers/3")}},
        {3, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        typeAndSettle(QStringLiteral("fichier"));
        ASSERT_EQ(controller->items().size(), 4);
        opened.clear();
        went.clear();
        QSignalSpy closing(controller.get(), &UniversalSearchController::closeRequested);
        controller->open(row.index);
        QTest::qWait(10);
        EXPECT_EQ(opened, row.opened);
        EXPECT_EQ(went, row.went);
        EXPECT_EQ(closing.size(), 1);
    }
    EXPECT_EQ(SearchRecents::load(prefs.get()), QStringList({QStringLiteral("fichier")}));
}

TEST_F(UniversalSearchTest, RecentsRememberedWithoutCaseDuplicates)
{
    QStringList recents;
    for (const char *text : {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "DEUX", " x "})
        recents = SearchRecents::remember(prefs.get(), QString::fromLatin1(text), recents);
    EXPECT_EQ(recents, QStringList({QStringLiteral("DEUX"), QStringLiteral("sept"), QStringLiteral("six"),
                                    QStringLiteral("cinq"), QStringLiteral("quatre"), QStringLiteral("trois")}));
    EXPECT_EQ(SearchRecents::load(prefs.get()), recents);
    SearchRecents::clear(prefs.get());
    EXPECT_TRUE(SearchRecents::load(prefs.get()).isEmpty());
}

// The panel opened over a window, driven from its field; shots for review.
TEST_F(UniversalSearchTest, PanelKeysAndShots)
{
    PvFonts::loadBundled();
    PvMotion::setReduced(true);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    UniversalSearchDeps deps;
    deps.api = client.get();
    deps.routing = routing;
    deps.preferences = prefs.get();
    SearchRecents::remember(prefs.get(), QStringLiteral("#abeilles"), {});
    detach(showUniversalSearch(&window, deps), QStringLiteral("test search"));
    QApplication::processEvents();
    ASSERT_TRUE(UniversalSearchOpen::instance().value());
    auto *panel = window.findChild<UniversalSearchPanel *>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([panel] { return !panel->controller().types().isEmpty(); }));
    QDir().mkpath(QStringLiteral("shots"));
    const auto shoot = [&](const QString &name) {
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(1100, 800), QSize(390, 844)}) {
                window.resize(size);
                QApplication::processEvents();
                EXPECT_TRUE(window.grab().toImage().save(QStringLiteral("shots/search_%1_%2_%3.png")
                                                             .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                                             .arg(size.width())));
            }
        }
        PvThemeHost::instance().apply(false);
        window.resize(1280, 800);
        QApplication::processEvents();
    };
    shoot(QStringLiteral("idle"));
    QTest::keyClicks(panel->field(), QStringLiteral("fa"));
    clock.advance(UniversalSearchController::kDebounce);
    ASSERT_TRUE(waitFor([panel] { return panel->rows().size() >= 3; }));
    shoot(QStringLiteral("results"));
    // Keys: down moves, up from the first wraps to the last, Escape closes.
    const int count = int(panel->rows().size());
    QTest::keyClick(panel->field(), Qt::Key_Down);
    EXPECT_EQ(panel->controller().selectedIndex(), 1);
    QTest::keyClick(panel->field(), Qt::Key_Home);
    QTest::keyClick(panel->field(), Qt::Key_Up);
    EXPECT_EQ(panel->controller().selectedIndex(), count - 1);
    QTest::keyClick(panel->field(), Qt::Key_Tab);
    EXPECT_EQ(panel->controller().shownType(), QStringLiteral("pages"));
    QTest::keyClick(panel->field(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(UniversalSearchOpen::instance().value());
}

} // namespace
} // namespace pv::test
