#include "theme/pv_theme_data.h"

#include "theme/pv_radius.h"
#include "theme/pv_text.h"

namespace pv {

namespace {

QColor rgbaColor(quint32 v) { return QColor::fromRgba(v); }

QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(opacity);
    return c;
}

PvColorScheme makeScheme(const PvTheme &t)
{
    const QColor white = rgbaColor(0xFFFFFFFF);
    const QColor black = rgbaColor(0xFF000000);
    PvColorScheme s;
    s.dark = t.isDark;
    s.primary = t.isDark ? rgbaColor(0xFF5F62F0) : rgbaColor(0xFF4F46E5);
    s.onPrimary = white;
    s.secondary = rgbaColor(0xFF8B5CF6);
    s.onSecondary = white;
    s.tertiary = rgbaColor(0xFF10B981);
    s.onTertiary = white;
    s.error = t.isDark ? rgbaColor(0xFFF87171) : rgbaColor(0xFFDC2626);
    s.onError = t.isDark ? rgbaColor(0xFF111827) : white;
    s.primaryContainer = t.accentSoft;
    s.onPrimaryContainer = t.accentInk;
    s.secondaryContainer = t.isDark ? rgbaColor(0x338B5CF6) : rgbaColor(0xFFEDE9FE);
    s.onSecondaryContainer = t.isDark ? rgbaColor(0xFFEDE9FE) : rgbaColor(0xFF6D28D9);
    s.errorContainer = t.isDark ? rgbaColor(0x667F1D1D) : rgbaColor(0xFFFEF2F2);
    s.onErrorContainer = t.isDark ? rgbaColor(0xFFFCA5A5) : rgbaColor(0xFFB91C1C);
    s.surface = t.surface;
    s.onSurface = t.text;
    s.background = t.background;
    s.onBackground = t.text;
    s.surfaceVariant = t.surfaceAlt;
    s.onSurfaceVariant = t.textSecondary;
    s.outline = t.borderStrong;
    s.outlineVariant = t.border;
    s.shadow = black;
    s.scrim = black;
    s.inverseSurface = t.isDark ? rgbaColor(0xFFF3F4F6) : rgbaColor(0xFF111827);
    s.onInverseSurface = t.isDark ? rgbaColor(0xFF111827) : white;
    s.inversePrimary = rgbaColor(0xFFC7D2FE);
    s.surfaceTint = Qt::transparent;
    return s;
}

PvComponentColors makeComponents(const PvTheme &t)
{
    const QColor white = rgbaColor(0xFFFFFFFF);
    const QColor indigo600 = rgbaColor(0xFF4F46E5);
    PvComponentColors c;
    c.focus = withOpacity(rgbaColor(0xFF6366F1), 0.12);
    c.errorText = t.isDark ? rgbaColor(0xFFF87171) : rgbaColor(0xFFDC2626);
    c.inputError = rgbaColor(0xFFEF4444);
    c.checkboxFill = indigo600;
    c.checkMark = white;
    c.radioSelected = t.isDark ? rgbaColor(0xFF818CF8) : indigo600;
    c.switchThumb = white;
    c.switchTrackOn = rgbaColor(0xFF6366F1);
    c.switchTrackOff = t.isDark ? t.borderStrong : rgbaColor(0xFFE5E7EB);
    c.tooltipText = white;
    c.snackFill = rgbaColor(0xFF1E293B);
    c.snackText = white;
    c.scrollThumb = t.isDark ? withOpacity(white, 0.3) : rgbaColor(0xFFD0D7DE);
    c.textButton = t.isDark ? rgbaColor(0xFFA5B4FC) : QColor();
    c.progress = t.isDark ? rgbaColor(0xFF818CF8) : indigo600;
    c.progressTrack = t.isDark ? t.accentSoft : rgbaColor(0xFFE0E7FF);
    c.datePickerHeader = indigo600;
    c.datePickerHeaderText = white;
    c.datePickerSelected = indigo600;
    c.datePickerToday = rgbaColor(0xFF6366F1);
    c.datePickerRange = t.accentSoft;
    c.linkInk = indigo600;
    return c;
}

QPalette makePalette(const PvTheme &t, const PvColorScheme &s)
{
    QPalette p;
    auto both = [&p](QPalette::ColorRole role, const QColor &c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
        p.setColor(QPalette::Disabled, role, c);
    };
    both(QPalette::Window, t.background);
    both(QPalette::WindowText, t.text);
    both(QPalette::Base, t.inputFill);
    both(QPalette::AlternateBase, t.surfaceAlt);
    both(QPalette::Text, t.text);
    both(QPalette::Button, t.surface);
    both(QPalette::ButtonText, t.text);
    both(QPalette::BrightText, s.onPrimary);
    both(QPalette::Highlight, s.primary);
    both(QPalette::HighlightedText, s.onPrimary);
    both(QPalette::ToolTipBase, t.tooltipFill);
    both(QPalette::ToolTipText, s.onPrimary);
    both(QPalette::PlaceholderText, t.textFaint);
    both(QPalette::Link, t.accent);
    both(QPalette::LinkVisited, t.accent);
    both(QPalette::Light, t.surface);
    both(QPalette::Midlight, t.divider);
    both(QPalette::Mid, t.border);
    both(QPalette::Dark, t.borderStrong);
    both(QPalette::Shadow, s.shadow);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, t.textFaint);
    return p;
}

QString px(qreal v)
{
    return QString::number(v) + QStringLiteral("px");
}

QString makeStyleSheet(const PvTheme &t, const PvComponentColors &c)
{
    const auto css = pvCssColor;
    QString sheet;
    // Inputs: filled, outlined, radius rMd; focus ring 1.5 px (rounded to 2 on
    // integer pixel borders, with padding trimmed so the text does not move).
    sheet += QStringLiteral(
                 "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {"
                 " background: %1; color: %2; border: 1px solid %3; border-radius: %4;"
                 " padding: 12px 14px; selection-background-color: %5; }\n"
                 "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {"
                 " border: 2px solid %6; padding: 11px 13px; }\n"
                 "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,"
                 " QComboBox:disabled { border-color: %7; color: %8; }\n"
                 "QLineEdit[pvError=\"true\"] { border-color: %9; }\n")
                 .arg(css(t.inputFill), css(t.text), css(t.inputBorder), px(PvRadius::rMd), css(t.accentSoft),
                      css(t.focusRing), css(t.border), css(t.textFaint), css(c.inputError));
    sheet += QStringLiteral("QToolTip { background: %1; color: %2; border: none; border-radius: %3;"
                            " padding: 6px 10px; }\n")
                 .arg(css(t.tooltipFill), css(c.tooltipText), px(PvRadius::rBase));
    sheet += QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: %4;"
                            " padding: 6px; }\n"
                            "QMenu::item { padding: 6px 12px; border-radius: %5; }\n"
                            "QMenu::item:selected { background: %6; }\n"
                            "QMenu::separator { height: 1px; background: %7; margin: 4px 0; }\n")
                 .arg(css(t.surface), css(t.text), css(t.border), px(PvRadius::rXl), px(PvRadius::rBase),
                      css(t.hover), css(t.divider));
    sheet += QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }\n"
                            "QScrollBar:horizontal { background: transparent; height: 6px; margin: 0; }\n"
                            "QScrollBar::handle { background: %1; border-radius: 3px; min-height: 24px;"
                            " min-width: 24px; }\n"
                            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                            "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
                 .arg(css(c.scrollThumb));
    sheet += QStringLiteral("QDialog { background: %1; color: %2; }\n").arg(css(t.surface), css(t.text));
    return sheet;
}

} // namespace

QString pvCssColor(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

PvThemeData buildPvTheme(bool dark)
{
    PvThemeData data;
    data.colors = &PvTheme::forDark(dark);
    data.scheme = makeScheme(*data.colors);
    data.components = makeComponents(*data.colors);
    data.palette = makePalette(*data.colors, data.scheme);
    data.font = PvText::sm(data.colors->text).font();
    data.styleSheet = makeStyleSheet(*data.colors, data.components);
    return data;
}

} // namespace pv
