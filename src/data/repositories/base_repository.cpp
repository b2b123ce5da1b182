#include "data/repositories/base_repository.h"

#include "core/i18n/pv_i18n.h"

#include <QUrl>

namespace pv {

Json BaseRepository::rows(const Json &answer, const std::vector<std::string_view> &keys)
{
    for (std::string_view key : keys) {
        const Json &value = field(answer, key);
        if (value.is_array())
            return asMapList(value);
        const Json &inner = field(value, "data");
        if (value.is_object() && inner.is_array())
            return asMapList(inner);
    }
    if (answer.is_object()) {
        for (const auto &entry : answer.items()) {
            const Json &value = entry.value();
            if (value.is_array() && (value.empty() || value.front().is_object()))
                return asMapList(value);
        }
    }
    return Json::array();
}

Json BaseRepository::block(const Json &answer, const std::vector<std::string_view> &keys)
{
    for (std::string_view key : keys) {
        const Json &value = field(answer, key);
        if (value.is_object())
            return value;
    }
    return answer.is_object() ? answer : Json::object();
}

Json BaseRepository::clean(const Json &map)
{
    Json result = Json::object();
    if (!map.is_object())
        return result;
    for (const auto &entry : map.items()) {
        if (!entry.value().is_null())
            result[entry.key()] = entry.value();
    }
    return result;
}

QString BaseRepository::seg(const QString &value)
{
    // "." and ".." are path steps even percent-encoded (URL parsers decode
    // the dots back): no record bears such a name, so nothing is sent.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        throw ApiException(404, pv::tr("Ressource introuvable."), QStringLiteral("not_found"));
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

Json BaseRepository::nullable(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json();
}

Json BaseRepository::nullable(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

Json BaseRepository::nullable(const std::optional<double> &value)
{
    return value ? Json(*value) : Json();
}

Json BaseRepository::nullable(const std::optional<bool> &value)
{
    return value ? Json(*value) : Json();
}

Json BaseRepository::droppedWhenEmpty(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? Json(value->toStdString()) : Json();
}

Json BaseRepository::trimmed(const std::optional<QString> &value)
{
    if (!value)
        return Json();
    const QString text = value->trimmed();
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

Json BaseRepository::textList(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(value.toStdString());
    return list;
}

Json BaseRepository::idList(const QList<qint64> &ids)
{
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(id);
    return list;
}

ApiAck BaseRepository::ackOf(const Json &answer)
{
    ApiAck result = ApiAck::fromJson(answer);
    if (!result.success) {
        const QString message = result.message.trimmed().isEmpty()
                                    ? pv::tr("L'opération n'a pas abouti.")
                                    : result.message;
        throw ApiException(422, message, asTextOrNull(field(answer, "code")),
                           asMapOrNull(field(answer, "errors")), answer);
    }
    return result;
}

QCoro::Task<ApiAck> BaseRepository::ack(QCoro::Task<Json> pending)
{
    const Json answer = co_await std::move(pending);
    co_return ackOf(answer);
}

QCoro::Task<ApiAck> BaseRepository::offlineFirst(OnlineWrite send, OfflineWrite keep)
{
    if (std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe()) {
        auto kept = keep(*writer);
        co_return co_await std::move(kept);
    }
    std::shared_ptr<OfflineWriter> fallback;
    std::exception_ptr failure;
    Json answer;
    try {
        auto pending = send();
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        fallback = OfflineWrites::onFailure(error);
        failure = std::current_exception();
    }
    if (failure) {
        if (!fallback)
            std::rethrow_exception(failure);
        auto kept = keep(*fallback);
        co_return co_await std::move(kept);
    }
    co_return ackOf(answer);
}

} // namespace pv
