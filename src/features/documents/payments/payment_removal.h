#pragma once

#include "data/models/transaction/transaction.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
struct ApiAck;
}

namespace pv::documents {

// Confirms, removes the payment on the server (a bank-linked one is unlinked)
// and reports the outcome; the answer on success, none otherwise.
QCoro::Task<std::optional<ApiAck>> confirmAndRemovePayment(QWidget *context, Transaction payment);

// The remove control of one payment row: a spinner while `busy`, a locked
// button when the server says the payment cannot be removed.
class PaymentRemoveButton : public QWidget
{
public:
    PaymentRemoveButton(const Transaction &payment, bool busy, std::function<void()> onRemove, QWidget *parent = nullptr);
    // The tooltip shown (translated), for tests.
    QString tooltipText() const { return _tooltip; }
    bool removable() const { return _removable; }

private:
    QString _tooltip;
    bool _removable = false;
};

} // namespace pv::documents
