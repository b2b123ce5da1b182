#include "features/common/party/contacts_format.h"

#include "core/i18n/pv_i18n.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace pv::party {

namespace contacts_format {

// Digits of a whole number grouped by three with U+202F.
QString grouped(QString digits)
{
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QChar(0x202F));
    return digits;
}

// |value| rounded half away from zero to `decimals`, as "int" and "frac" digits.
std::pair<QString, QString> roundedParts(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The decimal text of the value decides the half, not its binary error.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed,
                                         decimals + 6);
    double exact = std::fabs(value);
    if (ec == std::errc())
        std::from_chars(buffer, end, exact); // never the C locale: it may want a decimal comma
    const double scaled = std::floor(exact * scale + 0.5 + 1e-9);
    const auto whole = static_cast<unsigned long long>(scaled);
    const unsigned long long div = static_cast<unsigned long long>(scale);
    QString intPart = QString::number(decimals > 0 ? whole / div : whole);
    QString frac;
    if (decimals > 0)
        frac = QStringLiteral("%1").arg(whole % div, decimals, 10, QLatin1Char('0'));
    return {intPart, frac};
}

QString beNumber(double value, int decimals, bool keepSign)
{
    const auto [intPart, frac] = roundedParts(value, decimals);
    QString out = grouped(intPart);
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    const bool zero = intPart == QLatin1String("0") && (frac.isEmpty() || frac.count(QLatin1Char('0')) == frac.size());
    if (value < 0 && (keepSign || !zero))
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace contacts_format

using namespace contacts_format;

QString formatMoneyBe(double value)
{
    if (!std::isfinite(value))
        value = 0;
    return beNumber(value, 2, true) + QChar(0x00A0) + QStringLiteral("€");
}

QString formatDateBe(const std::optional<QDate> &date)
{
    if (!date || !date->isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date->day(), 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->year());
}

QString formatNumberBe(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    return beNumber(value, std::clamp(decimals, 0, 9), false);
}

QString formatIntBe(double value)
{
    if (!std::isfinite(value))
        value = 0;
    return beNumber(value, 0, false);
}

std::optional<double> parseAmount(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // The usual notation only: sign, digits with at most one point, exponent.
    // from_chars alone would also take "inf", "nan" and hexadecimal forms.
    static const QRegularExpression notation(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!notation.match(s).hasMatch())
        return std::nullopt;
    const QByteArray ascii = s.toLatin1();
    const char *begin = ascii.constData();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, ascii.constData() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString amountText(const std::optional<double> &value)
{
    if (!value || !std::isfinite(*value))
        return {};
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 2);
    if (ec != std::errc())
        return {};
    return QString::fromLatin1(buffer, end - buffer).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatMonthKey(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() < 2)
        return key;
    bool ok = false;
    int month = parts[1].toInt(&ok);
    if (!ok)
        month = 0;
    if (month < 1 || month > 12)
        return key;
    const QString names[] = {QStringLiteral("janv."), pv::tr(QStringLiteral("févr.")), QStringLiteral("mars"),
                             QStringLiteral("avr."),  QStringLiteral("mai"),             QStringLiteral("juin"),
                             QStringLiteral("juil."), pv::tr(QStringLiteral("août")),    QStringLiteral("sept."),
                             QStringLiteral("oct."),  QStringLiteral("nov."),            pv::tr(QStringLiteral("déc."))};
    return names[month - 1] + QLatin1Char(' ') + parts[0];
}

} // namespace pv::party
