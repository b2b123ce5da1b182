#include "ui/rich_text/pv_rich_text_styles.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pv;

TEST(PvRunStyle, PlainEqualityHashAndCopyWith)
{
    const PvRunStyle plain;
    EXPECT_TRUE(plain.isPlain());
    const PvRunStyle linked = plain.copyWith({.link = QStringLiteral("https://a.be")});
    EXPECT_FALSE(linked.isPlain());
    EXPECT_NE(linked, plain);
    EXPECT_NE(linked, plain.copyWith({.link = QStringLiteral("https://b.be")}));

    const PvRunStyle colored{.bold = true, .color = QStringLiteral("#ff0000"), .fontSize = 4};
    EXPECT_EQ(colored.copyWith({}), colored);
    EXPECT_FALSE(colored.copyWith({.color = std::optional<QString>()}).color.has_value()); // explicit none clears
    EXPECT_TRUE(colored.copyWith({.bold = std::nullopt}).bold);                            // not given keeps
    EXPECT_EQ(colored.copyWith({.fontSize = std::optional<int>()}).fontSize, std::nullopt);

    QSet<PvRunStyle> set{plain, linked, colored, PvRunStyle{.bold = true, .color = QStringLiteral("#ff0000"), .fontSize = 4}};
    EXPECT_EQ(set.size(), 3);

    const PvParagraphStyle p{.align = QStringLiteral("center"), .list = QStringLiteral("ul")};
    EXPECT_EQ(p.copyWith({}), p);
    EXPECT_EQ(p.copyWith({.list = std::optional<QString>()}), PvParagraphStyle{.align = QStringLiteral("center")});
}

TEST(PvRichMarkers, RecognisedForms)
{
    const QString bullet = pvBulletMarker();
    EXPECT_EQ(pvMarkerOfKind(QStringLiteral("12. x"), QStringLiteral("ol")), QStringLiteral("12. "));
    EXPECT_EQ(pvMarkerOfKind(bullet + QStringLiteral("x"), QStringLiteral("ol")), QString());
    EXPECT_EQ(pvMarkerOfKind(QStringLiteral("1.x"), QStringLiteral("ol")), QString());
    EXPECT_EQ(pvMarkerOfKind(QStringLiteral("1. x"), QStringLiteral("ul")), QString());
    EXPECT_EQ(pvMarkerOfKind(bullet + QStringLiteral("x"), QStringLiteral("ul")), bullet);
    EXPECT_EQ(pvMarkerOfKind(QString(QChar(kPvBullet)) + QStringLiteral("x"), QStringLiteral("ul")), QString());
    EXPECT_EQ(pvAnyMarker(QStringLiteral("3. x")), QStringLiteral("3. "));
    EXPECT_EQ(pvAnyMarker(QStringLiteral("x. y")), QString());
    EXPECT_EQ(pvRichSizePx(6), 32);
    EXPECT_EQ(pvRichSizePx(7), std::nullopt);
    EXPECT_EQ(pvRichSizePx(std::nullopt), std::nullopt);
}

TEST(PvRichHexColor, ReadsThreeAndSixDigitFormsOnly)
{
    const struct
    {
        std::optional<QString> text;
        std::optional<quint32> color;
    } cases[] = {
        {QStringLiteral("#ABC"), 0xFFAABBCC}, {QStringLiteral("ef4444"), 0xFFEF4444},
        {QStringLiteral("#ef4444"), 0xFFEF4444}, {QStringLiteral("#80ef4444"), std::nullopt},
        {QStringLiteral("red"), std::nullopt},  {QStringLiteral("#ab"), std::nullopt},
        {QStringLiteral("#zzzzzz"), std::nullopt}, {QStringLiteral("0x1234"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        const auto got = pvRichHexColor(c.text);
        EXPECT_EQ(got ? std::optional<quint32>(got->rgba()) : std::nullopt, c.color);
    }
}

TEST(PvRichFontStyle, FamiliesAndFallbacks)
{
    const auto verdana = pvRichFontStyle(QStringLiteral("Verdana"), QColor(), std::nullopt);
    EXPECT_EQ(verdana.family, QStringLiteral("Verdana"));
    EXPECT_EQ(verdana.fallbacks, (QStringList{"Arial", "Helvetica", "sans-serif"}));
    EXPECT_EQ(pvRichFontStyle(QStringLiteral("DM Sans"), QColor(), std::nullopt).family, QStringLiteral("Inter"));
    EXPECT_EQ(pvRichFontStyle(QStringLiteral("Georgia"), QColor(), 18).fallbacks,
              (QStringList{"Times New Roman", "Georgia", "serif"}));
    EXPECT_EQ(pvRichFontStyle(QStringLiteral("Georgia"), QColor(), 18).size, 18);
    EXPECT_EQ(pvRichFontStyle(QStringLiteral("Courier New"), QColor(), std::nullopt).fallbacks,
              (QStringList{"Courier New", "monospace"}));
}
