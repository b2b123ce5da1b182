#pragma once

#include "core/json.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace pv {

// One entry of the navigation catalogue shipped with the application, read
// from "assets/data/sidebar_tree.json". Immutable once read.
struct SidebarTreeItem
{
    QString slug;
    std::optional<QString> defaultSection;
    std::optional<QString> defaultIcon;
    std::optional<QString> defaultColor;
    int defaultOrder = 0;
    std::optional<QString> routeName;
    std::optional<QString> routeUrl;
    QString labelFr;
    std::optional<QString> badgeSlug;
    std::optional<QString> requiredRole;
    bool isActive = true;
    bool lockHide = false;
    bool lockIcon = false;
    bool lockLabel = false;
    bool lockColor = false;
    bool lockSection = false;
    QList<SidebarTreeItem> children;

    // Throws std::invalid_argument when a text key holds another type, when
    // "default_order" is not a number or "children" is not an array.
    static SidebarTreeItem fromJson(const Json &json);
};

// The catalogue as read: items in file order, section order and titles, and
// the slugs of the simplified navigation.
struct SidebarCatalogue
{
    QList<SidebarTreeItem> items;
    QStringList sectionOrder;
    QMap<QString, QString> sectionLabelsFr;
    QStringList simplifiedOrder;

    // Reads a catalogue text into `into`. Stops at the first error and
    // throws; what was read before stays (items before orders and labels).
    static void read(const QByteArray &text, SidebarCatalogue &into);
};

// One navigable entry of the built tree.
struct SidebarNode
{
    QString slug;
    QString label;
    PvIconData icon;
    std::optional<QString> route;
    std::optional<QColor> color;
    QList<SidebarNode> children;
    std::optional<QString> badge;
    int count = 0;
    bool external = false;

    bool hasChildren() const { return !children.isEmpty(); }
    // The node or one below it opens `location` (a path with optional query).
    bool isActive(const QString &location) const;
};

struct SidebarSection
{
    QString key;
    QString label;
    QList<SidebarNode> nodes;
    std::optional<PvIconData> icon;
    std::optional<QColor> color;
};

// The whole navigation tree; rebuilt whole, never edited once published.
struct SidebarModel
{
    QList<SidebarNode> top;
    QList<SidebarSection> sections;
    bool simplified = false;

    // The first-level nodes: top ones, then each section's, in order.
    QList<const SidebarNode *> allNodes() const;
    // The label of the first node or child whose route's path is `path`,
    // walking allNodes with each node's children right after it.
    // Untranslated; none without a match.
    std::optional<QString> labelForPath(const QString &path) const;
};
using SidebarModelPtr = std::shared_ptr<const SidebarModel>;

// Whether a node's route opens a location: equal paths, or the location lies
// below the route (never below "/dashboard"). Queries and fragments ignored.
bool sidebarRouteMatches(const QString &route, const QString &location);
// The label shown for a catalogue label: the VAT declarations entry is
// renamed in every language; other labels come back unchanged.
QString sidebarDisplayLabel(const QString &label);
// A colour from hexadecimal text: six digits opaque, eight with alpha first,
// "#" anywhere ignored; none when it does not parse.
std::optional<QColor> sidebarColorFromHex(const std::optional<QString> &text);

} // namespace pv
