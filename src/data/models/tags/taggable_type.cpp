#include "data/models/tags/taggable_type.h"

namespace pv {

QString taggableTypeApiName(TaggableType type)
{
    switch (type) {
    case TaggableType::document: return QStringLiteral("document");
    case TaggableType::product: return QStringLiteral("product");
    case TaggableType::customer: return QStringLiteral("customer");
    case TaggableType::supplier: return QStringLiteral("supplier");
    case TaggableType::cloudFile: return QStringLiteral("cloud_file");
    }
    return {};
}

std::optional<TaggableType> taggableTypeFromApi(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    for (TaggableType type : kTaggableTypes) {
        if (*text == taggableTypeApiName(type))
            return type;
    }
    struct Alias { const char *name; TaggableType type; };
    static constexpr Alias aliases[] = {
        {"documents", TaggableType::document}, {"products", TaggableType::product},
        {"customers", TaggableType::customer}, {"suppliers", TaggableType::supplier},
        {"cloud_files", TaggableType::cloudFile}, {"cloudfile", TaggableType::cloudFile},
        {"file", TaggableType::cloudFile}};
    for (const Alias &alias : aliases) {
        if (*text == QLatin1String(alias.name))
            return alias.type;
    }
    return std::nullopt;
}

} // namespace pv
