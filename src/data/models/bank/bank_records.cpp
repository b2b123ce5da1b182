#include "data/models/bank/bank_records.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QRegularExpression>

namespace pv {

Bank Bank::fromJson(const Json &json)
{
    Bank b;
    b.id = asIntOrNull(field(json, "id"));
    b.name = asText(firstOf(json, {"name", "aspsp"}));
    b.bic = asTextOrNull(field(json, "bic"));
    b.image = asTextOrNull(firstOf(json, {"image", "logo"}));
    b.bgColor = asTextOrNull(field(json, "bg_color"));
    b.countryId = asIntOrNull(field(json, "country_id"));
    b.country = asTextOrNull(field(json, "country"));
    b.psuTypes = asStringList(field(json, "psu_types"));
    b.raw = json;
    return b;
}

Json Bank::toJson() const
{
    Json j = Json::object();
    j["id"] = jsonOrNull(id);
    j["name"] = jsonText(name);
    j["bic"] = jsonOrNull(bic);
    j["image"] = jsonOrNull(image);
    j["bg_color"] = jsonOrNull(bgColor);
    j["country_id"] = jsonOrNull(countryId);
    j["country"] = jsonOrNull(country);
    j["psu_types"] = jsonStringList(psuTypes);
    return j;
}

BankAccount BankAccount::fromJson(const Json &json)
{
    const Json &bank = field(json, "bank");
    BankAccount a;
    a.id = asIntOrNull(field(json, "id"));
    a.token = asTextOrNull(firstOf(json, {"token", "account_token"}));
    a.name = asText(firstOf(json, {"name", "account_name", "label"}));
    a.iban = asTextOrNull(field(json, "iban"));
    a.bic = asTextOrNull(field(json, "bic"));
    a.balance = asDoubleOrNull(firstOf(json, {"balance", "balance_amount"}));
    a.currency = asTextOrNull(field(json, "currency"));
    a.bankName = asTextOrNull(firstPresent({field(json, "bank_name"), field(bank, "name")}));
    a.bankImage = asTextOrNull(firstPresent(
        {field(json, "bank_image"), field(json, "bank_icon_svg"), field(bank, "image")}));
    a.bankBgColor = asTextOrNull(firstPresent({field(json, "bank_bg_color"), field(bank, "bg_color")}));
    a.lastSyncedAt = asDateTime(firstOf(json, {"last_synced_at", "synced_at"}));
    a.expired = asBool(firstOf(json, {"expired", "is_expired"}));
    a.isDefault = asBool(field(json, "is_default"));
    a.isActive = asBool(field(json, "is_active"), true);
    a.bgColor = asTextOrNull(
        firstPresent({field(json, "bg_color"), field(json, "bank_bg_color"), field(bank, "bg_color")}));
    a.iconSvg = asTextOrNull(firstOf(json, {"icon_svg", "bank_icon_svg"}));
    a.iconPng = asTextOrNull(firstOf(json, {"icon_png", "bank_icon_png"}));
    a.unread = asInt(firstOf(json, {"unread", "unread_count", "new_transactions"}));
    a.balanceAt = asDateTime(firstOf(json, {"balance_at", "balance_updated_at"}));
    a.raw = json;
    return a;
}

Json BankAccount::toJson() const
{
    Json j = Json::object();
    j["id"] = jsonOrNull(id);
    j["token"] = jsonOrNull(token);
    j["name"] = jsonText(name);
    j["iban"] = jsonOrNull(iban);
    j["bic"] = jsonOrNull(bic);
    j["balance"] = jsonOrNull(balance);
    j["currency"] = jsonOrNull(currency);
    j["bank_name"] = jsonOrNull(bankName);
    j["bank_image"] = jsonOrNull(bankImage);
    j["bank_bg_color"] = jsonOrNull(bankBgColor);
    j["last_synced_at"] = isoOrNull(lastSyncedAt);
    j["expired"] = expired;
    j["is_default"] = isDefault;
    j["is_active"] = isActive;
    j["bg_color"] = jsonOrNull(bgColor);
    j["icon_svg"] = jsonOrNull(iconSvg);
    j["icon_png"] = jsonOrNull(iconPng);
    j["unread"] = unread;
    j["balance_at"] = isoOrNull(balanceAt);
    return j;
}

std::optional<QString> BankAccount::iconUrl() const
{
    if (iconSvg)
        return iconSvg;
    if (iconPng)
        return iconPng;
    return bankImage;
}

QString BankAccount::ibanTail() const
{
    QString compact = iban.value_or(QString());
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return compact.size() < 5 ? compact : compact.right(4);
}

ShopBankAccount ShopBankAccount::fromJson(const Json &json)
{
    const Json &bank = field(json, "bank");
    ShopBankAccount a;
    a.id = asInt(field(json, "id"));
    a.label = asTextOrNull(firstOf(json, {"label", "name", "account_name"}));
    a.bankName = asTextOrNull(firstPresent({field(json, "bank_name"), field(bank, "name")}));
    a.bankId = asIntOrNull(firstPresent({field(json, "bank_id"), field(bank, "id")}));
    a.iban = asText(field(json, "iban"));
    a.bic = asTextOrNull(field(json, "bic"));
    a.isDefault = asBool(field(json, "is_default"));
    a.isActive = asBool(field(json, "is_active"), true);
    a.bankImage = asTextOrNull(firstPresent({field(json, "bank_image"), field(bank, "image")}));
    a.bankBgColor = asTextOrNull(firstPresent({field(json, "bank_bg_color"), field(bank, "bg_color")}));
    a.raw = json;
    return a;
}

Json ShopBankAccount::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["label"] = jsonOrNull(label);
    j["bank_name"] = jsonOrNull(bankName);
    j["bank_id"] = jsonOrNull(bankId);
    j["iban"] = jsonText(iban);
    j["bic"] = jsonOrNull(bic);
    j["is_default"] = isDefault;
    j["is_active"] = isActive;
    return withoutNulls(j);
}

std::optional<QString> ShopBankAccount::bgColor() const
{
    if (bankBgColor)
        return bankBgColor;
    return asTextOrNull(field(field(raw, "bank"), "bg_color"));
}

std::optional<QString> ShopBankAccount::iconUrl() const
{
    const Json &bank = field(raw, "bank");
    if (auto svg = asTextOrNull(firstPresent({field(raw, "icon_svg"), field(bank, "icon_svg")})))
        return svg;
    const std::optional<QString> png = asTextOrNull(field(bank, "icon_png"));
    if (!png)
        return bankImage;
    if (png->startsWith(QStringLiteral("http")))
        return png;
    // A relative address lives under the server's storage folder.
    const QString relative = png->startsWith(QLatin1Char('/')) ? png->mid(1) : *png;
    return QStringLiteral("storage/") + relative;
}

bool ShopBankAccount::bankSyncConnected() const
{
    return asBool(field(raw, "bank_sync_connected"));
}

qint64 ShopBankAccount::transactionsCount() const
{
    return asInt(field(raw, "transactions_count"));
}

std::optional<QString> ShopBankAccount::lastSyncedAt() const
{
    return asTextOrNull(field(raw, "last_synced_at"));
}

ShopBankCard ShopBankCard::fromJson(const Json &json)
{
    const Json &account = field(json, "bank_account");
    ShopBankCard c;
    c.id = asInt(field(json, "id"));
    c.label = asTextOrNull(firstOf(json, {"label", "name"}));
    c.brand = asTextOrNull(firstOf(json, {"card_type", "brand", "card_brand"}));
    c.lastFour = asTextOrNull(firstOf(json, {"last_four", "card_last_four"}));
    c.holderName = asTextOrNull(firstOf(json, {"card_holder", "holder_name", "holder"}));
    c.expiryMonth = asIntOrNull(firstOf(json, {"expiry_month", "exp_month"}));
    c.expiryYear = asIntOrNull(firstOf(json, {"expiry_year", "exp_year"}));
    c.bankAccountId = asIntOrNull(field(json, "bank_account_id"));
    c.bankName = asTextOrNull(firstPresent({field(json, "bank_name"), field(account, "bank_name")}));
    c.isDefault = asBool(field(json, "is_default"));
    c.isActive = asBool(field(json, "is_active"), true);
    c.raw = json;
    return c;
}

Json ShopBankCard::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["label"] = jsonOrNull(label);
    j["brand"] = jsonOrNull(brand);
    j["last_four"] = jsonOrNull(lastFour);
    j["holder_name"] = jsonOrNull(holderName);
    j["expiry_month"] = jsonOrNull(expiryMonth);
    j["expiry_year"] = jsonOrNull(expiryYear);
    j["bank_account_id"] = jsonOrNull(bankAccountId);
    j["is_default"] = isDefault;
    j["is_active"] = isActive;
    return withoutNulls(j);
}

qint64 ShopBankCard::transactionsCount() const
{
    return asInt(field(raw, "transactions_count"));
}

QString ShopBankCard::typeLabel() const
{
    return asTextOrNull(field(raw, "card_type_label")).value_or(QStringLiteral("Carte"));
}

std::optional<Json> ShopBankCard::bankAccount() const
{
    return asMapOrNull(field(raw, "bank_account"));
}

QString ShopBankCard::maskedNumber() const
{
    if (auto masked = asTextOrNull(field(raw, "masked_number")))
        return *masked;
    return QStringLiteral("\u2022\u2022\u2022\u2022 ") + lastFour.value_or(QString());
}

BankSyncStatus BankSyncStatus::fromJson(const Json &json)
{
    BankSyncStatus s;
    s.installed = asBool(field(json, "installed"));
    s.available = asBool(field(json, "available"));
    s.linked = asBool(field(json, "linked"));
    s.expiredBanks = asStringList(field(json, "expired_banks"));
    s.accounts = mapList(field(json, "accounts"), BankAccount::fromJson);
    s.balanceTotal = asDoubleOrNull(field(json, "balance_total"));
    s.balanceAt = asDateTime(field(json, "balance_at"));
    s.lastSyncedAt = asDateTime(field(json, "last_synced_at"));
    s.unreadCount = asInt(field(json, "unread_count"));
    s.raw = json;
    return s;
}

Json BankSyncStatus::toJson() const
{
    Json j = Json::object();
    j["installed"] = installed;
    j["available"] = available;
    j["linked"] = linked;
    j["expired_banks"] = jsonStringList(expiredBanks);
    j["accounts"] = jsonList(accounts);
    j["balance_total"] = jsonOrNull(balanceTotal);
    j["balance_at"] = isoOrNull(balanceAt);
    j["last_synced_at"] = isoOrNull(lastSyncedAt);
    j["unread_count"] = unreadCount;
    return j;
}

BankConnectResult BankConnectResult::fromJson(const Json &json)
{
    BankConnectResult r;
    r.url = asTextOrNull(firstOf(json, {"url", "auth_url", "mobile_url"}));
    r.token = asTextOrNull(field(json, "token"));
    r.message = asTextOrNull(field(json, "message"));
    r.raw = json;
    return r;
}

Json BankConnectResult::toJson() const
{
    Json j = Json::object();
    j["url"] = jsonOrNull(url);
    j["token"] = jsonOrNull(token);
    j["message"] = jsonOrNull(message);
    return j;
}

BankConnectStatus BankConnectStatus::fromJson(const Json &json)
{
    BankConnectStatus s;
    s.status = asText(field(json, "status"));
    s.message = asTextOrNull(field(json, "message"));
    s.raw = json;
    return s;
}

Json BankConnectStatus::toJson() const
{
    Json j = Json::object();
    j["status"] = jsonText(status);
    j["message"] = jsonOrNull(message);
    return j;
}

bool BankConnectStatus::isLinked() const
{
    return status == u"linked" || status == u"done" || status == u"success";
}

bool BankConnectStatus::isLinkedNow() const
{
    const Json &linked = field(raw, "linked");
    return isLinked() || (linked.is_boolean() && linked.get<bool>());
}

BankTransaction BankTransaction::fromJson(const Json &json)
{
    const Json &document = field(json, "document");
    BankTransaction t;
    t.id = asInt(field(json, "id"));
    t.date = asDateTime(firstOf(json, {"date", "value_date"}));
    t.bookingDate = asDateTime(field(json, "booking_date"));
    t.amount = asDouble(field(json, "amount"));
    t.currency = asTextOrNull(field(json, "currency"));
    t.counterparty = asTextOrNull(firstOf(
        json, {"counterpart", "counterparty", "counterparty_name", "creditor_name", "debtor_name"}));
    t.counterpartyIban = asTextOrNull(firstOf(json, {"counterpart_iban", "counterparty_iban", "iban"}));
    t.communication =
        asTextOrNull(firstOf(json, {"communication", "remittance_information", "description"}));
    t.accountToken = asTextOrNull(firstOf(json, {"account_token", "account"}));
    t.accountName = asTextOrNull(field(json, "account_name"));
    t.bankName = asTextOrNull(field(json, "bank_name"));
    t.bankImage = asTextOrNull(firstOf(
        json, {"bank_logo_url", "bank_icon_png", "bank_image", "bank_icon", "bank_icon_svg"}));
    t.isRead = asBool(firstOf(json, {"is_read", "read"}), true);
    if (json.is_object() && json.contains("needs_justif")) {
        t.justified = !asBool(field(json, "needs_justif"));
    } else if (const Json &flag = firstOf(json, {"justified", "is_justified"}); !flag.is_null()) {
        t.justified = asBool(flag);
    } else {
        t.justified = !field(json, "document_id").is_null() || document.is_object();
    }
    t.documentId = asIntOrNull(firstPresent({field(json, "document_id"), field(document, "id")}));
    t.documentNumber = asTextOrNull(
        firstPresent({field(json, "document_number"), field(document, "document_number")}));
    t.suggestedDocumentId = asIntOrNull(firstOf(json, {"suggested_document_id", "suggestion_id"}));
    t.vatDeclarationId = asIntOrNull(field(json, "vat_declaration_id"));
    t.raw = json;
    return t;
}

Json BankTransaction::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["date"] = isoOrNull(date);
    j["booking_date"] = isoOrNull(bookingDate);
    j["amount"] = amount;
    j["currency"] = jsonOrNull(currency);
    j["counterparty"] = jsonOrNull(counterparty);
    j["counterparty_iban"] = jsonOrNull(counterpartyIban);
    j["communication"] = jsonOrNull(communication);
    j["account_token"] = jsonOrNull(accountToken);
    j["account_name"] = jsonOrNull(accountName);
    j["bank_name"] = jsonOrNull(bankName);
    j["bank_image"] = jsonOrNull(bankImage);
    j["is_read"] = isRead;
    j["justified"] = justified;
    j["document_id"] = jsonOrNull(documentId);
    j["document_number"] = jsonOrNull(documentNumber);
    j["suggested_document_id"] = jsonOrNull(suggestedDocumentId);
    j["vat_declaration_id"] = jsonOrNull(vatDeclarationId);
    return j;
}

IbanDetection IbanDetection::fromJson(const Json &json)
{
    IbanDetection d;
    if (auto bank = asMapOrNull(field(json, "bank")))
        d.bank = Bank::fromJson(*bank);
    d.bankCode = asTextOrNull(field(json, "bank_code"));
    d.raw = json;
    return d;
}

Json IbanDetection::toJson() const
{
    Json j = Json::object();
    j["bank"] = bank ? bank->toJson() : Json();
    j["bank_code"] = jsonOrNull(bankCode);
    return j;
}

VatJustifyOptions VatJustifyOptions::fromJson(const Json &json)
{
    const Json solde = asMap(field(json, "solde"));
    VatJustifyOptions o;
    o.du = asDouble(field(solde, "du"));
    o.credit = asDouble(field(solde, "credit"));
    o.regle = asDouble(field(solde, "regle"));
    o.solde = asDouble(field(solde, "solde"));
    if (const Json &declarations = field(json, "declarations"); declarations.is_array())
        o.declarations = asMapList(declarations);
    return o;
}

Json VatJustifyOptions::toJson() const
{
    Json j = Json::object();
    j["solde"] = Json{{"du", du}, {"credit", credit}, {"regle", regle}, {"solde", solde}};
    j["declarations"] = declarations;
    return j;
}

} // namespace pv
