#include "features/common/errors/session_expiry.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/session/app_session.h"

namespace pv {

bool expireOnUnauthorized(const QObject *context, const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() != 401)
            return false;
        if (AppSession *session = AppSession::of(context))
            detach(session->expire(), QStringLiteral("session expiry"));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace pv
