#include "core/session/account_deletion_notice.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"

namespace pv {

namespace {

std::optional<qint64> &deletedAtMs()
{
    static std::optional<qint64> at;
    return at;
}

const ProcessReset deletionNoticeReset("AccountDeletionNotice", [] { deletedAtMs().reset(); });

} // namespace

void AccountDeletionNotice::record() { deletedAtMs() = Clock::instance().nowMs(); }

void AccountDeletionNotice::forget() { deletedAtMs().reset(); }

bool AccountDeletionNotice::active()
{
    const std::optional<qint64> at = deletedAtMs();
    return at && Clock::instance().nowMs() - *at < kLifetimeMs;
}

std::optional<QString> AccountDeletionNotice::message()
{
    if (!active())
        return std::nullopt;
    return pv::tr(QStringLiteral("Votre compte a été supprimé."));
}

std::optional<QString> AccountDeletionNotice::detail()
{
    if (!active())
        return std::nullopt;
    return pv::tr(QStringLiteral("Merci d’avoir utilisé Pelvaro. Un e-mail de confirmation vous a été envoyé."));
}

} // namespace pv
