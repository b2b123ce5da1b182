#include "features/documents/show/document_show_hooks.h"

#include "core/process/process_state.h"

namespace pv::documents {

decltype(DocumentShowHooks::openReviewDrawer) DocumentShowHooks::openReviewDrawer;
decltype(DocumentShowHooks::openDuplicateCompare) DocumentShowHooks::openDuplicateCompare;
decltype(DocumentShowHooks::deliveryCard) DocumentShowHooks::deliveryCard;
decltype(DocumentShowHooks::peppolPendingBanner) DocumentShowHooks::peppolPendingBanner;
decltype(DocumentShowHooks::sendReminder) DocumentShowHooks::sendReminder;

namespace {
const ProcessReset showHooksReset("DocumentShowHooks", [] {
    DocumentShowHooks::openReviewDrawer = nullptr;
    DocumentShowHooks::openDuplicateCompare = nullptr;
    DocumentShowHooks::deliveryCard = nullptr;
    DocumentShowHooks::peppolPendingBanner = nullptr;
    DocumentShowHooks::sendReminder = nullptr;
});
} // namespace

} // namespace pv::documents
