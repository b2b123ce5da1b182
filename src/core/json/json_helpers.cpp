#include "core/json/json_helpers.h"

#include "core/json/json_bounds.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pv {

namespace {

const Json &nullJson()
{
    static const Json value;
    return value;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims the ASCII white space that number texts arrive with.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "+12", "-7", "0x1F", "-0X1f": the integer literals read without rounding.
std::optional<qint64> parseIntegerLiteral(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text) {
        if (base == 16 ? !isHexDigit(c) : !isDigit(c))
            return std::nullopt;
    }
    quint64 magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        return magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min()
                                            : -qint64(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return qint64(magnitude);
}

// A finite decimal as a 64-bit integer, or none beyond that range.
std::optional<qint64> toInt64(double value)
{
    // 2^63 is exactly representable; everything below it converts safely.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return std::nullopt;
    return qint64(value);
}

std::optional<qint64> intFromText(std::string_view raw)
{
    const std::string_view text = trimmed(raw);
    if (auto literal = parseIntegerLiteral(text))
        return literal;
    std::string dotted(text);
    for (char &c : dotted) {
        if (c == ',')
            c = '.';
    }
    const auto decimal = parseDecimalLiteral(dotted);
    if (!decimal)
        return std::nullopt;
    return toInt64(std::round(*decimal)); // std::round: half away from zero
}

std::optional<qint64> intOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<qint64>();
    case Json::value_t::number_unsigned: {
        const auto u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case Json::value_t::number_float:
        return toInt64(std::trunc(value.get<double>()));
    case Json::value_t::string:
        return intFromText(value.get_ref<const std::string &>());
    default:
        return std::nullopt;
    }
}

std::optional<double> doubleOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return double(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return double(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string: {
        std::string text(trimmed(value.get_ref<const std::string &>()));
        for (char &c : text) {
            if (c == ',')
                c = '.';
        }
        return parseDecimalLiteral(text);
    }
    default:
        return std::nullopt;
    }
}

QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return decimalText(value.get<double>());
    default:
        // Lists and maps: a display form only, no reader parses it back.
        // One nested too deep to write throws MalformedJsonError rather than
        // overflow the stack (a list reader then skips that row).
        return QString::fromStdString(boundedJsonText(value));
    }
}

// Unix seconds up to this value (inclusive), milliseconds above.
constexpr qint64 kSecondsLimit = 100'000'000'000LL;
// The range of instants that dates are expected in (about 275,000 years either
// side of 1970); beyond it a number is not a date.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000LL;

// The conversions done under the outermost LocalTimeReuse of this thread.
struct LocalTimeMemo
{
    QHash<qint64, QDateTime> wallClock; // julian day * ms per day + ms of the day
    QHash<qint64, QDateTime> instants;  // ms since the epoch
};

thread_local LocalTimeMemo *localTimeMemo = nullptr;

// A page of rows repeats a few days; a long reading must not hoard them all.
constexpr qsizetype kMemoLimit = 4096;

template <typename Convert>
QDateTime remembered(QHash<qint64, QDateTime> &memo, qint64 key, Convert convert)
{
    if (const auto it = memo.constFind(key); it != memo.constEnd())
        return *it;
    if (memo.size() >= kMemoLimit)
        memo.clear();
    QDateTime converted = convert();
    memo.insert(key, converted);
    return converted;
}

std::optional<QDateTime> fromUnixTime(qint64 number)
{
    qint64 ms = number;
    if (number <= kSecondsLimit) {
        if (number < -kMaxEpochMs / 1000)
            return std::nullopt;
        ms = number * 1000;
    }
    if (ms > kMaxEpochMs || ms < -kMaxEpochMs)
        return std::nullopt;
    return toLocalTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

int toNumber(const QString &digits) { return digits.isEmpty() ? 0 : digits.toInt(); }

// Years as written in ISO texts count a year 0 (1 BC); QDate does not.
int qtYear(int isoYear) { return isoYear <= 0 ? isoYear - 1 : isoYear; }

// The parts of an ISO 8601 text; missing time parts are 0.
struct IsoParts
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    bool zoned = false;   // "Z" or an offset
    char offsetSign = 0;  // '+' or '-' with an offset, else 0
    int offsetHours = 0;
    int offsetMinutes = 0;
};

std::optional<QDateTime> fromIsoParts(const IsoParts &p)
{
    const QDate date(qtYear(p.year), p.month, p.day);
    if (!date.isValid())
        return std::nullopt;
    const QTime time(p.hour, p.minute, p.second, p.ms);
    if (!time.isValid())
        return std::nullopt;
    if (!p.zoned)
        return localDateTime(date, time);
    QDateTime utc(date, time, Qt::UTC);
    if (p.offsetSign) {
        if (p.offsetHours > 23 || p.offsetMinutes > 59)
            return std::nullopt;
        const int offset = (p.offsetHours * 60 + p.offsetMinutes) * 60;
        // 10:00+02:00 is 08:00 UTC.
        utc = utc.addSecs(p.offsetSign == '-' ? offset : -offset);
    }
    return utc;
}

// Milliseconds from the digits of a fraction: the first three, padded with zeros.
template <typename Digit>
int fractionMs(qsizetype size, Digit digitAt)
{
    int ms = 0;
    for (qsizetype i = 0; i < 3; ++i)
        ms = ms * 10 + (i < size ? digitAt(i) : 0);
    return ms;
}

std::optional<QDateTime> fromIsoText(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
        R"((?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool yearOk = false;
    IsoParts p;
    p.year = m.captured(1).toInt(&yearOk);
    if (!yearOk)
        return std::nullopt;
    p.month = toNumber(m.captured(2));
    p.day = toNumber(m.captured(3));
    p.hour = toNumber(m.captured(4));
    p.minute = toNumber(m.captured(5));
    p.second = toNumber(m.captured(6));
    const QString fraction = m.captured(7);
    p.ms = fractionMs(fraction.size(), [&](qsizetype i) { return fraction[i].unicode() - '0'; });
    p.zoned = !m.captured(8).isEmpty();
    const QString sign = m.captured(9);
    if (!sign.isEmpty()) {
        p.offsetSign = char(sign[0].unicode());
        p.offsetHours = toNumber(m.captured(10));
        p.offsetMinutes = toNumber(m.captured(11));
    }
    return fromIsoParts(p);
}

// The usual shapes of ISO texts, read without the expression above:
// "[+-]YYYY-MM-DD" (a year of 4 to 6 digits), optionally followed by
// "[T ]hh[:mm[:ss[.fff]]]" and a zone " ?Z" or " ?+hh[[:]mm]". Every text it
// accepts is one the expression matches with the same parts; anything else
// (compact forms, other characters) gives none and takes the slow road.
std::optional<IsoParts> plainIsoParts(std::string_view t)
{
    std::size_t i = 0;
    const auto digits = [&](std::size_t count, int &out) {
        if (i + count > t.size())
            return false;
        int n = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (!isDigit(t[i + k]))
                return false;
            n = n * 10 + (t[i + k] - '0');
        }
        out = n;
        i += count;
        return true;
    };
    IsoParts p;
    const bool negativeYear = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        ++i;
    const std::size_t yearStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const std::size_t yearDigits = i - yearStart;
    if (yearDigits < 4 || yearDigits > 6 || i >= t.size() || t[i] != '-')
        return std::nullopt;
    for (std::size_t k = yearStart; k < i; ++k)
        p.year = p.year * 10 + (t[k] - '0');
    if (negativeYear)
        p.year = -p.year;
    ++i;
    if (!digits(2, p.month) || i >= t.size() || t[i] != '-')
        return std::nullopt;
    ++i;
    if (!digits(2, p.day))
        return std::nullopt;
    if (i == t.size())
        return p;
    if (t[i] != 'T' && t[i] != ' ')
        return std::nullopt;
    ++i;
    if (!digits(2, p.hour))
        return std::nullopt;
    if (i < t.size() && t[i] == ':') {
        ++i;
        if (!digits(2, p.minute))
            return std::nullopt;
        if (i < t.size() && t[i] == ':') {
            ++i;
            if (!digits(2, p.second))
                return std::nullopt;
            if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
                ++i;
                const std::size_t fractionStart = i;
                while (i < t.size() && isDigit(t[i]))
                    ++i;
                if (i == fractionStart)
                    return std::nullopt;
                p.ms = fractionMs(qsizetype(i - fractionStart),
                                  [&](qsizetype k) { return t[fractionStart + std::size_t(k)] - '0'; });
            }
        }
    }
    if (i == t.size())
        return p;
    if (t[i] == ' ')
        ++i;
    if (i < t.size() && (t[i] == 'Z' || t[i] == 'z')) {
        p.zoned = true;
        ++i;
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        p.zoned = true;
        p.offsetSign = t[i];
        ++i;
        if (!digits(2, p.offsetHours))
            return std::nullopt;
        if (i < t.size() && t[i] == ':') {
            ++i;
            if (!digits(2, p.offsetMinutes))
                return std::nullopt;
        } else if (i < t.size() && !digits(2, p.offsetMinutes)) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return p;
}

bool isAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::optional<QDateTime> fromDayFirstText(const QString &text)
{
    static const QRegularExpression dayFirst(QStringLiteral(
        R"(^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2}))?)?)"));
    const auto m = dayFirst.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int day = toNumber(m.captured(1));
    const int month = toNumber(m.captured(2));
    const int year = toNumber(m.captured(3));
    const qint64 seconds = toNumber(m.captured(4)) * 3600LL + toNumber(m.captured(5)) * 60LL
                           + toNumber(m.captured(6));
    // Parts out of range carry into the neighbouring unit: 31/04 is 1 May,
    // 00/03 the last day of February, 24:00 midnight of the next day.
    const QDate date = QDate(year, 1, 1)
                           .addMonths(month - 1)
                           .addDays(day - 1 + seconds / 86400);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(seconds % 86400) * 1000);
    return localDateTime(date, time);
}

} // namespace

const Json &field(const Json &map, std::string_view key)
{
    if (!map.is_object())
        return nullJson();
    const auto it = map.find(key);
    return it == map.end() ? nullJson() : *it;
}

const Json &firstOf(const Json &map, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json &value = field(map, key);
        if (!value.is_null())
            return value;
    }
    return nullJson();
}

const Json &firstOf(const Json &map, const std::vector<std::string_view> &keys)
{
    for (std::string_view key : keys) {
        const Json &value = field(map, key);
        if (!value.is_null())
            return value;
    }
    return nullJson();
}

qint64 asInt(const Json &value, qint64 fallback)
{
    return intOf(value).value_or(fallback);
}

std::optional<qint64> asIntOrNull(const Json &value)
{
    return intOf(value);
}

double asDouble(const Json &value, double fallback)
{
    return doubleOf(value).value_or(fallback);
}

std::optional<double> asDoubleOrNull(const Json &value)
{
    return doubleOf(value);
}

QString asText(const Json &value, const QString &fallback)
{
    if (value.is_null() || value.is_discarded())
        return fallback;
    return textForm(value);
}

std::optional<QString> asTextOrNull(const Json &value)
{
    if (value.is_null() || value.is_discarded())
        return std::nullopt;
    QString text = textForm(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString asSlug(const Json &value)
{
    return asText(value).trimmed().toLower();
}

bool asBool(const Json &value, bool fallback)
{
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return value.get<qint64>() != 0;
    case Json::value_t::number_unsigned:
        return value.get<quint64>() != 0;
    case Json::value_t::number_float:
        return value.get<double>() != 0.0;
    case Json::value_t::string: {
        const std::string &raw = value.get_ref<const std::string &>();
        if (isAscii(raw)) {
            // The same words as below, without building a QString: ASCII
            // trimming and lower case agree with QString's for ASCII texts.
            const std::string_view word = trimmed(raw);
            if (word.size() > 5)
                return fallback;
            char lower[5];
            for (std::size_t k = 0; k < word.size(); ++k)
                lower[k] = (word[k] >= 'A' && word[k] <= 'Z') ? char(word[k] - 'A' + 'a') : word[k];
            const std::string_view w(lower, word.size());
            if (w == "1" || w == "true" || w == "yes" || w == "on")
                return true;
            if (w.empty() || w == "0" || w == "false" || w == "no" || w == "off")
                return false;
            return fallback;
        }
        const QString text = QString::fromStdString(raw)
                                 .trimmed()
                                 .toLower();
        if (text == u"1" || text == u"true" || text == u"yes" || text == u"on")
            return true;
        if (text.isEmpty() || text == u"0" || text == u"false" || text == u"no" || text == u"off")
            return false;
        return fallback;
    }
    default:
        return fallback;
    }
}

std::optional<QDateTime> asDateTime(const Json &value)
{
    if (value.is_null() || value.is_discarded())
        return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return fromUnixTime(qint64(u));
    }
    if (value.is_number_integer())
        return fromUnixTime(value.get<qint64>());
    if (value.is_string()) {
        // Most dates arrive as plain ISO texts: read those without building
        // QStrings or running the expressions.
        const std::string &raw = value.get_ref<const std::string &>();
        if (isAscii(raw)) {
            const std::string_view text = trimmed(raw);
            if (text.empty())
                return std::nullopt;
            if (const auto parts = plainIsoParts(text))
                return fromIsoParts(*parts);
        }
    }
    const QString text = textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (auto iso = fromIsoText(text))
        return iso;
    if (auto dayFirst = fromDayFirstText(text); dayFirst && dayFirst->isValid())
        return dayFirst;
    return std::nullopt;
}

LocalTimeReuse::LocalTimeReuse()
    : m_owner(localTimeMemo == nullptr)
{
    if (m_owner)
        localTimeMemo = new LocalTimeMemo;
}

LocalTimeReuse::~LocalTimeReuse()
{
    if (m_owner) {
        delete localTimeMemo;
        localTimeMemo = nullptr;
    }
}

QDateTime localDateTime(QDate date, QTime time)
{
    const auto convert = [&] { return QDateTime(date, time, Qt::LocalTime); };
    // Days far outside any calendar in use are left alone (the key would overflow).
    constexpr qint64 kDayLimit = 1'000'000'000;
    if (!localTimeMemo || !date.isValid() || !time.isValid() || date.toJulianDay() > kDayLimit
        || date.toJulianDay() < -kDayLimit)
        return convert();
    const qint64 key = date.toJulianDay() * 86'400'000 + time.msecsSinceStartOfDay();
    return remembered(localTimeMemo->wallClock, key, convert);
}

QDateTime toLocalTime(const QDateTime &dateTime)
{
    const auto convert = [&] { return dateTime.toLocalTime(); };
    if (!localTimeMemo || !dateTime.isValid() || dateTime.timeSpec() == Qt::LocalTime)
        return convert();
    return remembered(localTimeMemo->instants, dateTime.toMSecsSinceEpoch(), convert);
}

QString apiDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString apiDate(const QDateTime &dateTime)
{
    return apiDate(dateTime.date());
}

Json asMap(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

std::optional<Json> asMapOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return value;
}

Json asList(const Json &value)
{
    return value.is_array() ? value : Json::array();
}

Json asMapList(const Json &value)
{
    const Json *list = &value;
    if (value.is_object())
        list = &field(value, "data");
    Json maps = Json::array();
    if (!list->is_array())
        return maps;
    for (const Json &item : *list) {
        if (item.is_object())
            maps.push_back(item);
    }
    return maps;
}

QStringList asStringList(const Json &value)
{
    QStringList texts;
    if (value.is_array()) {
        texts.reserve(qsizetype(value.size()));
        for (const Json &item : value) {
            if (!item.is_null())
                texts.append(textForm(item));
        }
    } else if (value.is_string() && !value.get_ref<const std::string &>().empty()) {
        texts.append(textForm(value));
    }
    return texts;
}

QList<qint64> asIntList(const Json &value)
{
    QList<qint64> numbers;
    if (!value.is_array())
        return numbers;
    numbers.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        numbers.append(asInt(item));
    return numbers;
}

QList<double> asDoubleList(const Json &value)
{
    QList<double> numbers;
    if (!value.is_array())
        return numbers;
    numbers.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        numbers.append(asDouble(item));
    return numbers;
}

DoubleSeries asDoubleSeries(const Json &value)
{
    DoubleSeries series;
    if (!value.is_object())
        return series;
    series.reserve(value.size());
    for (const auto &[key, item] : value.items())
        series.emplace_back(QString::fromStdString(key), asDouble(item));
    return series;
}

QString decimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest digits that read back to the same value, and their exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    const std::string_view sci(buffer, std::size_t(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0),
                    sci.data() + sci.size(), exponent);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        if (exponent >= 0) {
            const std::size_t intLen = std::size_t(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits + std::string(intLen - digits.size(), '0') + ".0";
            } else {
                out += digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromStdString(out);
}

std::optional<double> parseDecimalLiteral(std::string_view text)
{
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();

    // Check the grammar ourselves: from_chars would also take "inf", "nan" and
    // hexadecimal forms, and refuses a leading "+".
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t numberStart = i;
    std::size_t digitCount = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digitCount;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digitCount;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t expStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == expStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    // from_chars wants a digit before and after the point.
    std::string normal;
    std::string_view number = text.substr(numberStart);
    if (number.front() == '.')
        normal += '0';
    for (std::size_t k = 0; k < number.size(); ++k) {
        normal += number[k];
        if (number[k] == '.' && (k + 1 == number.size() || !isDigit(number[k + 1])))
            normal += '0';
    }
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    if (end != normal.data() + normal.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero, as strtod would.
        const std::size_t ePos = normal.find_first_of("eE");
        const bool tiny = ePos != std::string::npos && normal.find('-', ePos) != std::string::npos;
        parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -parsed : parsed;
}

} // namespace pv
