#include "theme/legal_article_styles.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"

namespace pv {

namespace {

QString hex(const QColor &c) { return c.name(QColor::HexRgb).toLower(); }

QString box(const char *background, const char *line)
{
    return QStringLiteral("background:%1;border-left:3px solid %2;padding:.875rem 1.1rem;border-radius:0 .5rem .5rem 0;"
                          "margin:1rem 0;font-size:.875rem")
        .arg(QLatin1String(background), QLatin1String(line));
}

} // namespace

QColor legalArticleAccent(bool dark) { return QColor::fromRgba(dark ? 0xFFA78BFA : 0xFF6D28D9); }

QColor legalArticleTextColor(bool dark) { return QColor::fromRgba(dark ? 0xFFD1D5DB : PvFixed::gray700); }

QColor legalArticleRuleColor(const PvTheme &theme) { return theme.isDark ? theme.border : QColor::fromRgba(PvFixed::gray200); }

QColor legalArticleBackdrop(const PvTheme &theme)
{
    const QColor overlay = theme.isDark ? QColor(255, 255, 255, 0x29) : QColor(0, 0, 0, 0x14);
    const qreal a = overlay.alphaF();
    const QColor s = theme.surface;
    return QColor::fromRgbF(float(overlay.redF() * a + s.redF() * (1 - a)), float(overlay.greenF() * a + s.greenF() * (1 - a)),
                            float(overlay.blueF() * a + s.blueF() * (1 - a)));
}

QHash<QString, QString> legalArticleTagStyles(const PvTheme &theme)
{
    const bool d = theme.isDark;
    const auto pick = [d](const char *light, const char *dark) { return QLatin1String(d ? dark : light); };
    const QString heading = pick("#111827", "#f3f4f6");
    const QString sub = pick("#1f2937", "#e5e7eb");
    const QString muted = pick("#6b7280", "#9ca3af");
    const QString sectionRule = d ? hex(theme.divider) : QStringLiteral("#f3f4f6");
    const QString border = d ? hex(theme.border) : QStringLiteral("#e5e7eb");
    const QString link = pick("#6d28d9", "#a78bfa");
    const QString strong = pick("#111827", "#f9fafb");
    QHash<QString, QString> s;
    s["h1"] = "font-size:1.25rem;font-weight:700;color:" + heading + ";margin:0 0 .75rem;line-height:1.4";
    s["h2"] = "display:flex;align-items:center;gap:.6rem;font-size:1.05rem;font-weight:700;color:" + heading
        + ";margin:2.5rem 0 .5rem;padding-top:2rem;border-top:1px solid " + sectionRule + ";line-height:1.45";
    s["h3"] = "font-size:.9rem;font-weight:600;color:" + sub + ";margin:1.2rem 0 .35rem;line-height:1.5";
    s["h4"] = "font-size:.875rem;font-weight:600;color:" + sub + ";margin:1rem 0 .3rem;line-height:1.5";
    s["h5"] = "font-size:.85rem;font-weight:600;color:" + sub + ";margin:.9rem 0 .3rem;line-height:1.5";
    s["h6"] = "font-size:.8rem;font-weight:600;color:" + muted + ";margin:.9rem 0 .3rem;line-height:1.5";
    s["p"] = "margin:.6rem 0";
    s["ul"] = "padding-left:1.4rem;margin:.6rem 0;list-style-type:disc";
    s["ol"] = "padding-left:1.4rem;margin:.6rem 0;list-style-type:decimal";
    s["li"] = "margin:.25rem 0";
    s["strong"] = s["b"] = "font-weight:700;color:" + strong;
    s["a"] = "color:" + link + ";text-decoration:underline";
    s["blockquote"] = QStringLiteral("background:%1;border-left:3px solid %2;padding:.75rem 1rem;border-radius:0 .5rem .5rem 0;"
                                     "margin:1rem 0;font-style:italic;color:%3")
                          .arg(pick("#faf5ff", "rgba(139,92,246,.10)"), pick("#c4b5fd", "#8b5cf6"), pick("#374151", "#e5e7eb"));
    s["table"] = "width:100%;border-collapse:collapse;margin:1rem 0;font-size:.85rem;border:1px solid " + border
        + ";border-radius:.5rem;background:" + pick("#ffffff", "rgba(255,255,255,.03)");
    s["th"] = "font-weight:600;text-align:left;color:" + heading + ";padding:.55rem .75rem;background:"
        + pick("#f5f3ff", "rgba(139,92,246,.12)") + ";border-bottom:1px solid " + border;
    s["td"] = "padding:.55rem .75rem;border-bottom:1px solid " + border + ";vertical-align:top";
    s["caption"] = "font-size:.8rem;color:" + muted + ";margin-bottom:.4rem";
    s["hr"] = "border-top:1px solid " + border + ";height:0;margin:1.5rem 0";
    s["code"] = "font-family:monospace;font-size:.85em;background:" + pick("#f3f4f6", "rgba(255,255,255,.08)") + ";color:"
        + pick("#6d28d9", "#e9d5ff");
    s["pre"] = "font-family:monospace;font-size:.8rem;white-space:pre-wrap;background:" + pick("#f9fafb", "rgba(255,255,255,.05)")
        + ";border:1px solid " + border + ";border-radius:.5rem;padding:.75rem 1rem;margin:1rem 0";
    s["mark"] = "background-color:" + pick("#fef08a", "rgba(250,204,21,.28)") + ";color:" + pick("#111827", "#fefce8");
    s["small"] = "font-size:80%;color:" + muted;
    s["dt"] = "font-weight:600;color:" + sub + ";margin-top:.6rem";
    s["dd"] = "margin:.2rem 0 .6rem 1.2rem";
    return s;
}

QHash<QString, QString> legalArticleClassStyles(const PvTheme &theme)
{
    const bool d = theme.isDark;
    const auto pick = [d](const char *light, const char *dark) { return d ? dark : light; };
    QHash<QString, QString> s;
    s["section-num"] = QStringLiteral("display:inline-flex;align-items:center;justify-content:center;min-width:1.65rem;"
                                      "height:1.65rem;background:%1;color:%2;border-radius:.4rem;font-size:.72rem;"
                                      "font-weight:800;line-height:1")
                           .arg(QLatin1String(pick("#ede9fe", "rgba(124,58,237,.28)")), QLatin1String(pick("#7c3aed", "#c4b5fd")));
    for (const char *name : {"highlight-box", "note", "note-box", "callout"})
        s[name] = box(pick("#faf5ff", "rgba(139,92,246,.14)"), pick("#7c3aed", "#8b5cf6"));
    for (const char *name : {"warning-box", "alert", "notice"})
        s[name] = box(pick("#fffbeb", "rgba(245,158,11,.14)"), "#f59e0b");
    s["info-box"] = box(pick("#eff6ff", "rgba(59,130,246,.14)"), pick("#3b82f6", "#60a5fa"));
    s["success-box"] = box(pick("#ecfdf5", "rgba(16,185,129,.14)"), pick("#10b981", "#34d399"));
    s["danger-box"] = box(pick("#fef2f2", "rgba(239,68,68,.14)"), pick("#ef4444", "#f87171"));
    s["ia-card"] = "border-radius:12px;padding:14px 16px;margin:14px 0;line-height:1.55";
    s["text-gray-500"] = QStringLiteral("color:") + pick("#6b7280", "#9ca3af");
    s["text-gray-700"] = QStringLiteral("color:") + pick("#374151", "#d1d5db");
    s["text-gray-900"] = QStringLiteral("color:") + pick("#111827", "#f3f4f6");
    s["text-indigo-600"] = QStringLiteral("color:") + pick("#4f46e5", "#a5b4fc");
    s["text-sm"] = "font-size:.875rem";
    s["text-xl"] = "font-size:1.25rem";
    s["text-2xl"] = "font-size:1.5rem";
    s["text-3xl"] = "font-size:1.875rem";
    s["font-semibold"] = "font-weight:600";
    s["font-bold"] = "font-weight:700";
    s["underline"] = "text-decoration:underline";
    s["list-disc"] = "list-style-type:disc";
    s["list-decimal"] = "list-style-type:decimal";
    s["mt-4"] = "margin-top:1rem";
    s["mt-6"] = "margin-top:1.5rem";
    return s;
}

} // namespace pv
