#include "data/models/credits/attached_file.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

AttachedFile AttachedFile::fromJson(const Json &json)
{
    AttachedFile f;
    f.id = asInt(field(json, "id"));
    f.name = asText(firstOf(json, {"file_name", "name", "filename", "original_name"}));
    f.url = asTextOrNull(firstOf(json, {"url", "download_url", "path"}));
    f.size = asIntOrNull(field(json, "size"));
    f.sizeFormatted = asTextOrNull(field(json, "size_formatted"));
    f.fileExtension = asTextOrNull(field(json, "file_extension"));
    f.mime = asTextOrNull(firstOf(json, {"mime", "mime_type"}));
    f.year = asIntOrNull(field(json, "year"));
    f.createdAt = asDateTime(field(json, "created_at"));
    return f;
}

Json AttachedFile::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["url"] = jsonOrNull(url);
    j["size"] = jsonOrNull(size);
    j["size_formatted"] = jsonOrNull(sizeFormatted);
    j["file_extension"] = jsonOrNull(fileExtension);
    j["mime"] = jsonOrNull(mime);
    j["year"] = jsonOrNull(year);
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

QString AttachedFile::extension() const
{
    if (fileExtension)
        return fileExtension->toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

bool AttachedFile::isImage() const
{
    static const QStringList images = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("png"), QStringLiteral("gif"),
                                       QStringLiteral("webp")};
    return images.contains(extension());
}

bool AttachedFile::isPdf() const
{
    return extension() == QLatin1String("pdf");
}

} // namespace pv
