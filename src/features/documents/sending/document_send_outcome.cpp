#include "features/documents/sending/document_send_outcome.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "theme/pv_breakpoint.h"

namespace pv::documents {

DocumentSendOutcome DocumentSendOutcome::fromError(std::exception_ptr error, AppSession *session)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 401) {
            if (session)
                detach(session->expire(), QStringLiteral("AppSession::expire"));
            return {false, QString(), PvToastType::error, true};
        }
        return {false, e.message(), PvToastType::error, false};
    } catch (...) {
    }
    return {false, pv::tr(QStringLiteral("Une erreur est survenue. Veuillez réessayer.")), PvToastType::error, false};
}

void DocumentSendOutcome::toast(QWidget *context) const
{
    if (sessionExpired || message.isEmpty() || !context)
        return;
    PvToast::show(context, message, {.type = type});
}

bool useDocumentSendSheet(const QWidget *context) { return PvBreakpoint::of(context) == PvBreakpoint::mobile; }

} // namespace pv::documents
