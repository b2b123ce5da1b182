#include "data/models/parties/party_peppol.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QStringList>

namespace pv {

PartyPeppol PartyPeppol::fromJson(const Json &map)
{
    PartyPeppol p;
    p.enabled = asBool(field(map, "enabled"));
    p.scheme = asTextOrNull(field(map, "scheme"));
    p.identifier = asTextOrNull(field(map, "identifier"));
    p.validatedAt = asDateTime(field(map, "validated_at"));
    p.hasIdentity = asBool(field(map, "has_identity"));
    p.raw = rawMap(map);
    return p;
}

Json PartyPeppol::toJson() const
{
    Json j = Json::object();
    j["enabled"] = enabled;
    j["scheme"] = jsonOrNull(scheme);
    j["identifier"] = jsonOrNull(identifier);
    j["validated_at"] = isoOrNull(validatedAt);
    j["has_identity"] = hasIdentity;
    return j;
}

QString CustomerDeliveryAddress::oneLine() const
{
    QStringList parts;
    const QString street = address.trimmed();
    if (!street.isEmpty())
        parts << street;
    const QString place = (postalCode.trimmed() + QLatin1Char(' ') + city.trimmed()).trimmed();
    if (!place.isEmpty())
        parts << place;
    const QString country = countryName.value_or(QString()).trimmed();
    if (!country.isEmpty())
        parts << country;
    return parts.join(QStringLiteral(", "));
}

CustomerDeliveryAddress CustomerDeliveryAddress::fromJson(const Json &map)
{
    const Json &country = field(map, "country"); // field() of a non-map is null

    CustomerDeliveryAddress a;
    a.id = asInt(field(map, "id"));
    a.customerId = asIntOrNull(field(map, "customer_id"));
    a.label = asTextOrNull(field(map, "label"));
    a.recipient = asTextOrNull(field(map, "recipient"));
    a.address = asText(field(map, "address"));
    a.postalCode = asText(field(map, "postal_code"));
    a.city = asText(field(map, "city"));
    a.countryId = asIntOrNull(field(map, "country_id"));
    a.countryCode = asTextOrNull(firstPresent({field(map, "country_code"), field(country, "code")}));
    a.countryName = asTextOrNull(firstPresent({field(map, "country_name"), field(country, "name")}));
    a.phone = asTextOrNull(field(map, "phone"));
    a.instructions = asTextOrNull(field(map, "instructions"));
    a.isDefault = asBool(field(map, "is_default"));
    a.source = asTextOrNull(field(map, "source"));
    a.storeCustomerAddressId = asIntOrNull(field(map, "store_customer_address_id"));
    a.updatedAt = asDateTime(field(map, "updated_at"));
    a.raw = rawMap(map);
    return a;
}

Json CustomerDeliveryAddress::toJson() const
{
    Json j = Json::object();
    j["label"] = jsonOrNull(label);
    j["recipient"] = jsonOrNull(recipient);
    j["address"] = jsonText(address);
    j["postal_code"] = jsonText(postalCode);
    j["city"] = jsonText(city);
    j["country_id"] = jsonOrNull(countryId);
    j["phone"] = jsonOrNull(phone);
    j["instructions"] = jsonOrNull(instructions);
    j["is_default"] = isDefault;
    return withoutNulls(j);
}

} // namespace pv
