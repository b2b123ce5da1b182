#include "component_test_support.h"

#include "theme/pv_theme_host.h"
#include "ui/components/bank_marks.h"
#include "ui/views/cards/payment_type_box.h"

namespace pv::test {
namespace {

TEST(BankMarks, InitialAndColours)
{
    EXPECT_EQ(pvBankInitial(QStringLiteral(" 4 banks")), QStringLiteral("4"));
    EXPECT_EQ(pvBankInitial(QStringLiteral("  éclair")), QStringLiteral("É"));
    EXPECT_EQ(pvBankInitial(QStringLiteral(" - ")), QStringLiteral("?"));

    struct Case { std::optional<QColor> proposed; const char *name; QRgb expected; };
    for (const Case &c : {Case{QColor(Qt::white), "KBC Brussels", 0xFF00AEEF},
                          Case{QColor::fromRgba(0xFFFFE066), "x", 0xFFFFE066},      // light but vivid: kept
                          Case{QColor::fromRgba(0xFFF0F0F0), "Belfius", 0xFFCA0A45}, // pale grey: the name decides
                          Case{std::nullopt, "Hello bank!", 0xFF00A0C6},            // before BNP Paribas
                          Case{std::nullopt, "BNP Paribas Fortis", 0xFF2B996A},
                          Case{std::nullopt, "Banque Nagelmackers", 0xFF187A57},
                          Case{QColor::fromRgba(0xFF123456), "ING", 0xFF123456}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PvBankColors::resolve(c.proposed, QString::fromUtf8(c.name)).rgba(), c.expected);
    }
    // "ing" only as a word: "Banking" is not ING.
    EXPECT_EQ(PvBankColors::known(QStringLiteral("Banking Corp")), std::nullopt);
    // No colour and no known name: a colour derived from the name, the same for a blank name as for "Banque".
    EXPECT_EQ(PvBankColors::resolve(std::nullopt, QStringLiteral("  ")), PvBankColors::resolve(std::nullopt, QStringLiteral("Banque")));
    EXPECT_EQ(PvBankColors::resolve(std::nullopt, QStringLiteral("Zeta")), PvBankColors::resolve(std::nullopt, QStringLiteral(" zeta ")));
}

TEST(BankMarks, AvatarIsACodeTile)
{
    PvThemeHost::instance().apply(false);
    PvBankAvatar kbc({.logoUrl = QStringLiteral("/storage/images/banks/kbc.svg"), .name = QStringLiteral("KBC"), .size = 40});
    EXPECT_EQ(kbc.initial(), QStringLiteral("K"));
    EXPECT_EQ(kbc.accessibleName(), QStringLiteral("KBC"));
    const QImage tile = kbc.grab().toImage();
    EXPECT_EQ(tile.pixelColor(20, 3).rgb(), QColor::fromRgba(0xFF00AEEF).rgb());
    EXPECT_NE(tile.pixelColor(0, 0).rgb(), tile.pixelColor(20, 3).rgb()); // rounded corner

    PvBankAvatar plain({.name = QStringLiteral("KBC"), .size = 40, .tinted = false});
    EXPECT_EQ(plain.background(), std::nullopt);
    PvBankAvatar nameless({.name = QStringLiteral("  "), .size = 40});
    EXPECT_TRUE(nameless.initial().isEmpty()); // the building-columns glyph
    EXPECT_TRUE(nameless.accessibleName().isEmpty());
}

TEST(BankMarks, PaymentBrands)
{
    EXPECT_EQ(PvPaymentBrandIcon::normalize(QStringLiteral("Paiement PayPal")), QStringLiteral("paypal"));
    EXPECT_EQ(PvPaymentBrandIcon::normalize(QStringLiteral("Stripe Terminal")), QStringLiteral("stripe"));
    EXPECT_EQ(PvPaymentBrandIcon::normalize(QStringLiteral("Virement")), std::nullopt);
    EXPECT_FALSE(PvPaymentBrandIcon::has(QStringLiteral("Virement")));
    EXPECT_EQ(PvPaymentBrandIcon::assetFor(QStringLiteral("MOLLIE")), QStringLiteral("assets/brand/pay_mollie.svg"));
    EXPECT_EQ(PvPaymentBrandIcon::brandColor(QStringLiteral("stripe"))->rgba(), 0xFF635BFFu);
    PvPaymentBrandIcon none(QStringLiteral("Virement"), 14, Qt::white);
    EXPECT_EQ(none.size(), QSize(14, 14));
    EXPECT_EQ(none.brand(), std::nullopt);
}

TEST(BankMarks, PaymentTypeBoxCircleAndBankBadge)
{
    PvThemeHost::instance().apply(false);
    // A payment service: its mark on its colour, the circle alone.
    PvPaymentTypeBox paypal(QStringLiteral("PayPal"));
    EXPECT_EQ(paypal.brand(), QStringLiteral("paypal"));
    EXPECT_EQ(paypal.size(), QSize(28, 28));
    EXPECT_EQ(paypal.bankBadge(), nullptr);
    EXPECT_EQ(paypal.grab().toImage().pixelColor(14, 2).rgb(), QColor::fromRgba(0xFF003087).rgb());

    // Any other type: a white circle; with bank data, the bank badge over the corner.
    PvPaymentTypeBox transfer(QStringLiteral("Virement"),
                              {.bankColor = QColor::fromRgba(0xFFCA0A45), .bankName = QStringLiteral("Belfius")});
    EXPECT_EQ(transfer.brand(), std::nullopt);
    EXPECT_EQ(transfer.size(), QSize(32, 32));
    ASSERT_NE(transfer.bankBadge(), nullptr);
    EXPECT_EQ(transfer.bankBadge()->geometry(), QRect(16, 16, 14, 14));
    const QImage box = transfer.grab().toImage();
    EXPECT_EQ(box.pixelColor(14, 2).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(box.pixelColor(23, 18).rgb(), QColor::fromRgba(0xFFCA0A45).rgb());
}

} // namespace
} // namespace pv::test
