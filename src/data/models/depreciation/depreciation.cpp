#include "data/models/depreciation/depreciation.h"

#include "core/clock.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

bool isPresent(const Json &json, std::string_view key)
{
    return !field(json, key).is_null();
}

QString defaultCurrency()
{
    return QStringLiteral("€");
}

} // namespace

Depreciation Depreciation::fromJson(const Json &json)
{
    Depreciation d;
    d.id = asInt(field(json, "id"));
    d.reference = asText(field(json, "reference"));
    d.name = asText(firstOf(json, {"name", "label", "description"}));

    const Json &category = field(json, "category");
    if (category.is_object()) {
        d.categoryKey = asTextOrNull(field(category, "key"));
        d.categoryLabel = asTextOrNull(field(category, "label"));
    } else {
        d.categoryKey = asTextOrNull(category.is_null() ? field(json, "category_key") : category);
        d.categoryLabel = asTextOrNull(field(json, "category_label"));
    }

    d.acquisitionDate = asDateTime(firstOf(json, {"acquisition_date", "purchase_date", "date"}));
    d.startDate = asDateTime(field(json, "start_date"));
    d.acquisitionCost = asDouble(firstOf(json, {"acquisition_cost", "purchase_amount", "amount"}));
    d.residualValue = asDouble(field(json, "residual_value"));
    d.usefulLifeYears = asInt(firstOf(json, {"useful_life_years", "duration_years"}));
    d.depreciationMethod = asTextOrNull(firstOf(json, {"depreciation_method", "method"}));
    d.annualAmount = asDouble(firstOf(json, {"annual_amount", "annual_depreciation"}));
    d.totalDepreciated = asDouble(firstOf(json, {"total_depreciated", "depreciated_amount"}));
    d.endYear = asIntOrNull(field(json, "end_year"));
    d.status = asTextOrNull(field(json, "status"));
    const Json &document = field(json, "document");
    d.documentId = asIntOrNull(firstPresent({field(json, "document_id"), field(document, "id")}));
    d.documentNumber = asTextOrNull(firstPresent({field(json, "document_number"), field(document, "document_number")}));
    d.notes = asTextOrNull(field(json, "notes"));

    // The server's own figures win; these fallbacks only fill what it left out.
    if (isPresent(json, "progress_percent")) {
        d.progressPercent = asInt(field(json, "progress_percent"));
    } else {
        const double base = d.acquisitionCost - d.residualValue;
        if (base > 0) {
            const double percent = std::round(d.totalDepreciated / base * 100.0);
            d.progressPercent = qint64(std::clamp(percent, 0.0, 100.0));
        }
    }
    if (isPresent(json, "remaining_value"))
        d.remainingValue = asDouble(field(json, "remaining_value"));
    else
        d.remainingValue = std::max(0.0, d.acquisitionCost - d.totalDepreciated);
    return d;
}

bool Depreciation::isCompleted() const
{
    return status == QStringLiteral("completed") || (remainingValue <= 0 && acquisitionCost > 0);
}

Json Depreciation::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["reference"] = jsonText(reference);
    j["name"] = jsonText(name);
    j["category"] = jsonOrNull(categoryKey);
    j["category_label"] = jsonOrNull(categoryLabel);
    j["acquisition_date"] = apiDateOrNull(acquisitionDate);
    j["start_date"] = apiDateOrNull(startDate);
    j["acquisition_cost"] = acquisitionCost;
    j["residual_value"] = residualValue;
    j["useful_life_years"] = usefulLifeYears;
    j["depreciation_method"] = jsonOrNull(depreciationMethod);
    j["annual_amount"] = annualAmount;
    j["total_depreciated"] = totalDepreciated;
    j["remaining_value"] = remainingValue;
    j["progress_percent"] = progressPercent;
    j["end_year"] = jsonOrNull(endYear);
    j["status"] = jsonOrNull(status);
    j["document_id"] = jsonOrNull(documentId);
    j["document_number"] = jsonOrNull(documentNumber);
    j["notes"] = jsonOrNull(notes);
    return withoutNulls(j);
}

DepreciationScheduleRow DepreciationScheduleRow::fromJson(const Json &json)
{
    DepreciationScheduleRow r;
    r.year = asInt(field(json, "year"));
    r.periodStart = asDateTime(field(json, "period_start"));
    r.periodEnd = asDateTime(field(json, "period_end"));
    r.amount = asDouble(field(json, "amount"));
    r.cumulativeAmount = asDouble(firstOf(json, {"cumulative_amount", "cumulative"}));
    r.remainingValue = asDouble(firstOf(json, {"remaining_value", "remaining"}));
    r.status = asTextOrNull(field(json, "status"));
    return r;
}

Json DepreciationScheduleRow::toJson() const
{
    Json j = Json::object();
    j["year"] = year;
    j["period_start"] = apiDateOrNull(periodStart);
    j["period_end"] = apiDateOrNull(periodEnd);
    j["amount"] = amount;
    j["cumulative_amount"] = cumulativeAmount;
    j["remaining_value"] = remainingValue;
    j["status"] = jsonOrNull(status);
    return j;
}

DepreciationDetail DepreciationDetail::fromJson(const Json &json)
{
    const Json *asset = &json;
    if (field(json, "depreciation").is_object())
        asset = &field(json, "depreciation");
    else if (field(json, "data").is_object())
        asset = &field(json, "data");

    DepreciationDetail d;
    d.depreciation = Depreciation::fromJson(*asset);
    d.schedules = mapList(firstPresent({field(json, "schedules"), field(*asset, "schedules"), field(*asset, "schedule")}),
                          DepreciationScheduleRow::fromJson);
    d.currency = asText(firstOf(json, {"currency", "currencySymbol"}), defaultCurrency());
    return d;
}

DepreciationStats DepreciationStats::fromJson(const Json &json)
{
    DepreciationStats s;
    s.totalAssets = asDouble(field(json, "total_assets"));
    s.annualDepreciation = asDouble(field(json, "annual_depreciation"));
    s.activeCount = asInt(field(json, "active_count"));
    s.completedCount = asInt(field(json, "completed_count"));
    s.year = asInt(field(json, "year"));
    return s;
}

Json DepreciationStats::toJson() const
{
    Json j = Json::object();
    j["total_assets"] = totalAssets;
    j["annual_depreciation"] = annualDepreciation;
    j["active_count"] = activeCount;
    j["completed_count"] = completedCount;
    j["year"] = year;
    return j;
}

DepreciationCategory DepreciationCategory::fromJson(const Json &json)
{
    DepreciationCategory c;
    c.key = asText(firstOf(json, {"key", "slug", "id"}));
    c.label = asText(firstOf(json, {"label", "name"}));
    return c;
}

Json DepreciationCategory::toJson() const
{
    Json j = Json::object();
    j["key"] = jsonText(key);
    j["label"] = jsonText(label);
    return j;
}

DepreciationsFeed DepreciationsFeed::fromJson(const Json &json)
{
    DepreciationsFeed f;
    f.depreciations = mapList(firstOf(json, {"depreciations", "data"}), Depreciation::fromJson);
    f.stats = DepreciationStats::fromJson(asMap(field(json, "stats")));
    f.categories = mapList(field(json, "categories"), DepreciationCategory::fromJson);
    f.currency = asText(field(json, "currency"), defaultCurrency());
    return f;
}

Json DepreciationsFeed::toJson() const
{
    Json j = Json::object();
    j["depreciations"] = jsonList(depreciations);
    j["stats"] = stats.toJson();
    j["categories"] = jsonList(categories);
    j["currency"] = jsonText(currency);
    return j;
}

DepreciationSuggestion DepreciationSuggestion::fromJson(const Json &json)
{
    DepreciationSuggestion s;
    s.documentId = asIntOrNull(field(json, "document_id"));
    s.token = asTextOrNull(field(json, "token"));
    s.documentNumber = asText(field(json, "document_number"));
    s.supplier = asTextOrNull(firstOf(json, {"supplier", "supplier_name"}));
    s.name = asText(field(json, "name"));
    s.date = asDateTime(field(json, "date"));
    s.acquisitionCost = asDouble(field(json, "acquisition_cost"));
    s.amountTtc = asDouble(field(json, "amount_ttc"));
    s.category = asText(field(json, "category"), QStringLiteral("other"));
    s.categoryLabel = asTextOrNull(field(json, "category_label"));
    s.usefulLifeYears = asInt(field(json, "useful_life_years"), 1);
    s.nonDepreciable = asBool(field(json, "non_depreciable"));
    s.annualAmount = asDouble(field(json, "annual_amount"));
    s.confidence = std::clamp<qint64>(asInt(field(json, "confidence")), 0, 100);
    s.reasons = asStringList(field(json, "reasons"));
    return s;
}

Json DepreciationSuggestion::toJson() const
{
    Json j = Json::object();
    j["document_id"] = jsonOrNull(documentId);
    j["token"] = jsonOrNull(token);
    j["document_number"] = jsonText(documentNumber);
    j["supplier"] = jsonOrNull(supplier);
    j["name"] = jsonText(name);
    j["date"] = apiDateOrNull(date);
    j["acquisition_cost"] = acquisitionCost;
    j["amount_ttc"] = amountTtc;
    j["category"] = jsonText(category);
    j["category_label"] = jsonOrNull(categoryLabel);
    j["useful_life_years"] = usefulLifeYears;
    j["non_depreciable"] = nonDepreciable;
    j["annual_amount"] = annualAmount;
    j["confidence"] = confidence;
    j["reasons"] = jsonStringList(reasons);
    return j;
}

DepreciationSuggestions DepreciationSuggestions::fromJson(const Json &json)
{
    DepreciationSuggestions s;
    s.suggestions = mapList(field(json, "suggestions"), DepreciationSuggestion::fromJson);
    s.sectorLabel = asTextOrNull(field(json, "sector_label"));
    s.currency = asText(field(json, "currency"), defaultCurrency());
    return s;
}

Json DepreciationSuggestions::toJson() const
{
    Json j = Json::object();
    j["suggestions"] = jsonList(suggestions);
    j["sector_label"] = jsonOrNull(sectorLabel);
    j["currency"] = jsonText(currency);
    return j;
}

DepreciationDraft::DepreciationDraft()
    : acquisitionDate(Clock::instance().now().toLocalTime())
    , startDate(acquisitionDate)
{
}

Json DepreciationDraft::toJson() const
{
    const QString trimmedNotes = notes.trimmed();
    Json j = Json::object();
    j["name"] = jsonText(name.trimmed());
    j["category"] = jsonText(category);
    j["depreciation_method"] = jsonText(depreciationMethod);
    j["acquisition_cost"] = jsonOrNull(acquisitionCost);
    j["residual_value"] = residualValue;
    j["acquisition_date"] = jsonText(apiDate(acquisitionDate));
    j["start_date"] = jsonText(apiDate(startDate));
    j["useful_life_years"] = usefulLifeYears;
    j["notes"] = trimmedNotes.isEmpty() ? Json() : jsonText(trimmedNotes);
    j["document_id"] = jsonOrNull(documentId);
    // A line means nothing without the document it belongs to.
    j["document_line_id"] = documentId ? jsonOrNull(documentLineId) : Json();
    return withoutNulls(j);
}

} // namespace pv
