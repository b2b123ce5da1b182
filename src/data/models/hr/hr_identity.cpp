#include "data/models/hr/hr_identity.h"

#include "data/models/hr/hr_blank.h"
#include "data/models/hr/hr_log_labels.h"
#include "core/json/json_helpers.h"

namespace pv {

namespace {

std::optional<QString> blankText(const Json &json, std::string_view key)
{
    return hrBlank(asTextOrNull(field(json, key)));
}

} // namespace

HrCardFields HrCardFields::fromJson(const Json &json)
{
    HrCardFields f;
    f.firstName = blankText(json, "first_name");
    f.lastName = blankText(json, "last_name");
    f.nationalNumber = blankText(json, "national_number");
    f.birthDate = asDateTime(field(json, "birth_date"));
    f.nationality = blankText(json, "nationality");
    f.sex = blankText(json, "sex");
    f.cardNumber = blankText(json, "card_number");
    f.validUntil = asDateTime(field(json, "valid_until"));
    f.address = blankText(json, "address");
    f.postcode = blankText(json, "postcode");
    f.city = blankText(json, "city");
    return f;
}

HrIdCardDetection HrIdCardDetection::fromJson(const Json &json)
{
    HrIdCardDetection d;
    d.ok = asBool(field(json, "ok"), true);
    d.fields = HrCardFields::fromJson(asMap(field(json, "fields")));
    return d;
}

HrIdCardUpload HrIdCardUpload::fromJson(const Json &json)
{
    return HrIdCardUpload{asBool(field(json, "ok"), true)};
}

HrEidPair HrEidPair::fromJson(const Json &json)
{
    HrEidPair p;
    p.ok = asBool(field(json, "ok"), true);
    const Json &code = field(json, "code");
    if (code.is_number()) {
        // asInt drops the decimal part of a number.
        p.code = QString::number(asInt(code)).rightJustified(6, QLatin1Char('0'));
    } else {
        p.code = asText(code);
    }
    return p;
}

HrEidResult HrEidResult::fromJson(const Json &json)
{
    HrEidResult r;
    r.ready = asBool(field(json, "ready"));
    if (auto fields = asMapOrNull(field(json, "fields")))
        r.fields = HrCardFields::fromJson(*fields);
    return r;
}

HrBankDetection HrBankDetection::fromJson(const Json &json)
{
    HrBankDetection b;
    b.found = asBool(field(json, "found"));
    b.bankCode = asTextOrNull(field(json, "bank_code"));
    b.name = asTextOrNull(field(json, "name"));
    b.bic = asTextOrNull(field(json, "bic"));
    b.bgColor = asTextOrNull(field(json, "bg_color"));
    b.icon = asTextOrNull(field(json, "icon"));
    return b;
}

HrLogEntry HrLogEntry::fromJson(const Json &json)
{
    HrLogEntry e;
    e.action = asText(field(json, "action"));
    e.label = hrLogActionLabel(e.action, asTextOrNull(field(json, "label")));
    e.by = asTextOrNull(field(json, "by"));
    e.at = asTextOrNull(field(json, "at"));
    e.changes = asStringList(field(json, "changes"));
    return e;
}

HrEmployeeLogs HrEmployeeLogs::fromJson(const Json &json)
{
    HrEmployeeLogs l;
    l.locked = asBool(field(json, "locked"));
    l.logs = mapList(field(json, "logs"), HrLogEntry::fromJson);
    return l;
}

} // namespace pv
