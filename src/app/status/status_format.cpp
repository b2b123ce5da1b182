#include "app/status/status_format.h"

#include "core/i18n/pv_i18n.h"

#include <QLocale>

namespace pv {

std::optional<QString> formatStatusEnd(const std::optional<QDateTime> &endsAt, const QDateTime &now)
{
    if (!endsAt || !endsAt->isValid())
        return std::nullopt;
    const QLocale locale(pvIntlLocale());
    const QDateTime local = endsAt->toLocalTime();
    const QString time = locale.toString(local.time(), QStringLiteral("HH:mm"));
    if (local.date() == now.toLocalTime().date())
        return time;
    return locale.toString(local.date(), QStringLiteral("d MMM")) + QStringLiteral(" · ") + time;
}

} // namespace pv
