#include "data/models/hr/hr_employee.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pv::HrEmployee;
using pv::Json;

namespace {

std::vector<std::string> employeeKeys(const Json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace

TEST(HrEmployee, AlternativeKeysAndDefaults)
{
    const auto e = HrEmployee::fromJson(Json::parse(R"({
        "id": "14", "last_name": "Dubois", "photo_url": null, "avatar": "a.png",
        "user": {"id": 7, "name": "Marie"}, "pfi_unemployment_compensation": false,
        "pfi": {"percentage": "62,5"}, "badge": {"id": 99, "pin_set": 1},
        "hourly_rate": "15,75", "hired_at": "2023-02-01"})"));
    EXPECT_EQ(e.id, 14);
    EXPECT_EQ(e.firstName, QString());
    EXPECT_EQ(e.fullName(), QStringLiteral("Dubois"));
    EXPECT_EQ(e.photoUrl, QStringLiteral("a.png"));
    EXPECT_EQ(e.userId, 7);
    ASSERT_TRUE(e.user);
    EXPECT_EQ(e.user->name, QStringLiteral("Marie"));
    EXPECT_TRUE(e.isActive);
    EXPECT_EQ(e.pfiUnemploymentCompensation, false);
    ASSERT_TRUE(e.pfi);
    EXPECT_EQ(e.pfi->percentage, 63);
    ASSERT_TRUE(e.badge);
    EXPECT_EQ(e.badge->id, 99);
    EXPECT_TRUE(e.badge->pinSet);
    EXPECT_EQ(e.hourlyRate, 15.75);

    const auto bare = HrEmployee::fromJson(Json::parse(R"({"user": "7", "user_id": null, "pfi": 3})"));
    EXPECT_FALSE(bare.userId);
    EXPECT_FALSE(bare.user);
    EXPECT_FALSE(bare.pfiUnemploymentCompensation);
    EXPECT_FALSE(bare.pfi);
    EXPECT_EQ(bare.fullName(), QString());
    // An explicit user_id wins over the nested user.
    EXPECT_EQ(HrEmployee::fromJson(Json::parse(R"({"user_id": 3, "user": {"id": 7}})")).userId, 3);
}

TEST(HrEmployee, ContractKindsAndFullName)
{
    struct Case
    {
        const char *json;
        QString fullName;
        bool monthly, hourly, pfi;
    };
    const Case cases[] = {
        {R"({"first_name": "Ann", "last_name": "Lee", "contract_type": "monthly"})", "Ann Lee", true, false, false},
        {R"({"first_name": " Ann ", "last_name": "  ", "contract_type": "hourly"})", " Ann ", false, true, false},
        {R"({"first_name": "Ann", "contract_type": "pfi"})", "Ann", false, false, true},
        {R"({"contract_type": "Monthly"})", "", false, false, false},
        {R"({})", "", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto e = HrEmployee::fromJson(Json::parse(c.json));
        EXPECT_EQ(e.fullName(), c.fullName);
        EXPECT_EQ(e.isMonthly(), c.monthly);
        EXPECT_EQ(e.isHourly(), c.hourly);
        EXPECT_EQ(e.isPfi(), c.pfi);
    }
}

TEST(HrEmployee, PayloadWritesAllKeysInOrderUnderTheBlankRule)
{
    auto e = HrEmployee::fromJson(Json::parse(R"({
        "id": 3, "first_name": "  Jean ", "email": "   ", "iban": " BE12 ", "phone": null,
        "weekly_hours": 38, "contract_start": "2024-03-01", "is_active": "0",
        "pfi_percentage": 70, "photo_url": "x.png", "pin_set": true, "has_card": true})"));
    const Json p = e.toPayload();
    const std::vector<std::string> expected = {
        "first_name", "last_name", "email", "phone", "job_title", "contract_type",
        "hourly_rate", "monthly_salary", "weekly_hours", "national_number", "iban",
        "paritary_committee", "category", "experience_years", "hired_at", "address",
        "postcode", "city", "work_location", "registered_office", "regional_program",
        "meal_voucher_value", "meal_voucher_employee_part", "user_id", "is_active",
        "contract_start", "contract_end", "trial_end", "contract_reference",
        "pfi_unemployment_compensation", "pfi_percentage", "pfi_allowance_gross",
        "pfi_allowance_net"};
    EXPECT_EQ(employeeKeys(p), expected);
    EXPECT_EQ(p["first_name"], "Jean");
    EXPECT_TRUE(p["email"].is_null());
    EXPECT_EQ(p["iban"], "BE12");
    EXPECT_TRUE(p["hired_at"].is_null());
    EXPECT_EQ(p["contract_start"], "2024-03-01");
    EXPECT_EQ(p["is_active"], false);
    EXPECT_EQ(p["weekly_hours"], 38.0);
    EXPECT_EQ(p["pfi_percentage"], 70);
    EXPECT_EQ(e.toJson(), p);
}
