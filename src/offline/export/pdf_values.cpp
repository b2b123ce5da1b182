#include "offline/export/pdf_values.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace pv::localpdf {

namespace {

const Json &nullJson()
{
    static const Json value;
    return value;
}

QString shortestDouble(double d)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    if (std::isfinite(d) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

const Json &member(const Json &map, const char *key)
{
    if (!map.is_object())
        return nullJson();
    auto it = map.find(key);
    return it == map.end() ? nullJson() : *it;
}

bool hasKey(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key);
}

std::optional<QString> rawText(const Json &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.is_number_integer())
        return v.is_number_unsigned() ? QString::number(v.get<unsigned long long>())
                                      : QString::number(v.get<long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        return QString::fromLatin1(buf, int(res.ptr - buf));
    }
    return std::nullopt;
}

std::optional<QString> readText(const Json &v)
{
    if (v.is_null() || v.is_object() || v.is_array() || v.is_binary())
        return std::nullopt;
    QString text;
    if (v.is_number_float())
        text = shortestDouble(v.get<double>());
    else
        text = rawText(v).value_or(QString());
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

Json readMap(const Json &v)
{
    return v.is_object() ? v : Json::object();
}

std::vector<Json> readMaps(const Json &v)
{
    std::vector<Json> out;
    if (!v.is_array())
        return out;
    for (const Json &e : v)
        if (e.is_object())
            out.push_back(e);
    return out;
}

std::optional<long long> readInt(const Json &v)
{
    if (v.is_number_integer())
        return v.is_number_unsigned() ? static_cast<long long>(v.get<unsigned long long>()) : v.get<long long>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 9.0e18)
            return std::nullopt;
        return static_cast<long long>(std::trunc(d));
    }
    if (v.is_string()) {
        const QByteArray t = QString::fromStdString(v.get<std::string>()).trimmed().toLatin1();
        if (t.isEmpty())
            return std::nullopt;
        long long out = 0;
        const char *begin = t.constData();
        if (*begin == '+')
            ++begin;
        auto res = std::from_chars(begin, t.constData() + t.size(), out);
        if (res.ec != std::errc() || res.ptr != t.constData() + t.size())
            return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<QColor> readHexColour(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString h = text->trimmed();
    if (const int i = h.indexOf(QLatin1Char('#')); i >= 0)
        h.remove(i, 1);
    if (h.size() == 3) {
        QString doubled;
        for (QChar c : h)
            doubled += QString(2, c);
        h = doubled;
    }
    if (h.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = h.toUInt(&ok, 16);
    for (QChar c : h)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            ok = false;
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

std::optional<double> readDouble(const Json &v)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!v.is_string())
        return std::nullopt;
    QString t = QString::fromStdString(v.get<std::string>()).trimmed();
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray b = t.toLatin1();
    if (b.isEmpty())
        return std::nullopt;
    // Only a plain decimal form: sign, digits, point, exponent.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    double out = 0;
    const char *begin = b.constData();
    if (*begin == '+')
        ++begin;
    auto res = std::from_chars(begin, b.constData() + b.size(), out);
    if (res.ec != std::errc() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

double readDoubleOr0(const Json &v)
{
    return readDouble(v).value_or(0.0);
}

bool readFlag(const Json &v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number_integer())
        return v.get<long long>() == 1;
    if (v.is_number_float())
        return v.get<double>() == 1.0;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        return s == "1" || s == "true";
    }
    return false;
}

double roundCents(double x)
{
    double p = x * 100.0;
    p += p >= 0 ? 0.0000001 : -0.0000001;
    return std::round(p) / 100.0;
}

} // namespace pv::localpdf
