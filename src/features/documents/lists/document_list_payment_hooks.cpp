#include "features/documents/lists/document_list_payment_hooks.h"

#include "core/process/process_state.h"

namespace pv::documents {

decltype(DocumentListPaymentHooks::bulkMarkPaid) DocumentListPaymentHooks::bulkMarkPaid;
decltype(DocumentListPaymentHooks::detectedSlot) DocumentListPaymentHooks::detectedSlot;
decltype(DocumentListPaymentHooks::visibleIds) DocumentListPaymentHooks::visibleIds;

namespace {
const ProcessReset paymentHooksReset("DocumentListPaymentHooks", [] {
    DocumentListPaymentHooks::bulkMarkPaid = nullptr;
    DocumentListPaymentHooks::detectedSlot = nullptr;
    DocumentListPaymentHooks::visibleIds = nullptr;
});
} // namespace

} // namespace pv::documents
