#include "standin_brand_routes.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"

#include "theme/pv_media.h"
#include "theme/pv_theme_host.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/bank_marks.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

TEST(BankVisuals, ColourTexts)
{
    struct Row
    {
        const char *text;
        std::optional<QRgb> hexOrNull, strict, parsed;
    };
    const std::vector<Row> rows = {
        {"#0af", 0xFF00AAFF, std::nullopt, 0xFF00AAFF},
        {" 123456 ", 0xFF123456, std::nullopt, 0xFF123456}, // the strict reading does not trim
        {"#FFF", 0xFFFFFFFF, std::nullopt, 0xFFFFFFFF},
        {"##ca0a45", 0xFFCA0A45, 0xFFCA0A45, std::nullopt}, // every "#" removed, but parse drops one
        {"#12345", std::nullopt, std::nullopt, std::nullopt},
        {"rgb(10, 20, 30)", std::nullopt, std::nullopt, 0xFF0A141E},
        {"rgba(10,20,30,0.5)", std::nullopt, std::nullopt, 0xFF0A141E},
        {"rgb(300, 0, 0)", std::nullopt, std::nullopt, 0xFFFF0000},
        {"rgb(-1, 0, 0)", std::nullopt, std::nullopt, std::nullopt},
        {"rgb( 1, 2, 3)", std::nullopt, std::nullopt, std::nullopt},
        {"rgb(99999999999999999999999, 0, 0)", std::nullopt, std::nullopt, 0xFFFF0000},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    auto rgba = [](const std::optional<QColor> &c) { return c ? std::optional<QRgb>(c->rgba()) : std::nullopt; };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(rgba(pvBankHexOrNull(text)), row.hexOrNull);
        EXPECT_EQ(rgba(pvBankHexStrict(text)), row.strict);
        EXPECT_EQ(rgba(PvBankColors::parse(text)), row.parsed);
    }
    EXPECT_EQ(PvBankColors::parse(std::nullopt), std::nullopt);
}

TEST(BankVisuals, SevenCardsAt700And710)
{
    PvMotion::setReduced(true);
    struct Row
    {
        int width;
        int columns;
        QList<QPoint> cells; // (column, row) of each card
    };
    const std::vector<Row> rows = {
        {700, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}},
        {710, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        QList<QWidget *> cards;
        for (int i = 0; i < 7; ++i)
            cards.append(new PvBankCard({.color = QColor::fromRgba(0xFF5902A9), .title = QStringLiteral("Compte %1").arg(i),
                                         .balance = 100.0 * i, .share = i == 2 ? std::optional<double>(40) : std::nullopt,
                                         .driftPhase = std::fmod(i * 0.33, 1.0)}));
        PvBankCardsGrid grid(cards);
        grid.resize(row.width, grid.heightForWidth(row.width));
        grid.show();
        QApplication::processEvents();
        EXPECT_EQ(grid.columns(), row.columns);
        const qreal cell = (row.width - 12.0 * (row.columns - 1)) / row.columns;
        // The tallest card of a row sets its height (the one with a share).
        const int tall = cards.at(2)->sizeHint().height();
        const int plain = cards.at(0)->sizeHint().height();
        ASSERT_GT(tall, plain);
        int y = 0;
        QList<int> rowTops;
        for (int r = 0; r * row.columns < 7; ++r) {
            rowTops.append(y);
            const bool holdsTall = 2 / row.columns == r;
            y += (holdsTall ? tall : plain) + 12;
        }
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const QRect g = cards.at(i)->geometry();
            EXPECT_NEAR(g.x(), row.cells.at(i).x() * (cell + 12), 1);
            EXPECT_NEAR(g.width(), cell, 1); // the short last row keeps the width
            EXPECT_EQ(g.y(), rowTops.at(row.cells.at(i).y()));
            EXPECT_EQ(g.height(), 2 / row.columns == row.cells.at(i).y() ? tall : plain);
        }
    }
}

TEST(BankVisuals, CardLooks)
{
    PvMotion::setReduced(true);
    PvThemeHost::instance().apply(false);
    struct Row
    {
        const char *what;
        PvBankCardOptions options;
        QRgb base, balance;
        QString shareText;
    };
    const std::vector<Row> rows = {
        {"negative balance: pale red", {.color = QColor::fromRgba(0xFF0097DB), .balance = -12.5}, 0xFF0097DB, 0xFFFECACA, {}},
        {"share 150: full bar", {.color = QColor::fromRgba(0xFF0097DB), .balance = 5, .share = 150}, 0xFF0097DB, 0xFFFFFFFF,
         QStringLiteral("100 % de la trésorerie")},
        {"treasury: indigo whatever the colour", {.color = QColor::fromRgba(0xFF00FF00), .balance = 5, .highlighted = true},
         0xFF4F46E5, 0xFFFFFFFF, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        PvBankCard card(row.options);
        card.resize(300, card.sizeHint().height());
        EXPECT_EQ(card.baseColor().rgba(), row.base);
        EXPECT_EQ(card.balanceColor().rgba(), row.balance);
        EXPECT_EQ(card.shareText(), row.shareText);
        EXPECT_EQ(card.shownShare().has_value(), row.options.share.has_value());
    }
    PvBankCard treasury({.color = Qt::green, .balance = 1, .highlighted = true});
    PvBankCard account({.color = Qt::green, .balance = 1});
    EXPECT_GT(treasury.sizeHint().height(), account.sizeHint().height()); // balance at 22
}

class BankVisualsBadgeTest : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        PvThemeHost::instance().apply(false);
        startStandin();
        signIn(Json{{"id", 1}, {"email", "a@b.be"}});
        ASSERT_TRUE(folder.isValid());
        PvBankLogoCache::setFolder(folder.path());
    }
    // The lookup the reference repository makes, on the same client.
    IbanBankBadge::Lookup lookup()
    {
        return [this](QString iban) -> QCoro::Task<Json> {
            Json query = Json::object();
            query["iban"] = iban.toStdString();
            auto pending = client->get(QStringLiteral("/iban/lookup"), ApiGetOptions().withQuery(std::move(query)));
            co_return co_await std::move(pending);
        };
    }
    size_t lookups() const { return count("GET", QStringLiteral("/iban/lookup")); }
    QTemporaryDir folder;
};

TEST_F(BankVisualsBadgeTest, LooksUpAfterAPauseFromTwelveCharacters)
{
    FakeClock clock;
    QLineEdit field;
    IbanBankBadge badge(&field, lookup());
    struct Step
    {
        const char *what;
        QString text;
        std::chrono::milliseconds wait;
        size_t requests;
    };
    const std::vector<Step> steps = {
        {"11 characters: nothing", QStringLiteral("BE71 0961 234"), std::chrono::milliseconds(1000), 0},
        {"12th character, 399 ms: not yet", QStringLiteral("BE71 0961 2345"), std::chrono::milliseconds(399), 0},
        {"a space alone changes nothing", QStringLiteral("BE71 0961 2345 "), std::chrono::milliseconds(1), 1},
        {"typing restarts the wait", QStringLiteral("BE71 0961 2345 67"), std::chrono::milliseconds(399), 1},
        {"400 ms after the last key", QStringLiteral("BE71 0961 2345 67"), std::chrono::milliseconds(1), 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        field.setText(step.text);
        clock.advance(step.wait);
        FakeClock::settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lookups() == step.requests; }, 3000));
    }
    EXPECT_EQ(last().query.front().second, QStringLiteral("BE710961234567"));
}

TEST_F(BankVisualsBadgeTest, ShowsTheBankOfAValidIbanAndDropsOlderAnswers)
{
    FakeClock clock;
    QLineEdit field;
    IbanBankBadge badge(&field, lookup());
    auto type = [&](const QString &text) {
        field.setText(text);
        clock.advance(std::chrono::milliseconds(400));
        FakeClock::settle();
    };
    // KBC answers a three-digit colour: the tile takes the bank's own colour.
    type(QStringLiteral("BE71 0961 2345 6769"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge.answer().has_value(); }, 3000));
    EXPECT_EQ(badge.lineText(), QStringLiteral("KBC · KREDBEBB"));
    ASSERT_NE(badge.tile(), nullptr);
    EXPECT_EQ(badge.tile()->avatar()->options().color, std::nullopt);
    EXPECT_EQ(PvBankColors::resolve(badge.tile()->avatar()->options().color, QStringLiteral("KBC")).rgba(), 0xFF00AEEFu);

    // Invalid: nothing shown.
    type(QStringLiteral("BE71 0961 2345 6768"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge.answer().has_value(); }, 3000));
    EXPECT_EQ(badge.sizeHint(), QSize(0, 0));

    // The answer for an older IBAN arrives last and is dropped.
    StandinFault slow = StandinFault::delayed(std::chrono::milliseconds(300));
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/iban/lookup"), slow);
    const size_t before = lookups();
    type(QStringLiteral("BE68 5390 0754 7034")); // Belfius, answered late
    type(QStringLiteral("BE43 0689 9999 9501")); // Belfius too, answered at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge.answer().has_value(); }, 3000));
    EXPECT_EQ(badge.answer()->value("iban", std::string()), "BE43068999999501");
    QTest::qWait(450); // the late answer comes and goes
    EXPECT_EQ(lookups(), before + 2);
    EXPECT_EQ(badge.answer()->value("iban", std::string()), "BE43068999999501");

    // Below 12 characters the bank goes at once.
    field.setText(QStringLiteral("BE43"));
    EXPECT_FALSE(badge.answer().has_value());
    EXPECT_EQ(badge.tile(), nullptr);
}

} // namespace
} // namespace pv::test
