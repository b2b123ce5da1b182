#include "features/common/party/customer_fields.h"

namespace pv::party {

std::optional<QString> customerCountryCode(const Customer &c)
{
    if (!c.country)
        return std::nullopt;
    if (c.country->isoCode && !c.country->isoCode->isEmpty())
        return c.country->isoCode;
    return c.country->code.isEmpty() ? std::nullopt : std::optional<QString>(c.country->code);
}

QString customerRawVat(const Customer &c)
{
    const Json &raw = c.raw.get();
    for (const char *key : {"company_identification", "vat_number"})
        if (raw.is_object() && raw.contains(key) && raw[key].is_string() && !raw[key].get<std::string>().empty())
            return QString::fromStdString(raw[key].get<std::string>());
    return {};
}

bool customerVatInvalid(const Customer &c)
{
    return c.enterpriseStatus && c.enterpriseStatus->viesValid == std::optional<bool>(false)
           && (c.isIntracom || c.vatReasonId);
}

} // namespace pv::party
