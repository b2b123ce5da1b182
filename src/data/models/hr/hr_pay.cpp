#include "data/models/hr/hr_pay.h"

#include "core/json/json_helpers.h"

#include <algorithm>
#include <cmath>

namespace pv {

HrJointCommittee HrJointCommittee::fromJson(const Json &json)
{
    HrJointCommittee c;
    c.code = asText(field(json, "code"));
    c.label = asText(field(json, "label"));
    c.name = asTextOrNull(field(json, "name"));
    c.sector = asTextOrNull(field(json, "sector"));
    return c;
}

HrPosition HrPosition::fromJson(const Json &json)
{
    HrPosition p;
    p.id = asInt(field(json, "id"));
    p.name = asText(field(json, "name"));
    p.category = asTextOrNull(field(json, "category"));
    p.paritaryCommitteeCode = asTextOrNull(field(json, "paritary_committee_code"));
    return p;
}

HrSalaryScale HrSalaryScale::fromJson(const Json &json)
{
    HrSalaryScale s;
    s.found = asBool(field(json, "found"));
    s.cp = asTextOrNull(field(json, "cp"));
    s.category = asTextOrNull(field(json, "category"));
    s.scale = asTextOrNull(field(json, "scale"));
    s.seniority = asIntOrNull(field(json, "seniority"));
    s.monthlyAmount = asDoubleOrNull(field(json, "monthly_amount"));
    s.effectiveFrom = asDateTime(field(json, "effective_from"));
    s.source = asTextOrNull(field(json, "source"));
    return s;
}

HrPfiScale HrPfiScale::fromJson(const Json &json)
{
    return HrPfiScale{asTextOrNull(field(json, "scale"))};
}

HrPfiComputed HrPfiComputed::fromJson(const Json &json)
{
    HrPfiComputed c;
    c.withUnemploymentCompensation = asBool(field(json, "with_unemployment_compensation"), true);
    const double percentage = asDouble(field(json, "percentage"), 60.0);
    // std::round takes halves away from zero (62.5 gives 63). The value is
    // bounded first: converting a double beyond qint64 is undefined.
    constexpr double kLimit = 1e9;
    c.percentage = std::isfinite(percentage) ? qint64(std::round(std::clamp(percentage, -kLimit, kLimit))) : 60;
    c.reference = asDouble(field(json, "reference"));
    c.hourly = asDouble(field(json, "hourly"));
    c.weeklyHours = asDouble(field(json, "weekly_hours"), 38.0);
    c.allowanceGross = asDouble(field(json, "allowance_gross"));
    c.allowanceNet = asDouble(field(json, "allowance_net"));
    c.base = asDouble(field(json, "base"));
    c.primeGross = asDouble(field(json, "prime_gross"));
    c.withholdingRate = asDouble(field(json, "withholding_rate"));
    c.withholding = asDouble(field(json, "withholding"));
    c.primeNet = asDouble(field(json, "prime_net"));
    c.traineeNet = asDouble(field(json, "trainee_net"));
    c.percentageSource = asTextOrNull(field(json, "percentage_source"));
    c.shopDefaultPercentage = asDoubleOrNull(field(json, "shop_default_percentage"));
    c.referenceSource = asTextOrNull(field(json, "reference_source"));
    if (auto scale = asMapOrNull(field(json, "scale")))
        c.scale = HrPfiScale::fromJson(*scale);
    return c;
}

HrPfiRow HrPfiRow::fromJson(const Json &json)
{
    HrPfiRow r;
    r.percentage = asInt(field(json, "percentage"));
    r.primeGross = asDouble(field(json, "prime_gross"));
    r.primeNet = asDouble(field(json, "prime_net"));
    r.traineeNet = asDouble(field(json, "trainee_net"));
    return r;
}

HrPfiPreview HrPfiPreview::fromJson(const Json &json)
{
    HrPfiPreview p;
    p.computed = HrPfiComputed::fromJson(asMap(field(json, "computed")));
    p.table = mapList(field(json, "table"), HrPfiRow::fromJson);
    return p;
}

} // namespace pv
