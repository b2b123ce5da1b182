#include "core/json/json_helpers.h"
#include "data/models/transaction/transaction.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(Transaction, AmountDirectionAndCards)
{
    EXPECT_EQ(Transaction::fromJson(Json::parse(R"({"amount_paid": 0, "amount": 12})")).amount, 0);
    EXPECT_EQ(Transaction::fromJson(Json::parse(R"({"amount_paid": null, "amount": "12,5"})")).amount, 12.5);

    struct Case
    {
        const char *json;
        double signedAmount;
        bool card;
    };
    const Case cases[] = {
        {R"({"amount": 20, "cash_direction": "out"})", -20, false},
        {R"({"amount": 20, "transaction_type": "Expense"})", 20, false},
        {R"({"amount": 20, "transaction_type": "expense"})", -20, false},
        {R"({"amount": -5, "is_expense": "1"})", 5, false},
        {R"({"amount": 20, "card_last_four": "4242"})", 20, true},
        {R"({"amount": 20, "card_brand": ""})", 20, false},
        {R"({"amount": 20, "bank_card": 7})", 20, true},
        {R"({"amount": 20, "bank_card": {"label": "Visa"}})", 20, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto t = Transaction::fromJson(Json::parse(c.json));
        EXPECT_EQ(t.signedAmount(), c.signedAmount);
        EXPECT_EQ(t.isCardPayment(), c.card);
    }

    const auto bare = Transaction::fromJson(Json::parse(R"({"bank_card": 7})"));
    EXPECT_EQ(bare.bankCardId, 7);
    EXPECT_FALSE(bare.bankCardName);
    EXPECT_FALSE(bare.cardBrand);
    const auto mapped = Transaction::fromJson(Json::parse(
        R"({"bank_card": {"id": 7, "label": "Pro", "brand": "visa", "last_four": "1111"}, "card_last_four": "2222"})"));
    EXPECT_EQ(mapped.bankCardId, 7);
    EXPECT_EQ(mapped.bankCardName, QStringLiteral("Pro"));
    EXPECT_EQ(mapped.cardBrand, QStringLiteral("visa"));
    EXPECT_EQ(mapped.cardLastFour, QStringLiteral("2222"));
    EXPECT_EQ(mapped.bankCardLastFour, QStringLiteral("1111"));
}

TEST(Transaction, RawDerivedValuesAndJson)
{
    const auto t = Transaction::fromJson(Json::parse(R"({
        "id": -3, "date": "2024-05-02T00:00:00", "payment_type": {"id": 2, "slug": "cash"},
        "bank_icon_png": "p.png", "created_at": "2024-05-02T08:00:00Z"})"));
    EXPECT_TRUE(t.isProvisional());
    EXPECT_EQ(t.paymentTypeId, 2);
    ASSERT_TRUE(t.paymentType);
    EXPECT_TRUE(t.paymentType->isCash());
    EXPECT_TRUE(t.paymentType->isActive);
    EXPECT_EQ(t.createdAt()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*t.createdAt(), QDateTime(QDate(2024, 5, 2), QTime(8, 0), Qt::UTC));
    EXPECT_FALSE(Transaction::fromJson(Json::parse(R"({"id": 4})")).isProvisional());
    EXPECT_TRUE(Transaction::fromJson(Json::parse(R"({"id": 4, "offline": {"provisional": true}})")).isProvisional());

    const Json json = t.toJson();
    EXPECT_EQ(json["date"], "2024-05-02");
    EXPECT_EQ(json["bank_icon_svg"], "p.png");
    EXPECT_EQ(json["payment_type"].dump(), R"({"id":2,"name":"","slug":"cash","image":null,"is_active":true})");
    EXPECT_EQ(json.size(), 31u);
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ((--json.end()).key(), "user_id");
    EXPECT_EQ(Transaction::fromJson(json).toJson(), json);
}

TEST(Transaction, MetaUnpaidAndProviders)
{
    const auto meta = TransactionsMeta::fromJson(Json::object());
    EXPECT_EQ(meta.currentPage, 1);
    EXPECT_EQ(meta.lastPage, 1);
    EXPECT_EQ(meta.total, 0);
    EXPECT_FALSE(meta.bankBalanceTotal);
    EXPECT_EQ(meta.toJson().dump(),
              R"({"current_page":1,"last_page":1,"total":0,"cash_balance":0.0,"bank_balance_total":null,"treasury_total":0.0})");

    const auto purchase = UnpaidDocument::fromJson(
        Json::parse(R"({"id": 5, "supplier_name": null, "customer_name": "Dupont", "remaining": "10,5"})"));
    EXPECT_TRUE(purchase.isSupplier);
    EXPECT_EQ(purchase.documentId, 5);
    EXPECT_EQ(purchase.partyName, QStringLiteral("Dupont"));
    EXPECT_EQ(purchase.toJson().dump(),
              R"({"document_id":5,"document_number":"","supplier_name":"Dupont","supplier_logo":null,"total":0.0,"remaining":10.5,"due_date":null,"status":"","preferred_file_url":null})");
    EXPECT_FALSE(UnpaidDocument::fromJson(Json::parse(R"({"customer_name": "X"})")).isSupplier);

    const auto status = PaymentProviderStatus::fromJson(
        Json::parse(R"({"installed": 1, "accounts": [{"id": "m1"}, 3], "default": {"id": "m1"}, "key_hint": "live_…9f"})"),
        QStringLiteral("mollie"));
    EXPECT_EQ(status.provider, QStringLiteral("mollie"));
    EXPECT_EQ(status.accounts.size(), 1u);
    EXPECT_EQ(status.toJson().begin().key(), "provider");
    EXPECT_EQ(status.toJson()["default"]["id"], "m1");

    const auto nested = ProviderTransaction::fromJson(
        Json::parse(R"({"payment_id": 991, "amount": {"value": "12.50", "currency": "EUR"}, "paid_at": "2024-05-01"})"));
    EXPECT_EQ(nested.id, QStringLiteral("991"));
    EXPECT_EQ(nested.amount, 12.5);
    EXPECT_EQ(nested.currency, QStringLiteral("EUR"));
    EXPECT_TRUE(nested.date);
    const auto plain = ProviderTransaction::fromJson(Json::parse(R"({"id": "tr_1", "amount": 8, "provider_fee": "0,3"})"));
    EXPECT_EQ(plain.amount, 8);
    EXPECT_FALSE(plain.currency);
    EXPECT_EQ(plain.fee, 0.3);
    EXPECT_EQ(plain.toJson().dump(),
              R"({"id":"tr_1","date":null,"amount":8.0,"currency":null,"status":null,"method":null,"description":null,"terminal":null,"document_id":null,"fee":0.3,"net":null})");
}
