#pragma once

#include "core/json.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
struct ApiAck;
struct PaymentType;
struct ShopBankAccount;
struct Transaction;
class Repositories;
} // namespace pv

namespace pv::documents {

// An amount counts as due (or left) only above this.
inline constexpr double kPaymentCent = 0.009;

// What the payment views are opened with.
struct PaymentDocument
{
    qint64 documentId = 0; // negative: created offline, not yet on the server
    QString number;
    bool isCreditNote = false;
    bool isPurchase = false;
    double total = 0;
    double paid = 0;
    double remaining = 0;
    std::optional<QDate> documentDate;
    std::optional<QString> preselectSlug;

    // Money comes in for sales documents, goes out for purchases and credit notes.
    QString direction() const;
};

// The document's figures carried by a removal answer, each to the cent.
struct PaymentTotals
{
    double total = 0;
    double paid = 0;
    double remaining = 0;
    static std::optional<PaymentTotals> fromAck(const ApiAck &ack);
};

// False only when the server says "can_delete": false.
bool paymentCanRemove(const Transaction &payment);
bool paymentIsBankLinked(const Transaction &payment);

// The types the dialogs choose from: active ones, in server order.
QList<PaymentType> activePaymentTypes(const QList<PaymentType> &types);
// The active type whose slug is `slug` (the last of several), or none.
std::optional<qint64> preselectedPaymentType(const QList<PaymentType> &active, const std::optional<QString> &slug);
// The phone sheet's default: preselection, the only type, a transfer-like slug.
std::optional<qint64> sheetDefaultPaymentType(const QList<PaymentType> &active, const std::optional<QString> &slug);
// The bank-transfer type, when one exists.
std::optional<qint64> transferPaymentTypeId(const QList<PaymentType> &types);
// Whether a payment of this type is made through one of the company's accounts.
bool paymentTypeWantsAccount(const PaymentType &type);
// The default flagged account (last of several), else the only one.
std::optional<qint64> sheetDefaultAccount(const QList<ShopBankAccount> &active);
// An IBAN as its chip shows it: "…1234" when longer than four characters.
QString shortIban(const QString &iban);

// ---- Bank lines (raw maps of synchronised bank transactions) ----------------
namespace bank_line {
qint64 id(const Json &line);
bool fullyLinked(const Json &line);
QString title(const Json &line);
QString subtitle(const Json &line);
// "reste …" hint: the line is partly linked already.
std::optional<double> partlyLinkedRest(const Json &line);
} // namespace bank_line

// The amount proposed when a bank line is chosen.
double bankLineSuggestedAmount(const Json &line, double remaining, double total);
// An amount as the link request writes it: two decimals, a point, sign kept.
QString twoDecimals(double amount);
// Records a payment by linking the bank line to the document.
QCoro::Task<ApiAck> savePaymentFromBankLine(Repositories &repos, qint64 documentId, Json line, double amount);

} // namespace pv::documents
