#include "data/models/pills/pill_looks.h"

#include <gtest/gtest.h>

TEST(PillLooks, Opacity)
{
    EXPECT_EQ(pv::withOpacity(0xFF10B981, 0.12), 0x1F10B981u);
    EXPECT_EQ(pv::withOpacity(0x0010B981, 1.0), 0xFF10B981u);
    const pv::JournalPill pill{"Clôturé", 0xFF10B981};
    EXPECT_EQ(pill.fill(), 0x1F10B981u);
    EXPECT_EQ(pill.labelText().weight, 600);
    EXPECT_EQ(pill.labelText().color, 0xFF10B981u);
}

TEST(RecipientChip, NoteAndLockRules)
{
    // Distinct colours, so that a look taking the wrong one shows.
    const pv::PillPalette palette{false, 0xFF111827, 0xFF6B7280, 0xFFF3F4F6, 0xFFE5E7EB, 0xFF5902A9};
    int removed = 0;
    pv::RecipientChip chip{"a@b.be", std::nullopt, false, [&removed] { ++removed; }};
    auto look = chip.look(palette);
    EXPECT_FALSE(look.note.has_value());
    EXPECT_EQ(look.trailing, pv::RecipientChip::Look::Trailing::close);
    EXPECT_EQ(look.trailingIconSize, 14);
    EXPECT_EQ(look.fill, pv::withOpacity(palette.accent, 0.12));
    EXPECT_EQ(look.border, pv::withOpacity(palette.accent, 0.35));
    EXPECT_EQ(look.label.color, palette.text);
    chip.remove();
    EXPECT_EQ(removed, 1);

    pv::RecipientChip locked{"client@b.be", pv::RecipientChip::customerRecordNote(), true,
                             [&removed] { ++removed; }};
    look = locked.look(palette);
    ASSERT_TRUE(look.note.has_value());
    EXPECT_TRUE(look.note->italic);
    EXPECT_EQ(look.note->text, "Fiche client");
    EXPECT_EQ(look.trailing, pv::RecipientChip::Look::Trailing::lock);
    EXPECT_EQ(look.trailingIconSize, 9);
    EXPECT_EQ(look.fill, palette.surfaceVariant);
    EXPECT_EQ(look.label.color, palette.helperText);
    EXPECT_FALSE(locked.canRemove());
    locked.remove();
    EXPECT_EQ(removed, 1);
}

TEST(VehicleBadge, SwitchesColoursWithTheTheme)
{
    const pv::VehicleBadge badge{"bolt", "Électrique", 0xFFD1FAE5, 0xFF047857};
    const auto light = badge.look(false);
    const auto dark = badge.look(true);
    EXPECT_EQ(light.fill, 0xFFD1FAE5u);
    EXPECT_EQ(light.content, 0xFF047857u);
    EXPECT_EQ(dark.fill, pv::withOpacity(0xFF047857, 0.18));
    EXPECT_EQ(dark.content, 0xFFD1FAE5u);
    EXPECT_EQ(dark.label.pointSize, 10);
    EXPECT_EQ(dark.label.color, dark.content);
}
