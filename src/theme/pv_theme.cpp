#include "theme/pv_theme.h"

#include "theme/pv_theme_host.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pv {

namespace {

QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// The tone slots, shared by both sets.
void setTones(PvTheme &t)
{
    t.positive = argb(0xFF16A34A);
    t.negative = argb(0xFFDC2626);
    t.markFill = argb(0xFF4F46E5);
    t.markInk = argb(0xFFFFFFFF);
    t.statusPaid = argb(0xFF22C55E);
    t.statusOverdue = argb(0xFFEF4444);
    t.statusSent = argb(0xFF3B82F6);
    t.statusCreated = argb(0xFF9CA3AF);
    t.statusPartial = argb(0xFFF59E0B);
    t.statusNeutral = argb(0xFF6B7280);
    t.paymentCash = argb(0xFF16A34A);
    t.paymentTransfer = argb(0xFF9333EA);
    t.paymentBancontact = argb(0xFF2563EB);
    t.paymentCard = argb(0xFF4F46E5);
    t.paymentPaypal = argb(0xFF38BDF8);
    t.paymentStripe = argb(0xFF7C3AED);
    t.paymentMollie = argb(0xFFEA580C);
    t.paymentOther = argb(0xFF4B5563);
    t.tagFallback = argb(0xFF6366F1);
    t.pillAccent = argb(0xFF5902A9);
    t.eventFallback = argb(0xFF3B82F6);
    t.inkOnBright = argb(0xFF111827);
    t.inkOnDeep = argb(0xFFFFFFFF);
}

PvTheme makeLight()
{
    PvTheme t;
    t.isDark = false;
    t.background = argb(0xFFFAF8FF);
    t.surface = argb(0xFFFFFFFF);
    t.surfaceAlt = argb(0xFFF9FAFB);
    t.hover = argb(0xFFF9FAFB);
    t.hoverStrong = argb(0xFFF3F4F6);
    t.border = argb(0xFFE5E7EB);
    t.borderStrong = argb(0xFFD1D5DB);
    t.divider = argb(0xFFF3F4F6);
    t.text = argb(0xFF111827);
    t.textSecondary = argb(0xFF4B5563);
    t.textMuted = argb(0xFF6B7280);
    t.textFaint = argb(0xFF9CA3AF);
    t.inputFill = argb(0xFFFFFFFF);
    t.inputBorder = argb(0xFFE5E7EB);
    t.focusRing = argb(0xFF6366F1);
    t.accent = argb(0xFF4F46E5);
    t.accentSoft = argb(0xFFEEF2FF);
    t.accentBorder = argb(0xFFC7D2FE);
    t.accentInk = argb(0xFF4338CA);
    t.brandInk = argb(0xFF3A0F65);
    t.sidebarFill = argb(0xF2FFFFFF);
    t.sidebarBorder = argb(0xFFE2E8F0);
    t.navText = argb(0xFF1E293B);
    t.navIcon = argb(0xFF64748B);
    t.navActiveFill = argb(0xFFEEF2FF);
    t.navActiveBorder = argb(0xFFC7D2FE);
    t.navActiveText = argb(0xFF4338CA);
    t.navActiveIcon = argb(0xFF6366F1);
    t.navAccent = argb(0xFF818CF8);
    t.sidebarDivider = argb(0xFFE2E8F0);
    t.tableHeaderFill = argb(0x99F9FAFB);
    t.tableHeaderText = argb(0xFF6B7280);
    t.skeletonBase = argb(0xFFE5E7EB);
    t.skeletonShine = argb(0xFFF3F4F6);
    t.tooltipFill = argb(0xFF1E293B);
    t.scrim = argb(0x80000000);
    setTones(t);
    return t;
}

PvTheme makeDark()
{
    PvTheme t;
    t.isDark = true;
    t.background = argb(0xFF0B1220);
    t.surface = argb(0xFF111A2E);
    t.surfaceAlt = argb(0xFF0F172A);
    t.hover = argb(0x1A6366F1);
    t.hoverStrong = argb(0x2E6366F1);
    t.border = argb(0xFF2C3C5C);
    t.borderStrong = argb(0xFF5F6F95);
    t.divider = argb(0xFF283756);
    t.text = argb(0xFFE6EBF5);
    t.textSecondary = argb(0xFFAAB6CC);
    t.textMuted = argb(0xFF97A4C2);
    t.textFaint = argb(0xFF8593B4);
    t.inputFill = argb(0xFF0F172A);
    t.inputBorder = argb(0xFF5F6F95);
    t.focusRing = argb(0xFF818CF8);
    t.accent = argb(0xFF818CF8);
    t.accentSoft = argb(0x29818CF8);
    t.accentBorder = argb(0x59818CF8);
    t.accentInk = argb(0xFFC7D2FE);
    t.brandInk = argb(0xFFC7D2FE);
    t.sidebarFill = argb(0xEB0F172A);
    t.sidebarBorder = argb(0x2E818CF8);
    t.navText = argb(0xFFE2E8F0);
    t.navIcon = argb(0xFF94A3B8);
    t.navActiveFill = argb(0x29818CF8);
    t.navActiveBorder = argb(0x59818CF8);
    t.navActiveText = argb(0xFFC7D2FE);
    t.navActiveIcon = argb(0xFFA5B4FC);
    t.navAccent = argb(0xFF818CF8);
    t.sidebarDivider = argb(0xFF334155);
    t.tableHeaderFill = argb(0xFF0F172A);
    t.tableHeaderText = argb(0xFF94A3B8);
    t.skeletonBase = argb(0x0FFFFFFF);
    t.skeletonShine = argb(0x1AFFFFFF);
    t.tooltipFill = argb(0xFF1E293B);
    t.scrim = argb(0x99000000);
    setTones(t);
    return t;
}

// Reference surface against which dark-theme inks must stand out.
constexpr quint32 kInkReferenceNavy = 0xFF1F2A48;

double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Key: minimum contrast × 10 (rounded), then the ARGB value. Shared by both
// sets, lives for the process; the UI thread is the only user.
QHash<int, QHash<quint32, QRgb>> &inkCache()
{
    static QHash<int, QHash<quint32, QRgb>> cache;
    return cache;
}

} // namespace

const PvTheme &PvTheme::light()
{
    static const PvTheme theme = makeLight();
    return theme;
}

const PvTheme &PvTheme::dark()
{
    static const PvTheme theme = makeDark();
    return theme;
}

const PvTheme &PvTheme::of(const QWidget *widget)
{
    if (const PvTheme *active = PvThemeHost::instance().applied())
        return *active;
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    return forDark(palette.color(QPalette::Window).lightnessF() < 0.5);
}

QColor PvTheme::ink(const QColor &color, double min) const
{
    if (!isDark)
        return color;
    const int key = int(std::lround(min * 10));
    auto &inner = inkCache()[key];
    const quint32 value = color.rgba();
    if (auto hit = inner.constFind(value); hit != inner.constEnd())
        return QColor::fromRgba(*hit);

    const QColor navy = QColor::fromRgba(kInkReferenceNavy);
    QColor opaque = color;
    opaque.setAlpha(255);
    QColor result = color;
    if (pvContrastRatio(opaque, navy) < min) {
        PvHsl hsl = pvToHsl(opaque);
        QColor current = opaque;
        while (hsl.lightness < 1.0) {
            if (pvContrastRatio(current, navy) >= min)
                break;
            hsl.lightness = std::clamp(hsl.lightness + 0.01, 0.0, 1.0);
            current = pvFromHsl(hsl);
        }
        result = current;
        result.setAlpha(color.alpha());
    }
    inner.insert(value, result.rgba());
    return result;
}

const std::vector<PvTheme::Slot> &PvTheme::slotList()
{
    static const std::vector<Slot> list = {
        {"background", &PvTheme::background},
        {"surface", &PvTheme::surface},
        {"surfaceAlt", &PvTheme::surfaceAlt},
        {"hover", &PvTheme::hover},
        {"hoverStrong", &PvTheme::hoverStrong},
        {"border", &PvTheme::border},
        {"borderStrong", &PvTheme::borderStrong},
        {"divider", &PvTheme::divider},
        {"text", &PvTheme::text},
        {"textSecondary", &PvTheme::textSecondary},
        {"textMuted", &PvTheme::textMuted},
        {"textFaint", &PvTheme::textFaint},
        {"inputFill", &PvTheme::inputFill},
        {"inputBorder", &PvTheme::inputBorder},
        {"focusRing", &PvTheme::focusRing},
        {"accent", &PvTheme::accent},
        {"accentSoft", &PvTheme::accentSoft},
        {"accentBorder", &PvTheme::accentBorder},
        {"accentInk", &PvTheme::accentInk},
        {"brandInk", &PvTheme::brandInk},
        {"sidebarFill", &PvTheme::sidebarFill},
        {"sidebarBorder", &PvTheme::sidebarBorder},
        {"navText", &PvTheme::navText},
        {"navIcon", &PvTheme::navIcon},
        {"navActiveFill", &PvTheme::navActiveFill},
        {"navActiveBorder", &PvTheme::navActiveBorder},
        {"navActiveText", &PvTheme::navActiveText},
        {"navActiveIcon", &PvTheme::navActiveIcon},
        {"navAccent", &PvTheme::navAccent},
        {"sidebarDivider", &PvTheme::sidebarDivider},
        {"tableHeaderFill", &PvTheme::tableHeaderFill},
        {"tableHeaderText", &PvTheme::tableHeaderText},
        {"skeletonBase", &PvTheme::skeletonBase},
        {"skeletonShine", &PvTheme::skeletonShine},
        {"tooltipFill", &PvTheme::tooltipFill},
        {"scrim", &PvTheme::scrim},
    };
    return list;
}

double pvRelativeLuminance(const QColor &color)
{
    return 0.2126 * channelLuminance(color.red()) + 0.7152 * channelLuminance(color.green())
         + 0.0722 * channelLuminance(color.blue());
}

double pvContrastRatio(const QColor &a, const QColor &b)
{
    const double la = pvRelativeLuminance(a);
    const double lb = pvRelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

PvHsl pvToHsl(const QColor &color)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    PvHsl hsl;
    hsl.alpha = color.alpha() / 255.0;
    hsl.lightness = (maxC + minC) / 2;
    if (delta == 0)
        return hsl;
    if (maxC == r)
        hsl.hue = 60 * std::fmod((g - b) / delta, 6.0);
    else if (maxC == g)
        hsl.hue = 60 * ((b - r) / delta + 2);
    else
        hsl.hue = 60 * ((r - g) / delta + 4);
    if (hsl.hue < 0)
        hsl.hue += 360;
    hsl.saturation = hsl.lightness == 1.0 ? 0.0 : std::clamp(delta / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    return hsl;
}

QColor pvFromHsl(const PvHsl &hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double h = hsl.hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    if (h < 1) { r = chroma; g = x; }
    else if (h < 2) { r = x; g = chroma; }
    else if (h < 3) { g = chroma; b = x; }
    else if (h < 4) { g = x; b = chroma; }
    else if (h < 5) { r = x; b = chroma; }
    else { r = chroma; b = x; }
    auto byte = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    return QColor(byte(r + m), byte(g + m), byte(b + m), byte(hsl.alpha));
}

} // namespace pv
