#pragma once

// The frame every repository shares.
//
// A repository holds the shared ApiClient, turns one call of a screen into one
// request and reads the answer into records. It keeps nothing between calls
// unless its own header says so.
//
//     class WidgetsRepository : public pv::BaseRepository
//     {
//     public:
//         using BaseRepository::BaseRepository;
//         QCoro::Task<QList<Widget>> list(std::optional<QString> search)
//         {
//             pv::Json query = clean(pv::Json{{"search", nullable(search)}});
//             auto pending = api().get(QStringLiteral("/widgets"), pv::ApiGetOptions().withQuery(query));
//             pv::Json answer = co_await std::move(pending);
//             co_return pv::mapList(rows(answer, {"widgets", "data"}), Widget::fromJson);
//         }
//         QCoro::Task<pv::ApiAck> remove(const QString &slug) // forwards one task
//         {
//             // Every server- or user-given value in a path is ONE encoded segment.
//             return ack(api().del("/widgets/" + seg(slug)));
//         }
//     };
//
// Remember the g++ 12 rule: no temporaries with destructors inside a co_await
// expression; bind the arguments and the pending task to named locals first
// (as `list` does). A method that only forwards one task returns it instead.

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/json.h"
#include "data/models/api_ack.h"
#include "core/json/json_helpers.h"
#include "data/models/paginated.h"
#include "data/repositories/offline_writes.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <initializer_list>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string_view>
#include <vector>

namespace pv {

class BaseRepository
{
public:
    explicit BaseRepository(ApiClient &api)
        : _api(&api)
    {
    }
    virtual ~BaseRepository() = default;

    BaseRepository(const BaseRepository &) = delete;
    BaseRepository &operator=(const BaseRepository &) = delete;

    ApiClient &api() const { return *_api; }

    // The maps of the first candidate key holding a list (or a map with a
    // "data" list); else the first list of the answer that is empty or starts
    // with a map; else nothing.
    static Json rows(const Json &answer, const std::vector<std::string_view> &keys);
    // The first candidate key holding a map; else the whole answer.
    static Json block(const Json &answer, const std::vector<std::string_view> &keys);
    // A copy of `map` without its null values, in the same order.
    static Json clean(const Json &map);

    // ---- Helpers shared by every repository ---------------------------------
    // One path segment: the value percent-encoded so that "/", "?", "#", ".."
    // or spaces cannot change which resource the path names.
    static QString seg(const QString &value);
    static QString seg(qint64 id) { return QString::number(id); }

    // JSON values for optional arguments (null when absent).
    static Json nullable(const std::optional<QString> &value);
    static Json nullable(const std::optional<qint64> &value);
    static Json nullable(const std::optional<double> &value);
    static Json nullable(const std::optional<bool> &value);
    static Json text(const QString &value) { return Json(value.toStdString()); }
    // A search text that becomes null when empty (not trimmed).
    static Json droppedWhenEmpty(const std::optional<QString> &value);
    // A search text trimmed, null when nothing remains.
    static Json trimmed(const std::optional<QString> &value);
    static Json textList(const QStringList &values);
    static Json idList(const QList<qint64> &ids);

    // Awaits a write and reads its acknowledgement. An answer with "success"
    // false is raised as ApiException (status 422, the server's message and
    // code) so that no caller mistakes a refusal for a success.
    static QCoro::Task<ApiAck> ack(QCoro::Task<Json> pending);
    // The check of `ack` on an answer already decoded.
    static ApiAck ackOf(const Json &answer);

    // An offline-first write: the device's writer when the device works
    // offline; else the request, handed to the writer when it fails for want
    // of a network. Bind both callables to named locals before co_await.
    using OnlineWrite = std::function<QCoro::Task<Json>()>;
    using OfflineWrite = std::function<QCoro::Task<ApiAck>(OfflineWriter &)>;
    static QCoro::Task<ApiAck> offlineFirst(OnlineWrite send, OfflineWrite keep);

private:
    ApiClient *_api;
};

} // namespace pv
