#include "data/repositories/notifications_repository.h"

#include "core/async/detach.h"
#include "core/status/unread_counts.h"
#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<NotificationsPage> NotificationsRepository::list(std::optional<qint64> page,
                                                             std::optional<qint64> perPage)
{
    const Json query = clean(Json{{"page", nullable(page)}, {"per_page", nullable(perPage)}});
    auto pending = api().get(QStringLiteral("/notifications"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return NotificationsPage::fromJson(answer);
}

QCoro::Task<NotificationsPage> NotificationsRepository::feed(std::optional<QString> filter, qint64 page,
                                                             std::optional<qint64> shopId)
{
    const Json query = clean(Json{{"scope", shopId ? "shop" : "all"},
                                  {"shop_id", nullable(shopId)},
                                  {"filter", nullable(filter)},
                                  {"page", page},
                                  {"per_page", 20}});
    auto pending = api().get(QStringLiteral("/notifications/feed"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return NotificationsPage::fromJson(answer);
}

QCoro::Task<bool> NotificationsRepository::setRead(qint64 id, bool read)
{
    const QString path = QStringLiteral("/notifications/") + seg(id) + QStringLiteral("/toggle-read");
    Json body{{"read", read}};
    auto pending = api().post(path, std::move(body));
    const Json answer = co_await std::move(pending);
    ackOf(answer); // a refusal is a failure, and then the counters stay as they are
    if (UnreadCounts *counts = UnreadCounts::running())
        counts->applyCounts(answer);
    const Json &checked = field(answer, "checked");
    if (checked.is_boolean())
        co_return checked.get<bool>();
    if (checked.is_number_integer() && (checked.get<qint64>() == 0 || checked.get<qint64>() == 1))
        co_return checked.get<qint64>() == 1;
    if (checked.is_string()) {
        const QString text = asText(checked).trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            co_return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            co_return false;
    }
    co_return read;
}

QCoro::Task<Json> NotificationsRepository::preferences(std::optional<qint64> shopId)
{
    ApiGetOptions options;
    if (shopId)
        options.withQuery(Json{{"shop_id", *shopId}});
    auto pending = api().get(QStringLiteral("/notifications/preferences"), std::move(options));
    co_return co_await std::move(pending);
}

// ---- Writes --------------------------------------------------------------------

namespace {

// The counters are refreshed in the background: their failure is not the caller's.
void refreshCounts()
{
    if (UnreadCounts *counts = UnreadCounts::running())
        detach(counts->refresh(), QStringLiteral("unread counts refresh"));
}

void applyCounts(const Json &answer)
{
    if (UnreadCounts *counts = UnreadCounts::running())
        counts->applyCounts(answer);
}

} // namespace

QCoro::Task<ApiAck> NotificationsRepository::markRead(qint64 id)
{
    auto pending = api().post(QStringLiteral("/notifications/") + seg(id) + QStringLiteral("/read"));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    refreshCounts();
    co_return result;
}

QCoro::Task<ApiAck> NotificationsRepository::markAllRead()
{
    auto pending = api().post(QStringLiteral("/notifications/read-all"));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    refreshCounts();
    co_return result;
}

QCoro::Task<qint64> NotificationsRepository::markAllReadScoped(std::optional<qint64> shopId)
{
    Json body = clean(Json{{"shop_id", nullable(shopId)}});
    auto pending = api().post(QStringLiteral("/notifications/feed/read-all"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    applyCounts(answer);
    co_return asInt(field(answer, "updated"));
}

QCoro::Task<ApiAck> NotificationsRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/notifications/") + seg(id));
    const Json answer = co_await std::move(pending);
    ApiAck result = ackOf(answer);
    applyCounts(answer);
    co_return result;
}

QCoro::Task<ApiAck> NotificationsRepository::updatePreferences(Json body)
{
    auto pending = api().post(QStringLiteral("/notifications/preferences"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> NotificationsRepository::updateShopPreferences(qint64 shopId, Json preferences)
{
    Json body{{"shop_id", shopId}, {"preferences", std::move(preferences)}};
    auto pending = api().post(QStringLiteral("/notifications/preferences"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return answer;
}

} // namespace pv
