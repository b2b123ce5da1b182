#include "data/models/bank/bank_records.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(BankTransaction, JustifiedReadAndAliases)
{
    struct Case
    {
        const char *json;
        bool justified;
    };
    const Case cases[] = {
        {R"({"document": {"id": 4}})", true},
        {R"({"document": {"id": 4}, "needs_justif": true})", false},
        {R"({"needs_justif": null})", true},
        {R"({"needs_justif": "peut-être", "justified": false})", true},
        {R"({"justified": null, "is_justified": "0", "document_id": 3})", false},
        {R"({"document_id": 3})", true},
        {R"({"document": "4"})", false},
        {R"({})", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(BankTransaction::fromJson(Json::parse(c.json)).justified, c.justified);
    }

    const auto line = BankTransaction::fromJson(Json::parse(R"({
        "id": 9, "value_date": "2024-05-02", "amount": "-12,50", "counterparty": null,
        "counterparty_name": "Proximus", "iban": "BE71", "remittance_information": "Facture",
        "account": "tok-1", "bank_icon": "b.png", "document": {"id": 4, "document_number": "A-1"}})"));
    EXPECT_TRUE(line.isRead);
    EXPECT_EQ(line.amount, -12.5);
    EXPECT_EQ(line.date->date(), QDate(2024, 5, 2));
    EXPECT_EQ(line.counterparty, QStringLiteral("Proximus"));
    EXPECT_EQ(line.counterpartyIban, QStringLiteral("BE71"));
    EXPECT_EQ(line.communication, QStringLiteral("Facture"));
    EXPECT_EQ(line.accountToken, QStringLiteral("tok-1"));
    EXPECT_EQ(line.bankImage, QStringLiteral("b.png"));
    EXPECT_EQ(line.documentId, 4);
    EXPECT_EQ(line.documentNumber, QStringLiteral("A-1"));
    EXPECT_FALSE(BankTransaction::fromJson(Json::parse(R"({"read": "no"})")).isRead);

    const Json json = line.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "date", "booking_date", "amount", "currency", "counterparty",
                                              "counterparty_iban", "communication", "account_token", "account_name",
                                              "bank_name", "bank_image", "is_read", "justified", "document_id",
                                              "document_number", "suggested_document_id", "vat_declaration_id"}));
    EXPECT_TRUE(json["booking_date"].is_null());
}

TEST(BankAccount, AliasesIconsAndIbanTail)
{
    EXPECT_EQ(BankAccount::fromJson(Json::parse(R"({"name": "", "account_name": "Courant"})")).name, QString());
    EXPECT_EQ(BankAccount::fromJson(Json::parse(R"({"name": null, "account_name": null, "label": "Pro"})")).name,
              QStringLiteral("Pro"));
    const auto account = BankAccount::fromJson(Json::parse(R"({
        "account_token": "t", "balance_amount": "1.234,5", "bank": {"name": "KBC", "bg_color": "#00f", "image": "k.png"},
        "is_expired": 1, "new_transactions": "4", "bank_icon_png": "p.png"})"));
    EXPECT_EQ(account.token, QStringLiteral("t"));
    EXPECT_FALSE(account.balance);
    EXPECT_EQ(account.bankName, QStringLiteral("KBC"));
    EXPECT_EQ(account.bankBgColor, QStringLiteral("#00f"));
    EXPECT_EQ(account.bgColor, QStringLiteral("#00f"));
    EXPECT_TRUE(account.expired);
    EXPECT_TRUE(account.isActive);
    EXPECT_EQ(account.unread, 4);
    EXPECT_EQ(account.iconUrl(), QStringLiteral("p.png"));
    EXPECT_EQ(BankAccount::fromJson(Json::parse(R"({"bank": {"image": "k.png"}})")).iconUrl(), QStringLiteral("k.png"));
    EXPECT_FALSE(BankAccount::fromJson(Json::object()).iconUrl());

    struct Case
    {
        const char *iban;
        QString tail;
    };
    const Case cases[] = {{"BE71 0961 2345 6769", "6769"}, {"BE7", "BE7"}, {"BE 71", "BE71"}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iban);
        BankAccount a;
        a.iban = QString::fromUtf8(c.iban);
        EXPECT_EQ(a.ibanTail(), c.tail);
    }
    EXPECT_EQ(BankAccount().ibanTail(), QString());

    const Json json = BankAccount::fromJson(Json::parse(R"({"id": 1, "name": "A"})")).toJson();
    EXPECT_TRUE(json.contains("bic"));
    EXPECT_TRUE(json["bic"].is_null());
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ((--json.end()).key(), "balance_at");
}

TEST(ShopBankAccount, DerivedIconsColoursAndJson)
{
    struct Case
    {
        const char *json;
        std::optional<QString> icon;
    };
    const Case cases[] = {
        {R"({"icon_svg": "a.svg", "bank": {"icon_png": "b.png"}})", QStringLiteral("a.svg")},
        {R"({"bank": {"icon_svg": "c.svg", "icon_png": "b.png"}})", QStringLiteral("c.svg")},
        {R"({"bank": {"icon_png": "https://cdn/b.png"}})", QStringLiteral("https://cdn/b.png")},
        {R"({"bank": {"icon_png": "/banks/b.png"}})", QStringLiteral("storage/banks/b.png")},
        {R"({"bank": {"icon_png": "banks/b.png"}})", QStringLiteral("storage/banks/b.png")},
        {R"({"bank_image": "i.png"})", QStringLiteral("i.png")},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ShopBankAccount::fromJson(Json::parse(c.json)).iconUrl(), c.icon);
    }

    const auto account = ShopBankAccount::fromJson(Json::parse(R"({
        "id": 2, "name": "Compte pro", "iban": "BE71", "bank_bg_color": "", "bank": {"bg_color": "#123", "id": 8},
        "bank_sync_connected": "1", "transactions_count": "17", "last_synced_at": "hier"})"));
    EXPECT_EQ(account.label, QStringLiteral("Compte pro"));
    EXPECT_FALSE(account.bankBgColor);
    EXPECT_EQ(account.bgColor(), QStringLiteral("#123"));
    EXPECT_EQ(account.bankId, 8);
    EXPECT_TRUE(account.bankSyncConnected());
    EXPECT_EQ(account.transactionsCount(), 17);
    EXPECT_EQ(account.lastSyncedAt(), QStringLiteral("hier"));
    EXPECT_EQ(ShopBankAccount::fromJson(Json::parse(R"({"id": 2, "iban": "BE71", "label": "A"})")).toJson().dump(),
              R"({"id":2,"label":"A","iban":"BE71","is_default":false,"is_active":true})");
}

TEST(ShopBankCard, MaskAndLabels)
{
    const auto card = ShopBankCard::fromJson(Json::parse(R"({
        "id": 4, "name": "Visa pro", "card_brand": "visa", "card_last_four": "4242", "holder": "Ann",
        "exp_month": "9", "bank_account": {"bank_name": "ING"}, "transactions_count": 3})"));
    EXPECT_EQ(card.label, QStringLiteral("Visa pro"));
    EXPECT_EQ(card.brand, QStringLiteral("visa"));
    EXPECT_EQ(card.holderName, QStringLiteral("Ann"));
    EXPECT_EQ(card.expiryMonth, 9);
    EXPECT_EQ(card.bankName, QStringLiteral("ING"));
    EXPECT_EQ(card.maskedNumber(), QStringLiteral("•••• 4242"));
    EXPECT_EQ(card.typeLabel(), QStringLiteral("Carte"));
    EXPECT_TRUE(card.bankAccount());
    EXPECT_EQ(card.transactionsCount(), 3);
    EXPECT_EQ(ShopBankCard::fromJson(Json::object()).maskedNumber(), QStringLiteral("•••• "));
    EXPECT_EQ(ShopBankCard::fromJson(Json::parse(R"({"masked_number": "**42", "card_type_label": "Débit"})")).maskedNumber(),
              QStringLiteral("**42"));
    EXPECT_EQ(card.toJson().dump(),
              R"({"id":4,"label":"Visa pro","brand":"visa","last_four":"4242","holder_name":"Ann","expiry_month":9,"is_default":false,"is_active":true})");
}

TEST(BankSync, StatusConnectAndVatOptions)
{
    const auto status = BankSyncStatus::fromJson(Json::parse(R"({
        "installed": true, "linked": 1, "expired_banks": [{"name": "KBC"}, "ING"], "accounts": [{"id": 1}, 2],
        "balance_total": "100,5", "unread_count": "3"})"));
    EXPECT_TRUE(status.installed);
    EXPECT_FALSE(status.available);
    EXPECT_EQ(status.expiredBanks.size(), 2);
    EXPECT_EQ(status.accounts.size(), 1);
    EXPECT_EQ(status.balanceTotal, 100.5);
    EXPECT_EQ(status.toJson()["accounts"][0]["id"], 1);
    EXPECT_EQ(status.toJson().begin().key(), "installed");

    EXPECT_EQ(BankConnectResult::fromJson(Json::parse(R"({"url": null, "auth_url": "https://bank/consent"})")).url,
              QStringLiteral("https://bank/consent"));

    struct Case
    {
        const char *json;
        bool linked, linkedNow;
    };
    const Case cases[] = {
        {R"({"status": "linked"})", true, true},
        {R"({"status": "success"})", true, true},
        {R"({"status": "Linked"})", false, false},
        {R"({"status": "pending", "linked": true})", false, true},
        {R"({"status": "pending", "linked": "true"})", false, false},
        {R"({"status": "pending", "linked": 1})", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = BankConnectStatus::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.isLinked(), c.linked);
        EXPECT_EQ(s.isLinkedNow(), c.linkedNow);
    }

    const auto detection = IbanDetection::fromJson(Json::parse(R"({"bank": {"aspsp": "Belfius", "logo": "b.svg"}, "bank_code": "063"})"));
    EXPECT_EQ(detection.bank->name, QStringLiteral("Belfius"));
    EXPECT_EQ(detection.bank->image, QStringLiteral("b.svg"));
    EXPECT_EQ(detection.toJson().dump(),
              R"({"bank":{"id":null,"name":"Belfius","bic":null,"image":"b.svg","bg_color":null,"country_id":null,"country":null,"psu_types":[]},"bank_code":"063"})");

    EXPECT_EQ(VatJustifyOptions::fromJson(Json::parse(R"({"declarations": [{"id": 1}, 2]})")).toJson().dump(),
              R"({"solde":{"du":0.0,"credit":0.0,"regle":0.0,"solde":0.0},"declarations":[{"id":1}]})");
    const auto options = VatJustifyOptions::fromJson(Json::parse(R"({"solde": {"du": "120,5", "solde": 20}})"));
    EXPECT_EQ(options.du, 120.5);
    EXPECT_EQ(options.solde, 20);
}
