#pragma once

#include <QByteArray>
#include <QMap>
#include <optional>

namespace pv {

// One HTTP answer as it came: status, headers (names in lower case) and the
// body bytes. Several headers of one name are joined by ", ".
struct ApiRawResponse
{
    int statusCode = 0;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    // Case-insensitive look-up.
    std::optional<QByteArray> header(const QByteArray &name) const
    {
        auto it = headers.constFind(name.toLower());
        if (it == headers.constEnd())
            return std::nullopt;
        return *it;
    }
};

} // namespace pv
