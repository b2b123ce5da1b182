#include "data/models/paginated.h"

namespace pv {

namespace {

// The first non-null value of `first` under `firstKeys`, else of `second`
// under `secondKeys`.
const Json &firstIn(const Json &first, std::initializer_list<std::string_view> firstKeys,
                    const Json &second, std::initializer_list<std::string_view> secondKeys)
{
    const Json &value = firstOf(first, firstKeys);
    return value.is_null() ? firstOf(second, secondKeys) : value;
}

} // namespace

const Json &PageFigures::rowsOf(const Json &raw, const std::vector<std::string_view> &keys)
{
    static const Json empty = Json::array();
    for (std::string_view key : keys) {
        const Json &value = field(raw, key);
        if (value.is_array())
            return value;
        if (value.is_object() && field(value, "data").is_array())
            return field(value, "data");
    }
    if (raw.is_object()) {
        for (const Json &value : raw) {
            if (value.is_array() && (value.empty() || value.front().is_object()))
                return value;
        }
    }
    return empty;
}

PageFigures PageFigures::of(const Json &raw, qsizetype itemCount)
{
    const Json meta = asMap(field(raw, "meta"));
    const Json pagination = asMap(field(raw, "pagination"));

    PageFigures f;
    f.currentPage = asInt(firstIn(meta, {"current_page", "page"}, raw, {"current_page", "page"}), 1);
    f.lastPage = asInt(firstIn(meta, {"last_page", "last"}, raw, {"last_page", "last"}), 1);
    const Json &total = firstOf(meta, {"total"}).is_null()
                            ? firstIn(pagination, {"total"}, raw, {"total", "count"})
                            : field(meta, "total");
    f.total = asInt(total, itemCount);
    const Json &perPage = firstOf(meta, {"per_page"}).is_null()
                              ? firstIn(pagination, {"limit", "per_page"}, raw, {"per_page", "limit"})
                              : field(meta, "per_page");
    f.perPage = asInt(perPage, 0);
    f.offset = asInt(field(pagination, "offset"), f.perPage * (f.currentPage - 1));

    if (pagination.contains("has_more")) {
        f.hasMore = asBool(field(pagination, "has_more"), false);
    } else if (f.lastPage < 2 && f.currentPage < 2) {
        // No page count (or a single page): judge from the offset and total.
        f.hasMore = f.perPage >= 1 && f.total >= 1 && f.offset + itemCount < f.total;
    } else {
        f.hasMore = f.currentPage < f.lastPage;
    }
    return f;
}

} // namespace pv
