#include "app/navigation/sidebar_model.h"

#include "core/json/json_bounds.h"

#include <stdexcept>

namespace pv {

namespace {

// The text of any value: strings as they are, numbers in decimal.
QString sidebarValueText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<long long>());
    return QString::fromStdString(value.dump());
}

std::optional<QString> sidebarOptionalText(const Json &item, const char *key)
{
    const auto it = item.find(key);
    if (it == item.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
    return QString::fromStdString(it->get<std::string>());
}

// A lock flag: 1, 1.0 or true; texts and other numbers are no lock.
bool sidebarLockFlag(const Json &item, const char *key)
{
    const auto it = item.find(key);
    if (it == item.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() == 1.0;
    return false;
}

QString sidebarPathPart(const QString &text)
{
    QString path = text.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    return path;
}

} // namespace

SidebarTreeItem SidebarTreeItem::fromJson(const Json &json)
{
    SidebarTreeItem item;
    const auto slug = json.find("slug");
    if (slug != json.end() && !slug->is_null())
        item.slug = sidebarValueText(*slug);
    item.defaultSection = sidebarOptionalText(json, "default_section");
    item.defaultIcon = sidebarOptionalText(json, "default_icon");
    item.defaultColor = sidebarOptionalText(json, "default_color");
    if (const auto order = json.find("default_order"); order != json.end() && !order->is_null()) {
        if (!order->is_number())
            throw std::invalid_argument("\"default_order\" is not a number");
        item.defaultOrder = order->is_number_integer() ? int(order->get<long long>()) : int(order->get<double>());
    }
    item.routeName = sidebarOptionalText(json, "route_name");
    item.routeUrl = sidebarOptionalText(json, "route_url");
    const auto label = json.find("label_fr");
    item.labelFr = label != json.end() && !label->is_null() ? sidebarValueText(*label) : item.slug;
    item.badgeSlug = sidebarOptionalText(json, "badge_slug");
    item.requiredRole = sidebarOptionalText(json, "required_role");
    if (const auto active = json.find("is_active"); active != json.end()) {
        if (active->is_boolean())
            item.isActive = active->get<bool>();
        else if (active->is_number())
            item.isActive = active->get<double>() != 0.0;
    }
    item.lockHide = sidebarLockFlag(json, "lock_hide");
    item.lockIcon = sidebarLockFlag(json, "lock_icon");
    item.lockLabel = sidebarLockFlag(json, "lock_label");
    item.lockColor = sidebarLockFlag(json, "lock_color");
    item.lockSection = sidebarLockFlag(json, "lock_section") || item.slug == QLatin1String("dashboard")
                       || item.slug == QLatin1String("settings");
    if (const auto children = json.find("children"); children != json.end() && !children->is_null()) {
        if (!children->is_array())
            throw std::invalid_argument("\"children\" is not an array");
        for (const Json &child : *children) {
            if (child.is_object())
                item.children.append(fromJson(child));
        }
    }
    return item;
}

void SidebarCatalogue::read(const QByteArray &text, SidebarCatalogue &into)
{
    const Json root = parseOutsideJsonOrThrow(std::string_view(text.constData(), size_t(text.size())));
    if (!root.is_object())
        throw std::invalid_argument("the root is not an object");
    QList<SidebarTreeItem> items;
    if (const auto list = root.find("items"); list != root.end() && list->is_array()) {
        for (const Json &element : *list) {
            if (element.is_object())
                items.append(SidebarTreeItem::fromJson(element));
        }
    }
    into.items = items;
    const auto textList = [&root](const char *key) {
        QStringList out;
        if (const auto list = root.find(key); list != root.end() && list->is_array()) {
            for (const Json &element : *list)
                out.append(sidebarValueText(element));
        }
        return out;
    };
    into.sectionOrder = textList("section_order");
    into.simplifiedOrder = textList("simplified_order");
    QMap<QString, QString> labels;
    if (const auto map = root.find("section_labels_fr"); map != root.end() && map->is_object()) {
        for (auto it = map->begin(); it != map->end(); ++it)
            labels.insert(QString::fromStdString(it.key()), sidebarValueText(it.value()));
    }
    into.sectionLabelsFr = labels;
}

bool SidebarNode::isActive(const QString &location) const
{
    if (route && !external && sidebarRouteMatches(*route, location))
        return true;
    for (const SidebarNode &child : children) {
        if (child.isActive(location))
            return true;
    }
    return false;
}

QList<const SidebarNode *> SidebarModel::allNodes() const
{
    QList<const SidebarNode *> out;
    for (const SidebarNode &node : top)
        out.append(&node);
    for (const SidebarSection &section : sections) {
        for (const SidebarNode &node : section.nodes)
            out.append(&node);
    }
    return out;
}

std::optional<QString> SidebarModel::labelForPath(const QString &path) const
{
    auto matches = [&](const SidebarNode &node) { return node.route && sidebarPathPart(*node.route) == path; };
    for (const SidebarNode *node : allNodes()) {
        if (matches(*node))
            return node->label;
        for (const SidebarNode &child : node->children) {
            if (matches(child))
                return child.label;
        }
    }
    return std::nullopt;
}

bool sidebarRouteMatches(const QString &route, const QString &location)
{
    const QString routePath = sidebarPathPart(route);
    const QString path = sidebarPathPart(location);
    if (routePath == path)
        return true;
    return routePath != QLatin1String("/dashboard") && !routePath.isEmpty()
           && path.startsWith(routePath + QLatin1Char('/'));
}

QString sidebarDisplayLabel(const QString &label)
{
    static const QMap<QString, QString> renamed{
        {QStringLiteral("Déclarations TVA"), QStringLiteral("Périodes TVA")},
        {QStringLiteral("VAT Declarations"), QStringLiteral("VAT periods")},
        {QStringLiteral("BTW-aangiften"), QStringLiteral("Btw-periodes")},
        {QStringLiteral("MwSt.-Erklärungen"), QStringLiteral("MwSt.-Zeiträume")},
    };
    return renamed.value(label.trimmed(), label);
}

std::optional<QColor> sidebarColorFromHex(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = QString(*text).remove(QLatin1Char('#')).trimmed();
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    bool ok = false;
    const quint64 value = hex.toULongLong(&ok, 16);
    if (!ok || hex.isEmpty())
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFull));
}

} // namespace pv
