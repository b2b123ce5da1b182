#include "core/api/form_query.h"

#include "core/json/json_helpers.h"

namespace pv {

namespace {
bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
           || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '('
           || c == ')';
}
} // namespace

QByteArray formEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        if (isUnreserved(c)) {
            out.append(c);
        } else if (c == ' ') {
            out.append('+');
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append('%');
            out.append(hex[byte >> 4]);
            out.append(hex[byte & 0x0F]);
        }
    }
    return out;
}

QString queryValueText(const Json &value)
{
    if (value.is_null())
        return QStringLiteral("null");
    return asText(value);
}

QByteArray formQuery(const Json &query)
{
    QByteArray out;
    if (!query.is_object())
        return out;
    for (const auto &[key, value] : query.items()) {
        if (!out.isEmpty())
            out.append('&');
        out.append(formEncode(QString::fromStdString(key)));
        out.append('=');
        out.append(formEncode(queryValueText(value)));
    }
    return out;
}

} // namespace pv
