#include "theme/html_color_names.h"

#include <QHash>

namespace pv {

std::optional<QString> pvHtmlColorName(const QString &name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("black"), QStringLiteral("#000000")}, {QStringLiteral("white"), QStringLiteral("#ffffff")},
        {QStringLiteral("red"), QStringLiteral("#ef4444")},   {QStringLiteral("blue"), QStringLiteral("#3b82f6")},
        {QStringLiteral("green"), QStringLiteral("#10b981")}, {QStringLiteral("gray"), QStringLiteral("#374151")},
        {QStringLiteral("grey"), QStringLiteral("#374151")},  {QStringLiteral("orange"), QStringLiteral("#f59e0b")},
        {QStringLiteral("purple"), QStringLiteral("#8b5cf6")}, {QStringLiteral("pink"), QStringLiteral("#ec4899")},
    };
    if (auto it = names.constFind(name); it != names.constEnd())
        return *it;
    return std::nullopt;
}

QColor pvRichLinkInk()
{
    return QColor::fromRgba(0xFF4F46E5);
}

} // namespace pv
