#include "standin_brand_routes.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"

#include "theme/pv_media.h"
#include "theme/pv_theme_host.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/bank_marks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pv::test {
namespace {

using Kind = PvBankAvatar::Kind;

QByteArray pngBytes(QRgb fill)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(fill));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bank logos served by the stand-in's web paths; the logo folder in a
// temporary directory; relative media paths resolved against the stand-in.
class BankLogoTest : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        PvThemeHost::instance().apply(false);
        startStandin();
        ASSERT_TRUE(folder.isValid());
        PvBankLogoCache::setFolder(folder.path());
        origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        PvMedia::setResolver([o = origin](const QString &path) { return path.startsWith(u'/') ? o + path : path; });
    }
    void TearDown() override { PvMedia::setResolver(nullptr); }

    QString at(const QString &path) const { return origin + path; }
    // Requests the web server received for a path outside the API.
    size_t fetched(const QString &path) const
    {
        size_t n = 0;
        for (const auto &entry : server.journal())
            if (!entry.underBasePath && QString::fromUtf8(entry.path) == path)
                ++n;
        return n;
    }
    static bool settled(const PvBankAvatar &avatar) { return avatar.kind() != Kind::pending; }

    QTemporaryDir folder;
    QString origin;
};

TEST(BankLogoAddresses, CandidatesAndAddressRules)
{
    struct Row
    {
        const char *what;
        std::optional<QString> logo, fallback;
        QStringList expected;
    };
    const QString kbc = QStringLiteral("https://cdn.example.be/storage/images/banks/kbc.svg?v=2");
    const std::vector<Row> rows = {
        {"storage svg: tile variant first, same query", kbc, std::nullopt,
         {QStringLiteral("https://cdn.example.be/images/banks/tile/kbc.svg?v=2"), kbc}},
        {"logo and fallback alike: once", QStringLiteral("/images/banks/ing.svg"), QStringLiteral(" /images/banks/ing.svg "),
         {QStringLiteral("/images/banks/tile/ing.svg"), QStringLiteral("/images/banks/ing.svg")}},
        {"already a tile: no variant", QStringLiteral("/images/banks/tile/ing.svg"), QStringLiteral("/x/belfius.png"),
         {QStringLiteral("/images/banks/tile/ing.svg"), QStringLiteral("/x/belfius.png")}},
        {"upper case path matches", QStringLiteral("/Images/Banks/KBC.SVG"), std::nullopt,
         {QStringLiteral("/images/banks/tile/KBC.SVG"), QStringLiteral("/Images/Banks/KBC.SVG")}},
        {"blank addresses: none", QStringLiteral("  "), std::nullopt, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PvBankAvatar::candidatesFor(row.logo, row.fallback), row.expected);
    }

    struct Flag
    {
        QString address;
        bool svg, white;
    };
    for (const Flag &f : {Flag{QStringLiteral("/a/belfius_white.png?v=1"), false, true},
                          Flag{QStringLiteral("/a/belfius.png"), false, false},
                          Flag{QStringLiteral("/a_white./belfius.png"), false, false}, // only the file name counts
                          Flag{QStringLiteral("/a/kbc.SVG#frag"), true, false},
                          Flag{QStringLiteral("/a/kbc.svg.png?x=.svg"), false, false}}) {
        SCOPED_TRACE(f.address.toStdString());
        EXPECT_EQ(pvIsBankSvgUrl(f.address), f.svg);
        EXPECT_EQ(pvIsWhiteMarkUrl(f.address), f.white);
    }
    EXPECT_TRUE(pvLooksLikeSvg("<?xml version=\"1.0\"?>\n<SVG xmlns=\"http://www.w3.org/2000/svg\"/>"));
    EXPECT_FALSE(pvLooksLikeSvg(QByteArray(2048, ' ') + "<svg/>")); // past the first 2 KiB
    EXPECT_EQ(pvBankLogoKey(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

TEST(BankLogoAddresses, InitialsAndGlyph)
{
    struct Row
    {
        const char *name;
        const char *initial; // empty: the building-columns glyph
    };
    for (const Row &row : {Row{" 4 banks", "4"}, Row{"éclair", "É"}, Row{"KBC", "K"}, Row{"   ", ""}}) {
        SCOPED_TRACE(row.name);
        PvBankAvatar avatar({.name = QString::fromUtf8(row.name), .size = 30});
        EXPECT_EQ(avatar.kind(), Kind::none); // no address: nothing to load
        EXPECT_EQ(avatar.initial(), QString::fromUtf8(row.initial));
        EXPECT_EQ(avatar.accessibleName(), QString::fromUtf8(row.name).trimmed());
    }
}

TEST_F(BankLogoTest, TwentyViewsOfOneNewLogoMakeOneRequest)
{
    std::vector<std::unique_ptr<PvBankAvatar>> views;
    for (int i = 0; i < 20; ++i)
        views.push_back(std::make_unique<PvBankAvatar>(
            PvBankAvatarOptions{.logoUrl = StandinLogos::kbcSvg, .name = QStringLiteral("KBC"), .size = 30}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(views.begin(), views.end(), [](const auto &v) { return settled(*v); });
    }, 5000));
    for (const auto &view : views) {
        EXPECT_EQ(view->kind(), Kind::svg);
        EXPECT_EQ(view->shownAddress(), at(StandinLogos::kbcTileSvg)); // the tile variant wins
    }
    EXPECT_EQ(fetched(StandinLogos::kbcTileSvg), 1u);
    EXPECT_EQ(fetched(StandinLogos::kbcSvg), 0u);
    // A later view draws the remembered logo in its first frame.
    PvBankAvatar later({.logoUrl = StandinLogos::kbcSvg, .name = QStringLiteral("KBC"), .size = 30});
    EXPECT_EQ(later.kind(), Kind::svg);
    // White mark on the bank colour, only inside the centred 45 % box.
    const QImage picture = later.grab().toImage();
    EXPECT_EQ(picture.pixelColor(3, 15).rgb(), QColor::fromRgba(0xFF00AEEF).rgb());
    const QRect mark(8, 8, 14, 14);
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).rgb() == QColor(Qt::white).rgb())
                ++(mark.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(BankLogoTest, FailedLogoIsNotFetchedAgainForFiveMinutes)
{
    FakeClock clock;
    auto view = std::make_unique<PvBankAvatar>(
        PvBankAvatarOptions{.logoUrl = StandinLogos::missingPng, .name = QStringLiteral("Argenta"), .size = 30});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*view); }, 5000));
    EXPECT_EQ(view->kind(), Kind::none);
    EXPECT_EQ(fetched(StandinLogos::missingPng), 1u);

    struct Step
    {
        const char *what;
        std::chrono::seconds later;
        size_t requests;
    };
    for (const Step &step : {Step{"4 min 59 s later: answered at once", std::chrono::seconds(299), 1},
                             Step{"5 min later: fetched again", std::chrono::seconds(1), 2}}) {
        SCOPED_TRACE(step.what);
        clock.advance(step.later);
        PvBankAvatar again({.logoUrl = StandinLogos::missingPng, .name = QStringLiteral("Argenta"), .size = 30});
        if (step.requests == 1) {
            EXPECT_EQ(again.kind(), Kind::none); // no frame without the initial
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(again); }, 5000));
        EXPECT_EQ(again.kind(), Kind::none);
        EXPECT_EQ(fetched(StandinLogos::missingPng), step.requests);
    }
}

TEST_F(BankLogoTest, DiskFilesServeByAge)
{
    FakeClock clock(QDateTime::currentDateTimeUtc());
    struct Row
    {
        const char *what;
        QString address;
        int ageDays;
        size_t requests;
    };
    // Port 1 on loopback refuses connections: the server is down.
    const std::vector<Row> rows = {
        {"40 days old, server down: the stale file", QStringLiteral("http://127.0.0.1:1/images/banks/old.png"), 40, 0},
        {"10 days old: used without a request", at(QStringLiteral("/images/banks/fresh.png")), 10, 0},
        {"40 days old, server up but no logo: the stale file", at(QStringLiteral("/images/banks/gone.png")), 40, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = QDir(folder.path()).filePath(pvBankLogoKey(row.address));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pngBytes(0xFF336699));
            file.flush(); // a later flush would stamp the file anew
            file.setFileTime(clock.now().addDays(-row.ageDays), QFileDevice::FileModificationTime);
        }
        const size_t before = server.journal().size();
        PvBankAvatar view({.logoUrl = row.address, .name = QStringLiteral("Old"), .size = 30});
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(view); }, 5000));
        EXPECT_EQ(view.kind(), Kind::raster);
        EXPECT_EQ(view.shownAddress(), row.address);
        EXPECT_EQ(server.journal().size() - before, row.requests);
    }
}

TEST_F(BankLogoTest, VectorBytesWithoutSvgFallToTheNextCandidate)
{
    // Tile variant: an HTML page with 200; the logo itself: 404; then the fallback.
    PvBankAvatar view({.logoUrl = QStringLiteral("/images/banks/broken.svg"), .fallbackUrl = StandinLogos::belfiusPng,
                       .name = QStringLiteral("Belfius"), .size = 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(view); }, 5000));
    EXPECT_EQ(view.kind(), Kind::raster);
    EXPECT_EQ(view.shownAddress(), at(StandinLogos::belfiusPng));
    EXPECT_EQ(fetched(StandinLogos::htmlAsSvg), 1u);
    EXPECT_EQ(fetched(QStringLiteral("/images/banks/broken.svg")), 1u);
    // A full-bleed raster has no colour behind it; a white mark does.
    EXPECT_EQ(view.background(), std::nullopt);
    PvBankAvatar mark({.logoUrl = StandinLogos::belfiusWhitePng, .name = QStringLiteral("Belfius"), .size = 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(mark); }, 5000));
    EXPECT_EQ(mark.kind(), Kind::raster);
    ASSERT_TRUE(mark.background().has_value());
    EXPECT_EQ(mark.background()->rgba(), 0xFFCA0A45u);
    EXPECT_EQ(mark.grab().toImage().pixelColor(3, 20).rgb(), QColor::fromRgba(0xFFCA0A45).rgb());
}

TEST_F(BankLogoTest, UndecodableRasterGivesWayAfterTheFrame)
{
    // Bytes that are no picture under a raster name, then a real logo.
    const QString junk = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("not a png").toBase64());
    PvBankAvatar view({.logoUrl = junk, .fallbackUrl = StandinLogos::belfiusPng, .name = QStringLiteral("Belfius"),
                       .size = 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shownAddress() == at(StandinLogos::belfiusPng); }, 5000));
    EXPECT_EQ(view.kind(), Kind::raster);
    // Only web addresses reach the network: the other schemes end in the initial.
    for (const char *refused : {"file:///etc/passwd", "asset:logo.png", "blob:abc"}) {
        SCOPED_TRACE(refused);
        PvBankAvatar other({.logoUrl = QString::fromLatin1(refused), .name = QStringLiteral("X"), .size = 30});
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(other); }, 5000));
        EXPECT_EQ(other.kind(), Kind::none);
    }
}

TEST_F(BankLogoTest, LateDownloadAfterAnAddressChangeIsNotShown)
{
    setStandinSlowLogoDelay(server, std::chrono::milliseconds(300));
    const QString slow = at(StandinLogos::slowSvg);
    PvBankAvatar view({.logoUrl = StandinLogos::slowSvg, .name = QStringLiteral("Slow"), .size = 30});
    ASSERT_TRUE(QTest::qWaitFor([&] { return PvBankLogoCache::isLoading(slow); }, 5000));
    view.setOptions({.logoUrl = StandinLogos::belfiusPng, .name = QStringLiteral("Slow"), .size = 30});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PvBankLogoCache::isLoading(slow); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(view); }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(view.kind(), Kind::raster);
    EXPECT_EQ(view.shownAddress(), at(StandinLogos::belfiusPng));
    EXPECT_TRUE(PvBankLogoCache::remembered(slow).has_value()); // the download itself was kept
    // A change of name alone does not look the logo up again.
    const int generation = view.generation();
    view.setOptions({.logoUrl = StandinLogos::belfiusPng, .name = QStringLiteral("Other"), .size = 30});
    EXPECT_EQ(view.generation(), generation);
}

TEST_F(BankLogoTest, BankCircleShowsTheLogoOrItsInitial)
{
    struct Row
    {
        const char *what;
        std::optional<QString> logo;
        bool logoShown;
    };
    for (const Row &row : {Row{"a logo", StandinLogos::belfiusWhitePng, true},
                           Row{"a logo that fails", StandinLogos::missingPng, false},
                           Row{"no logo", std::nullopt, false}}) {
        SCOPED_TRACE(row.what);
        PvBankCircle circle(QColor::fromRgba(0xFFCA0A45), row.logo, QStringLiteral("Belfius"), 42, 24);
        circle.show();
        if (circle.avatar()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*circle.avatar()); }, 5000));
        }
        EXPECT_EQ(circle.avatar() && circle.avatar()->isVisible(), row.logoShown);
        const QImage look = circle.grab().toImage();
        EXPECT_EQ(look.pixelColor(21, 3).rgb(), QColor::fromRgba(0xFFCA0A45).rgb()); // the round fill
        EXPECT_NE(look.pixelColor(0, 0).rgb(), QColor::fromRgba(0xFFCA0A45).rgb());   // outside the circle
    }
}

TEST_F(BankLogoTest, MemoryKeepsTheNewest200)
{
    auto address = [](int i) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(0xFF000000u | quint32(i)).toBase64());
    };
    for (int i = 0; i <= PvBankLogoCache::kMaxEntries; ++i) {
        auto loading = PvBankLogoCache::load(address(i));
        const auto bytes = run(std::move(loading));
        ASSERT_TRUE(bytes.has_value());
        if (i == 0) { // reading does not refresh the order
            EXPECT_TRUE(PvBankLogoCache::remembered(address(0)).has_value());
        }
    }
    EXPECT_FALSE(PvBankLogoCache::remembered(address(0)).has_value());
    EXPECT_TRUE(PvBankLogoCache::remembered(address(1)).has_value());
    EXPECT_TRUE(PvBankLogoCache::remembered(address(PvBankLogoCache::kMaxEntries)).has_value());
}

} // namespace
} // namespace pv::test
