#include "data/models/parties/customer_groups.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

std::optional<QString> trimmedOrNull(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

CustomerGroup CustomerGroup::fromJson(const Json &map)
{
    CustomerGroup g;
    g.id = asInt(field(map, "id"));
    g.token = asText(field(map, "token"));
    g.name = asText(field(map, "name"));
    g.color = asTextOrNull(field(map, "color")).value_or(QString::fromLatin1(kServerGroupColor));
    g.icon = asTextOrNull(field(map, "icon"));
    g.description = asTextOrNull(field(map, "description"));
    g.isActive = asBool(field(map, "is_active"), true);
    g.count = asInt(firstOf(map, {"customers_count", "count"}));
    return g;
}

Json CustomerGroup::payload(const QString &name, const std::optional<QString> &color,
                            const std::optional<QString> &icon, const std::optional<QString> &description,
                            bool isActive)
{
    Json j = Json::object();
    j["name"] = jsonText(name.trimmed());
    j["color"] = jsonOrNull(color);
    j["icon"] = jsonOrNull(trimmedOrNull(icon));
    j["description"] = jsonOrNull(trimmedOrNull(description));
    j["is_active"] = isActive;
    return j;
}

std::optional<QString> CustomerGroupMember::moveNotice() const
{
    if (!otherGroupName)
        return std::nullopt;
    return pv::tr("Actuellement dans ce groupe : il en sera retiré");
}

CustomerGroupMember CustomerGroupMember::fromJson(const Json &map)
{
    const Json &other = field(map, "other_group"); // null unless a map

    CustomerGroupMember m;
    m.id = asInt(field(map, "id"));
    m.name = asText(field(map, "name"));
    m.company = asTextOrNull(field(map, "company"));
    m.email = asTextOrNull(field(map, "email"));
    m.code = asTextOrNull(field(map, "code"));
    m.avatar = asTextOrNull(field(map, "avatar"));
    m.otherGroupName = asTextOrNull(field(other, "name"));
    m.otherGroupColor = asTextOrNull(field(other, "color"));
    return m;
}

CustomerListingRow CustomerListingRow::fromJson(const Json &map)
{
    CustomerListingRow r;
    r.customerId = asInt(field(map, "customer_id"));
    r.customerCode = asTextOrNull(field(map, "customer_code"));
    r.customerName = asText(field(map, "customer_name"));
    r.customerLogo = asTextOrNull(field(map, "customer_logo"));
    r.country = asTextOrNull(field(map, "country"));
    r.countryName = asTextOrNull(field(map, "country_name"));
    r.vatNumber = asTextOrNull(field(map, "vat_number"));
    r.totalHt = asDouble(field(map, "total_ht"));
    r.totalTva = asDouble(field(map, "total_tva"));
    r.docCount = asInt(field(map, "doc_count"));
    r.documents = asMapList(field(map, "documents"));
    r.raw = rawMap(map);
    return r;
}

Json CustomerListingRow::toJson() const
{
    Json j = Json::object();
    j["customer_id"] = customerId;
    j["customer_code"] = jsonOrNull(customerCode);
    j["customer_name"] = jsonText(customerName);
    j["customer_logo"] = jsonOrNull(customerLogo);
    j["country"] = jsonOrNull(country);
    j["country_name"] = jsonOrNull(countryName);
    j["vat_number"] = jsonOrNull(vatNumber);
    j["total_ht"] = totalHt;
    j["total_tva"] = totalTva;
    j["doc_count"] = docCount;
    j["documents"] = documents;
    return j;
}

CustomerListingSection CustomerListingSection::fromJson(const Json &map)
{
    CustomerListingSection s;
    s.items = mapList(field(map, "items"), CustomerListingRow::fromJson);
    s.totalHt = asDouble(field(map, "total_ht"));
    s.totalTva = asDouble(field(map, "total_tva"));
    s.count = asInt(field(map, "count"));
    return s;
}

Json CustomerListingSection::toJson() const
{
    Json j = Json::object();
    j["items"] = jsonList(items);
    j["total_ht"] = totalHt;
    j["total_tva"] = totalTva;
    j["count"] = count;
    return j;
}

QString CustomerListing::nationalTitle()
{
    return pv::tr("Listing TVA National");
}

QString CustomerListing::intracomTitle()
{
    return pv::tr("Listing Intracommunautaire");
}

CustomerListing CustomerListing::fromJson(const Json &map)
{
    CustomerListing l;
    l.year = asInt(field(map, "year"));
    l.national = CustomerListingSection::fromJson(field(map, "national"));
    l.intracom = CustomerListingSection::fromJson(field(map, "intracom"));
    return l;
}

Json CustomerListing::toJson() const
{
    Json j = Json::object();
    j["year"] = year;
    j["national"] = national.toJson();
    j["intracom"] = intracom.toJson();
    return j;
}

} // namespace pv
