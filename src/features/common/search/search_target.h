#pragma once

#include "data/models/search/search_result.h"

#include <QString>
#include <functional>
#include <optional>

namespace pv {

// Where a search hit leads: an application path, else an outside address.
struct SearchTarget
{
    std::optional<QString> route;
    std::optional<QString> url;
    bool operator==(const SearchTarget &) const = default;
};

// The application's page table as the search sees it (the app fills it).
struct SearchRouting
{
    std::function<bool(const QString &location)> isImplemented;
    std::function<std::optional<QString>(const QString &urlOrPath)> pathFor;
    // The router's navigation; none when the caller has no router.
    std::function<void(const QString &location)> go;
};

// The application path of a hit's "pelvaro:" deep link, or none.
std::optional<QString> searchDeepLinkPath(const SearchItem &item, const SearchRouting &routing);
// Never fails: at worst the dashboard.
SearchTarget resolveSearchTarget(const SearchItem &item, const SearchRouting &routing);
// The router goes to a route; an outside address opens in the browser only
// when it is http or https (anything else is logged and dropped).
void goSearchTarget(const SearchTarget &target, const SearchRouting &routing);

} // namespace pv
