#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace pv {

// The server's acknowledgement of a write (create, update, delete, action).
// Writes queued on the device while offline answer with an ApiAck of their own
// whose raw map holds "offline" true; callers test isOffline() to skip the
// follow-up server calls of a save.
struct ApiAck
{
    bool success = true;
    QString message;
    Json raw = Json::object();

    // The id of the record written: "id" of the answer, else of its "data",
    // "document", "customer", "supplier" or "product" map.
    std::optional<qint64> id() const;
    // Whether the write was queued on the device instead of reaching the server.
    bool isOffline() const;

    static ApiAck fromJson(const Json &map);
    // {"success", "message"}; raw is not written.
    Json toJson() const;
};

} // namespace pv
