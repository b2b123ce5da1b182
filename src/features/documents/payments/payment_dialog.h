#pragma once

#include "features/documents/payments/payment_rules.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;

// The payments of one document. True after a save; through its own close
// button, whether something was recorded or removed; none when dismissed
// otherwise. Windows narrower than 768 px get the phone sheet.
QCoro::Task<std::optional<bool>> showPaymentModal(QWidget *context, PaymentDocument doc);
QCoro::Task<std::optional<bool>> showMobilePaymentSheet(QWidget *context, PaymentDocument doc);

// What the payment views need of a document of the action menus and lists.
PaymentDocument paymentDocumentOf(const DocumentActionTarget &target, std::optional<QString> preselectSlug = std::nullopt);

// The action menus open the payment views through their hook.
void installPaymentDialog();

} // namespace pv::documents
