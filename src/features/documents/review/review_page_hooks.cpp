#include "features/documents/review/review_page_hooks.h"

#include "data/models/documents/document_detail.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/review/document_review_drawer.h"
#include "features/documents/review/duplicate_compare_modal.h"

#include <QPointer>

namespace pv::documents {

QCoro::Task<bool> openReviewDrawerFromPage(qint64 id, QWidget *from)
{
    QPointer<QWidget> context(from);
    Repositories *repos = reposOf(from);
    if (!repos)
        co_return false;
    DocumentDetail detail;
    try {
        auto showing = repos->documents->show(id);
        detail = co_await std::move(showing);
    } catch (...) {
        if (context)
            reportError(context, std::current_exception());
        co_return false;
    }
    if (!context)
        co_return false;
    const DocumentTypeMeta *type = DocumentTypeMeta::byId(detail.documentTypeId);
    auto opening = showDocumentReviewDrawer(context, id, type ? *type : DocumentTypeMeta::purchases(),
                                            !detail.needsReview());
    const std::optional<bool> result = co_await std::move(opening);
    co_return result == true;
}

QCoro::Task<bool> openDuplicateCompareFromPage(qint64 id, QWidget *from)
{
    auto opening = showDuplicateCompareModal(from, id);
    const std::optional<bool> result = co_await std::move(opening);
    co_return result == true;
}

} // namespace pv::documents
