#include "features/documents/payments/payment_rules.h"

#include "core/json/json_helpers.h"
#include "data/models/api_ack.h"
#include "data/models/bank/bank_records.h"
#include "data/models/transaction/payment_type.h"
#include "data/models/transaction/transaction.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/repositories.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"

#include <cmath>

namespace pv::documents {

namespace {

double payToCent(double value) { return std::round(value * 100.0) / 100.0; }

bool payMentionsAny(const PaymentType &type, std::initializer_list<const char *> words)
{
    const QString hay = (type.slug + QLatin1Char(' ') + type.name).toLower();
    for (const char *w : words)
        if (hay.contains(QString::fromUtf8(w)))
            return true;
    return false;
}

QString payTrimmedText(const Json &line, const char *key) { return asText(field(line, key)).trimmed(); }

} // namespace

QString PaymentDocument::direction() const
{
    return isPurchase == isCreditNote ? QStringLiteral("in") : QStringLiteral("out");
}

std::optional<PaymentTotals> PaymentTotals::fromAck(const ApiAck &ack)
{
    const Json &data = field(ack.raw, "data");
    const Json &totals = field(data, "totals");
    if (!totals.is_object())
        return std::nullopt;
    const auto total = asDoubleOrNull(field(totals, "total"));
    const auto paid = asDoubleOrNull(field(totals, "paid"));
    const auto remaining = asDoubleOrNull(field(totals, "remaining"));
    if (!total || !paid || !remaining)
        return std::nullopt;
    return PaymentTotals{payToCent(*total), payToCent(*paid), payToCent(*remaining)};
}

bool paymentCanRemove(const Transaction &payment)
{
    const Json &flag = field(payment.raw, "can_delete");
    return !(flag.is_boolean() && !flag.get<bool>());
}

bool paymentIsBankLinked(const Transaction &payment) { return payment.bankTransactionId.has_value(); }

QList<PaymentType> activePaymentTypes(const QList<PaymentType> &types)
{
    QList<PaymentType> active;
    for (const PaymentType &t : types)
        if (t.isActive)
            active.append(t);
    return active;
}

std::optional<qint64> preselectedPaymentType(const QList<PaymentType> &active, const std::optional<QString> &slug)
{
    std::optional<qint64> found;
    if (!slug)
        return found;
    for (const PaymentType &t : active)
        if (t.slug == *slug)
            found = t.id;
    return found;
}

std::optional<qint64> sheetDefaultPaymentType(const QList<PaymentType> &active, const std::optional<QString> &slug)
{
    if (const auto pre = preselectedPaymentType(active, slug))
        return pre;
    if (active.size() == 1)
        return active.first().id;
    for (const PaymentType &t : active) {
        const QString s = t.slug.toLower();
        if (s.contains(u"transfer") || s.contains(u"virement") || s.contains(u"bank"))
            return t.id;
    }
    return std::nullopt;
}

std::optional<qint64> transferPaymentTypeId(const QList<PaymentType> &types)
{
    for (const PaymentType &t : types)
        if (payMentionsAny(t, {"transfer", "virement", "overschrijving", "überweisung"}))
            return t.id;
    return std::nullopt;
}

bool paymentTypeWantsAccount(const PaymentType &type)
{
    return payMentionsAny(type, {"transfer", "virement", "overschrijving", "überweisung", "domicil", "sepa", "bank"});
}

std::optional<qint64> sheetDefaultAccount(const QList<ShopBankAccount> &active)
{
    std::optional<qint64> flagged;
    for (const ShopBankAccount &a : active)
        if (a.isDefault)
            flagged = a.id;
    if (flagged)
        return flagged;
    if (active.size() == 1)
        return active.first().id;
    return std::nullopt;
}

QString shortIban(const QString &iban)
{
    QString plain = iban;
    plain.remove(QLatin1Char(' '));
    if (plain.size() <= 4)
        return plain;
    return QStringLiteral("…") + plain.right(4);
}

namespace bank_line {

qint64 id(const Json &line) { return asInt(field(line, "id")); }

bool fullyLinked(const Json &line)
{
    if (!line.is_object() || !line.contains("remaining"))
        return false;
    return asDouble(field(line, "remaining")) <= kPaymentCent;
}

QString title(const Json &line)
{
    for (const char *key : {"counterpart", "raw_label", "communication"}) {
        const QString text = payTrimmedText(line, key);
        if (!text.isEmpty())
            return text;
    }
    return pv::tr(QStringLiteral("Transaction bancaire"));
}

QString subtitle(const Json &line)
{
    QStringList parts;
    if (const auto date = asDateTime(field(line, "date")))
        parts << fmtDate(date->date());
    const QString bank = asText(field(line, "bank_name"));
    if (!bank.isEmpty()) {
        const QString last4 = asText(field(line, "iban_last4"));
        parts << (last4.isEmpty() ? bank : bank + QStringLiteral(" •••• ") + last4);
    }
    const QString communication = payTrimmedText(line, "communication");
    if (!communication.isEmpty())
        parts << communication;
    else if (const QString iban = asText(field(line, "counterpart_iban")); !iban.isEmpty())
        parts << iban;
    return parts.join(QStringLiteral(" · "));
}

std::optional<double> partlyLinkedRest(const Json &line)
{
    const auto rest = asDoubleOrNull(field(line, "remaining"));
    if (!rest || *rest <= kPaymentCent)
        return std::nullopt;
    if (std::abs(*rest - std::abs(asDouble(field(line, "amount")))) <= kPaymentCent)
        return std::nullopt;
    return rest;
}

} // namespace bank_line

double bankLineSuggestedAmount(const Json &line, double remaining, double total)
{
    if (total >= -kPaymentCent) {
        const double lineRest = asDouble(field(line, "remaining"));
        const double open = lineRest > kPaymentCent ? lineRest : std::abs(asDouble(field(line, "amount")));
        return remaining > kPaymentCent && remaining < open ? remaining : open;
    }
    const double value = std::abs(remaining) > kPaymentCent ? -std::abs(remaining) : total;
    return payToCent(value);
}

QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

QCoro::Task<ApiAck> savePaymentFromBankLine(Repositories &repos, qint64 documentId, Json line, double amount)
{
    const double sent = std::abs(amount) > kPaymentCent ? amount : std::abs(asDouble(field(line, "remaining")));
    auto linking = repos.bank->reviewLinkDocument(documentId, bank_line::id(line), sent);
    co_return co_await std::move(linking);
}

} // namespace pv::documents
