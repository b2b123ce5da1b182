#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

class BankRepository;

// What the justification sheet of one bank line is opened with.
struct BankJustifyRequest
{
    qint64 id = 0;
    double amount = 0;
    QString counterpart;
    QString communication;
    QString justification;

    bool operator==(const BankJustifyRequest &) const = default;
};

// The panel's bank-line link: reads the line ("transaction", else the answer
// itself; an amount that does not parse counts as 0) and, while `window` is
// still there, waits for `showSheet` with it. A failed read goes on to the
// caller.
QCoro::Task<void> openBankLine(BankRepository &bank, qint64 lineId, QPointer<QWidget> window,
                               std::function<QCoro::Task<void>(BankJustifyRequest)> showSheet);

} // namespace pv
