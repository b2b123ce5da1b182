#include "features/documents/pdf/pdf_action_lock.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "features/documents/actions/document_action_target.h"

namespace pv::documents {

std::function<bool()> ProvisionalPdf::canRender;

namespace {
const ProcessReset provisionalPdfReset("ProvisionalPdf::canRender", [] { ProvisionalPdf::canRender = nullptr; });
}

std::optional<QString> pdfActionLock(const DocumentActionTarget &target)
{
    if (target.isProvisional && !ProvisionalPdf::available())
        return QStringLiteral(PV_TR_NOOP("Document provisoire : disponible après validation par le serveur"));
    return std::nullopt;
}

} // namespace pv::documents
