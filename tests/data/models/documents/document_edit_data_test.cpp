#include "data/models/documents/document_edit_data.h"

#include <gtest/gtest.h>

using pv::DocumentDeliveryOptions;
using pv::DocumentEditData;
using pv::Json;

TEST(DocumentEditData, PayloadFromDataOrAnswer)
{
    const auto fromData = DocumentEditData::fromJson(Json::parse(
        R"({"data": {"document": {"id": 9, "customer_id": "4", "date": "2024-05-05"},
                     "lines": [{"name": "Vis"}], "document_lines": [{"name": "x"}, {"name": "y"}],
                     "clients": [{"id": 4}, 1], "taxes": [{"id": 1, "rate": "21"}]}})"));
    EXPECT_EQ(fromData.id(), 9);
    EXPECT_EQ(fromData.customerId(), 4);
    EXPECT_FALSE(fromData.supplierId());
    EXPECT_EQ(fromData.date(), QDateTime(QDate(2024, 5, 5), QTime(0, 0)));
    ASSERT_EQ(fromData.lines.size(), 1);
    EXPECT_EQ(fromData.customers.size(), 1u);
    ASSERT_EQ(fromData.taxes.size(), 1);
    EXPECT_EQ(fromData.taxes[0].rate, 21.0);

    const auto bare = DocumentEditData::fromJson(Json::parse(R"({"document_number": "F-1", "document_lines": [{}]})"));
    EXPECT_EQ(bare.document["document_number"], "F-1");
    EXPECT_EQ(bare.id(), 0);
    EXPECT_EQ(bare.lines.size(), 1);
    EXPECT_FALSE(bare.delivery());

    EXPECT_EQ(DocumentEditData::fromJson(Json::parse(R"({"document": {"id": 1}, "customers": [{"id": 2}], "notes": "n"})"))
                  .toJson().dump(),
              R"({"document":{"id":1},"lines":[],"products":[],"clients":[{"id":2}],"suppliers":[],)"
              R"("attributes":[],"document_types":[],"taxes":[],"notes":"n"})");
}

TEST(DocumentEditData, BuiltFromADetailWhileOffline)
{
    const auto detail = pv::DocumentDetail::fromJson(Json::parse(
        R"({"id": -4, "document_number": "P-1", "document_type_id": 2, "customer": {"id": 8},
            "lines": [{"name": "Vis"}], "notes": "Merci", "internal_note": "x"})"));
    const auto edit = DocumentEditData::fromDetail(detail);
    EXPECT_EQ(edit.id(), -4);
    EXPECT_EQ(edit.customerId(), 8);
    EXPECT_EQ(edit.document["document_type_id"], 2);
    EXPECT_EQ(edit.document["internal_note"], "x");
    EXPECT_EQ(edit.lines.size(), 1);
    EXPECT_EQ(edit.notes, "Merci");
    EXPECT_TRUE(edit.products.empty());
}

TEST(DocumentDeliveryOptions, FromEdit)
{
    EXPECT_FALSE(DocumentDeliveryOptions::fromEdit(Json::parse(R"({"language_id": 2})")));
    const auto blank = DocumentDeliveryOptions::fromEdit(Json::parse(R"({"recipient_email": "   "})"));
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->recipientEmail);
    EXPECT_TRUE(blank->languages.isEmpty());
    EXPECT_TRUE(blank->emails.isEmpty());

    const auto edit = DocumentEditData::fromJson(Json::parse(
        R"({"data": {"document": {"id": 1}, "recipient_email": " a@b.be ", "language_id": "3",
                     "additional_recipients": ["  CC@Example.BE ", null, "", 5],
                     "delivery_options": {"languages": [{"id": 3, "code": "nl"}]}}})"));
    const auto options = edit.delivery();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->recipientEmail, "a@b.be");
    EXPECT_EQ(options->languageId, 3);
    EXPECT_EQ(options->additionalRecipients, (QStringList{QStringLiteral("cc@example.be"), QStringLiteral("5")}));
    EXPECT_EQ(options->languages.size(), 1);
    EXPECT_FALSE(options->shopLanguageId());
}

TEST(DocumentDeliveryOptions, FromDefaultsAndChoices)
{
    const auto o = DocumentDeliveryOptions::fromDefaults(Json::parse(
        R"({"defaults": {"bank_account_id": 7, "recipient_email_source": "document"},
            "delivery_options": {"emails": [{"email": "d@x.be", "is_default": true}, {"email": "  "},
                                            {"email": " b@x.be ", "is_billing": 1}],
                                 "languages": [{"id": 1}, {"id": 2, "is_default": true}],
                                 "bank_accounts": [{"id": 7, "iban_masked": "BE** 7034"}]}})"));
    EXPECT_EQ(o.bankAccountId, 7);
    EXPECT_EQ(o.recipientEmailSource, "document");
    EXPECT_EQ(o.emails.size(), 2);
    EXPECT_EQ(o.billingEmail(), "b@x.be");
    EXPECT_EQ(o.shopLanguageId(), 2);
    EXPECT_EQ(o.bankAccounts.value(0).ibanMasked, "BE** 7034");

    const auto defaultOnly = DocumentDeliveryOptions::fromDefaults(
        Json::parse(R"({"delivery_options": {"emails": [{"email": "d@x.be", "is_default": true}]}})"));
    EXPECT_EQ(defaultOnly.billingEmail(), "d@x.be");
    EXPECT_FALSE(DocumentDeliveryOptions::fromDefaults(Json::parse(R"({"defaults": [1]})")).billingEmail());
}
