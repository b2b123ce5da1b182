#include "theme/ops_tw_colors.h"

#include <QRegularExpression>

namespace pv {

namespace {

QColor pick(const std::optional<QString> &classes, QLatin1String prefix, const QColor &fallback)
{
    if (!classes)
        return fallback;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const auto &table = OpsTwColors::palette();
    for (const QString &token : classes->split(spaces, Qt::SkipEmptyParts)) {
        if (!token.startsWith(prefix))
            continue;
        if (auto it = table.constFind(token.mid(prefix.size())); it != table.constEnd())
            return *it;
    }
    return fallback;
}

} // namespace

const QHash<QString, QColor> &OpsTwColors::palette()
{
    static const QHash<QString, QColor> table = [] {
        const std::pair<const char *, quint32> entries[] = {
            {"gray-100", 0xFFF3F4F6}, {"gray-200", 0xFFE5E7EB}, {"gray-500", 0xFF6B7280},
            {"gray-600", 0xFF4B5563}, {"gray-700", 0xFF374151}, {"gray-800", 0xFF1F2937},
            {"slate-100", 0xFFF1F5F9}, {"slate-700", 0xFF334155}, {"indigo-50", 0xFFEEF2FF},
            {"indigo-100", 0xFFE0E7FF}, {"indigo-600", 0xFF4F46E5}, {"indigo-700", 0xFF4338CA},
            {"indigo-800", 0xFF3730A3}, {"violet-100", 0xFFEDE9FE}, {"violet-700", 0xFF6D28D9},
            {"purple-100", 0xFFF3E8FF}, {"purple-600", 0xFF9333EA}, {"purple-700", 0xFF7E22CE},
            {"purple-800", 0xFF7E22CE}, {"blue-100", 0xFFDBEAFE}, {"blue-600", 0xFF2563EB},
            {"blue-700", 0xFF1D4ED8}, {"blue-800", 0xFF1D4ED8}, {"green-100", 0xFFDCFCE7},
            {"green-600", 0xFF16A34A}, {"green-700", 0xFF15803D}, {"green-800", 0xFF15803D},
            {"emerald-100", 0xFFD1FAE5}, {"emerald-700", 0xFF047857}, {"pink-100", 0xFFFCE7F3},
            {"red-100", 0xFFFEE2E2}, {"red-600", 0xFFDC2626}, {"red-700", 0xFFB91C1C},
            {"red-800", 0xFFB91C1C}, {"orange-100", 0xFFFFEDD5}, {"orange-600", 0xFFEA580C},
            {"orange-700", 0xFFC2410C}, {"orange-800", 0xFFC2410C}, {"amber-100", 0xFFFEF3C7},
            {"amber-700", 0xFFB45309}, {"amber-800", 0xFFB45309}, {"yellow-100", 0xFFFEF9C3},
            {"yellow-700", 0xFFCA8A04}, {"yellow-800", 0xFFCA8A04}, {"pink-700", 0xFFBE185D},
        };
        QHash<QString, QColor> map;
        for (const auto &[name, value] : entries)
            map.insert(QString::fromLatin1(name), QColor::fromRgba(value));
        return map;
    }();
    return table;
}

QColor OpsTwColors::defaultForeground()
{
    return QColor::fromRgba(0xFF4F46E5);
}

QColor OpsTwColors::foreground(const std::optional<QString> &classes, const QColor &fallback)
{
    return pick(classes, QLatin1String("text-"), fallback);
}

QColor OpsTwColors::background(const std::optional<QString> &classes, const QColor &fallback)
{
    return pick(classes, QLatin1String("bg-"), fallback);
}

} // namespace pv
