#pragma once

// The small fully rounded pills that three feature screens draw: the status
// and tile rows of the daily cash journal, the recipient chips of the document
// form and the vehicle badges of the settings. Each is described here as
// plain values computed from the theme's colours, so that the widgets that
// paint them stay thin and the rules can be checked without a screen.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace pv {

using Argb = std::uint32_t;

// The colour with its alpha replaced by `opacity` (0 to 1) of full.
Argb withOpacity(Argb color, double opacity);

// The theme colours the pills use, filled in by the theme (pvPillPalette).
struct PillPalette
{
    bool dark = false;
    Argb text = 0;
    Argb helperText = 0;
    Argb surfaceVariant = 0;
    Argb cardBorder = 0;
    Argb accent = 0;
};

// A text run of a pill: the design system's style name and its overrides.
struct PillText
{
    QString text;
    int pointSize = 12;
    int weight = 400;
    bool italic = false;
    Argb color = 0;
};

inline constexpr double kPillRadius = 9999; // fully rounded

// A status or tile label of the daily cash journal page.
struct JournalPill
{
    QString label;
    Argb color = 0;

    Argb fill() const { return withOpacity(color, 0.12); }
    // Extra-small style, semibold, in the pill's colour.
    PillText labelText() const;
};

// One e-mail recipient of the document form.
struct RecipientChip
{
    QString label;
    std::optional<QString> note;
    bool locked = false;
    std::function<void()> onRemove; // used only when not locked

    // The note of the locked chip of the customer's own address.
    static QString customerRecordNote();

    struct Look
    {
        PillText label;
        std::optional<PillText> note; // absent: no italic text and no gap for it
        enum class Trailing { lock, close } trailing = Trailing::close;
        int trailingIconSize = 14;
        Argb trailingIconColor = 0;
        Argb fill = 0;
        Argb border = 0;
    };
    Look look(const PillPalette &palette) const;

    // Whether tapping the trailing icon removes the recipient.
    bool canRemove() const { return !locked && bool(onRemove); }
    // Runs the remove action; a locked chip ignores it.
    void remove() const;
};

// The type, fuel, year or colour badge of a vehicle.
struct VehicleBadge
{
    QString icon;
    QString label;
    Argb light = 0;
    Argb strong = 0;

    static constexpr int kIconSize = 9;
    static constexpr int kGap = 4;

    struct Look
    {
        Argb fill = 0;
        Argb content = 0; // icon and label
        PillText label;
    };
    Look look(bool dark) const;
};

} // namespace pv
