#include "features/auth/auth_failure.h"

#include "core/api/api_exception.h"

namespace pv::auth {

QString authFailureText(const std::exception_ptr &error, const QString &otherwise)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (...) {
        return otherwise;
    }
}

bool asksForSecondFactor(const QString &message)
{
    const QString lower = message.toLower();
    for (const char *word : {"two", "2fa", "double", "code"}) {
        if (lower.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace pv::auth
