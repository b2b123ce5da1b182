#include "data/models/parties/enterprise_status.h"

#include "core/json/json_helpers.h"
#include "data/models/parties/json_bool_only.h"

namespace pv {

RetainmentDetail RetainmentDetail::fromJson(const Json &map)
{
    RetainmentDetail r;
    r.status = asTextOrNull(field(map, "status"));
    r.fiscalPct = asIntOrNull(field(map, "fiscal_pct"));
    r.socialPct = asIntOrNull(field(map, "social_pct"));
    r.expiresAt = asDateTime(field(map, "expires_at"));
    r.checkedAt = asDateTime(field(map, "checked_at"));
    return r;
}

std::optional<RetainmentDetail> RetainmentDetail::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

std::optional<PeppolDetail> PeppolDetail::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> identifier = asTextOrNull(field(value, "identifier"));
    if (!identifier)
        return std::nullopt;
    PeppolDetail d;
    d.identifier = *identifier;
    d.smlHost = asTextOrNull(field(value, "sml_host"));
    d.smpHost = asTextOrNull(field(value, "smp_host"));
    d.serviceGroupUrl = asTextOrNull(field(value, "service_group_url"));
    const Json &types = field(value, "document_types");
    if (types.is_array()) {
        for (const Json &item : types)
            d.documentTypes.append(asText(item));
    }
    d.registered = jsonBoolOnly(field(value, "registered"));
    d.checkedAt = asDateTime(field(value, "checked_at"));
    return d;
}

EnterpriseStatus EnterpriseStatus::fromJson(const Json &map)
{
    EnterpriseStatus s;
    s.activityStatus = asText(field(map, "activity_status"), QStringLiteral("unknown"));
    s.registryStatusLabel = asTextOrNull(field(map, "registry_status_label"));
    s.inactiveSince = asDateTime(field(map, "inactive_since"));
    s.viesValid = jsonBoolOnly(field(map, "vies_valid"));
    s.viesCheckedAt = asDateTime(field(map, "vies_checked_at"));
    s.peppolRegistered = jsonBoolOnly(field(map, "peppol_registered"));
    s.checkedAt = asDateTime(field(map, "checked_at"));
    s.fresh = asBool(field(map, "fresh"));
    s.officialName = asTextOrNull(field(map, "official_name"));
    s.peppol = PeppolDetail::fromJsonOrNull(field(map, "peppol"));
    s.retainment = RetainmentDetail::fromJsonOrNull(field(map, "retainment"));
    s.retainmentApplicable = asBool(field(map, "retainment_applicable"));
    return s;
}

std::optional<EnterpriseStatus> EnterpriseStatus::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

} // namespace pv
