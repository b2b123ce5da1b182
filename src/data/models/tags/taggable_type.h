#pragma once

#include <QString>
#include <array>
#include <optional>

namespace pv {

// The kinds of items that carry tags, in their fixed order.
enum class TaggableType { document, product, customer, supplier, cloudFile };

inline constexpr std::array<TaggableType, 5> kTaggableTypes = {
    TaggableType::document, TaggableType::product, TaggableType::customer,
    TaggableType::supplier, TaggableType::cloudFile};

// The name on the wire: "document", ..., "cloud_file".
QString taggableTypeApiName(TaggableType type);
// The member whose wire name equals the text exactly, else one of its
// accepted aliases ("documents", "cloud_files", "file", ...), else none.
std::optional<TaggableType> taggableTypeFromApi(const std::optional<QString> &text);

} // namespace pv
