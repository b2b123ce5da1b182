#include "component_test_support.h"

#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/empty_state.h"
#include "ui/components/loaders.h"
#include "theme/pv_media.h"
#include "theme/pv_tones.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace pv::test {
namespace {

TEST(CountBadge, TextCapsAtMaximum)
{
    EXPECT_EQ(PvCountBadge::textFor(100, 99), QStringLiteral("99+"));
    EXPECT_EQ(PvCountBadge::textFor(99, 99), QStringLiteral("99"));
    EXPECT_EQ(PvCountBadge::textFor(12, 9), QStringLiteral("9+"));
    PvCountBadge wide(120, {.color = Qt::red, .size = 18});
    EXPECT_GT(wide.sizeHint().width(), 18);
    EXPECT_EQ(wide.sizeHint().height(), 18);
}

TEST(StatusBadge, ResolvesServerWords)
{
    struct Case { const char *status; const char *label; PvBadgeVariant variant; };
    for (const Case &c : {Case{"  PAID ", "Payé", PvBadgeVariant::success}, Case{"partially_paid", "Partiel", PvBadgeVariant::warning},
                          Case{"error", "Échec", PvBadgeVariant::danger}, Case{"Annulé", "Annulé", PvBadgeVariant::neutral},
                          Case{" Custom ", " Custom ", PvBadgeVariant::neutral}}) {
        SCOPED_TRACE(c.status);
        const auto [label, variant] = PvStatusBadge::resolve(QString::fromUtf8(c.status));
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(variant, c.variant);
    }
}

class ThemedTest : public WindowTest
{
};

TEST_F(ThemedTest, SolidDarkBadgeTextFollowsTheme)
{
    PvBadge badge(QStringLiteral("x"), {.variant = PvBadgeVariant::dark, .solid = true});
    EXPECT_EQ(badge.textColor(), QColor(Qt::white));
    PvThemeHost::instance().apply(true);
    EXPECT_EQ(badge.textColor(), QColor::fromRgba(0xFF0F172A));
    PvThemeHost::instance().apply(false);
}

TEST_F(ThemedTest, BannerCloseButtonOnlyWithCallback)
{
    PvBanner plain(QStringLiteral("Titre"), PvBannerVariant::info);
    EXPECT_EQ(plain.closeButton(), nullptr);
    int closed = 0;
    auto *banner = new PvBanner(QStringLiteral("Titre"), PvBannerVariant::danger, {.onClose = [&] { ++closed; }}, window.get());
    banner->resize(400, 60);
    banner->show();
    settle();
    ASSERT_NE(banner->closeButton(), nullptr);
    click(banner->closeButton());
    EXPECT_EQ(closed, 1);
}

TEST(Avatar, InitialsAndColours)
{
    EXPECT_EQ(PvAvatar::initialsOf(QStringLiteral("   ")), QStringLiteral("?"));
    EXPECT_EQ(PvAvatar::initialsOf(QStringLiteral("x")), QStringLiteral("X"));
    EXPECT_EQ(PvAvatar::initialsOf(QStringLiteral("dupont")), QStringLiteral("DU"));
    EXPECT_EQ(PvAvatar::initialsOf(QStringLiteral(" jean  marc dupont")), QStringLiteral("JM"));
    EXPECT_EQ(PvAvatar::colorFor(QStringLiteral("abc")), QColor::fromRgba(0xFF6366F1));
    EXPECT_EQ(PvAvatar::colorFor(QString()), QColor::fromRgba(0xFF9CA3AF));
    EXPECT_EQ(PvEntityAvatar::colorsFor(QStringLiteral(" ABC "), false).first, QColor::fromRgba(0xFFFFEDD5));
    EXPECT_EQ(PvEntityAvatar::colorsFor(QStringLiteral("abc"), false).second, QColor::fromRgba(0xFFC2410C));
}

TEST(Avatar, FlagCodesFromCountryOrVat)
{
    struct Case { const char *code; const char *vat; std::optional<QString> flag; };
    for (const Case &c : {Case{"BE", "", QStringLiteral("be")}, Case{"", "EL123456789", QStringLiteral("gr")},
                          Case{"", "XI123456", QStringLiteral("gb")}, Case{"", "EU123456", std::nullopt},
                          Case{"", "BE1", std::nullopt}, Case{"uk", "", QStringLiteral("gb")},
                          Case{"zz", "FR12345", QStringLiteral("fr")}, Case{"gb-sct", "", std::nullopt}}) {
        SCOPED_TRACE(::testing::Message() << c.code << c.vat);
        EXPECT_EQ(PvEntityAvatar::flagCodeFor(QString::fromUtf8(c.code), QString::fromUtf8(c.vat)), c.flag);
    }
    EXPECT_TRUE(pvIsFlagAssetCode(QStringLiteral("gb-wls")));
    EXPECT_FALSE(pvIsFlagAssetCode(QStringLiteral("xx")));
}

TEST(Avatar, LogoBackgroundFromPixels)
{
    // White ink on a transparent logo gets black behind it; a photo gets none.
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            logo.setPixelColor(x, y, Qt::white);
    EXPECT_EQ(PvAvatar::logoBackground(logo), QColor(Qt::black));
    QImage dark = logo;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            dark.setPixelColor(x, y, Qt::black);
    EXPECT_EQ(PvAvatar::logoBackground(dark), QColor(Qt::white));
    QImage photo(40, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    EXPECT_EQ(PvAvatar::logoBackground(photo, QStringLiteral("https://x/photo.jpg")), std::nullopt);
    // Cached by address: a later look-up does not analyse again.
    EXPECT_EQ(PvAvatar::logoBackground(logo, QStringLiteral("https://x/photo.jpg")), std::nullopt);
}

TEST(Flags, TileFallbackAndSizes)
{
    PvFlag uk(QStringLiteral("uk"), 20);
    EXPECT_EQ(PvFlag::normalize(QStringLiteral(" UK ")), QStringLiteral("gb"));
    EXPECT_EQ(uk.sizeHint(), QSize(20, 15)); // 14.4 high, rounded up to whole pixels
    PvCountryFlag empty(QStringLiteral("  "), 16);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

// The bundled pictures are drawn, cropped to their box; codes without one keep the tile.
TEST(Flags, BundledPicturesAndTileFallback)
{
    PvThemeHost::instance().apply(false);
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    };
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/assets/flags/be.svg"))) << "flag pictures not bundled: run scripts/setup";

    // Belgium: black, yellow and red upright bands.
    PvFlag be(QStringLiteral(" BE "), 60, 40, 0);
    EXPECT_TRUE(be.hasPicture());
    const QImage flag = be.grab().toImage();
    EXPECT_TRUE(near(flag.pixelColor(8, 20), QColor(0, 0, 0)));
    EXPECT_TRUE(near(flag.pixelColor(30, 20), QColor(0xFF, 0xD9, 0x0C)));
    EXPECT_TRUE(near(flag.pixelColor(52, 20), QColor(0xF3, 0x18, 0x30)));

    // "uk" and "en" are the British flag, not a tile.
    EXPECT_TRUE(PvFlag(QStringLiteral("uk"), 20).hasPicture());
    EXPECT_TRUE(PvFlag(QStringLiteral("EN"), 20).hasPicture());

    // A code outside the list: the grey tile.
    PvFlag unknown(QStringLiteral("abc"), 60, 40, 0);
    EXPECT_FALSE(unknown.hasPicture());
    EXPECT_EQ(unknown.grab().toImage().pixelColor(2, 2), pvFlagTileFill());

    // The 4:3 box uses the bundled picture and asks the web server for nothing.
    PvCountryFlag local(QStringLiteral("fr"), 30);
    EXPECT_EQ(local.remoteUrl(), std::nullopt);
    const QImage france = local.grab().toImage();
    EXPECT_TRUE(near(france.pixelColor(5, 15), QColor(0x00, 0x00, 0x91)));
    EXPECT_TRUE(near(france.pixelColor(35, 15), QColor(0xE1, 0x00, 0x0F)));

    // The party badge: the flag cut to a circle at the bottom-right corner.
    PvEntityAvatar party(QStringLiteral("Acme"), 40, QStringLiteral("be"));
    const QImage avatar = party.grab().toImage();
    const qreal d = std::clamp(40 * 0.42, 14.0, 22.0);
    const QPointF centre(40 + d * 0.22 - d / 2, 40 + d * 0.22 - d / 2);
    EXPECT_TRUE(near(avatar.pixelColor(centre.toPoint()), QColor(0xFF, 0xD9, 0x0C)));

    // With no picture at hand the same codes fall back to their tile.
    QTemporaryDir empty;
    pvSetFlagAssetFolder(empty.path());
    PvFlag missing(QStringLiteral("be"), 60, 40, 0);
    EXPECT_FALSE(missing.hasPicture());
    EXPECT_EQ(missing.grab().toImage().pixelColor(2, 2), pvFlagTileFill());
    PvEntityAvatar tile(QStringLiteral("Acme"), 40, QStringLiteral("be"));
    EXPECT_EQ(tile.grab().toImage().pixelColor(centre.toPoint() + QPoint(0, -4)), pvFlagTileFill());
    pvSetFlagAssetFolder(QStringLiteral(":/assets/flags"));
}

TEST(Flags, RemoteAddressOnlyForStrictCodes)
{
    PvMedia::setResolver([](const QString &path) { return QStringLiteral("https://app.example") + path; });
    EXPECT_EQ(pvRemoteFlagUrl(QStringLiteral(" GB-SCT ")), QStringLiteral("https://app.example/images/flags/gb-sct.svg"));
    for (const char *bad : {"../x", "be/../../etc", "b e", "be?x=1", "", "abcd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pvRemoteFlagUrl(QString::fromLatin1(bad)), std::nullopt);
    }
    PvMedia::setResolver(nullptr);
}

TEST(Flags, RemoteSvgIsCappedAndStripped)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" onload="x()">
<script>alert(1)</script><image xlink:href="https://tracker.example/p.png" width="1" height="1"/>
<use href="#a"/><rect id="a" width="4" height="3" fill="url(https://evil.example/#g)" style="fill:red"/>
<foreignObject><div>x</div></foreignObject></svg>)svg";
    const auto clean = pvSanitizeRemoteSvg(svg);
    ASSERT_TRUE(clean.has_value());
    const QString text = QString::fromUtf8(*clean);
    EXPECT_FALSE(text.contains(QStringLiteral("script")));
    EXPECT_FALSE(text.contains(QStringLiteral("tracker.example")));
    EXPECT_FALSE(text.contains(QStringLiteral("evil.example")));
    EXPECT_FALSE(text.contains(QStringLiteral("onload")));
    EXPECT_FALSE(text.contains(QStringLiteral("foreignObject")));
    EXPECT_TRUE(text.contains(QStringLiteral("#a")));
    EXPECT_TRUE(text.contains(QStringLiteral("fill:red")));

    EXPECT_EQ(pvSanitizeRemoteSvg(QByteArray(300 * 1024, ' ')), std::nullopt);
    EXPECT_EQ(pvSanitizeRemoteSvg(QByteArray("<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>")), std::nullopt);
    EXPECT_EQ(pvSanitizeRemoteSvg(QByteArray("<svg><rect")), std::nullopt);
}

TEST_F(ThemedTest, SkeletonLinesAndSpinnerSlot)
{
    QWidget *block = PvSkeleton::lines();
    block->setParent(window.get());
    block->show();
    block->resize(300, block->sizeHint().height());
    settle();
    const auto lines = block->findChildren<PvSkeleton *>();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]->height(), 12);
    EXPECT_EQ(lines[1]->height(), 10);
    EXPECT_EQ(lines[2]->height(), 12);
    EXPECT_EQ(lines[2]->width(), 180);
    EXPECT_EQ(lines[1]->y() - lines[0]->geometry().bottom() - 1, 10);

    auto *spinner = new PvSpinner(24, {}, window.get());
    spinner->setGeometry(0, 0, 24, 16);
    spinner->show();
    settle();
    ASSERT_NE(spinner->pulse(), nullptr);
    EXPECT_EQ(spinner->pulse()->width(), 16);

    PvSpinner ring(20, {.value = 0.25});
    EXPECT_EQ(ring.pulse(), nullptr);
}

TEST_F(ThemedTest, GroupedRowFrameEdgesFollowTheme)
{
    PvGroupedRowFrame only(new QLabel(QStringLiteral("x")), true, true);
    EXPECT_EQ(only.dividerColor(), std::nullopt);
    PvGroupedRowFrame middle(new QLabel(QStringLiteral("x")), false, false, 18, 60);
    ASSERT_TRUE(middle.dividerColor().has_value());
    EXPECT_NEAR(middle.edgeColor().alphaF(), 0.08, 0.003);
    PvThemeHost::instance().apply(true);
    EXPECT_EQ(middle.edgeColor().rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(middle.dividerColor()->rgb() & 0xFFFFFF, 0xFFFFFFu);
    PvThemeHost::instance().apply(false);
}

TEST(EmptyState, IllustrationFromTitleOrIcon)
{
    const PvIconData box{0xF466, PvIconData::Font::faSolid};
    struct Case { const char *title; std::optional<QString> asset; };
    for (const Case &c : {Case{"Aucun employé", QStringLiteral("assets/empty/hr.svg")},
                          Case{"Aucun client", QStringLiteral("assets/empty/customers.svg")},
                          Case{"Aucun véhicule", QStringLiteral("assets/empty/garage.svg")},
                          Case{"Aucun événement", QStringLiteral("assets/empty/agenda.svg")},
                          Case{"Aucun résultat", QStringLiteral("assets/empty/documents.svg")},
                          Case{"Votre paie", QStringLiteral("assets/empty/payroll.svg")},
                          Case{"Rien ici", QStringLiteral("assets/empty/products.svg")}}) // from the icon
        EXPECT_EQ(pvEmptyIllustrationFor(QString::fromUtf8(c.title), box), c.asset) << c.title;
    // " paie " needs the whole word; a longer word does not match it.
    EXPECT_EQ(pvEmptyIllustrationFor(QStringLiteral("paiement"), PvIcons::add), QStringLiteral("assets/empty/documents.svg"));
    EXPECT_EQ(pvEmptyIllustrationFor(QStringLiteral("Aucun client"), PvIcons::errorOutline), std::nullopt);
    EXPECT_EQ(pvEmptyIllustrationFor(QStringLiteral("Aucun client"), box, true), std::nullopt);
    EXPECT_EQ(pvEmptyIllustrationFor(QStringLiteral("x"), box, true, QStringLiteral("assets/empty/bank.svg")),
              QStringLiteral("assets/empty/bank.svg"));
    EXPECT_EQ(pvEmptyIllustrationFor(QStringLiteral("x"), box, false, QStringLiteral("assets/empty/bank.svg"), false),
              std::nullopt);
}

// Every illustration an empty state can pick, or a screen can name, is
// bundled and draws; the empty state shows it instead of the icon box.
TEST(EmptyState, ChosenIllustrationsAreBundledAndShown)
{
    for (const char *name : {"prestations", "payroll", "hr", "quotes", "agenda", "sav", "garage", "store", "studio",
                             "vadave", "integrations", "suppliers", "customers", "catalog", "products", "messages",
                             "documents", "inbox", "bank", "bank_transactions", "cards", "legal", "documents_view"}) {
        SCOPED_TRACE(name);
        const QString asset = QStringLiteral("assets/empty/") + QLatin1String(name) + QStringLiteral(".svg");
        PvFloatingArt art(asset, 120);
        EXPECT_TRUE(art.isValid());
    }
    PvThemeHost::instance().apply(false);
    struct Case { const char *title; PvIconData icon; const char *asset; };
    for (const Case &c : {Case{"Aucun employé", PvIcons::add, "hr"},
                          Case{"Aucune commande", PvIcons::add, "store"},
                          Case{"Pas encore de site", PvIcons::add, "studio"},
                          Case{"Rien ici", PvIconData{0xF1B9, PvIconData::Font::faSolid}, "garage"},
                          Case{"Rien ici", PvIconData{0xF086, PvIconData::Font::faRegular}, "messages"}}) {
        SCOPED_TRACE(c.title);
        PvEmptyState state(c.icon, QString::fromUtf8(c.title));
        EXPECT_EQ(state.resolvedIllustration(),
                  QStringLiteral("assets/empty/") + QLatin1String(c.asset) + QStringLiteral(".svg"));
        EXPECT_TRUE(state.showsIllustration());
        EXPECT_TRUE(state.findChildren<PvIconBox *>().isEmpty());
    }
    // No match, or an error icon: the icon box.
    PvEmptyState plain(PvIcons::errorOutline, QStringLiteral("Aucun client"));
    EXPECT_FALSE(plain.showsIllustration());
    EXPECT_EQ(plain.findChildren<PvIconBox *>().size(), 1);
    // A named picture that is not bundled leaves no hole and no icon box either.
    PvEmptyIllustration missing(QStringLiteral("assets/empty/nothing.svg"), QStringLiteral("Vide"));
    EXPECT_FALSE(missing.art()->isValid());
    EXPECT_TRUE(missing.art()->isHidden());
}

} // namespace
} // namespace pv::test
