#include "data/models/json_writers.h"

#include "core/json/json_helpers.h"

namespace pv {

Json jsonText(const QString &text)
{
    return text.toStdString();
}

Json jsonOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json();
}

Json jsonOrNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

Json jsonOrNull(const std::optional<double> &value)
{
    return value ? Json(*value) : Json();
}

Json jsonOrNull(const std::optional<bool> &value)
{
    return value ? Json(*value) : Json();
}

Json jsonStringList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

QString isoDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(Qt::ISODateWithMs);
}

Json isoOrNull(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return Json();
    return isoDateTime(*dateTime).toStdString();
}

Json apiDateOrNull(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return Json();
    return apiDate(*dateTime).toStdString();
}

Json withoutNulls(const Json &map)
{
    Json out = Json::object();
    if (!map.is_object())
        return out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null())
            out[it.key()] = it.value();
    }
    return out;
}

} // namespace pv
