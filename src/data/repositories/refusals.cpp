#include "data/repositories/refusals.h"

#include "core/json/json_helpers.h"
#include "data/repositories/base_repository.h"

namespace pv {

bool isRefusal(const Json &answer)
{
    const Json &success = field(answer, "success");
    return success.is_boolean() && !success.get<bool>();
}

void raiseRefusal(const Json &answer)
{
    if (isRefusal(answer))
        BaseRepository::ackOf(answer); // raises with the server's message and code
}

} // namespace pv
