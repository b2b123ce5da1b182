#pragma once

// Settling an open sales invoice in one gesture: one confirmation, the balance
// recorded as paid (by the server's "mark-paid", or by a payment of the
// balance dated today where the server lacks that action), then a bar that
// offers for 6 s to change the payment's type and date or to undo it.

#include "core/json.h"
#include "data/models/transaction/payment_type.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QWidget;

namespace pv {
class Repositories;
struct ApiAck;
class Timer;
} // namespace pv

namespace pv::documents {

struct QuickPayDoc
{
    qint64 id = 0;
    QString number;
    double remaining = 0;
    double total = 0;
    bool isInvoice = false;
    QString status;

    // A row of a party's documents ("document_number", "remaining", "total",
    // "type_id" else "type_slug", "status_slug" else "status").
    static QuickPayDoc fromPartyDocument(const Json &row);
    bool eligible() const;
};

// The transfer type among the active ones ("banktransfert", "bank_transfer",
// "transfer", "virement"), else the first; none without an active type.
std::optional<PaymentType> defaultPaymentType(const QList<PaymentType> &active);

// One successful quick mark-paid, while its bar or change sheet can act.
class QuickPaidSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBarMs = 6000;

    QuickPaidSession(Repositories &repos, QWidget *root, QuickPayDoc doc, std::optional<qint64> paymentId, double amount,
                     QDate date, PaymentType type, QList<PaymentType> types, std::function<void()> onDone,
                     QString message);
    ~QuickPaidSession() override;

    const std::optional<qint64> &paymentId() const { return _paymentId; }
    double amount() const { return _amount; }
    const QDate &date() const { return _date; }
    const PaymentType &type() const { return _type; }
    const QList<PaymentType> &types() const { return _types; }
    const QString &message() const { return _message; }
    bool busy() const { return _busy; }
    // The floating bar (none once hidden).
    QWidget *bar() const { return _bar; }

    void showBar();
    void hideBar();
    // "Annuler": deletes the payment.
    QCoro::Task<bool> undo();
    // "Enregistrer" of the change sheet: a PUT only when the type or the day changed.
    QCoro::Task<bool> change(PaymentType type, QDate date);
    // "Moyen": the change sheet.
    QCoro::Task<void> editSheet();

private:
    // Runs a request on the payment, busy meanwhile; a failure or a refusal
    // (`refusal` when the server gives no message) is reported. True on success.
    QCoro::Task<bool> _request(QCoro::Task<ApiAck> request, QString refusal);

    Repositories &_repos;
    QPointer<QWidget> _root;
    QuickPayDoc _doc;
    std::optional<qint64> _paymentId;
    double _amount;
    QDate _date;
    PaymentType _type;
    QList<PaymentType> _types;
    std::function<void()> _onDone;
    QString _message;
    bool _busy = false;
    QPointer<QWidget> _bar;
    std::unique_ptr<Timer> _barTimer;
};

// The whole gesture; true when the invoice was marked paid. The session that
// follows lives on the window (its last one is `lastQuickPaidSession`).
QCoro::Task<bool> quickMarkPaid(QWidget *context, QuickPayDoc doc, std::function<void()> onDone);
QuickPaidSession *lastQuickPaidSession();

// Fills the document actions' hook.
void installQuickMarkPaid();

} // namespace pv::documents
