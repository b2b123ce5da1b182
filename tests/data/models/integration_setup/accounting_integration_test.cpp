#include "data/models/integration_setup/accounting_integration.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(AccountingIntegration, DefaultFlagAndWriteBack)
{
    const Json row = Json::parse(R"({"id": 4, "slug": "octopus", "name": "Octopus", "connector": [1],
        "stats": {"sent": "12", "failed": 1, "pending": 0, "last_sent_at": "2025-02-03T08:00:00Z"},
        "document_types": [{"id": 1}, "x"]})");
    EXPECT_TRUE(pv::AccountingIntegration::fromJson(row, 4).isDefault);
    EXPECT_FALSE(pv::AccountingIntegration::fromJson(row, std::nullopt).isDefault);
    EXPECT_FALSE(pv::AccountingIntegration::fromJson(row, 5).isDefault);

    const auto i = pv::AccountingIntegration::fromJson(row, std::nullopt);
    EXPECT_FALSE(i.connector.has_value());
    EXPECT_FALSE(i.hr.has_value());
    EXPECT_FALSE(i.config.includeXml);
    EXPECT_EQ(i.config.autoSendDays, 0);
    EXPECT_EQ(i.config.raw, Json::object());
    EXPECT_EQ(i.toJson().dump(),
              R"({"id":4,"slug":"octopus","name":"Octopus","image_url":null,"kind":null,"web_url":null,)"
              R"("document_types":[{"id":1}],"config":{"rules":[],"email_cc":null,"include_xml":false,)"
              R"("auto_send_enabled":false,"auto_send_days":0,"frequency":null,"send_hour":null},)"
              R"("stats":{"sent":12,"failed":1,"pending":0,"last_sent_at":"2025-02-03T08:00:00.000Z"},"is_default":false})");

    const auto configured = pv::AccountingIntegration::fromJson(Json::parse(R"({"is_default": "1",
        "config": {"email_cc": "c@f.be", "include_xml": "yes", "send_hour": "7", "rules": [{"type": "all"}], "extra": 1}})"),
                                                                std::nullopt);
    EXPECT_TRUE(configured.isDefault);
    EXPECT_EQ(configured.config.sendHour, 7);
    EXPECT_EQ(configured.config.raw["extra"], 1);
    EXPECT_FALSE(configured.config.toJson().contains("extra"));
}

TEST(AccountingConnectorState, TrueByDefaultFlags)
{
    struct Case { const char *json; bool realtime; bool toAccountant; };
    const Case cases[] = {
        {R"({})", true, true},
        {R"({"realtime": null, "send_to_accountant": null})", true, true},
        {R"({"realtime": false, "send_to_accountant": "0"})", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = pv::AccountingConnectorState::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.realtime, c.realtime);
        EXPECT_EQ(s.sendToAccountant, c.toAccountant);
    }
}

TEST(AccountingConnectorState, NestedRecords)
{
    const auto s = pv::AccountingConnectorState::fromJson(Json::parse(R"({
        "history": [{"document_id": 3, "date": "03/02/2025", "party": {"id": null, "name": "Client"}, "document": "x"},
                    {"amount": "12,5"}],
        "import": {"kinds": ["sale", null, 3], "items": [{"label": "F1", "duplicate": {"status": "sent_duplicate"}}, {}]},
        "duplicates": {"data": [{"id": 1}]},
        "duplicates_blocked": "2"})"));
    ASSERT_EQ(s.history.size(), 2);
    EXPECT_EQ(s.history[0].amount, 0);
    EXPECT_EQ(s.history[0].date, "03/02/2025");
    EXPECT_EQ(s.history[0].party->name, "Client");
    EXPECT_FALSE(s.history[0].party->id.has_value());
    EXPECT_FALSE(s.history[0].document.has_value());
    EXPECT_EQ(s.history[1].amount, 12.5);
    ASSERT_TRUE(s.importState.has_value());
    EXPECT_EQ(s.importState->kinds, (QStringList{"sale", "", "3"}));
    ASSERT_EQ(s.importState->items.size(), 2);
    EXPECT_FALSE(s.importState->items[0].duplicate->decidable());
    EXPECT_FALSE(s.importState->items[1].amount.has_value());
    EXPECT_TRUE(s.duplicates.isEmpty());
    EXPECT_EQ(s.duplicatesBlocked, 2);
}

TEST(AccountingDuplicate, ReasonsAndDecidable)
{
    struct Case { const char *json; QStringList reasons; bool decidable; };
    const Case cases[] = {
        {R"({"reason_labels": "same amount"})", {}, true},
        {R"({"reason_labels": [null, 3], "status": "pending"})", {"", "3"}, true},
        {R"({"status": "sent_duplicate"})", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto d = pv::AccountingDuplicate::fromJson(Json::parse(c.json));
        EXPECT_EQ(d.reasonLabels, c.reasons);
        EXPECT_EQ(d.decidable(), c.decidable);
    }
}

TEST(AccountingTimeClockState, PresentEmployees)
{
    const auto hr = pv::AccountingIntegration::fromJson(Json::parse(R"({"hr": {"enabled": true, "present_now": "2",
        "present": [{"state": "break"}, {}]}})"), std::nullopt).hr;
    ASSERT_TRUE(hr.has_value());
    EXPECT_EQ(hr->presentNow, 2);
    ASSERT_EQ(hr->present.size(), 2);
    EXPECT_TRUE(hr->present[0].onBreak());
}
