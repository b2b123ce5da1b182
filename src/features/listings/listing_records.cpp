#include "features/listings/listing_records.h"

#include "core/json/json_helpers.h"

namespace pv::listings {

namespace {

// The elements of a list key that are maps; absent or null is empty, any
// other type makes the answer unreadable.
template<typename Reader>
auto strictList(const Json &map, const char *key, Reader reader)
{
    using Record = decltype(reader(Json::object()));
    QList<Record> records;
    const Json &value = field(map, key);
    if (value.is_null())
        return records;
    if (!value.is_array())
        throw ListingReadError(key);
    for (const Json &element : value) {
        if (element.is_object())
            records.append(reader(element));
    }
    return records;
}

std::optional<double> decimalOrNone(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return asDouble(value);
}

bool trueUnlessGiven(const Json &value) { return value.is_null() ? true : asBool(value); }

} // namespace

ListingType listingTypeOf(const QString &text) { return text == QLatin1String("intracom") ? ListingType::intracom : ListingType::national; }

QString listingTypeWire(ListingType type) { return type == ListingType::intracom ? QStringLiteral("intracom") : QStringLiteral("national"); }

ListingStatus listingStatusOf(const QString &text)
{
    if (text == QLatin1String("generated"))
        return ListingStatus::generated;
    if (text == QLatin1String("exported"))
        return ListingStatus::exported;
    if (text == QLatin1String("filed"))
        return ListingStatus::filed;
    return ListingStatus::draft;
}

QString listingStatusName(ListingStatus status)
{
    switch (status) {
    case ListingStatus::generated:
        return QStringLiteral("generated");
    case ListingStatus::exported:
        return QStringLiteral("exported");
    case ListingStatus::filed:
        return QStringLiteral("filed");
    case ListingStatus::draft:
        break;
    }
    return QStringLiteral("draft");
}

QString ListingSummary::key() const { return QString::number(year) + QLatin1Char('-') + listingTypeWire(type); }

ListingSummary ListingSummary::fromJson(const Json &json)
{
    ListingSummary s;
    s.id = asIntOrNull(field(json, "id"));
    s.year = int(asInt(field(json, "year")));
    s.type = listingTypeOf(asText(field(json, "type")));
    s.status = listingStatusOf(asText(field(json, "status")));
    s.totalHt = decimalOrNone(field(json, "total_ht"));
    s.totalVat = decimalOrNone(field(json, "total_vat"));
    s.customersCount = asIntOrNull(field(json, "customers_count"));
    s.excludedCount = asIntOrNull(field(json, "excluded_count"));
    s.invalidVatCount = asIntOrNull(field(json, "invalid_vat_count"));
    s.generatedAt = asDateTime(field(json, "generated_at"));
    s.exportedAt = asDateTime(field(json, "exported_at"));
    s.filedAt = asDateTime(field(json, "filed_at"));
    s.filedReference = asTextOrNull(field(json, "filed_reference"));
    s.exportsCount = asInt(field(json, "exports_count"));
    return s;
}

ListingsIndex ListingsIndex::fromJson(const Json &json)
{
    ListingsIndex index;
    const Json &years = field(json, "years");
    if (!years.is_null() && !years.is_array())
        throw ListingReadError("years");
    if (years.is_array()) {
        for (const Json &year : years)
            index.years.append(int(asInt(year)));
    }
    index.nationalAvailable = trueUnlessGiven(field(json, "national_available"));
    index.items = strictList(json, "items", ListingSummary::fromJson);
    return index;
}

bool ListingLine::missingVat() const { return alerts.contains(QStringLiteral("missing_vat")) || vatNumber.trimmed().isEmpty(); }

bool ListingLine::hasAlert() const { return !vatValid || !alerts.isEmpty(); }

ListingLine ListingLine::fromJson(const Json &json)
{
    ListingLine line;
    line.customerId = asInt(field(json, "customer_id"));
    line.customerCode = asTextOrNull(field(json, "customer_code"));
    line.name = asText(field(json, "name"));
    line.vatNumber = asText(field(json, "vat_number"));
    line.country = asTextOrNull(field(json, "country"));
    line.totalHt = asDouble(field(json, "total_ht"));
    line.totalVat = asDouble(field(json, "total_vat"));
    line.docCount = asInt(field(json, "doc_count"));
    line.vatValid = trueUnlessGiven(field(json, "vat_valid"));
    const Json &alerts = field(json, "alerts");
    if (!alerts.is_null() && !alerts.is_array())
        throw ListingReadError("alerts");
    if (alerts.is_array()) {
        for (const Json &alert : alerts)
            line.alerts.append(asText(alert));
    }
    return line;
}

ListingExcluded ListingExcluded::fromJson(const Json &json)
{
    ListingExcluded row;
    row.customerId = asInt(field(json, "customer_id"));
    row.name = asText(field(json, "name"));
    row.vatNumber = asText(field(json, "vat_number"));
    row.totalHt = asDouble(field(json, "total_ht"));
    row.totalVat = asDouble(field(json, "total_vat"));
    return row;
}

ListingExport ListingExport::fromJson(const Json &json)
{
    ListingExport row;
    row.id = asInt(field(json, "id"));
    row.format = asText(field(json, "format"));
    row.filename = asText(field(json, "filename"));
    row.createdAt = asDateTime(field(json, "created_at"));
    row.userName = asTextOrNull(field(json, "user_name"));
    row.totalHt = asDouble(field(json, "total_ht"));
    row.customersCount = asInt(field(json, "customers_count"));
    return row;
}

ListingDetail ListingDetail::fromJson(const Json &json)
{
    ListingDetail detail;
    detail.listing = ListingSummary::fromJson(asMap(field(json, "listing")));
    detail.lines = strictList(json, "lines", ListingLine::fromJson);
    detail.excluded = strictList(json, "excluded", ListingExcluded::fromJson);
    // Read for its shape only: the history has its own request.
    strictList(json, "exports", ListingExport::fromJson);
    const Json alerts = asMap(field(json, "alerts"));
    detail.invalidVat = asInt(field(alerts, "invalid_vat"));
    detail.belowThreshold = asInt(field(alerts, "below_threshold"));
    detail.missingVat = asInt(field(alerts, "missing_vat"));
    return detail;
}

QList<ListingExport> listingExportsOf(const Json &json) { return strictList(json, "exports", ListingExport::fromJson); }

} // namespace pv::listings
