#include "data/models/paginated.h"
#include "data/models/peppol/peppol_box.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::Json;
using pv::PeppolDocument;

TEST(PeppolDocument, RoundTripKeepsKeyOrderAndNulls)
{
    const Json fixture = pv::test::modelFixture("peppol_document.json");
    EXPECT_EQ(PeppolDocument::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(PeppolDocument, AlternativeKeysAndDefaults)
{
    const auto d = PeppolDocument::fromJson(Json::parse(
        R"({"supplier_name": "A", "party_name": "B", "sender_id": "0208:1", "issue_date": "2024-04-02",
            "amount": "12,5", "state": "received", "type": "credit_note"})"));
    EXPECT_EQ(d.partyName, "A");
    EXPECT_EQ(d.partyIdentifier, "0208:1");
    EXPECT_EQ(d.date, QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
    EXPECT_EQ(d.total, 12.5);
    EXPECT_EQ(d.status, "received");
    EXPECT_EQ(d.documentType, "credit_note");
    EXPECT_TRUE(d.hasPdf);
    EXPECT_FALSE(d.totalHt);
    EXPECT_EQ(PeppolDocument::fromJson(Json::parse(R"({"company": "C"})")).partyName, "C");
    EXPECT_FALSE(PeppolDocument::fromJson(Json::parse(R"({"pdf_available": 0})")).hasPdf);
}

TEST(PeppolDocument, ImportedSigns)
{
    struct Case { const char *json; bool imported; };
    const Case cases[] = {
        {R"({})", false},
        {R"({"imported": false})", false},
        {R"({"imported": false, "imported_at": "2024-01-01"})", true},
        {R"({"is_imported": "1"})", true},
        {R"({"document_id": 0})", true},
        {R"({"document_id": null})", false},
        {R"({"status_badge": {"key": "Validated"}})", true},
        {R"({"status_badge": "imported"})", false},
        {R"({"status": "IMPORTED"})", true},
        {R"({"state": "imported"})", true},
        {R"({"imported_document": {}})", true},
        {R"({"imported_document": "x"})", false},
        {R"({"purchase_id": "abc"})", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(PeppolDocument::importedFromJson(Json::parse(c.json)), c.imported);
    }
}

TEST(PeppolSettings, DefaultsAndNetwork)
{
    const auto bare = pv::PeppolSettings::fromJson(Json::parse(R"({"identity": "x"})"));
    EXPECT_FALSE(bare.autoImport.enabled);
    EXPECT_FALSE(bare.autoImport.notifyEmail);
    EXPECT_FALSE(bare.identity);
    EXPECT_FALSE(bare.networkStatus());
    EXPECT_FALSE(bare.provisioned());
    EXPECT_FALSE(bare.accessPoint());
    EXPECT_FALSE(bare.networkCheckedAt());
    EXPECT_EQ(bare.toJson().dump(),
              R"({"identity":null,"pending_request":null,"sendable_documents":[],"reception_enabled":false,)"
              R"("receivable_documents":[],"auto_import":{"enabled":false,"notify_email":false},"network":{}})");

    const auto s = pv::PeppolSettings::fromJson(Json::parse(
        R"({"network": {"status": "external", "provisioned": "yes", "access_point": "Autre AP",
                        "checked_at": "2024-05-01T08:00:00Z"},
            "auto_import": {"enabled": 1}, "can_activate": true})"));
    EXPECT_EQ(s.networkStatus(), "external");
    EXPECT_TRUE(s.provisioned());
    EXPECT_EQ(s.accessPoint(), "Autre AP");
    EXPECT_TRUE(s.networkCheckedAt());
    EXPECT_TRUE(s.autoImport.enabled);
    EXPECT_EQ(s.raw["can_activate"], true);
}

TEST(PeppolStats, MissingAggregatesStillWritten)
{
    const auto stats = pv::PeppolStats::fromJson(
        Json::parse(R"({"stats": {"pending_import": "4"}, "recent_imported": [{"id": 1}, 3]})"));
    EXPECT_EQ(stats.pendingImport, 4);
    EXPECT_EQ(stats.year, 0);
    EXPECT_EQ(stats.monthlyAvg, 0.0);
    ASSERT_EQ(stats.recentImported.size(), 1);
    const Json written = stats.toJson();
    EXPECT_EQ(written["aggregates"].dump(),
              R"({"months_elapsed":0,"monthly_avg":0.0,"projected_annual":0.0,"year":0})");
    EXPECT_EQ(written["stats"]["pending_import"], 4);
}

TEST(PeppolDocument, PagesFromTheirOwnKeyFirst)
{
    const auto page = pv::Paginated<PeppolDocument>::fromResponse(
        Json::parse(R"({"peppolDocuments": [{"id": 1}], "data": [{"id": 2}, {"id": 3}]})"),
        PeppolDocument::fromJson, {"peppolDocuments", "documents", "data"});
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].id, 1);
}
