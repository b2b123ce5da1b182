#include "data/models/transaction/transaction.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

Transaction Transaction::fromJson(const Json &json)
{
    const Json &card = field(json, "bank_card");
    const Json &paymentType = field(json, "payment_type");
    Transaction t;
    t.id = asInt(field(json, "id"));
    t.date = asDateTime(field(json, "date"));
    t.formattedDate = asTextOrNull(field(json, "formatted_date"));
    t.amount = asDouble(firstOf(json, {"amount_paid", "amount"}));
    t.paymentTypeId = asIntOrNull(firstPresent({field(json, "payment_type_id"), field(paymentType, "id")}));
    if (paymentType.is_object())
        t.paymentType = PaymentType::fromJson(paymentType);
    t.documentId = asIntOrNull(field(json, "document_id"));
    t.documentNumber = asTextOrNull(field(json, "document_number"));
    t.customerName = asTextOrNull(field(json, "customer_name"));
    t.reason = asTextOrNull(field(json, "reason"));
    t.bankName = asTextOrNull(field(json, "bank_name"));
    t.bankIcon = asTextOrNull(firstOf(json, {"bank_icon_svg", "bank_icon_png", "bank_image"}));
    t.bankBgColor = asTextOrNull(field(json, "bank_bg_color"));
    t.cardBrand = asTextOrNull(firstPresent({field(json, "card_brand"), field(card, "card_type"),
                                             field(card, "brand"), field(card, "card_brand")}));
    t.cardLastFour = asTextOrNull(firstPresent({field(json, "card_last_four"),
                                                field(json, "bank_card_last_four"),
                                                field(card, "last_four")}));
    // A "bank_card" that is not a map (a bare number) is the card id itself.
    t.bankCardId = asIntOrNull(firstPresent(
        {field(json, "bank_card_id"), card.is_object() ? field(card, "id") : card}));
    t.bankCardName = asTextOrNull(
        firstPresent({field(json, "bank_card_name"), field(card, "label"), field(card, "name")}));
    t.bankCardLastFour = asTextOrNull(firstPresent({field(json, "bank_card_last_four"),
                                                    field(card, "last_four"),
                                                    field(json, "card_last_four")}));
    t.isExpense = asBool(field(json, "is_expense"));
    t.cashDirection = asTextOrNull(field(json, "cash_direction"));
    t.transactionType = asTextOrNull(field(json, "transaction_type"));
    t.status = asTextOrNull(field(json, "status"));
    t.source = asTextOrNull(field(json, "source"));
    t.encodedBy = asTextOrNull(field(json, "encoded_by"));
    t.vatDeclarationLabel = asTextOrNull(field(json, "vat_declaration_label"));
    t.paymentPlanReference = asTextOrNull(field(json, "payment_plan_reference"));
    t.ibanLast4 = asTextOrNull(field(json, "iban_last4"));
    t.bankAccountId = asIntOrNull(field(json, "bank_account_id"));
    t.bankTransactionId = asIntOrNull(field(json, "bank_transaction_id"));
    t.shopId = asIntOrNull(field(json, "shop_id"));
    t.userId = asIntOrNull(field(json, "user_id"));
    t.raw = json;
    return t;
}

Json Transaction::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["date"] = apiDateOrNull(date);
    j["formatted_date"] = jsonOrNull(formattedDate);
    j["amount_paid"] = amount;
    j["payment_type_id"] = jsonOrNull(paymentTypeId);
    j["payment_type"] = paymentType ? paymentType->toJson() : Json();
    j["document_id"] = jsonOrNull(documentId);
    j["document_number"] = jsonOrNull(documentNumber);
    j["customer_name"] = jsonOrNull(customerName);
    j["reason"] = jsonOrNull(reason);
    j["bank_name"] = jsonOrNull(bankName);
    j["bank_icon_svg"] = jsonOrNull(bankIcon);
    j["bank_bg_color"] = jsonOrNull(bankBgColor);
    j["card_brand"] = jsonOrNull(cardBrand);
    j["card_last_four"] = jsonOrNull(cardLastFour);
    j["bank_card_id"] = jsonOrNull(bankCardId);
    j["bank_card_name"] = jsonOrNull(bankCardName);
    j["bank_card_last_four"] = jsonOrNull(bankCardLastFour);
    j["is_expense"] = isExpense;
    j["cash_direction"] = jsonOrNull(cashDirection);
    j["transaction_type"] = jsonOrNull(transactionType);
    j["status"] = jsonOrNull(status);
    j["source"] = jsonOrNull(source);
    j["encoded_by"] = jsonOrNull(encodedBy);
    j["vat_declaration_label"] = jsonOrNull(vatDeclarationLabel);
    j["payment_plan_reference"] = jsonOrNull(paymentPlanReference);
    j["iban_last4"] = jsonOrNull(ibanLast4);
    j["bank_account_id"] = jsonOrNull(bankAccountId);
    j["bank_transaction_id"] = jsonOrNull(bankTransactionId);
    j["shop_id"] = jsonOrNull(shopId);
    j["user_id"] = jsonOrNull(userId);
    return j;
}

double Transaction::signedAmount() const
{
    const bool outgoing = isExpense || transactionType == QStringLiteral("expense")
        || cashDirection == QStringLiteral("out");
    return outgoing ? -amount : amount;
}

bool Transaction::isCardPayment() const
{
    return hasText(cardBrand) || bankCardId.has_value() || hasText(bankCardName)
        || hasText(bankCardLastFour);
}

bool Transaction::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

std::optional<QDateTime> Transaction::createdAt() const
{
    if (auto created = asDateTime(field(raw, "created_at")))
        return created->toLocalTime();
    return std::nullopt;
}

TransactionsMeta TransactionsMeta::fromJson(const Json &json)
{
    TransactionsMeta m;
    m.currentPage = asInt(field(json, "current_page"), 1);
    m.lastPage = asInt(field(json, "last_page"), 1);
    m.total = asInt(field(json, "total"));
    m.cashBalance = asDouble(field(json, "cash_balance"));
    m.bankBalanceTotal = asDoubleOrNull(field(json, "bank_balance_total"));
    m.treasuryTotal = asDouble(field(json, "treasury_total"));
    return m;
}

Json TransactionsMeta::toJson() const
{
    Json j = Json::object();
    j["current_page"] = currentPage;
    j["last_page"] = lastPage;
    j["total"] = total;
    j["cash_balance"] = cashBalance;
    j["bank_balance_total"] = jsonOrNull(bankBalanceTotal);
    j["treasury_total"] = treasuryTotal;
    return j;
}

UnpaidDocument UnpaidDocument::fromJson(const Json &json)
{
    UnpaidDocument d;
    d.documentId = asInt(firstOf(json, {"document_id", "id"}));
    d.documentNumber = asText(field(json, "document_number"));
    d.partyName = asText(firstOf(json, {"customer_name", "supplier_name"}));
    d.partyLogo = asTextOrNull(firstOf(json, {"customer_logo", "supplier_logo"}));
    d.total = asDouble(field(json, "total"));
    d.remaining = asDouble(field(json, "remaining"));
    d.dueDate = asDateTime(field(json, "due_date"));
    d.status = asText(field(json, "status"));
    d.preferredFileUrl = asTextOrNull(field(json, "preferred_file_url"));
    d.isSupplier = json.is_object() && json.contains("supplier_name");
    return d;
}

Json UnpaidDocument::toJson() const
{
    Json j = Json::object();
    j["document_id"] = documentId;
    j["document_number"] = jsonText(documentNumber);
    j[isSupplier ? "supplier_name" : "customer_name"] = jsonText(partyName);
    j[isSupplier ? "supplier_logo" : "customer_logo"] = jsonOrNull(partyLogo);
    j["total"] = total;
    j["remaining"] = remaining;
    j["due_date"] = isoOrNull(dueDate);
    j["status"] = jsonText(status);
    j["preferred_file_url"] = jsonOrNull(preferredFileUrl);
    return j;
}

PaymentProviderStatus PaymentProviderStatus::fromJson(const Json &json, const QString &provider)
{
    PaymentProviderStatus s;
    s.provider = provider;
    s.installed = asBool(field(json, "installed"));
    s.active = asBool(field(json, "active"));
    s.sandbox = asBool(field(json, "sandbox"));
    s.mode = asTextOrNull(field(json, "mode"));
    s.shopId = asIntOrNull(field(json, "shop_id"));
    s.keyHint = asTextOrNull(field(json, "key_hint"));
    s.accounts = asMapList(firstOf(json, {"merchants", "accounts"}));
    s.defaultAccount = asMapOrNull(field(json, "default"));
    return s;
}

Json PaymentProviderStatus::toJson() const
{
    Json j = Json::object();
    j["provider"] = jsonText(provider);
    j["installed"] = installed;
    j["active"] = active;
    j["sandbox"] = sandbox;
    j["mode"] = jsonOrNull(mode);
    j["shop_id"] = jsonOrNull(shopId);
    j["key_hint"] = jsonOrNull(keyHint);
    j["accounts"] = accounts;
    j["default"] = defaultAccount ? *defaultAccount : Json();
    return j;
}

ProviderTransaction ProviderTransaction::fromJson(const Json &json)
{
    const Json &amount = field(json, "amount");
    ProviderTransaction t;
    t.id = asText(firstOf(json, {"id", "transaction_id", "payment_id"}));
    t.date = asDateTime(firstOf(json, {"date", "created_at", "paid_at"}));
    if (amount.is_object()) {
        t.amount = asDouble(field(amount, "value"));
        t.currency = asTextOrNull(firstPresent({field(json, "currency"), field(amount, "currency")}));
    } else {
        t.amount = asDouble(amount);
        t.currency = asTextOrNull(field(json, "currency"));
    }
    t.status = asTextOrNull(field(json, "status"));
    t.method = asTextOrNull(firstOf(json, {"method", "payment_method"}));
    t.description = asTextOrNull(field(json, "description"));
    t.terminal = asTextOrNull(firstOf(json, {"terminal", "terminal_id"}));
    t.documentId = asIntOrNull(field(json, "document_id"));
    t.fee = asDoubleOrNull(firstOf(json, {"fee", "provider_fee"}));
    t.net = asDoubleOrNull(firstOf(json, {"net", "provider_net"}));
    return t;
}

Json ProviderTransaction::toJson() const
{
    Json j = Json::object();
    j["id"] = jsonText(id);
    j["date"] = isoOrNull(date);
    j["amount"] = amount;
    j["currency"] = jsonOrNull(currency);
    j["status"] = jsonOrNull(status);
    j["method"] = jsonOrNull(method);
    j["description"] = jsonOrNull(description);
    j["terminal"] = jsonOrNull(terminal);
    j["document_id"] = jsonOrNull(documentId);
    j["fee"] = jsonOrNull(fee);
    j["net"] = jsonOrNull(net);
    return j;
}

} // namespace pv
