#include "data/models/hr/hr_clocking.h"
#include "data/models/hr/hr_leaves.h"
#include "data/models/hr/hr_prestations.h"
#include "data/models/hr/hr_shifts.h"
#include "data/models/hr/hr_time.h"
#include "core/json/json_helpers.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(HrShift, StatusOpenShiftsAndMinutes)
{
    struct Case
    {
        const char *json;
        QString status;
        bool published;
        qint64 breakMinutes;
    };
    const Case cases[] = {
        {R"({})", "draft", false, 0},
        {R"({"status": null, "break_minutes": "30"})", "draft", false, 30},
        {R"({"status": "", "break_minutes": 30.0})", "draft", false, 30},
        {R"({"status": "Published"})", "Published", false, 0},
        {R"({"status": "published", "break_minutes": "x"})", "published", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = HrShift::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.isPublished(), c.published);
        EXPECT_EQ(s.breakMinutes, c.breakMinutes);
    }
    const auto open = HrShift::fromJson(Json::parse(R"({"employee_id": null, "team": 3, "location": {"id": 2, "name": "Gare"}})"));
    EXPECT_FALSE(open.employeeId);
    EXPECT_FALSE(open.employee);
    EXPECT_FALSE(open.team);
    ASSERT_TRUE(open.location);
    EXPECT_EQ(open.location->name, QStringLiteral("Gare"));

    const auto page = HrShiftsPage::fromJson(Json::parse(R"({"shifts": [{"id": 1}, "x", {"id": 2}]})"));
    EXPECT_EQ(page.shifts.size(), 2);
    EXPECT_TRUE(page.totalsByEmployee.isEmpty());
    EXPECT_FALSE(HrShiftTotals::fromJson(Json::object()).deltaMinutes);

    EXPECT_EQ(HrShift::payload(QDate(2024, 5, 6), QStringLiteral("09:00"), QStringLiteral("17:00"),
                               std::nullopt, 2, std::nullopt, 30, QStringLiteral("  Caisse "), std::nullopt,
                               QStringLiteral(" "), QString())
                  .dump(),
              R"({"date":"2024-05-06","start_time":"09:00","end_time":"17:00","employee_id":null,"team_id":2,"store_location_id":null,"break_minutes":30,"position":"Caisse","code_id":null,"color":null,"note":null})");
}

TEST(HrLeave, TypesRequestsAndBalances)
{
    const auto type = HrLeaveType::fromJson(Json::parse(R"({"id": 4, "code": " ca ", "sort_order": "late"})"));
    EXPECT_EQ(type.sortOrder, 50);
    EXPECT_TRUE(type.paid);
    EXPECT_TRUE(type.allowHalfDay);
    EXPECT_TRUE(type.isActive);
    EXPECT_EQ(type.toPayload().dump(),
              R"({"code":"CA","label":"","color":"#3B82F6","paid":true,"deducts_balance":false,"requires_document":false,"min_notice_days":0,"allow_half_day":true,"max_consecutive_days":null,"is_active":true,"sort_order":50})");

    struct Case
    {
        const char *json;
        QString status;
        bool attachment;
        size_t conflicts;
    };
    const Case cases[] = {
        {R"({})", "pending", false, 0},
        {R"({"status": "", "attachment_url": "", "conflicts": {"a": 1}})", "pending", false, 0},
        {R"({"status": "approved", "attachment_url": "https://x/y.pdf", "conflicts": [{"id": 1}, "Paul"]})", "approved", true, 2},
        {R"({"conflicts": "Paul"})", "pending", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = HrLeaveRequest::fromJson(Json::parse(c.json));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.isPending(), c.status == u"pending");
        EXPECT_EQ(r.hasAttachment(), c.attachment);
        EXPECT_EQ(r.conflicts.size(), c.conflicts);
    }
    EXPECT_EQ(HrLeaveRequest::payload(3, 4, QDate(2024, 7, 1)).dump(),
              R"({"employee_id":3,"leave_type_id":4,"start_date":"2024-07-01","end_date":"2024-07-01","start_half":null,"end_half":null,"reason":null})");
    EXPECT_EQ(HrLeaveRequest::payload(3, 4, QDate(2024, 7, 1), QDate(2024, 7, 5), QStringLiteral(" pm "),
                                      QStringLiteral(""), QStringLiteral(" Mariage "))
                  .dump(),
              R"({"employee_id":3,"leave_type_id":4,"start_date":"2024-07-01","end_date":"2024-07-05","start_half":"pm","end_half":null,"reason":"Mariage"})");

    const auto balance = HrLeaveBalance::fromJson(Json::parse(R"({
        "leave_type": {"id": 9}, "year": 2024, "entitled_days": "12,5", "taken_days": 2,
        "available_from": "2024-01-01", "expires_at": "2024-12-31", "can_request": null})"));
    EXPECT_EQ(balance.entitledDays, 12.5);
    EXPECT_TRUE(balance.canRequest);
    const auto cleared = balance.copyWith(20, 1.5, std::nullopt, QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                                          std::nullopt, true);
    EXPECT_FALSE(cleared.availableFrom);
    EXPECT_FALSE(cleared.expiresAt);
    EXPECT_EQ(cleared.takenDays, 2);
    EXPECT_EQ(cleared.toPayload().dump(),
              R"({"leave_type_id":9,"entitled_days":20.0,"carried_over_days":1.5,"available_from":null,"expires_at":null,"note":null})");
    const auto kept = balance.copyWith(20, 0, QStringLiteral(" note "), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(kept.toPayload().dump(),
              R"({"leave_type_id":9,"entitled_days":20.0,"carried_over_days":0.0,"available_from":"2024-02-01","expires_at":"2024-12-31","note":"note"})");
    EXPECT_TRUE(HrLeaveBalance::fromJson(Json::object()).toPayload()["leave_type_id"].is_null());

    const auto day = HrLeaveCalendarDay::fromJson(Json::parse(R"({"employees": [{"first_name": "A", "status": null}]})"));
    ASSERT_EQ(day.employees.size(), 1);
    EXPECT_EQ(day.employees[0].status, QStringLiteral("approved"));
}

TEST(HrClocking, EventsBoardDevicesAndPairing)
{
    const auto in = HrClockEvent::fromJson(Json::parse(R"({"device": {"id": 2}})"));
    EXPECT_EQ(in.type, QStringLiteral("in"));
    EXPECT_FALSE(in.withinGeofence);
    EXPECT_EQ(in.device->id, 2);
    EXPECT_EQ(HrClockEvent::fromJson(Json::parse(R"({"within_geofence": 0})")).withinGeofence, false);
    EXPECT_EQ(HrClockEvent::fromJson(Json::parse(R"({"within_geofence": "bof"})")).withinGeofence, false);

    const auto live = HrClockLive::fromJson(Json::parse(R"({"present": [{"state": ""}], "late": [{"shift": {"id": 5}, "minutes_late": "12"}]})"));
    EXPECT_EQ(live.counts.present, 0);
    EXPECT_EQ(live.counts.pendingLeaves, 0);
    ASSERT_EQ(live.present.size(), 1);
    EXPECT_EQ(live.present[0].employee.id, 0);
    EXPECT_EQ(live.present[0].employee.firstName, QString());
    EXPECT_EQ(live.present[0].state, QStringLiteral("in"));
    ASSERT_EQ(live.late.size(), 1);
    EXPECT_EQ(live.late[0].shift->id, 5);
    EXPECT_EQ(live.late[0].minutesLate, 12);

    const auto device = HrDevice::fromJson(Json::parse(R"({"name": "Kiosk", "settings": [1, 2]})"));
    EXPECT_TRUE(device.isActive);
    EXPECT_TRUE(device.settings.is_object());
    EXPECT_TRUE(device.settings.empty());

    struct Case
    {
        const char *json;
        std::optional<QString> code;
        QString deviceName;
    };
    const Case cases[] = {
        {R"({"pairing_code": 7, "device": {"name": "A"}})", QStringLiteral("000007"), QStringLiteral("A")},
        {R"({"pairing_code": 12.0, "name": "Top"})", QStringLiteral("000012"), QStringLiteral("Top")},
        {R"({"pairing_code": "AB12"})", QStringLiteral("AB12"), QString()},
        {R"({"pairing_code": ""})", std::nullopt, QString()},
        {R"({"pairing_code": 12345678})", QStringLiteral("12345678"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto pairing = HrDevicePairing::fromJson(Json::parse(c.json));
        EXPECT_EQ(pairing.pairingCode, c.code);
        EXPECT_EQ(pairing.device.name, c.deviceName);
    }

    EXPECT_EQ(TimeClockEmployee::fromJson(Json::parse(R"({"last_name": "Martin"})")).fullName(), QStringLiteral("Martin"));
    EXPECT_EQ(TimeClockEmployee::fromJson(Json::parse(R"({"first_name": "Léa ", "last_name": "Martin"})")).fullName(),
              QStringLiteral("Léa  Martin"));
    const auto present = TimeClockPresent::fromJson(Json::parse(R"({"state": "break", "employee": 4})"));
    EXPECT_TRUE(present.onBreak());
    EXPECT_FALSE(present.employee);
}

TEST(HrTime, EntriesValidationAndReports)
{
    EXPECT_EQ(HrTimeEntry::fromJson(Json::object()).status, QStringLiteral("open"));
    EXPECT_FALSE(HrTimeEntry::fromJson(Json::object()).isLocked());
    EXPECT_TRUE(HrTimeEntry::fromJson(Json::parse(R"({"status": "validated", "locked_at": "2024-06-01T10:00:00Z"})")).isLocked());
    EXPECT_TRUE(HrTimeEntry::fromJson(Json::parse(R"({"status": "locked"})")).isLocked());
    const auto entry = HrTimeEntry::fromJson(Json::parse(
        R"({"events": [{"type": "out"}, 1], "corrections": [{"field": "start_at", "old_value": 8}]})"));
    ASSERT_EQ(entry.events.size(), 1);
    EXPECT_EQ(entry.events[0].type, QStringLiteral("out"));
    ASSERT_EQ(entry.corrections.size(), 1);
    EXPECT_EQ(entry.corrections[0].field, QStringLiteral("start_at"));
    EXPECT_EQ(entry.corrections[0].oldValue, QStringLiteral("8"));

    struct Case
    {
        const char *json;
        QStringList months;
    };
    const Case cases[] = {
        {R"({"locked_months": "2024-05"})", {QStringLiteral("2024-05")}},
        {R"({"locked_months": ["2024-04", null, "2024-05"]})", {QStringLiteral("2024-04"), QStringLiteral("2024-05")}},
        {R"({"locked_months": 202405})", {}},
        {R"({"locked_months": {"a": 1}})", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(HrTimeEntriesPage::fromJson(Json::parse(c.json)).lockedMonths, c.months);
    }
    EXPECT_EQ(HrTimeEntriesPage::fromJson(Json::object()).totals.workedMinutes, 0);
    EXPECT_TRUE(HrTimeEntriesPage::empty().entries.isEmpty());

    const auto bulk = HrBulkValidation::fromJson(
        Json::parse(R"({"validated": "3", "errors": [{"id": 4}, {"id": "5", "message": 404}, "x"]})"));
    EXPECT_EQ(bulk.validated, 3);
    ASSERT_EQ(bulk.errors.size(), 2);
    EXPECT_EQ(bulk.errors[0], std::make_pair(qint64(4), QString()));
    EXPECT_EQ(bulk.errors[1], std::make_pair(qint64(5), QStringLiteral("404")));

    const auto report = HrTimeReport::fromJson(
        Json::parse(R"({"rows": [{"employee": "A"}, {}], "generated_at": "01/06/2024 10:00"})"));
    EXPECT_EQ(report.rows.size(), 2);
    EXPECT_TRUE(report.integrity.ok);
    EXPECT_EQ(report.generatedAt, QStringLiteral("01/06/2024 10:00"));
}

TEST(HrPrestations, CodesDaysAndMonths)
{
    const auto code = HrPrestationCode::fromJson(Json::parse(R"({"code": " mal ", "status": null})"));
    EXPECT_EQ(code.status, QStringLiteral("worked"));
    EXPECT_EQ(code.sortOrder, 50);
    EXPECT_EQ(code.toPayload().dump(),
              R"({"code":"MAL","label":"","status":"worked","color":"#6366F1","paid":true,"counts_as_worked":false,"requires_document":false,"deducts_leave_type_id":null,"sort_order":50,"is_active":true})");

    const auto fromMap = HrPrestationDays::fromJson(Json::parse(
        R"({"3": {"code": "W", "hours": "7,6"}, "0": {"code": "X"}, "x": {"code": "Y"}, "4": "W", "03": {"code": "S"}})"));
    EXPECT_EQ(fromMap.dayNumbers(), QList<qint64>{3});
    EXPECT_EQ(fromMap.find(3)->code, QStringLiteral("S"));

    const auto fromList = HrPrestationDays::fromJson(Json::parse(
        R"([{"code": "A"}, "text", {"day": 10, "code": "B"}, {"code": "C"}, {"day": 1, "code": "D"}])"));
    EXPECT_EQ(fromList.dayNumbers(), (QList<qint64>{1, 10, 4}));
    EXPECT_EQ(fromList.find(1)->code, QStringLiteral("D"));
    EXPECT_TRUE(HrPrestationDays::fromJson(Json("x")).isEmpty());

    struct Case
    {
        qint64 year, month, days;
    };
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2024, 12, 31}, {2024, 4, 30}, {2024, 13, 31}, {2024, 0, 31}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(hrDaysInMonth(c.year, c.month), c.days);
    }

    const test::FakeClock clock(QDateTime(QDate(2025, 11, 20), QTime(12, 0), Qt::UTC));
    const auto month = HrPrestationsMonth::fromJson(Json::parse(R"({"worked_days": 4, "total_hours": "30,5"})"));
    EXPECT_EQ(month.month, 11);
    EXPECT_EQ(month.year, 2025);
    EXPECT_EQ(month.daysInMonth, 30);
    EXPECT_EQ(month.summary.workedDays, 4);
    EXPECT_EQ(month.summary.totalHours, 30.5);
    const auto february = HrPrestationsMonth::fromJson(
        Json::parse(R"({"month": 2, "year": "2024", "summary": {"worked_days": 1}, "worked_days": 9})"));
    EXPECT_EQ(february.daysInMonth, 29);
    EXPECT_EQ(february.summary.workedDays, 1);
    EXPECT_EQ(HrPrestationsMonth::fromJson(Json::parse(R"({"month": 2, "year": 2023, "days_in_month": "27"})")).daysInMonth, 27);

    const auto overview = HrPrestationsOverview::fromJson(Json::parse(
        R"({"month": 2, "year": 2023, "employees": [{"id": 5, "first_name": "Ana", "days": {"2": {"code": "W"}}}]})"));
    EXPECT_EQ(overview.daysInMonth, 28);
    ASSERT_EQ(overview.employees.size(), 1);
    EXPECT_EQ(overview.employees[0].employee.id, 5);
    EXPECT_EQ(overview.employees[0].employee.firstName, QStringLiteral("Ana"));
    EXPECT_EQ(overview.employees[0].days.dayNumbers(), QList<qint64>{2});
    EXPECT_EQ(overview.totals.totalHours, 0);
}
