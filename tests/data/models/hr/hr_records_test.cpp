#include "data/models/hr/hr_files.h"
#include "data/models/hr/hr_identity.h"
#include "data/models/hr/hr_pay.h"
#include "data/models/hr/hr_teams.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using namespace pv;

namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(HrFile, SniffsTheTypeFromTheFirstBytes)
{
    struct Case
    {
        QByteArray bytes;
        const char *mime;
    };
    const Case cases[] = {
        {bytesOf({0x25, 0x50, 0x44, 0x46, 0x2D, 0x31}), "application/pdf"},
        {bytesOf({0xFF, 0xD8, 0xFF, 0xE0}), "image/jpeg"},
        {bytesOf({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A}), "image/png"},
        {bytesOf({0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x45, 0x42, 0x50}), "image/webp"},
        {bytesOf({0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x45, 0x42}), "application/octet-stream"},
        {bytesOf({0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x41, 0x56, 0x49, 0x20}), "application/octet-stream"},
        {bytesOf({0xFF, 0xD8}), "application/octet-stream"},
        {QByteArray(), "application/octet-stream"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        EXPECT_EQ(HrFile::sniffMime(c.bytes), QString::fromLatin1(c.mime));
    }

    const HrFile sniffed(bytesOf({0x25, 0x50, 0x44, 0x46}), QStringLiteral("a.pdf"));
    EXPECT_TRUE(sniffed.isPdf());
    EXPECT_EQ(sniffed.dataUrl(), QStringLiteral("data:application/pdf;base64,JVBERg=="));

    const HrFile given(bytesOf({0x25, 0x50, 0x44, 0x46}), QStringLiteral("x"), QStringLiteral("image/png"));
    EXPECT_EQ(given.mime(), QStringLiteral("image/png"));
    EXPECT_TRUE(given.isImage());
    EXPECT_FALSE(given.isPdf());
}

TEST(HrEmployeeDocument, DefaultsAndUploadFields)
{
    const auto d = HrEmployeeDocument::fromJson(Json::parse(R"({"id": 2, "type": null, "mime": "image/jpeg"})"));
    EXPECT_EQ(d.type, QStringLiteral("other"));
    EXPECT_TRUE(d.sharedWithEmployee);
    EXPECT_TRUE(d.isImage());
    EXPECT_FALSE(d.isPdf());
    EXPECT_FALSE(HrEmployeeDocument::fromJson(Json::object()).isImage());

    EXPECT_EQ(HrEmployeeDocument::meta(QStringLiteral("contract"), QStringLiteral("  "), std::nullopt,
                                       std::nullopt, false, QStringLiteral("   "))
                  .dump(),
              R"({"type":"contract","shared_with_employee":"0"})");
    EXPECT_EQ(HrEmployeeDocument::meta(QString(), QStringLiteral(" Contrat "), QDate(2024, 1, 5),
                                       QDate(2025, 12, 31), true, QStringLiteral(" vu "))
                  .dump(),
              R"({"title":"Contrat","valid_from":"2024-01-05","valid_to":"2025-12-31","shared_with_employee":"1","notes":"vu"})");

    const auto page = HrDocumentsPage::fromJson(Json::parse(
        R"({"items": [{"id": 1}, 3], "types": [{"value": "id_card", "label": null}, {"value": 5}]})"));
    ASSERT_EQ(page.items.size(), 1);
    ASSERT_EQ(page.types.size(), 2);
    EXPECT_EQ(page.types[0].value, QStringLiteral("id_card"));
    EXPECT_EQ(page.types[0].label, QString());
    EXPECT_EQ(page.types[1].value, QStringLiteral("5"));
}

TEST(HrIdentity, CardFieldsCodesAndLabels)
{
    struct CodeCase
    {
        const char *json;
        const char *code;
    };
    const CodeCase codes[] = {
        {R"({"code": 4711})", "004711"},
        {R"({"code": 12.9})", "000012"},
        {R"({"code": "0042"})", "0042"},
        {R"({"code": 12345678})", "12345678"},
        {R"({})", ""},
    };
    for (const auto &c : codes) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(HrEidPair::fromJson(Json::parse(c.json)).code, QString::fromLatin1(c.code));
    }

    const auto detection = HrIdCardDetection::fromJson(Json::parse(R"({"ok": false})"));
    EXPECT_FALSE(detection.ok);
    EXPECT_FALSE(detection.fields.firstName);
    const auto fields = HrCardFields::fromJson(
        Json::parse(R"({"first_name": "   ", "last_name": " Peeters ", "birth_date": "soon"})"));
    EXPECT_FALSE(fields.firstName);
    EXPECT_EQ(fields.lastName, QStringLiteral("Peeters"));
    EXPECT_FALSE(fields.birthDate);
    const auto eid = HrEidResult::fromJson(Json::object());
    EXPECT_FALSE(eid.ready);
    EXPECT_FALSE(eid.fields);
    EXPECT_TRUE(HrIdCardUpload::fromJson(Json::object()).ok);

    struct LabelCase
    {
        const char *json;
        QString label;
    };
    const LabelCase labels[] = {
        {R"({"action": "hr_leave_approved", "label": "Whatever"})", QStringLiteral("Congé approuvé")},
        {R"({"action": "hr_custom_thing", "label": " Action spéciale "})", QStringLiteral("Action spéciale")},
        {R"({"action": "hr_custom_thing", "label": "hr_custom_thing"})", QStringLiteral("Custom thing")},
        {R"({"action": "hr_custom_thing", "label": "other.raw_key"})", QStringLiteral("Custom thing")},
    };
    for (const auto &c : labels) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(HrLogEntry::fromJson(Json::parse(c.json)).label, c.label);
    }

    const auto logs = HrEmployeeLogs::fromJson(
        Json::parse(R"({"locked": 1, "logs": [{"action": "update", "changes": "iban", "at": "hier"}]})"));
    EXPECT_TRUE(logs.locked);
    ASSERT_EQ(logs.logs.size(), 1);
    EXPECT_EQ(logs.logs[0].changes, QStringList{QStringLiteral("iban")});
    EXPECT_EQ(logs.logs[0].at, QStringLiteral("hier"));
}

TEST(HrTeams, BadgeIdTeamBodyAndBadgeBody)
{
    const Json badgeMap = Json::parse(
        R"({"id": 3, "team": {"id": 2, "name": "Caisse"}, "pending_invitation": [], "app_linked": "yes"})");
    const auto listed = HrEmployeeBadge::fromJson(badgeMap, 12);
    EXPECT_EQ(listed.id, 12);
    ASSERT_TRUE(listed.team);
    EXPECT_EQ(listed.team->name, QStringLiteral("Caisse"));
    EXPECT_FALSE(listed.pendingInvitation);
    EXPECT_TRUE(listed.appLinked);
    EXPECT_EQ(HrEmployeeBadge::fromJson(badgeMap).id, 3);

    EXPECT_EQ(HrTeam::payload(QStringLiteral(" Bar "), QString()).dump(),
              R"({"name":"Bar","store_location_id":null,"lead_employee_id":null,"employee_ids":null})");
    EXPECT_EQ(HrTeam::payload(QStringLiteral("Bar"), QStringLiteral("#fff"), 4, 9, QList<qint64>{1, 2}).dump(),
              R"({"name":"Bar","color":"#fff","store_location_id":4,"lead_employee_id":9,"employee_ids":[1,2]})");

    struct Case
    {
        HrBadgeUpdate update;
        const char *body;
    };
    HrBadgeUpdate clearLocation;
    clearLocation.clearLocation = true;
    HrBadgeUpdate teamWins;
    teamWins.teamId = 3;
    teamWins.clearTeam = true;
    HrBadgeUpdate blanks;
    blanks.pin = QString();
    blanks.nfcUid = QString();
    HrBadgeUpdate all;
    all.pin = QStringLiteral("1234");
    all.clearPin = true;
    all.timeTrackingExempt = false;
    all.exemptReason = QStringLiteral("cadre");
    all.clearTeam = true;
    all.storeLocationId = 5;
    all.unlinkApp = true;
    const Case cases[] = {
        {HrBadgeUpdate(), "{}"},
        {clearLocation, R"({"store_location_id":null})"},
        {teamWins, R"({"team_id":3})"},
        {blanks, R"({"nfc_uid":""})"},
        {all, R"({"pin":"1234","clear_pin":true,"time_tracking_exempt":false,"exempt_reason":"cadre","team_id":null,"store_location_id":5,"unlink_app":true})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(c.update.toPayload().dump(), c.body);
    }
}

TEST(HrPay, PfiDefaultsAndRounding)
{
    struct Case
    {
        const char *json;
        qint64 percentage;
        double weeklyHours;
    };
    const Case cases[] = {
        {"{}", 60, 38},
        {R"({"percentage": 62.5, "weekly_hours": "19,5"})", 63, 19.5},
        {R"({"percentage": "62.4", "weekly_hours": "n/a"})", 62, 38},
        {R"({"percentage": -2.5})", -3, 38},
        {R"({"percentage": "beaucoup"})", 60, 38},
        {R"({"percentage": 1e300})", 1000000000, 38},
        {R"({"percentage": -1e300})", -1000000000, 38},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto computed = HrPfiComputed::fromJson(Json::parse(c.json));
        EXPECT_EQ(computed.percentage, c.percentage);
        EXPECT_EQ(computed.weeklyHours, c.weeklyHours);
        EXPECT_TRUE(computed.withUnemploymentCompensation);
    }
    const auto preview = HrPfiPreview::fromJson(
        Json::parse(R"({"table": [{"percentage": 70, "prime_net": "12,5"}, "x"]})"));
    EXPECT_EQ(preview.computed.percentage, 60);
    EXPECT_FALSE(preview.computed.scale);
    ASSERT_EQ(preview.table.size(), 1);
    EXPECT_EQ(preview.table[0].primeNet, 12.5);
    EXPECT_FALSE(HrPfiComputed::fromJson(Json::parse(R"({"scale": "A"})")).scale);
    EXPECT_EQ(HrPfiComputed::fromJson(Json::parse(R"({"scale": {"scale": "A"}})")).scale->scale,
              QStringLiteral("A"));

    const auto scale = HrSalaryScale::fromJson(
        Json::parse(R"({"found": false, "cp": 200, "monthly_amount": "2100,5", "seniority": "3"})"));
    EXPECT_FALSE(scale.found);
    EXPECT_EQ(scale.cp, QStringLiteral("200"));
    EXPECT_EQ(scale.monthlyAmount, 2100.5);
    EXPECT_EQ(scale.seniority, 3);
}
