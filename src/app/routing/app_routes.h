#pragma once

#include "ui/navigation/page_registry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

// One page the shell can show: a path pattern (":name" segments are
// parameters), its French title (also its translation key) and the page module
// it lives in (empty for pages built at once).
struct AppPage
{
    QString path;
    QString title;
    QString module;
};

// The page table: fixed application data, built once. Which widget a page is
// made of is registered by its feature (PageRegistry); the table only knows
// paths, titles and modules.
class AppRoutes
{
public:
    AppRoutes() = delete;

    // The 150 fixed entries in table order, then the 30 legal aliases.
    static const QList<AppPage> &pages();
    // The first entry whose pattern matches the location's path, else none.
    static const AppPage *matchPage(const QString &location);
    static bool isImplemented(const QString &location) { return matchPage(location) != nullptr; }
    // The translated title of the matching entry, else the translated fallback.
    static QString titleFor(const QString &location, const QString &fallback);
    // An application path for a server route name, or for a URL or path.
    static std::optional<QString> pathFor(const std::optional<QString> &url,
                                          const std::optional<QString> &routeName = std::nullopt,
                                          const std::optional<QString> &documentType = std::nullopt);
    // The page modules that start-up registers and preloads, in order.
    static const QStringList &deferredModules();

    // Segment-wise match: literal segments compared exactly, ":x" matches any
    // segment, empty segments ignored.
    static bool matches(const QString &pattern, const QString &path);
    // The query parameters of `location` with the path parameters of
    // `pattern` laid over them.
    static PageParams paramsFor(const QString &pattern, const QString &location);
    // The path of a location, as written (nothing decoded).
    static QString pathOf(const QString &location);
};

// Reading page parameters by the table's conventions.
namespace page_param {
int number(const PageParams &params, const QString &name);
std::optional<int> optionalNumber(const PageParams &params, const QString &name);
QString text(const PageParams &params, const QString &name);
std::optional<QString> optional(const PageParams &params, const QString &name);
bool flag(const PageParams &params, const QString &name);
} // namespace page_param

} // namespace pv
