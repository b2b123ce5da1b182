#include "data/models/supporting_document/supporting_document.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::SupportingDocument doc(const char *json)
{
    return pv::SupportingDocument::fromJson(Json::parse(json));
}

} // namespace

TEST(SupportingDocument, HasFileFallsBackOnFileTraces)
{
    struct Case { const char *json; bool hasFile; };
    const Case cases[] = {
        {R"({"file_path": "docs/a.pdf"})", true},
        {R"({"file_path": ""})", false},
        {R"({"url": "https://x.be/a.pdf"})", true},
        {R"({"has_file": false, "file_url": "https://x.be/a.pdf"})", false},
        {R"({"has_file": "maybe", "file_url": "https://x.be/a.pdf"})", true},
        {R"({"has_file": "1"})", true},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(doc(c.json).hasFile, c.hasFile);
    }
}

TEST(SupportingDocument, Extension)
{
    struct Case { const char *json; const char *ext; bool pdf; bool image; };
    const Case cases[] = {
        {R"({"file_ext": "PDF", "file_mime": "image/png"})", "pdf", true, false},
        {R"({"file_ext": "", "file_mime": "image/jpeg"})", "jpg", false, true},
        {R"({"file_mime": "application/PDF"})", "pdf", true, false},
        {R"({"file_url": "https://x.be/files/scan.WEBP?sig=a.b"})", "webp", false, true},
        {R"({"file_url": "https://x.be/files/scan.jpeg"})", "jpeg", false, true},
        {R"({"file_url": "https://x.be/files/scan.download"})", "", false, false},
        {R"({"file_url": "https://x.be/files/scan"})", "", false, false},
        {R"({"file_url": ".pdf"})", "", false, false},
        {R"({})", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto d = doc(c.json);
        EXPECT_EQ(d.extension(), QString::fromUtf8(c.ext));
        EXPECT_EQ(d.isPdf(), c.pdf);
        EXPECT_EQ(d.isImage(), c.image);
    }
}

TEST(SupportingDocument, CategoryAndPurchaseCategory)
{
    EXPECT_EQ(doc(R"({"category": "lottery"})").categoryLabel(), "Autre");
    EXPECT_EQ(doc(R"({})").category, "other");
    EXPECT_EQ(doc(R"({"category": "fine"})").categoryLabel(), "Amende");
    EXPECT_EQ(doc(R"({"category": "fine", "category_label": "PV"})").categoryLabel(), "PV");
    EXPECT_EQ(pv::supportingCategoryLabel("vat_special"), "Compte spécial TVA");

    // The fallback happens after reading: an empty translated name falls through.
    EXPECT_EQ(doc(R"({"purchase_category": {"translated_name": "", "name": "Loyer"}})").purchaseCategoryName, "Loyer");
    EXPECT_EQ(doc(R"({"purchase_category": "x", "purchase_category_name": "Divers"})").purchaseCategoryName, "Divers");
    EXPECT_FALSE(doc(R"({})").purchaseCategoryName.has_value());
}

TEST(SupportingDocument, LinksReadNestedBankLine)
{
    const auto d = doc(R"({"amount": "12,5", "doc_date": "2024-03-01", "links": [
        {"transaction": {"value_date": "2024-03-04", "amount": -80, "counterpart_name": "SPF",
                         "bank_account": {"bank_name": "ING"}, "communication": "+++1+++"},
         "classification": "purchase"},
        "junk",
        {"tx_amount": "-12,5", "amount": 1, "bank_name": "KBC", "classification": "current_account",
         "current_account_id": "4", "current_account_label": "Gérant"}]})");
    EXPECT_EQ(d.amount, 12.5);
    ASSERT_EQ(d.links.size(), 2);
    const auto &first = d.links[0];
    EXPECT_EQ(first.date, QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    EXPECT_EQ(first.amount, -80);
    EXPECT_EQ(first.bankName, "ING");
    EXPECT_EQ(first.counterpart, "SPF");
    EXPECT_EQ(first.communication, "+++1+++");
    EXPECT_FALSE(first.isCurrentAccount());
    EXPECT_EQ(d.links[1].amount, -12.5);
    EXPECT_EQ(d.links[1].bankName, "KBC");
    EXPECT_TRUE(d.links[1].isCurrentAccount());
    EXPECT_TRUE(d.isLinked());
    ASSERT_TRUE(d.accountLink().has_value());
    EXPECT_EQ(d.accountLink()->currentAccountId, 4);
    EXPECT_FALSE(doc(R"({"links": [{"classification": "purchase"}]})").accountLink().has_value());
}

TEST(SupportingDocument, CurrentAccountInitials)
{
    struct Case { const char *counterparty; const char *initials; };
    const Case cases[] = {{"  jean Dupont", "JE"}, {"é", "É"}, {"", "?"}, {"   ", "?"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counterparty);
        Json j = {{"counterparty", c.counterparty}};
        EXPECT_EQ(pv::CurrentAccount::fromJson(j).initials(), QString::fromUtf8(c.initials));
    }
    EXPECT_EQ(pv::CurrentAccount::fromJson(Json::parse(R"({"counterparty_name": "Ab", "counterparty": "Zz"})")).counterparty,
              "Ab");
}

TEST(SupportingFeed, PagingComesFromTheDocumentsBlockWhenNested)
{
    const auto nested = pv::SupportingFeed::fromJson(Json::parse(R"({
        "total": 99, "last_page": 9,
        "documents": {"data": [{"id": 1}, {"id": 2}], "total": 12, "last_page": "3", "current_page": 2},
        "pending_assignment": [{"id": 7, "amount": 5, "bank_account": {"bank_name": "BNP"}, "communication": "x"}],
        "stats": {"documents_count": 10, "unlinked_count": 3}})"));
    EXPECT_EQ(nested.documents.size(), 2);
    EXPECT_EQ(nested.total, 12);
    EXPECT_EQ(nested.page, 2);
    EXPECT_EQ(nested.lastPage, 3);
    ASSERT_EQ(nested.pending.size(), 1);
    EXPECT_EQ(nested.pending[0].bankName, "BNP");
    EXPECT_EQ(nested.pending[0].reason, "x");
    EXPECT_EQ(nested.stats.linkedCount, 7);

    const auto doubleNested = pv::SupportingFeed::fromJson(Json::parse(R"({"documents": {"data": {"data": [{"id": 5}]}}})"));
    EXPECT_EQ(doubleNested.documents.size(), 1);

    const auto flat = pv::SupportingFeed::fromJson(Json::parse(R"({"documents": [{"id": 1}], "total": 40, "last": 4})"));
    EXPECT_EQ(flat.total, 40);
    EXPECT_EQ(flat.lastPage, 4);
    EXPECT_EQ(flat.page, 1);

    const auto bare = pv::SupportingFeed::fromJson(Json::parse(R"({"documents": [{"id": 1}, {"id": 2}, {"id": 3}], "stats": 4})"));
    EXPECT_EQ(bare.total, 3);
    EXPECT_EQ(bare.stats.documentsCount, 0);
    EXPECT_EQ(pv::SupportingStats::fromJson(Json::parse(R"({"documents_count": 10, "unlinked_count": 3, "linked_count": 2})")).linkedCount, 2);
}

TEST(SupportingTxCandidate, LabelFallsBackAfterReading)
{
    const auto c = pv::SupportingTxCandidate::fromBankSync(
        Json::parse(R"({"id": "8", "communication": "", "raw_label": "VIR SEPA", "remaining": "10,25"})"));
    EXPECT_EQ(c.id, 8);
    EXPECT_EQ(c.label, "VIR SEPA");
    EXPECT_EQ(c.remaining, 10.25);
    EXPECT_EQ(pv::SupportingPurchaseCategory::fromJson(Json::parse(R"({"translated_name": "", "name": "Loyer"})")).name, "Loyer");
}
