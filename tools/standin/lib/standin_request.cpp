#include "standin_request.h"

namespace pv {

QByteArray standinHeaderValue(const StandinHeaders &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool StandinRequest::hasQueryItem(const QString &key) const
{
    for (const auto &item : query) {
        if (item.first == key)
            return true;
    }
    return false;
}

QString StandinRequest::queryValue(const QString &key, const QString &fallback) const
{
    for (const auto &item : query) {
        if (item.first == key)
            return item.second;
    }
    return fallback;
}

Json StandinRequest::jsonObject() const
{
    if (json && json->is_object())
        return *json;
    return Json::object();
}

const StandinPart *StandinRequest::part(const QString &name) const
{
    for (const auto &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QByteArray standinJsonText(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

StandinResponse StandinResponse::json(int status, const Json &value)
{
    StandinResponse response;
    response.status = status;
    response.body = standinJsonText(value);
    return response;
}

StandinResponse StandinResponse::message(int status, const QString &text)
{
    Json body = Json::object();
    body["message"] = text.toStdString();
    return json(status, body);
}

StandinResponse StandinResponse::failure(int status, const QString &text)
{
    Json body = Json::object();
    body["success"] = false;
    body["message"] = text.toStdString();
    return json(status, body);
}

StandinResponse StandinResponse::bytes(int status, const QByteArray &contentType, const QByteArray &body)
{
    StandinResponse response;
    response.status = status;
    response.contentType = contentType;
    response.body = body;
    return response;
}

} // namespace pv
