#include "data/models/settings/company_card_settings.h"
#include "data/models/settings/data_export.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(DataExportStatus, States)
{
    struct Case { const char *json; bool done; bool failed; };
    const Case cases[] = {
        {R"({})", false, false}, {R"({"status": "ready"})", true, false},
        {R"({"status": "error"})", false, true}, {R"({"status": "processing"})", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = pv::DataExportStatus::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.isDone(), c.done);
        EXPECT_EQ(s.isFailed(), c.failed);
    }
    EXPECT_EQ(pv::DataExportStatus::fromJson(Json::object()).status, "unknown");
}

TEST(DataExportStatus, RawValues)
{
    const auto s = pv::DataExportStatus::fromJson(Json::parse(
        R"({"id": 55, "status": "sent", "url": "/x.zip", "sent_to": ["a@b.be", "c@d.be"], "recipients": ["z"],
            "eta_minutes": "3", "counts": {"documents": 12, "customers": "4", "bad": {"n": 1}, "none": null}})"));
    EXPECT_EQ(s.trackingId, "55");
    EXPECT_EQ(s.downloadUrl, "/x.zip");
    EXPECT_EQ(s.recipients(), (QStringList{"a@b.be", "c@d.be"}));
    EXPECT_EQ(s.etaMinutes(), 3);
    const auto counts = s.counts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1], (std::pair<QString, qint64>{"customers", 4}));
    EXPECT_EQ(pv::DataExportStatus::fromJson(Json::parse(R"({"recipients": "z@y.be"})")).recipients(),
              QStringList{"z@y.be"});
    EXPECT_EQ(s.toJson().dump(),
              R"({"tracking_id":"55","status":"sent","progress":null,"download_url":"/x.zip","message":null})");
}

TEST(DataExportOptions, Accountant)
{
    const auto o = pv::DataExportOptions::fromJson(Json::parse(
        R"({"sections": ["coda", "customers"], "accountant": {"name": "Fidu", "email": "f@x.be"}})"));
    EXPECT_EQ(o.accountantEmail, "f@x.be");
    EXPECT_EQ(o.toJson().dump(),
              R"({"sections":["coda","customers"],"user_email":null,"accountant":{"name":"Fidu","email":"f@x.be"}})");
}

TEST(SignatureSettings, NestedTemplateAndPreview)
{
    const auto s = pv::SignatureSettings::fromJson(Json::parse(
        R"({"signature": {"template": "classic", "name": "Marc"}, "preview": "<b>Marc</b>", "socials": []})"));
    EXPECT_EQ(s.templateName, "classic");
    EXPECT_EQ(s.html, "<b>Marc</b>");
    EXPECT_EQ(s.toJson().dump(),
              R"({"template":"classic","signature":{"template":"classic","name":"Marc"},"html":"<b>Marc</b>"})");
    EXPECT_EQ(pv::SignatureSettings::fromJson(Json::parse(R"({"fields": {"a": 1}, "template": "t"})")).fields.dump(),
              R"({"a":1})");
}

TEST(VCardSettings, ShopAlwaysWritten)
{
    const auto v = pv::VCardSettings::fromJson(Json::parse(
        R"({"settings": {"color": "#000"}, "presets": [{"id": 1}, "x"], "socials": {"data": [{"n": "fb"}]}})"));
    EXPECT_FALSE(v.shopId.has_value());
    EXPECT_EQ(v.presets.size(), 1u);
    EXPECT_EQ(v.socials.size(), 1u);
    EXPECT_EQ(v.toJson().dump(),
              R"({"settings":{"color":"#000"},"defaults":{},"presets":[{"id":1}],"card_url":null,"preview_url":null,)"
              R"("shop":{"id":null,"name":null},"socials":[{"n":"fb"}],"available_socials":[]})");
}
