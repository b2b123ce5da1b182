#include "core/formats/pv_formats.h"

#include "core/clock.h"
#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"

#include <QLocale>

namespace pv::PvFormats {

namespace {

const QString kSpace = QStringLiteral(" ");

} // namespace

QString dateSlash(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dateDash(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString number(double value, int decimals)
{
    if (decimals != 0 && decimals != 1)
        decimals = 2;
    return formatBelgianNumber(value, decimals, kSpace);
}

QString money(double amount, const QString &symbol)
{
    return number(amount, 2) + kSpace + symbol;
}

QString moneyInt(double amount, const QString &symbol)
{
    return number(amount, 0) + kSpace + symbol;
}

QString percent(double value)
{
    return number(value, 1) + QLatin1Char('%');
}

QString relative(const std::optional<QDateTime> &time)
{
    if (!time || !time->isValid())
        return {};
    const qint64 seconds = time->secsTo(Clock::instance().now());
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    if (minutes < 1)
        return pv::tr("à l'instant");
    if (minutes < 60)
        return pv::tr("il y a {inMinutes} min", {{QStringLiteral("inMinutes"), minutes}});
    if (hours < 24)
        return pv::tr("il y a {inHours} h", {{QStringLiteral("inHours"), hours}});
    if (days > 29)
        return dateSlash(time->toLocalTime().date());
    return pv::tr("il y a {inDays} j", {{QStringLiteral("inDays"), days}});
}

QString dateShort(const QDate &date)
{
    const QLocale locale(PvI18n::intlLocaleFor(PvI18n::instance().language()));
    return locale.toString(date, QStringLiteral("dd MMM yyyy"));
}

} // namespace pv::PvFormats
