#include "features/documents/review/review_list_entries.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/documents/document_summary.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/review/document_review_drawer.h"
#include "features/documents/review/duplicate_compare_modal.h"
#include "features/documents/review/review_style.h"

#include <QPointer>

namespace pv::documents {

namespace {

QCoro::Task<void> reviewThenRefresh(QPointer<QWidget> context, qint64 id, const DocumentTypeMeta *type,
                                    std::function<void()> onChanged)
{
    if (!context)
        co_return;
    auto showing = showDocumentReviewDrawer(context, id, *type);
    const std::optional<bool> result = co_await std::move(showing);
    if (result == true && onChanged)
        onChanged();
}

QCoro::Task<void> compareThenRefresh(QPointer<QWidget> context, qint64 id, std::function<void(QString)> go,
                                     std::function<void()> onChanged)
{
    if (!context)
        co_return;
    std::function<void(const QString &)> navigate;
    if (go)
        navigate = [go](const QString &path) { go(path); };
    auto showing = showDuplicateCompareModal(context, id, navigate);
    const std::optional<bool> result = co_await std::move(showing);
    if (result == true && onChanged)
        onChanged();
}

} // namespace

PvMenuEntries reviewRowMenuEntries(QWidget *context, const DocumentSummary &row, const DocumentTypeMeta &type,
                                   std::function<void(QString)> go, std::function<void()> onChanged)
{
    PvMenuEntries entries;
    if (row.isProvisional())
        return entries;
    QPointer<QWidget> where(context);
    const qint64 id = row.id;
    const DocumentTypeMeta *meta = &type;
    if (type.id() == DocumentTypeMeta::purchases().id() && row.needsReview()) {
        PvMenuItem item;
        item.label = PV_TR_NOOP(QStringLiteral("Réviser"));
        item.icon = PvIconData{review::kIconWarning};
        item.onTap = [where, id, meta, onChanged] {
            detach(reviewThenRefresh(where, id, meta, onChanged), QStringLiteral("review from list"));
        };
        entries.push_back(item);
    }
    if (row.isPendingDuplicateReview && !DocumentActionTarget::fromSummary(row, type).isStripe()) {
        PvMenuItem item;
        item.label = PV_TR_NOOP(QStringLiteral("Comparer les doublons"));
        item.icon = PvIconData{review::kIconCopy};
        item.onTap = [where, id, go, onChanged] {
            detach(compareThenRefresh(where, id, go, onChanged), QStringLiteral("duplicates from list"));
        };
        entries.push_back(item);
    }
    if (!entries.empty())
        entries.push_back(PvMenuDivider{});
    return entries;
}

} // namespace pv::documents
