#include "features/customer_groups/customer_group_style.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/parties/customer_groups.h"

#include <QStringList>

namespace pv::customer_groups {

QColor customerGroupColor(const std::optional<QString> &stored)
{
    QString hex = stored.value_or(QString()).trimmed().remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (const QChar c : hex)
            doubled.append(c).append(c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("ff"));
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 8)
        return GroupStyle::indigo();
    return QColor::fromRgba(QRgb(value));
}

QList<std::pair<QString, QString>> customerGroupColors()
{
    return {
        {QStringLiteral("#6366f1"), pv::tr("Indigo")},    {QStringLiteral("#8b5cf6"), pv::tr("Violet")},
        {QStringLiteral("#ec4899"), pv::tr("Rose")},      {QStringLiteral("#ef4444"), pv::tr("Rouge")},
        {QStringLiteral("#f97316"), pv::tr("Orange")},    {QStringLiteral("#eab308"), pv::tr("Jaune")},
        {QStringLiteral("#22c55e"), pv::tr("Vert")},      {QStringLiteral("#14b8a6"), pv::tr("Turquoise")},
        {QStringLiteral("#06b6d4"), pv::tr("Cyan")},      {QStringLiteral("#3b82f6"), pv::tr("Bleu")},
        {QStringLiteral("#6b7280"), pv::tr("Gris")},      {QStringLiteral("#1e293b"), pv::tr("Ardoise")},
    };
}

QString customerGroupMemberMeta(const CustomerGroupMember &member, bool withCode)
{
    QStringList parts;
    auto keep = [&parts](const std::optional<QString> &text) {
        if (text && !text->trimmed().isEmpty())
            parts.append(*text);
    };
    keep(member.company);
    keep(member.email);
    if (withCode)
        keep(member.code);
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace pv::customer_groups
