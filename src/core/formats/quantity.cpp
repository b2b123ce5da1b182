#include "core/formats/quantity.h"

#include "core/formats/locale_numbers.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace pv {

namespace {

const QChar kNoBreakSpace(0x00A0);
const QChar kNarrowNoBreakSpace(0x202F);

std::optional<QString> normalizedUnit(const std::optional<QString> &unit)
{
    if (!unit)
        return std::nullopt;
    const QString trimmed = unit->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The rounded value with exactly three decimals and a point, e.g. "-1234.500".
std::string fixed3(double rounded)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

struct Parts
{
    bool negative = false;
    QString integer;  // digits
    QString fraction; // up to 3 digits, trailing zeros dropped
};

Parts partsOf(double value)
{
    const std::string text = fixed3(roundQty(value));
    Parts parts;
    std::string_view digits(text);
    if (digits.front() == '-') {
        parts.negative = true;
        digits.remove_prefix(1);
    }
    const std::size_t point = digits.find('.');
    parts.integer = QString::fromLatin1(digits.substr(0, point));
    std::string_view fraction = digits.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    parts.fraction = QString::fromLatin1(fraction);
    return parts;
}

bool inSet(const QString &unit, std::initializer_list<const char16_t *> set)
{
    for (const char16_t *member : set) {
        if (unit == QStringView(member))
            return true;
    }
    return false;
}

} // namespace

double roundQty(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const double product = value * 1000.0;
    // The small addend lets 1.0005, stored just below, round up as written.
    double r = std::floor(std::fabs(product) + 0.5 + 0.0000001);
    if (product < 0)
        r = -r;
    const double result = r / 1000.0;
    return result == 0.0 ? 0.0 : result;
}

Json qtyJson(double value)
{
    const double rounded = roundQty(value);
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return Json(qint64(rounded));
    return Json(rounded);
}

std::optional<double> parseQty(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == kNoBreakSpace || c == kNarrowNoBreakSpace)
            continue;
        compact += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    if (compact.isEmpty())
        return std::nullopt;
    static const QRegularExpression quantity(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!quantity.match(compact).hasMatch())
        return std::nullopt;
    const auto value = parseDecimalLiteral(compact.toStdString());
    if (!value)
        return std::nullopt;
    return roundQty(*value);
}

QString qtyEditText(double value)
{
    const Parts parts = partsOf(value);
    QString text = parts.negative ? QStringLiteral("-") : QString();
    text += parts.integer;
    if (!parts.fraction.isEmpty())
        text += LocaleNumbers::of(pvIntlLocale()).decimal + parts.fraction;
    return text;
}

QString fmtQty(double value, const std::optional<QString> &unit)
{
    const LocaleNumbers symbols = LocaleNumbers::of(pvIntlLocale());
    const Parts parts = partsOf(value);
    QString text = parts.negative ? QString(symbols.minus) : QString();
    text += groupDigits(parts.integer, symbols.group);
    if (!parts.fraction.isEmpty())
        text += symbols.decimal + parts.fraction;
    text.replace(kNarrowNoBreakSpace, kNoBreakSpace);
    const auto normalized = normalizedUnit(unit);
    if (normalized && !isPieceUnit(normalized))
        text += QLatin1Char(' ') + *normalized;
    return text;
}

QString fmtQtySigned(const std::optional<QString> &unit, double value)
{
    const QString text = fmtQty(value, unit);
    return roundQty(value) > 0 ? QLatin1Char('+') + text : text;
}

int qtyDecimals(const std::optional<QString> &unit, std::optional<qint64> decimals)
{
    if (decimals)
        return int(std::clamp<qint64>(*decimals, 0, 3));
    const auto normalized = normalizedUnit(unit);
    if (!normalized)
        return 0;
    return inSet(normalized->toLower(), {u"pc", u"pcs", u"piece", u"pièce", u"pièces", u"bx", u"pk", u"dz"}) ? 0 : 3;
}

int qtyDecimalsOf(const Json &decimals, const std::optional<QString> &unit)
{
    std::optional<qint64> explicitDecimals;
    if (decimals.is_number()) {
        explicitDecimals = asIntOrNull(decimals); // truncates
    } else {
        bool ok = false;
        const qint64 parsed = asText(decimals).trimmed().toLongLong(&ok);
        if (ok)
            explicitDecimals = parsed;
    }
    return qtyDecimals(unit, explicitDecimals);
}

std::optional<QString> qtyUnitOf(const Json &unit)
{
    if (unit.is_null())
        return std::nullopt;
    if (unit.is_object()) {
        const Json &abbreviation = field(unit, "abbreviation");
        return normalizedUnit(asText(abbreviation.is_null() ? field(unit, "name") : abbreviation));
    }
    return normalizedUnit(asText(unit));
}

bool isPieceUnit(const std::optional<QString> &unit)
{
    const auto normalized = normalizedUnit(unit);
    if (!normalized)
        return true;
    return inSet(normalized->toLower(), {u"pc", u"pcs", u"piece", u"pièce", u"pièces"});
}

QString QtyInputFormatter::pattern() const
{
    const QString sign = allowNegative ? QStringLiteral("-?") : QString();
    if (decimals > 0)
        return QStringLiteral("^%1\\d*([.,]\\d{0,%2})?$").arg(sign).arg(decimals);
    return QStringLiteral("^%1\\d*$").arg(sign);
}

bool QtyInputFormatter::accepts(const QString &text) const
{
    const QRegularExpression re(pattern());
    // \d must stay ASCII: other scripts' digits would not parse later.
    for (const QChar c : text) {
        if (c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return re.match(text).hasMatch();
}

QtyInputFormatter qtyInputFormatter(int decimals, bool allowNegative)
{
    return QtyInputFormatter{std::clamp(decimals, 0, 3), allowNegative};
}

QtyKeyboard qtyKeyboard(int decimals, bool withSign)
{
    return QtyKeyboard{decimals > 0, withSign};
}

} // namespace pv
