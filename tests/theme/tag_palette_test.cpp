#include "data/models/tags/tag.h"
#include "theme/pv_tag_palette.h"

#include <gtest/gtest.h>

TEST(TagColor, FromHex)
{
    struct Case { const char *text; pv::Argb color; };
    const Case cases[] = {
        {"#0af", 0xFF00AAFF}, {"80FF0000", 0x80FF0000}, {" #34c759 ", 0xFF34C759},
        {"12345", 0xFF6366F1}, {"#GGGGGG", 0xFF6366F1}, {"", 0xFF6366F1}, {"+12345", 0xFF6366F1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pv::tagColorFromHex(c.text), c.color);
    }
}

TEST(TagColor, PaletteEntryOfAText)
{
    struct Case { const char *text; const char *label; int index; };
    const Case cases[] = {
        {"#007aff", "Bleu", 6}, {"#0000FF", "Bleu", 6}, {"red", "Indigo", 7},
        {"#ff3b30", "Rouge", 0}, {"8E8E93", "Gris", 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(pv::tagColorOf(c.text).label, c.label);
        EXPECT_EQ(pv::tagColorIndex(c.text), c.index);
    }
    pv::Tag t;
    EXPECT_EQ(pv::tagSwatch(t), 0xFF007AFFu);
    EXPECT_STREQ(pv::tagColorInfo(t).label, "Bleu");
    EXPECT_EQ(pv::kTagPalette[6].displayLabel(), "Bleu"); // French needs no table
}
