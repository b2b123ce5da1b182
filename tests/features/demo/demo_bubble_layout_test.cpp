#include "features/demo/demo_bubble_layout.h"
#include "features/demo/demo_launcher.h"

#include <gtest/gtest.h>

namespace pv::demo {
namespace {

TEST(DemoBubbleLayout, SideFollowsRoomAndPreference)
{
    const QSizeF screen(1280, 800);
    struct Row
    {
        const char *name;
        std::optional<QRectF> target;
        DemoPlacement placement;
        BubbleSide side;
    };
    const Row rows[] = {
        {"no target", std::nullopt, DemoPlacement::automatic, BubbleSide::none},
        {"sidebar entry goes right", QRectF(10, 300, 200, 40), DemoPlacement::automatic, BubbleSide::right},
        {"room below", QRectF(500, 100, 200, 40), DemoPlacement::automatic, BubbleSide::bottom},
        {"room above only", QRectF(500, 600, 200, 40), DemoPlacement::automatic, BubbleSide::top},
        {"top preferred but 200 above", QRectF(500, 200, 200, 40), DemoPlacement::top, BubbleSide::bottom},
        {"centre always centres", QRectF(500, 100, 200, 40), DemoPlacement::center, BubbleSide::none},
        {"left preferred with room", QRectF(800, 100, 200, 40), DemoPlacement::left, BubbleSide::left},
        {"tall middle target goes right", QRectF(400, 250, 300, 300), DemoPlacement::automatic, BubbleSide::right},
        {"no room anywhere: more room below", QRectF(150, 250, 1000, 280), DemoPlacement::automatic, BubbleSide::bottom},
        {"no room anywhere: more room above", QRectF(150, 270, 1000, 280), DemoPlacement::automatic, BubbleSide::top},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resolveSide(row.target, row.placement, 380, screen), row.side);
    }
}

TEST(DemoBubbleLayout, PositionsStayOnScreen)
{
    const QSizeF screen(1280, 800);
    const QSizeF bubble(380, 220);
    struct Row
    {
        const char *name;
        QRectF target;
        BubbleSide side;
        QPointF topLeft;
        qreal arrow;
    };
    const Row rows[] = {
        {"below, centred on the target", QRectF(500, 100, 200, 40), BubbleSide::bottom, QPointF(410, 154), 190},
        {"below near the right edge", QRectF(1200, 100, 60, 40), BubbleSide::bottom, QPointF(884, 154), 346},
        {"right of a sidebar entry", QRectF(10, 300, 200, 40), BubbleSide::right, QPointF(224, 300), 24},
        {"above", QRectF(500, 600, 200, 40), BubbleSide::top, QPointF(410, 366), 190},
        {"below without room falls above", QRectF(500, 500, 200, 200), BubbleSide::bottom, QPointF(410, 266), 190},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const BubblePlacement placed = layoutBubble(row.target, row.side, bubble, screen);
        EXPECT_EQ(placed.topLeft, row.topLeft);
        EXPECT_DOUBLE_EQ(placed.arrowOffset, row.arrow);
    }
    const BubblePlacement centred = layoutBubble(std::nullopt, BubbleSide::bottom, bubble, screen);
    EXPECT_EQ(centred.topLeft, QPointF(450, 290));
    EXPECT_EQ(centred.side, BubbleSide::none);
    EXPECT_EQ(padHole(QRectF(3, 3, 50, 20), screen), QRectF(0, 0, 61, 31));
}

TEST(DemoLauncher, FoldsAndMatchesTours)
{
    DemoTour vat;
    vat.id = QStringLiteral("vat_overview");
    vat.title = QStringLiteral("Suivre ses périodes TVA");
    vat.group = QStringLiteral("TVA et fiscalité");
    DemoTour works;
    works.id = QStringLiteral("works");
    works.title = QStringLiteral("Chefs-d'ouvre");
    works.group = QStringLiteral("Clients");
    struct Row
    {
        const char *query;
        bool vatMatches;
        bool worksMatches;
    };
    const Row rows[] = {
        {"   ", true, true},
        {"  Periodes   tva ", true, false},
        {"TVA PÉRIODES", true, false},
        {"Œuvre", false, true},
        {"ventes", false, true},
        {"tva ventes", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(demoTourMatches(vat, QString::fromUtf8(row.query)), row.vatMatches);
        EXPECT_EQ(demoTourMatches(works, QString::fromUtf8(row.query)), row.worksMatches);
    }
    EXPECT_EQ(demoTourGroupOf(works), QStringLiteral("Ventes"));
    DemoTour loose;
    loose.id = QStringLiteral("loose");
    EXPECT_EQ(demoTourGroupOf(loose), QStringLiteral("Autres"));
    loose.id = QStringLiteral("bank-sync");
    EXPECT_EQ(demoTourGroupOf(loose), QStringLiteral("Banque et trésorerie"));
    EXPECT_EQ(demoFoldText(QStringLiteral("ŒÆÀ")), QStringLiteral("oaa"));
}

} // namespace
} // namespace pv::demo
