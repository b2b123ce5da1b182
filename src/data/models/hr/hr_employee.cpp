#include "data/models/hr/hr_employee.h"

#include "data/models/first_present.h"
#include "data/models/hr/hr_blank.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

HrEmployeeUser HrEmployeeUser::fromJson(const Json &json)
{
    HrEmployeeUser u;
    u.id = asInt(field(json, "id"));
    u.name = asText(field(json, "name"));
    u.email = asTextOrNull(field(json, "email"));
    u.avatar = asTextOrNull(field(json, "avatar"));
    return u;
}

HrEmployee HrEmployee::fromJson(const Json &json)
{
    HrEmployee e;
    e.contractStart = asDateTime(field(json, "contract_start"));
    e.contractEnd = asDateTime(field(json, "contract_end"));
    e.trialEnd = asDateTime(field(json, "trial_end"));
    e.contractReference = asTextOrNull(field(json, "contract_reference"));
    if (const Json &v = field(json, "pfi_unemployment_compensation"); !v.is_null())
        e.pfiUnemploymentCompensation = asBool(v);
    e.pfiPercentage = asIntOrNull(field(json, "pfi_percentage"));
    e.pfiAllowanceGross = asDoubleOrNull(field(json, "pfi_allowance_gross"));
    e.pfiAllowanceNet = asDoubleOrNull(field(json, "pfi_allowance_net"));
    if (auto pfi = asMapOrNull(field(json, "pfi")))
        e.pfi = HrPfiComputed::fromJson(*pfi);
    e.photoUrl = asTextOrNull(firstOf(json, {"photo_url", "avatar"}));
    e.pinSet = asBool(field(json, "pin_set"));
    e.nfcUid = asTextOrNull(field(json, "nfc_uid"));
    e.timeTrackingExempt = asBool(field(json, "time_tracking_exempt"));
    e.exemptReason = asTextOrNull(field(json, "exempt_reason"));
    e.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    e.invitedAt = asDateTime(field(json, "invited_at"));
    e.appLinkedAt = asDateTime(field(json, "app_linked_at"));
    if (auto badge = asMapOrNull(field(json, "badge")))
        e.badge = HrEmployeeBadge::fromJson(*badge);
    e.id = asInt(field(json, "id"));
    e.firstName = asText(field(json, "first_name"));
    e.lastName = asTextOrNull(field(json, "last_name"));
    e.email = asTextOrNull(field(json, "email"));
    e.phone = asTextOrNull(field(json, "phone"));
    e.jobTitle = asTextOrNull(field(json, "job_title"));
    e.contractType = asTextOrNull(field(json, "contract_type"));
    e.hourlyRate = asDoubleOrNull(field(json, "hourly_rate"));
    e.monthlySalary = asDoubleOrNull(field(json, "monthly_salary"));
    e.weeklyHours = asDoubleOrNull(field(json, "weekly_hours"));
    e.nationalNumber = asTextOrNull(field(json, "national_number"));
    e.iban = asTextOrNull(field(json, "iban"));
    e.paritaryCommittee = asTextOrNull(field(json, "paritary_committee"));
    e.category = asTextOrNull(field(json, "category"));
    e.experienceYears = asIntOrNull(field(json, "experience_years"));
    e.hiredAt = asDateTime(field(json, "hired_at"));
    e.address = asTextOrNull(field(json, "address"));
    e.postcode = asTextOrNull(field(json, "postcode"));
    e.city = asTextOrNull(field(json, "city"));
    e.workLocation = asTextOrNull(field(json, "work_location"));
    e.registeredOffice = asTextOrNull(field(json, "registered_office"));
    e.regionalProgram = asTextOrNull(field(json, "regional_program"));
    e.mealVoucherValue = asDoubleOrNull(field(json, "meal_voucher_value"));
    e.mealVoucherEmployeePart = asDoubleOrNull(field(json, "meal_voucher_employee_part"));
    e.isActive = asBool(field(json, "is_active"), true);
    const Json &user = field(json, "user");
    e.userId = asIntOrNull(firstPresent({field(json, "user_id"), field(user, "id")}));
    if (auto userMap = asMapOrNull(user))
        e.user = HrEmployeeUser::fromJson(*userMap);
    e.cardLocked = asBool(field(json, "card_locked"));
    e.hasCard = asBool(field(json, "has_card"));
    e.hasCardBack = asBool(field(json, "has_card_back"));
    return e;
}

Json HrEmployee::toPayload() const
{
    Json p = Json::object();
    p["first_name"] = jsonText(firstName.trimmed());
    p["last_name"] = jsonOrNull(hrBlank(lastName));
    p["email"] = jsonOrNull(hrBlank(email));
    p["phone"] = jsonOrNull(hrBlank(phone));
    p["job_title"] = jsonOrNull(hrBlank(jobTitle));
    p["contract_type"] = jsonOrNull(hrBlank(contractType));
    p["hourly_rate"] = jsonOrNull(hourlyRate);
    p["monthly_salary"] = jsonOrNull(monthlySalary);
    p["weekly_hours"] = jsonOrNull(weeklyHours);
    p["national_number"] = jsonOrNull(hrBlank(nationalNumber));
    p["iban"] = jsonOrNull(hrBlank(iban));
    p["paritary_committee"] = jsonOrNull(hrBlank(paritaryCommittee));
    p["category"] = jsonOrNull(hrBlank(category));
    p["experience_years"] = jsonOrNull(experienceYears);
    p["hired_at"] = apiDateOrNull(hiredAt);
    p["address"] = jsonOrNull(hrBlank(address));
    p["postcode"] = jsonOrNull(hrBlank(postcode));
    p["city"] = jsonOrNull(hrBlank(city));
    p["work_location"] = jsonOrNull(hrBlank(workLocation));
    p["registered_office"] = jsonOrNull(hrBlank(registeredOffice));
    p["regional_program"] = jsonOrNull(hrBlank(regionalProgram));
    p["meal_voucher_value"] = jsonOrNull(mealVoucherValue);
    p["meal_voucher_employee_part"] = jsonOrNull(mealVoucherEmployeePart);
    p["user_id"] = jsonOrNull(userId);
    p["is_active"] = isActive;
    p["contract_start"] = apiDateOrNull(contractStart);
    p["contract_end"] = apiDateOrNull(contractEnd);
    p["trial_end"] = apiDateOrNull(trialEnd);
    p["contract_reference"] = jsonOrNull(hrBlank(contractReference));
    p["pfi_unemployment_compensation"] = jsonOrNull(pfiUnemploymentCompensation);
    p["pfi_percentage"] = jsonOrNull(pfiPercentage);
    p["pfi_allowance_gross"] = jsonOrNull(pfiAllowanceGross);
    p["pfi_allowance_net"] = jsonOrNull(pfiAllowanceNet);
    return p;
}

} // namespace pv
