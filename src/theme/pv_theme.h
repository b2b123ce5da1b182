#pragma once

#include <QColor>
#include <QString>
#include <vector>

class QWidget;

namespace pv {

// The colour set of one theme variant. Two constant instances exist (light and
// dark); every view reads the active one through PvTheme::of and never keeps a
// literal colour of its own.
struct PvTheme
{
    bool isDark = false;

    QColor background;
    QColor surface;
    QColor surfaceAlt;
    QColor hover;
    QColor hoverStrong;
    QColor border;
    QColor borderStrong;
    QColor divider;
    QColor text;
    QColor textSecondary;
    QColor textMuted;
    QColor textFaint;
    QColor inputFill;
    QColor inputBorder;
    QColor focusRing;
    QColor accent;
    QColor accentSoft;
    QColor accentBorder;
    QColor accentInk;
    QColor brandInk;
    QColor sidebarFill;
    QColor sidebarBorder;
    QColor navText;
    QColor navIcon;
    QColor navActiveFill;
    QColor navActiveBorder;
    QColor navActiveText;
    QColor navActiveIcon;
    QColor navAccent;
    QColor sidebarDivider;
    QColor tableHeaderFill;
    QColor tableHeaderText;
    QColor skeletonBase;
    QColor skeletonShine;
    QColor tooltipFill;
    QColor scrim;

    // Tone slots: the colours that models and features name by tone. They are
    // the same in both sets (views pass them through `ink` where they sit on
    // dark surfaces) and stay out of `slotList`, which lists the surface slots.
    // Outcome of an action or a check: done, failed.
    QColor positive;
    QColor negative;
    // The application's own mark: its tile and the letter on it.
    QColor markFill;
    QColor markInk;
    // Document status chips.
    QColor statusPaid;
    QColor statusOverdue;
    QColor statusSent;
    QColor statusCreated;
    QColor statusPartial;
    QColor statusNeutral;
    // Payment types.
    QColor paymentCash;
    QColor paymentTransfer;
    QColor paymentBancontact;
    QColor paymentCard;
    QColor paymentPaypal;
    QColor paymentStripe;
    QColor paymentMollie;
    QColor paymentOther;
    // Tags: an unreadable tag colour.
    QColor tagFallback;
    // Pills: the accent of recipient chips.
    QColor pillAccent;
    // Calendar events: an event without a readable colour, and the inks
    // written on bright and on deep event fills.
    QColor eventFallback;
    QColor inkOnBright;
    QColor inkOnDeep;

    static const PvTheme &light();
    static const PvTheme &dark();
    static const PvTheme &forDark(bool dark) { return dark ? PvTheme::dark() : light(); }

    // The active set: the one the theme host applied; before any was applied,
    // the one matching the brightness of the widget's (or application's) palette.
    static const PvTheme &of(const QWidget *widget = nullptr);

    // A colour readable on the dark surfaces: unchanged in the light set; in the
    // dark set lightened (same hue, saturation and alpha) until its contrast
    // against the reference navy reaches `min`. Results are cached for the process.
    QColor ink(const QColor &color, double min = 4.5) const;

    // Slot names and members in field order, for tables, swatches and tests.
    struct Slot
    {
        const char *name;
        QColor PvTheme::*member;
    };
    static const std::vector<Slot> &slotList();
};

// WCAG 2 relative luminance and contrast ratio, shared by the theme and brand colours.
double pvRelativeLuminance(const QColor &color);
double pvContrastRatio(const QColor &a, const QColor &b);
// HSL with fractional components (hue in degrees), computed in double
// precision so that stepping the lightness is exact.
struct PvHsl
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;
};
PvHsl pvToHsl(const QColor &color);
QColor pvFromHsl(const PvHsl &hsl);

} // namespace pv
