#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/links/purchase_link_panel.h"
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

namespace pv::documents {
namespace {

TEST(PurchaseLinkTiles, AbsoluteTotalOffsetAndWhatIsLeft)
{
    struct Row
    {
        const char *name;
        double total;
        Json summary;
        double shownTotal, offset, left;
    };
    const Row rows[] = {
        {"invoice, 30 linked", 100, Json{{"credit_offset", 30}}, 100, 30, 70},
        {"more linked than owed", 100, Json{{"credit_offset", 130}}, 100, 130, 0},
        {"credit note", -50, Json::object(), 50, 0, 50},
        {"offset as text", 80, Json{{"credit_offset", "12.5"}}, 80, 12.5, 67.5},
        {"offset not a number", 80, Json{{"credit_offset", "beaucoup"}}, 80, 0, 80},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PurchaseLinkTiles tiles = PurchaseLinkTiles::of(row.total, row.summary);
        EXPECT_DOUBLE_EQ(tiles.total, row.shownTotal);
        EXPECT_DOUBLE_EQ(tiles.offset, row.offset);
        EXPECT_DOUBLE_EQ(tiles.left, row.left);
    }
}

class PurchaseLinkTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        Clock::setInstance(&clock);
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentActionsFixture::TearDown();
    }
    qint64 purchase(const char *number, double total, const char *supplier)
    {
        Json doc{{"document_number", number}, {"document_type_id", 7}, {"total", total},
                 {"remaining", std::abs(total)}, {"supplier", supplier}, {"date", "10-01-2026"}};
        return server.collection(QStringLiteral("documents")).create(doc)["id"].get<qint64>();
    }
    static DocumentActionTarget target(qint64 id, double total)
    {
        DocumentActionTarget t;
        t.id = id;
        t.type = &Meta::purchases();
        t.total = total;
        return t;
    }
    PurchaseLinkPanel *open(const DocumentActionTarget &t, bool *done, bool *changed)
    {
        QCoro::connect(linkPurchaseDocuments(window.get(), t), window.get(), [done, changed](bool value) {
            *changed = value;
            *done = true;
        });
        PurchaseLinkPanel *panel = nullptr;
        waitFor([&] {
            panel = window->findChild<PurchaseLinkPanel *>();
            return panel && !panel->loading();
        });
        return panel;
    }
    pv::test::FakeClock clock;
};

TEST_F(PurchaseLinkTest, LinkingDeductsTheCreditAndAnswersChanged)
{
    const qint64 credit = purchase("NC-1", -30, "Brico SA");
    purchase("A-1", 100, "Brico SA");
    const qint64 other = purchase("A-2", 60, "Papeterie");
    bool done = false, changed = false;
    PurchaseLinkPanel *panel = open(target(credit, -30), &done, &changed);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->candidates().size(), 2);
    EXPECT_TRUE(panel->linked().isEmpty());
    pv::test::runTask(panel->link(other));
    EXPECT_EQ(requests("POST", QStringLiteral("/documents/{id}/purchase-link/{other}")), 1u);
    ASSERT_EQ(panel->linked().size(), 1);
    EXPECT_EQ(panel->tileTexts(), (QStringList{QString::fromUtf8("30,00 €"), QString::fromUtf8("30,00 €"),
                                               QString::fromUtf8("0,00 €")}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Documents liés.")));
    PvOverlayEntry::popFrom(panel, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
    EXPECT_TRUE(changed);
    waitFor([this] { return !window->findChild<PurchaseLinkPanel *>(); }, 2000);

    // Closing without any successful request answers false.
    done = false;
    panel = open(target(credit, -30), &done, &changed);
    ASSERT_TRUE(panel);
    PvOverlayEntry::popFrom(panel, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
    EXPECT_FALSE(changed);
}

TEST_F(PurchaseLinkTest, ALateAnswerToAnOlderSearchNeverWins)
{
    const qint64 credit = purchase("NC-1", -30, "Brico SA");
    purchase("FA-10", 100, "Brico SA");
    purchase("FB-20", 60, "Papeterie");
    bool done = false, changed = false;
    PurchaseLinkPanel *panel = open(target(credit, -30), &done, &changed);
    ASSERT_TRUE(panel);
    // The first search is answered late, after the second.
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(400);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/documents/{id}/purchase-link/search"), slow);
    const auto searches = [this] { return requests("GET", QStringLiteral("/documents/{id}/purchase-link/search")); };
    panel->setSearchText(QStringLiteral("F"));
    clock.advance(std::chrono::milliseconds(PurchaseLinkPanel::kSearchDelayMs));
    ASSERT_TRUE(waitFor([&] { return searches() == 2; })); // the load's and "F"
    panel->setSearchText(QStringLiteral("FA"));
    clock.advance(std::chrono::milliseconds(PurchaseLinkPanel::kSearchDelayMs - 1));
    waitFor([] { return false; }, 50);
    EXPECT_EQ(searches(), 2u); // still waiting out the pause
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([this] { return requests("GET", QStringLiteral("/documents/{id}/purchase-link/search")) == 3; }));
    waitFor([] { return false; }, 700); // the late "F" answer arrives meanwhile
    ASSERT_EQ(panel->candidates().size(), 1);
    EXPECT_EQ(panel->candidates()[0]["document_number"], "FA-10");
    PvOverlayEntry::popFrom(panel, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
}

TEST_F(PurchaseLinkTest, Screens)
{
    const qint64 invoice = purchase("A-1", 100, "Brico SA");
    const qint64 credit = purchase("NC-1", -30, "Brico SA");
    purchase("NC-2", -45, "Brico SA");
    actions->purchaseLinks[invoice].insert(credit);
    actions->purchaseLinks[credit].insert(invoice);
    struct Look
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Look looks[] = {{false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        bool done = false, changed = false;
        PurchaseLinkPanel *panel = open(target(invoice, 100), &done, &changed);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->tileTexts(), (QStringList{QString::fromUtf8("100,00 €"), QString::fromUtf8("30,00 €"),
                                                   QString::fromUtf8("70,00 €")}));
        waitFor([] { return false; }, 100);
        EXPECT_TRUE(window->grab().save(shot(QStringLiteral("purchase_links_%1").arg(look.name))));
        PvOverlayEntry::popFrom(panel, std::nullopt);
        ASSERT_TRUE(waitFor([&done] { return done; }));
        waitFor([this] { return !window->findChild<PurchaseLinkPanel *>(); }, 2000);
    }
}

} // namespace
} // namespace pv::documents
