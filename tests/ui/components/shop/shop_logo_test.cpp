#include "standin_brand_routes.h"
#include "support/standin_fixture.h"

#include "theme/pv_media.h"
#include "ui/components/shop/logo_plan.h"
#include "ui/components/shop/pv_shop_logo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test {
namespace {

QImage canvas(int w, int h, QColor fill, const std::function<void(QPainter &)> &draw)
{
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p);
    return image;
}

std::optional<PvLogoPlan> planOf(const QImage &rgba)
{
    QByteArray bytes;
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    return PvLogoPlan::analyze(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), rgba.width(),
                               rgba.height());
}

TEST(ShopLogoPlan, AnalyzeSyntheticLogos)
{
    struct Row
    {
        const char *what;
        QImage image;
        std::optional<PvLogoKind> kind; // none: no plan (initials)
        std::optional<QRectF> rect;      // checked when given
        std::optional<QRgb> background;
        bool bright;
    };
    const std::vector<Row> rows = {
        {"opaque photo to its edges: cover of the whole",
         canvas(100, 100, Qt::black, [](QPainter &p) {
             QLinearGradient g(0, 0, 100, 100);
             g.setColorAt(0, QColor(30, 90, 160));
             g.setColorAt(1, QColor(200, 120, 40));
             p.fillRect(0, 0, 100, 100, g);
         }),
         PvLogoKind::cover, QRectF(0, 0, 100, 100), std::nullopt, false},
        {"3:1 word mark on white: contained on white",
         canvas(240, 80, Qt::white, [](QPainter &p) { p.fillRect(60, 25, 120, 30, QColor(20, 20, 60)); }),
         PvLogoKind::contained, QRectF(0, 0, 240, 80), 0xFFFFFFFF, true},
        {"light transparent mark: contained box, no background",
         canvas(100, 100, Qt::transparent, [](QPainter &p) {
             p.fillRect(10, 45, 80, 10, QColor(250, 230, 120));
             p.fillRect(45, 10, 10, 80, QColor(250, 230, 120));
         }),
         PvLogoKind::contained, QRectF(10, 10, 80, 80), std::nullopt, true},
        {"rounded app icon: frame trimmed, cover",
         canvas(100, 100, Qt::transparent, [](QPainter &p) {
             p.setBrush(QColor(79, 70, 229));
             p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
         }),
         PvLogoKind::cover, std::nullopt, std::nullopt, false},
        {"every alpha below 32: no plan", canvas(50, 50, QColor(255, 0, 0, 20), [](QPainter &) {}), std::nullopt,
         std::nullopt, std::nullopt, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const auto plan = planOf(row.image);
        ASSERT_EQ(plan.has_value(), row.kind.has_value());
        if (!plan)
            continue;
        EXPECT_EQ(plan->kind, *row.kind);
        if (row.rect) {
            EXPECT_EQ(plan->rect, *row.rect);
        }
        EXPECT_EQ(plan->background.has_value(), row.background.has_value());
        if (row.background && plan->background) {
            EXPECT_EQ(plan->background->rgba(), *row.background);
        }
        EXPECT_EQ(plan->brightness > 0.5, row.bright);
    }
    // The icon's rect lies inside its filled box, shrunk alike on every side.
    const auto icon = planOf(rows[3].image);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->rect.left(), 4);
    EXPECT_NEAR(icon->rect.left() - 4, 96 - icon->rect.right(), 1e-9);
    EXPECT_LE(icon->rect.left() - 4, 0.25 * 92);

    EXPECT_EQ(PvLogoPlan::analyze(nullptr, 0, 0, 10), std::nullopt);
    const PvLogoPlan wide = PvLogoPlan::unreadable(300, 100);
    EXPECT_EQ(wide.kind, PvLogoKind::contained);
    EXPECT_EQ(wide.background->rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(PvLogoPlan::unreadable(120, 100).kind, PvLogoKind::cover);
    for (const auto &[w, h, ok] : {std::tuple{130.0, 100.0, true}, std::tuple{131.0, 100.0, false},
                                   std::tuple{100.0, 130.0, true}, std::tuple{0.0, 5.0, true}}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(PvLogoPlan::aspectOk(QRectF(0, 0, w, h)), ok);
    }
}

TEST(ShopLogoPlan, Initials)
{
    struct Row
    {
        const char *name, *text;
    };
    for (const Row &row : {Row{"Café du Parc", "CD"}, Row{"zeta", "ZE"}, Row{"!!!", "?"}, Row{"", "?"},
                           Row{"l'atelier", "LA"}, Row{"𝒜bc", "𝒜B"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PvShopInitials::text(QString::fromUtf8(row.name)), QString::fromUtf8(row.text));
    }
    EXPECT_EQ(PvShopInitials::color(QString()).rgba(), 0xFF4338CAu);
    EXPECT_EQ(PvShopInitials::color(QStringLiteral(" Zeta ")), PvShopInitials::color(QStringLiteral("zeta")));
}

class ShopLogoTest : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        PvMedia::setResolver([o = origin](const QString &path) { return path.startsWith(u'/') ? o + path : path; });
    }
    void TearDown() override { PvMedia::setResolver(nullptr); }
    size_t fetched(const QString &path) const
    {
        size_t n = 0;
        for (const auto &entry : server.journal())
            n += !entry.underBasePath && QString::fromUtf8(entry.path) == path ? 1 : 0;
        return n;
    }
    QString origin;
};

TEST_F(ShopLogoTest, TwentyViewsLoadOnceAndFailuresAreRetried)
{
    std::vector<std::unique_ptr<PvShopLogo>> views;
    for (int i = 0; i < 20; ++i)
        views.push_back(std::make_unique<PvShopLogo>(
            PvShopLogoOptions{.name = QStringLiteral("Belfius"), .logoUrl = StandinLogos::belfiusPng, .size = 40}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(views.begin(), views.end(), [](const auto &v) { return v->render().has_value(); });
    }, 5000));
    EXPECT_EQ(fetched(StandinLogos::belfiusPng), 1u);

    // An SVG address with a query in upper case is drawn from the vector picture.
    PvShopLogo svg({.name = QStringLiteral("KBC"), .logoUrl = QStringLiteral("/storage/images/banks/kbc.svg?V=1"), .size = 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return svg.render().has_value(); }, 5000));
    EXPECT_EQ(svg.render()->image.width(), 256); // rasterised at 256 on its longer side

    // A failed logo: initials, and asked again the next time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        PvShopLogo missing({.name = QStringLiteral("Gone"), .logoUrl = StandinLogos::missingPng, .size = 40});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !PvShopLogoCache::holds(missing.key()); }, 5000));
        EXPECT_FALSE(missing.render().has_value());
        EXPECT_EQ(fetched(StandinLogos::missingPng), size_t(attempt));
    }
}

TEST_F(ShopLogoTest, ForgetsTheLeastRecentlyAskedAfterForty)
{
    auto address = [](int i) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor::fromRgb(QRgb(0xFF000000u | quint32(i * 997))));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    };
    for (int i = 0; i <= PvShopLogoCache::kMaxEntries; ++i) {
        SCOPED_TRACE(i);
        const auto render = run(PvShopLogoCache::get(address(i), false));
        ASSERT_TRUE(render.has_value());
        if (i == 20) // asking again makes the first the most recent
            (void)run(PvShopLogoCache::get(address(0), false));
    }
    EXPECT_TRUE(PvShopLogoCache::holds(address(0)));
    EXPECT_FALSE(PvShopLogoCache::holds(address(1)));
    EXPECT_TRUE(PvShopLogoCache::holds(address(PvShopLogoCache::kMaxEntries)));
}

} // namespace
} // namespace pv::test
