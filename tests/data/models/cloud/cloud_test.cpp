#include "data/models/cloud/cloud.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(CloudFormatBytes, FrenchUnits)
{
    struct Case { qint64 bytes; const char *text; };
    const Case cases[] = {
        {0, "0 o"},          {512, "512 o"},          {1023, "1023 o"},          {1024, "1,0 Ko"},
        {1536, "1,5 Ko"},    {102400, "100 Ko"},      {153600, "150 Ko"},        {1048576, "1,0 Mo"},
        {1LL << 40, "1,0 To"}, {2048LL << 40, "2048 To"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(pv::cloudFormatBytes(c.bytes), QString::fromUtf8(c.text));
    }
}

TEST(CloudHighlight, FoldAndRanges)
{
    EXPECT_EQ(pv::cloudFold(QStringLiteral("Élève Ça")), "eleve ca");

    using Ranges = QList<std::pair<qsizetype, qsizetype>>;
    struct Case { const char *text; QStringList words; Ranges ranges; };
    const Case cases[] = {
        {"Facture été", {"ete", "e"}, {{8, 11}}},
        {"Facture été", {}, {}},
        {"Facture été", {"x"}, {}},
        {"abcabc", {"bc", "abc"}, {{0, 3}, {3, 6}}},
        {"abcabc", {"abc", "ab"}, {{0, 3}, {3, 6}}},
        {"abcabc", {"ab", "abc"}, {{0, 2}, {3, 5}}},
        {"aaaa", {"aa"}, {{0, 2}, {2, 4}}},
        {"Crème BRÛLÉE", {"brulee", "CREME"}, {{0, 5}, {6, 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pv::cloudHighlightRanges(QString::fromUtf8(c.text), c.words), c.ranges);
    }
    // A fold that changes the length would put the ranges off: none are given.
    EXPECT_TRUE(pv::cloudHighlightRanges(QStringLiteral("İstanbul"), {QStringLiteral("stan")}).isEmpty());
}

TEST(CloudItem, FileNameAndRights)
{
    struct Case { const char *json; const char *filename; bool previewable; bool downloadable; };
    const Case cases[] = {
        {R"({"title": "Scan.PDF", "extension": "pdf", "cloud_file_id": 1})", "Scan.PDF", true, true},
        {R"({"title": "Scan", "extension": "PDF"})", "Scan.pdf", true, true},
        {R"({"title": "Facture 12", "document_id": 5})", "Facture 12", false, false},
        {R"({"title": "Facture 12", "document_id": 5, "cloud_file_id": 9, "extension": "docx"})", "Facture 12.docx", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto item = pv::CloudItem::fromJson(Json::parse(c.json));
        EXPECT_EQ(item.filename(), c.filename);
        EXPECT_EQ(item.isPreviewable(), c.previewable);
        EXPECT_EQ(item.isDownloadable(), c.downloadable);
    }
}

TEST(CloudRecords, InfoTreeAndPages)
{
    const auto info = pv::CloudInfo::fromJson(Json::parse(R"({"usage": {"used_bytes": "2048"}, "can_upload": 1,
        "accountant": {"can_manage": true, "firms": [{"id": 3, "name": "Fidu", "cloud_shared": "yes"}]}})"));
    EXPECT_EQ(info.usedBytes, 2048);
    EXPECT_EQ(info.sharingPath, "/accountant-sharing");
    EXPECT_TRUE(info.canManage);
    ASSERT_EQ(info.firms.size(), 1);
    EXPECT_TRUE(info.firms[0].cloudShared);

    const auto tree = pv::CloudTree::fromJson(Json::parse(R"({"tree": [{"category": "sales", "count": 4,
        "years": [{"year": 2025, "count": 4}, {"count": 1}]}, {"category": "bank", "count": "3"}],
        "facets": {"third_parties": ["A", "B"], "tags": "x"}})"));
    EXPECT_EQ(tree.total(), 7);
    ASSERT_TRUE(tree.node("sales").has_value());
    EXPECT_EQ(tree.node("sales")->years.size(), 2);
    EXPECT_FALSE(tree.node("sales")->years[1].year.has_value());
    EXPECT_FALSE(tree.node("misc").has_value());
    EXPECT_EQ(tree.thirdParties, (QStringList{"A", "B"}));
    EXPECT_TRUE(tree.tags.isEmpty());

    const auto page = pv::CloudPageData::fromJson(Json::parse(R"({"items": [{"id": 1}], "total": 9, "tokens": ["ete"], "took_ms": 12})"));
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.tookMs, 12);

    const auto upload = pv::CloudUploadResult::fromJson(Json::parse(R"({"files": [{"name": "a.pdf"}, "b"],
        "errors": [{"name": "c.exe", "message": "Type refusé"}]})"));
    EXPECT_EQ(upload.files, QStringList{"a.pdf"});
    ASSERT_EQ(upload.errors.size(), 1);
    EXPECT_EQ(upload.errors[0].second, "Type refusé");

    const auto trash = pv::CloudTrashItem::fromJson(Json::parse(R"({"file_id": 4, "days_left": "3"})"));
    EXPECT_EQ(trash.daysLeft, 3);
    EXPECT_EQ(pv::CloudAuditPage::fromJson(Json::parse(R"({"items": [{"event": "view"}], "total": 1})")).items[0].event, "view");
}
