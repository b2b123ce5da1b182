#include "theme/pv_theme_host.h"
#include "ui/components/marks/card_brand_marks.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

TEST(CardBrand, NormalizeCardBrand)
{
    struct Row
    {
        std::optional<QString> text;
        const char *key;
    };
    auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
    const std::vector<Row> rows = {
        {t("Visa Electron"), "visa"},      {t("VISA"), "visa"},          {t("visa_debit"), "visa"},
        {t("MasterCard"), "mastercard"},   {t("Master-Card"), "mastercard"}, {t("MC"), "mastercard"},
        {t("mc"), "mastercard"},           {t("MC Gold"), "other"},      {t("Maestro"), "maestro"},
        {t("American Express"), "amex"},   {t("AMEX"), "amex"},          {t("Discover card"), "discover"},
        {t("Diners Club"), "diners"},      {t("JCB"), "jcb"},            {t("JCB Card"), "other"},
        {t("China UnionPay"), "unionpay"}, {t("CUP"), "unionpay"},       {t("Union-Pay"), "unionpay"},
        {t(""), "other"},                  {std::nullopt, "other"},      {t("CB"), "other"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(normalizeCardBrand(row.text), QString::fromLatin1(row.key));
    }
}

TEST(CardBrand, PalettesTilesAndBorders)
{
    PvThemeHost::instance().apply(false);
    struct Row
    {
        const char *brand;
        QRgb background, tile;
        const char *label;
        qreal borderXs, borderMd;
    };
    const std::vector<Row> rows = {
        {"Visa", 0xFF1A1F71, 0xFF1A1F71, "Visa", 0, 0},
        {"discover", 0xFFF4F4F4, 0xFFFF6000, "Discover", 0.8, 1},
        {"Diners Club", 0xFFFFFFFF, 0xFF0079BE, "Diners Club", 0.8, 1},
        {"mc", 0xFF141414, 0xFF1F1F1F, "Mastercard", 0, 0},
        {"CB", 0xFF6B7280, 0xFF8B5CF6, "Carte", 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.brand);
        const auto brand = std::optional<QString>(QString::fromLatin1(row.brand));
        const CardBrandPalette palette = cardBrandPalette(brand);
        EXPECT_EQ(palette.background.rgba(), row.background);
        EXPECT_EQ(cardTileColor(brand).rgba(), row.tile);
        EXPECT_EQ(palette.label, QString::fromLatin1(row.label)); // French interface
        PvCardBrandBadge xs(brand, PvCardBrandSize::xs);
        PvCardBrandBadge md(brand, PvCardBrandSize::md, true);
        EXPECT_EQ(xs.size(), QSize(18, 12));
        EXPECT_EQ(md.size(), QSize(36, 24));
        EXPECT_DOUBLE_EQ(xs.borderWidth(), row.borderXs);
        EXPECT_DOUBLE_EQ(md.borderWidth(), row.borderMd);
        EXPECT_EQ(md.toolTip(), palette.label);
        EXPECT_TRUE(xs.toolTip().isEmpty());
        // The badge's fill shows beside its mark.
        EXPECT_EQ(md.grab().toImage().pixelColor(2, 12).rgb(), QColor::fromRgba(row.background).rgb());
    }
}

TEST(CardBrand, TwoCirclesOnAnMdBadge)
{
    const PvTwoCircles c = pvTwoCircles(36, 24);
    EXPECT_NEAR(c.radius, 8.16, 1e-9);
    EXPECT_NEAR(18 - c.left.x(), 4.7328, 1e-9);
    EXPECT_NEAR(c.right.x() - 18, 4.7328, 1e-9);
    const QImage badge = PvCardBrandBadge(QStringLiteral("mastercard"), PvCardBrandSize::md).grab().toImage();
    struct Spot
    {
        const char *what;
        QPoint at;
        QRgb color;
    };
    for (const Spot &s : {Spot{"left disc", QPoint(9, 12), 0xFFEB001B}, Spot{"lens", QPoint(18, 12), 0xFFFF5F00},
                          Spot{"right disc", QPoint(27, 12), 0xFFF79E1B}, Spot{"card", QPoint(2, 2), 0xFF141414}}) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(badge.pixelColor(s.at).rgb(), QColor::fromRgba(s.color).rgb());
    }
}

TEST(CardBrand, PaymentAndPeppolPicturesTakeOneColour)
{
    struct Row
    {
        const char *type;
        std::optional<const char *> key;
    };
    for (const Row &row : {Row{"Stripe Terminal", "stripe"}, Row{"Paiement PayPal", "paypal"}, Row{"MOLLIE", "mollie"},
                           Row{"Virement", std::nullopt}}) {
        SCOPED_TRACE(row.type);
        const QString type = QString::fromLatin1(row.type);
        EXPECT_EQ(PvPaymentBrandIcon::has(type), row.key.has_value());
        PvPaymentBrandIcon icon(type, 20, QColor::fromRgba(0xFF123456));
        EXPECT_EQ(icon.size(), QSize(20, 20));
        const QImage picture = icon.grab().toImage();
        int painted = 0, other = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.alpha() == 255)
                    (c.rgb() == QColor::fromRgba(0xFF123456).rgb() ? painted : other)++;
            }
        if (row.key) {
            EXPECT_EQ(*PvPaymentBrandIcon::assetFor(type), QStringLiteral("assets/brand/pay_%1.svg").arg(QLatin1String(*row.key)));
            EXPECT_GT(painted, 20); // the picture, every opaque pixel in the colour
        } else {
            EXPECT_EQ(painted, 0); // an empty box
        }
    }
    QWidget plain;
    QPalette palette = plain.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    plain.setPalette(palette);
    PvPeppolIcon peppol(16, std::nullopt, &plain);
    EXPECT_EQ(peppol.drawColor().rgb(), QColor(Qt::black).rgb());
    PvPeppolIcon coloured(16, QColor::fromRgba(0xFF4F46E5));
    EXPECT_EQ(coloured.drawColor().rgba(), 0xFF4F46E5u);
    const QImage glyph = coloured.grab().toImage();
    EXPECT_EQ(glyph.pixelColor(8, 8).rgb(), QColor::fromRgba(0xFF4F46E5).rgb()); // the centre node
}

} // namespace
} // namespace pv::test
