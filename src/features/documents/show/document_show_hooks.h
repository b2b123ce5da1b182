#pragma once

#include <QtGlobal>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
struct DocumentDetail;
}

namespace pv::documents {

class DocumentTypeMeta;
struct DocumentActionTarget;

// Screens of a document's page that other parts of the application bring.
// Each is inert until filled: nothing opens and nothing is shown.
struct DocumentShowHooks
{
    // The review drawer of the document; true when something was saved.
    static std::function<QCoro::Task<bool>(qint64 id, QWidget *from)> openReviewDrawer;
    // The duplicate comparison of the document; true when it changed something.
    static std::function<QCoro::Task<bool>(qint64 id, QWidget *from)> openDuplicateCompare;
    // The delivery card (compact on phones), or none when it does not apply.
    static std::function<QWidget *(const DocumentDetail &, const DocumentTypeMeta &, std::function<void()> onChanged,
                                   bool compact)>
        deliveryCard;
    // The banner of a Peppol sending still pending, or none.
    static std::function<QWidget *(const DocumentDetail &, std::function<void()> onChanged)> peppolPendingBanner;
    // Replaces the payment reminder the page opens by itself (tests).
    static std::function<QCoro::Task<bool>(QWidget *, const DocumentActionTarget &)> sendReminder;
};

} // namespace pv::documents
