#include "core/auth/sensitive_auth.h"
#include "core/process/process_state.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"

namespace pv {

SensitiveAuth::Confirm SensitiveAuth::confirm;
static const ProcessReset confirmReset("SensitiveAuth::confirm", [] { SensitiveAuth::confirm = nullptr; });

QCoro::Task<void> SensitiveAuth::require(QString reason)
{
    if (!confirm)
        co_return;
    // Copy the callback: another may be installed while this one waits.
    const Confirm ask = confirm;
    const bool confirmed = co_await ask(reason);
    if (confirmed)
        co_return;
    throw ApiException(403, pv::tr("Authentification requise : action annulée."),
                       QStringLiteral("LOCAL_AUTH_REQUIRED"));
}

} // namespace pv
