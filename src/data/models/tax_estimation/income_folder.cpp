#include "data/models/tax_estimation/income_folder.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

IncomeCategory IncomeCategory::fromJson(const Json &json)
{
    IncomeCategory c;
    c.id = asInt(field(json, "id"));
    c.name = asText(field(json, "name"));
    c.icon = asTextOrNull(field(json, "icon"));
    c.color = asTextOrNull(field(json, "color"));
    c.systemKey = asTextOrNull(field(json, "system_key"));
    c.isSystem = asBool(field(json, "is_system"));
    c.filesCount = asInt(field(json, "files_count"));
    return c;
}

Json IncomeCategory::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["icon"] = jsonOrNull(icon);
    j["color"] = jsonOrNull(color);
    j["system_key"] = jsonOrNull(systemKey);
    j["is_system"] = isSystem;
    j["files_count"] = filesCount;
    return j;
}

IncomeFolderEntry IncomeFolderEntry::fromJson(const Json &json)
{
    IncomeFolderEntry e;
    e.id = asInt(field(json, "id"));
    e.month = asInt(field(json, "month"), 1);
    e.net = asDouble(field(json, "net"));
    e.taxEstimationId = asIntOrNull(field(json, "tax_estimation_id"));
    e.reference = asTextOrNull(field(json, "reference"));
    return e;
}

IncomeFolderYear IncomeFolderYear::fromJson(const Json &json)
{
    IncomeFolderYear y;
    y.year = asInt(field(json, "year"));
    y.count = asInt(field(json, "count"));
    y.netTotal = asDouble(field(json, "net_total"));
    y.items = mapList(field(json, "items"), IncomeFolderEntry::fromJson);
    return y;
}

IncomeFolderFile IncomeFolderFile::fromJson(const Json &json)
{
    IncomeFolderFile f;
    f.id = asInt(field(json, "id"));
    f.fileName = asText(firstOf(json, {"file_name", "name"}));
    f.fileExtension = asTextOrNull(field(json, "file_extension"));
    f.size = asInt(field(json, "size"));
    f.createdAt = asDateTime(field(json, "created_at"));
    f.url = asTextOrNull(field(json, "url"));
    return f;
}

QString IncomeFolderFile::ext() const
{
    if (fileExtension)
        return fileExtension->toLower();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

QString IncomeFolderFile::sizeLabel() const
{
    if (size < 1)
        return QStringLiteral("0 B");
    static const char *const units[] = {"B", "KB", "MB", "GB"};
    double value = double(size);
    int divisions = 0;
    while (value >= 1024 && divisions < 3) {
        value /= 1024;
        ++divisions;
    }
    // QString::number ignores the C locale, so the decimal separator stays a point.
    const QString number = divisions == 0 ? QString::number(size) : QString::number(value, 'f', 2);
    return number + QLatin1Char(' ') + QLatin1String(units[divisions]);
}

IncomeFolderContent IncomeFolderContent::fromJson(const Json &json)
{
    IncomeFolderContent c;
    c.category = IncomeCategory::fromJson(asMap(field(json, "category")));
    c.files = mapList(field(json, "files"), IncomeFolderFile::fromJson);
    if (const Json &entries = field(json, "entries"); entries.is_object()) {
        c.kind = asTextOrNull(field(entries, "kind"));
        c.years = mapList(field(entries, "years"), IncomeFolderYear::fromJson);
    }
    return c;
}

IncomeOcrPeriod IncomeOcrPeriod::fromJson(const Json &json)
{
    IncomeOcrPeriod p;
    p.month = asInt(field(json, "month"), 1);
    p.year = asInt(field(json, "year"));
    p.gross = asDouble(field(json, "gross"));
    p.net = asDouble(field(json, "net"));
    p.withholdingTax = asDouble(field(json, "withholding_tax"));
    p.socialContributions = asDouble(field(json, "social_contributions"));
    p.days = asDoubleOrNull(field(json, "days"));
    return p;
}

IncomeOcrResult IncomeOcrResult::fromJson(const Json &json)
{
    IncomeOcrResult r;
    r.documentType = asText(field(json, "document_type"), QStringLiteral("unknown"));
    r.indemnityType = asTextOrNull(field(json, "indemnity_type"));
    r.organization = asTextOrNull(field(json, "organization"));
    r.periods = mapList(field(json, "periods"), IncomeOcrPeriod::fromJson);
    r.notes = asTextOrNull(field(json, "notes"));
    return r;
}

IncomeDocIngestResult IncomeDocIngestResult::fromJson(const Json &json)
{
    IncomeDocIngestResult r;
    r.detected = asBool(field(json, "detected"));
    r.documentType = asTextOrNull(field(json, "document_type"));
    r.indemnityType = asTextOrNull(field(json, "indemnity_type"));
    r.organization = asTextOrNull(field(json, "organization"));
    for (const Json &row : asMapList(field(json, "slips")))
        r.slips.append({asInt(field(row, "year")), asInt(field(row, "month")), asDouble(field(row, "net"))});
    for (const Json &row : asMapList(field(json, "estimations"))) {
        r.estimationYears.append(asInt(field(row, "year")));
        r.estimationIds.append(asInt(field(row, "id")));
    }
    return r;
}

} // namespace pv
