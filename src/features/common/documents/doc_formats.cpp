#include "features/common/documents/doc_formats.h"

#include "core/formats/money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pv {

namespace {

QString withPlainSpaces(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

QString plainNumber(double value)
{
    QString text = withPlainSpaces(formatMoney(value));
    text.chop(2); // " €"
    return text;
}

QString localDate(const QDate &date, QChar separator)
{
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(date.day()) + separator + two(date.month()) + separator + QString::number(date.year());
}

std::optional<QDate> localDateOf(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return std::nullopt;
    return dateTime->toLocalTime().date();
}

} // namespace

QString fmtMoney(double amount) { return withPlainSpaces(formatMoney(amount)); }

QString fmtDecimal(double value) { return plainNumber(value); }

QString fmtWebMoney(double amount)
{
    QString text = plainNumber(amount);
    text.replace(QLatin1Char(' '), QLatin1Char('#'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.replace(QLatin1Char('#'), QLatin1Char(','));
    return text + QStringLiteral(" €");
}

QString fmtDate(const std::optional<QDate> &date)
{
    return date && date->isValid() ? localDate(*date, QLatin1Char('-')) : QStringLiteral("-");
}

QString fmtDate(const std::optional<QDateTime> &dateTime) { return fmtDate(localDateOf(dateTime)); }

QString fmtDateSlash(const std::optional<QDate> &date)
{
    return date && date->isValid() ? localDate(*date, QLatin1Char('/')) : QStringLiteral("-");
}

QString fmtDateSlash(const std::optional<QDateTime> &dateTime) { return fmtDateSlash(localDateOf(dateTime)); }

QString fmtDateTime(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return QStringLiteral("-");
    const QDateTime local = dateTime->toLocalTime();
    return fmtDateSlash(local.date()) + QLatin1Char(' ') + local.time().toString(QStringLiteral("HH:mm"));
}

QString fmtMonthYear(const QDate &date)
{
    return QStringLiteral("%1/%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.year());
}

std::optional<double> tryParseDecimal(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    cleaned.remove(QChar(0x00A0));
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string bytes = cleaned.trimmed().toStdString();
    if (bytes.empty())
        return std::nullopt;
    const char *begin = bytes.data();
    const char *end = begin + bytes.size();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double parseDecimal(const QString &text) { return tryParseDecimal(text).value_or(0.0); }

QString numToField(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace pv
