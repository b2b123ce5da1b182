#include "data/models/offline_flags.h"

#include "core/json/json_helpers.h"

namespace pv {

namespace {

bool isTrue(const Json &value) { return value.is_boolean() && value.get<bool>(); }

} // namespace

bool offlineHasPendingChange(const Json &raw)
{
    const Json &offline = field(raw, "offline");
    if (!offline.is_object())
        return false;
    return isTrue(field(offline, "pending_update")) || isTrue(field(offline, "pending_delete"))
           || isTrue(field(offline, "pending_payment"));
}

bool offlineIsProvisional(qint64 id, const Json &raw)
{
    if (id < 0)
        return true;
    return isTrue(field(field(raw, "offline"), "provisional"));
}

} // namespace pv
