#pragma once

#include <QList>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

class DocumentTypeMeta;

// Where the lists reach the payment views without including them: the
// payment views fill these when they register. Unset, the list offers no
// bulk marking and shows no detected-payment mark.
struct DocumentListPaymentHooks
{
    // Marks the documents paid after a preview; true when something changed.
    static std::function<QCoro::Task<bool>(QWidget *context, QList<qint64> ids, std::function<void()> onChanged)>
        bulkMarkPaid;
    // The mark of a payment found among the bank lines, for one row (none: nothing).
    static std::function<QWidget *(QWidget *parent, qint64 documentId, const DocumentTypeMeta &type, bool enabled,
                                   std::function<void()> onChanged)>
        detectedSlot;
    // Told of the ids on screen, so that their detections are asked in batches.
    static std::function<void(const QList<qint64> &ids)> visibleIds;
};

} // namespace pv::documents
