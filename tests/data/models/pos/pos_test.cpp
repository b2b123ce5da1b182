#include "data/models/pos/pos_employee.h"
#include "data/models/pos/store_location.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(PosEmployee, DefaultsAndLock)
{
    pv::test::FakeClock clock(QDateTime(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC));
    const auto e = pv::PosEmployee::fromJson(Json::parse(
        R"({"employee_id": 3, "first_name": " élise", "last_name": "", "permissions": "refund",
            "locked_until": "2024-06-15T11:00:00Z", "user": {"id": 8, "name": "Élise"}, "pin": "1234"})"));
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.role, "caissier");
    EXPECT_TRUE(e.active);
    EXPECT_TRUE(e.posEnabled);
    EXPECT_EQ(e.permissions, QStringList{"refund"});
    EXPECT_FALSE(e.isLocked());
    EXPECT_EQ(e.initials(), "É");
    EXPECT_EQ(e.name(), "élise");
    ASSERT_TRUE(e.user.has_value());
    EXPECT_EQ(e.user->id, 8);

    EXPECT_EQ(pv::PosEmployee::fromJson(Json::object()).initials(), "?");
    EXPECT_FALSE(pv::PosEmployee::fromJson(Json::object()).isLocked());
    EXPECT_TRUE(pv::PosEmployee::fromJson(Json::parse(R"({"locked_until": "2024-06-15T13:00:00Z"})")).isLocked());
    EXPECT_EQ(pv::PosEmployee::fromJson(Json::parse(R"({"first_name": "jean", "last_name": "dupont"})")).initials(), "JD");
}

TEST(PosEmployeeList, LabelsAndDefaults)
{
    const auto l = pv::PosEmployeeList::fromJson(Json::parse(
        R"({"employees": [{"id": 1, "role": "gerant"}], "roles": {"gerant": "Responsable"},
            "permissions": ["x"], "defaults": {"serveur": "refund", "caissier": ["discounts", null]}})"));
    EXPECT_EQ(l.employees.size(), 1);
    EXPECT_EQ(pv::posRoleLabel("gerant", l.roleLabels), "Responsable");
    EXPECT_EQ(pv::posRoleLabel("serveur", l.roleLabels), "Serveur");
    EXPECT_EQ(pv::posRoleLabel("inconnu"), "Caissier");
    EXPECT_TRUE(l.permissionLabels.empty());
    EXPECT_EQ(l.defaultPermissionsFor("serveur"), QStringList{"refund"});
    EXPECT_EQ(l.defaultPermissionsFor("caissier"), QStringList{"discounts"});
    EXPECT_EQ(l.defaultPermissionsFor("gerant").size(), 8);
    EXPECT_EQ(pv::PosEmployeeList{}.defaultPermissionsFor("serveur"), QStringList{"void_line"});
    EXPECT_EQ(pv::PosEmployeeList{}.defaultPermissionsFor("autre"),
              (QStringList{"discounts", "void_line", "open_drawer", "cash_closing"}));
}

TEST(PosEmployeeSaved, PinNeverInTheTextForm)
{
    const auto s = pv::PosEmployeeSaved::fromJson(Json::parse(R"({"employee": {"id": 5}, "pin": "482913"})"));
    EXPECT_EQ(s.pin, "482913");
    EXPECT_EQ(s.employee.id, 5);
    EXPECT_FALSE(s.toString().contains("482913"));
    EXPECT_EQ(pv::PosEmployeeSaved::fromJson(Json::parse(R"({"employee": 3})")).employee.role, "caissier");
}

TEST(PosEmployeeLogPage, Defaults)
{
    const auto p = pv::PosEmployeeLogPage::fromJson(Json::parse(
        R"({"logs": [{"id": 1, "action": "open_drawer", "amount": "12,5"}, {"action": "x", "action_label": ""}],
            "actions": {"open_drawer": "Tiroir ouvert"}})"));
    ASSERT_EQ(p.logs.size(), 2);
    EXPECT_EQ(p.logs[0].actionLabel, "open_drawer");
    EXPECT_EQ(p.logs[1].actionLabel, "");
    EXPECT_EQ(p.logs[0].amount, 12.5);
    EXPECT_EQ(p.page, 1);
    EXPECT_EQ(p.lastPage, 1);
    EXPECT_EQ(pv::textMapValue(p.actionLabels, "open_drawer"), "Tiroir ouvert");

    const auto c = pv::PosEmployeeCandidates::fromJson(
        Json::parse(R"({"users": [{"id": 1}], "hr_employees": {"data": [{"id": 2, "user_id": "9"}]}})"));
    EXPECT_EQ(c.users.size(), 1);
    ASSERT_EQ(c.hrEmployees.size(), 1);
    EXPECT_EQ(c.hrEmployees[0].userId, 9);
}

TEST(StoreLocation, AddressLineAndList)
{
    struct Case { const char *json; const char *line; };
    const Case cases[] = {
        {R"({"address": "Rue Haute 1", "postal_code": "5000", "city": "Namur"})", "Rue Haute 1, 5000 Namur"},
        {R"({"address": "Rue Haute 1", "city": "Namur"})", "Rue Haute 1, Namur"},
        {R"({"address": "", "postal_code": "5000", "city": "Namur"})", ""},
        {R"({"city": "Namur"})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::StoreLocation::fromJson(Json::parse(c.json)).addressLine(), c.line);
    }

    const auto list = pv::StoreLocationList::fromAnswer(
        Json::parse(R"({"data": [{"id": 1, "is_active": 0}, {"id": 2, "receipt_qr_enabled": "on"}]})"));
    EXPECT_EQ(list.invoiceMode, "continuous");
    ASSERT_EQ(list.active().size(), 1);
    EXPECT_TRUE(list.active()[0].receiptQrEnabled);
    EXPECT_EQ(pv::StoreLocationList::fromAnswer(Json::parse(R"({"invoice_mode": "per_location"})")).invoiceMode,
              "per_location");
}
