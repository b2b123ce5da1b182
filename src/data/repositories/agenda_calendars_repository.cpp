#include "data/repositories/agenda_calendars_repository.h"

#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<AgendaCalendarsState> AgendaCalendarsRepository::state(std::optional<qint64> shopId)
{
    const Json query = clean(Json{{"shop_id", nullable(shopId)}, {"with_icloud", 1}});
    auto pending = api().get(QStringLiteral("/agenda/calendars"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return AgendaCalendarsState::fromJson(answer);
}

namespace {

const QString kCalendars = QStringLiteral("/agenda/calendars");

QString linkPath(qint64 linkId, const char *tail = "")
{
    return kCalendars + QStringLiteral("/links/") + BaseRepository::seg(linkId) + QLatin1String(tail);
}

} // namespace

AgendaCalendarLink AgendaCalendarsRepository::_link(const Json &answer)
{
    raiseRefusal(answer);
    return AgendaCalendarLink::fromJson(block(answer, {"link"}));
}

QCoro::Task<Json> AgendaCalendarsRepository::_post(QString path, Json body)
{
    std::optional<ApiConflictException> conflict;
    Json answer;
    try {
        auto pending = api().post(path, std::move(body));
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        const bool linkedElsewhere =
            error.statusCode() == 409 || error.code().value_or(QString()) == QLatin1String("CALENDAR_ALREADY_LINKED");
        if (!linkedElsewhere)
            throw;
        conflict.emplace(error.statusCode(), error.message(), AgendaCalendarConflict{error.message(), QString()});
    }
    if (conflict)
        throw *conflict;
    co_return answer;
}

QCoro::Task<AgendaCalendarLink> AgendaCalendarsRepository::googleScope(QString scope, qint64 shopId)
{
    Json body{{"shop_id", shopId}, {"scope", scope.toStdString()}};
    auto pending = _post(kCalendars + QStringLiteral("/google/scope"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _link(answer);
}

QCoro::Task<ApiAck> AgendaCalendarsRepository::icloudConnect(QString appPassword, QString appleId)
{
    Json body{{"apple_id", appleId.toStdString()}, {"app_password", appPassword.toStdString()}};
    auto pending = api().post(kCalendars + QStringLiteral("/icloud/connect"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AgendaCalendarsRepository::icloudDisconnect()
{
    auto pending = api().post(kCalendars + QStringLiteral("/icloud/disconnect"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<AgendaCalendarLink> AgendaCalendarsRepository::icloudLink(std::optional<QString> color, QString href,
                                                                      QString name, QString scope,
                                                                      std::optional<qint64> shopId)
{
    Json body = clean(Json{{"shop_id", nullable(shopId)},
                           {"href", href.toStdString()},
                           {"name", name.toStdString()},
                           {"color", nullable(color)},
                           {"scope", scope.toStdString()}});
    auto pending = _post(kCalendars + QStringLiteral("/icloud/link"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _link(answer);
}

QCoro::Task<AgendaCalendarLink> AgendaCalendarsRepository::setShop(qint64 linkId, bool enabled, qint64 shopId)
{
    Json body{{"shop_id", shopId}, {"enabled", enabled}};
    auto pending = api().post(linkPath(linkId, "/shops"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _link(answer);
}

QCoro::Task<AgendaCalendarLink> AgendaCalendarsRepository::update(qint64 linkId, QString scope,
                                                                  std::optional<qint64> shopId)
{
    Json body = clean(Json{{"shop_id", nullable(shopId)}, {"scope", scope.toStdString()}});
    auto pending = api().put(linkPath(linkId), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _link(answer);
}

QCoro::Task<ApiAck> AgendaCalendarsRepository::sync(qint64 linkId)
{
    auto pending = api().post(linkPath(linkId, "/sync"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AgendaCalendarsRepository::unlink(qint64 linkId)
{
    auto pending = api().del(linkPath(linkId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
