#pragma once

#include "data/models/documents/document_history.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

// Asks for the reason of undoing a payment or a bank link and sends it. The
// dialog stays open, with the reason kept, while the server refuses; true
// only when the server accepted the revert.
QCoro::Task<bool> confirmRevertPayment(QWidget *context, std::optional<QString> amountText,
                                       DocumentHistoryRevert revert);

} // namespace pv::documents
