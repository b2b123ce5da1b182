#include "standin_notification_routes.h"

#include "standin_server.h"

#include <algorithm>

namespace pv {
namespace {

bool isRead(const Json &row)
{
    const auto it = row.find("checked");
    return it != row.end() && (*it == Json(true) || *it == Json(1));
}

qint64 unreadIn(StandinCollection &rows)
{
    return std::count_if(rows.records().begin(), rows.records().end(), [](const Json &row) { return !isRead(row); });
}

qint64 positive(const QString &text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

void installNotificationRoutes(StandinServer &server)
{
    // Newest first, 20 a page unless "per_page" says otherwise.
    server.addRoute("GET", QStringLiteral("/notifications"), [&server](const StandinRequest &request) {
        StandinCollection &rows = server.collection(QStringLiteral("notifications"));
        std::vector<Json> all(rows.records().rbegin(), rows.records().rend());
        const qint64 perPage = std::min<qint64>(positive(request.queryValue(QStringLiteral("per_page")), 20), 100);
        const qint64 page = positive(request.queryValue(QStringLiteral("page")), 1);
        const qint64 total = qint64(all.size());
        const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
        Json data = Json::array();
        for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            data.push_back(all[size_t(i)]);
        return StandinResponse::json(200, Json{{"data", data},
                                               {"meta", {{"total", total}, {"unread", unreadIn(rows)}, {"page", page},
                                                         {"last_page", lastPage}, {"has_more", page < lastPage}}}});
    });
    server.addRoute("POST", QStringLiteral("/notifications/{id}/read"), [&server](const StandinRequest &request) {
        StandinCollection &rows = server.collection(QStringLiteral("notifications"));
        if (!rows.update(request.param(QStringLiteral("id")).toLongLong(), Json{{"checked", true}}))
            return StandinResponse::failure(404, QStringLiteral("Notification introuvable."));
        return StandinResponse::json(200, Json{{"success", true}, {"unread", unreadIn(rows)}});
    });
    server.addRoute("POST", QStringLiteral("/notifications/read-all"), [&server](const StandinRequest &) {
        StandinCollection &rows = server.collection(QStringLiteral("notifications"));
        std::vector<qint64> ids;
        for (const Json &row : rows.records()) {
            if (!isRead(row))
                ids.push_back(row.value("id", qint64(0)));
        }
        for (qint64 id : ids)
            rows.update(id, Json{{"checked", true}});
        return StandinResponse::json(200, Json{{"success", true}, {"updated", qint64(ids.size())}});
    });
    server.addRoute("GET", QStringLiteral("/notifications/counts"), [&server](const StandinRequest &) {
        StandinCollection &rows = server.collection(QStringLiteral("notifications"));
        return StandinResponse::json(200, Json{{"notifications_unread", unreadIn(rows)}, {"messages_unread", 0}});
    });
}

} // namespace pv
