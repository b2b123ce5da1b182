#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

// What the server said to "mark-paid".
struct MarkPaidResult
{
    bool success = false;
    QString message;
    double settledAmount = 0;
    QString settledDate;
    std::optional<qint64> transactionId;
    std::optional<qint64> statusId;
    // The server does not know the route (404 or 405).
    bool routeMissing = false;
};

// The text of a refused mark-paid (a 422 explains the Peppol rule).
QString markPaidErrorMessage(std::exception_ptr error);

// The settled message of a mark-paid answer, or none when nothing was settled.
std::optional<QString> settledMessage(double amount, const QString &date);

// Posts "mark-paid" for document `id`; with `toast` reports the outcome.
// None when the failure was reported as a general error.
QCoro::Task<std::optional<MarkPaidResult>> markPaidOnServer(QWidget *context, qint64 id, bool toast = true);

} // namespace pv::documents
