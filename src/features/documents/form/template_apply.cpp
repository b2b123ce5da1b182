#include "features/documents/form/template_apply.h"

#include "core/log.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/form/document_form_controller.h"

#include <QPointer>

namespace pv::documents {

QCoro::Task<bool> applyDocumentTemplateIfChanged(Repositories *repos, DocumentFormController *form)
{
    if (!repos || !form || form->designId || !form->templateId || form->templateId == form->refs.selectedTemplateId)
        co_return false;
    QPointer<DocumentFormController> guard(form);
    const qint64 chosen = *form->templateId;
    try {
        const ApiAck ack = co_await repos->documents->selectTemplate(chosen);
        if (!ack.success)
            co_return false;
    } catch (const std::exception &) {
        co_return false;
    }
    if (guard)
        guard->refs.selectedTemplateId = chosen;
    co_return true;
}

} // namespace pv::documents
