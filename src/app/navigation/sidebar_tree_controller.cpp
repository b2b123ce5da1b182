#include "app/navigation/sidebar_tree_controller.h"

#include "app/routing/app_routes.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/i18n/pv_i18n.h"
#include "core/log.h"
#include "core/permissions/shop_permissions.h"
#include "core/text/key_labels.h"
#include "theme/pv_nav_palette.h"
#include "ui/components/fa_icons.h"

#include <QFile>
#include <algorithm>
#include <exception>

namespace pv {

namespace {

const QString kSectionScope = QStringLiteral("sidebar_section");

SidebarNode treeNode(QString slug, QString label, const char *icon, QString route)
{
    SidebarNode node;
    node.slug = std::move(slug);
    node.label = std::move(label);
    node.icon = FaIcons::resolve(QString::fromLatin1(icon));
    node.route = std::move(route);
    node.external = node.route->startsWith(QLatin1String("http"));
    return node;
}

SidebarNode codaNode()
{
    return treeNode(QStringLiteral("coda"), pv::tr(QStringLiteral("CODA")), "fa-solid fa-building-columns",
                    QStringLiteral("/integrations/bank-sync"));
}

bool isDocumentsEntry(const QString &slug)
{
    static const QSet<QString> slugs{
        QStringLiteral("documents"),           QStringLiteral("documents-invoices"),
        QStringLiteral("documents-estimates"), QStringLiteral("documents-credit-notes"),
        QStringLiteral("documents-orders"),    QStringLiteral("documents-receipts"),
        QStringLiteral("documents-delivery-notes"), QStringLiteral("documents-proforma-invoices"),
    };
    return slugs.contains(slug);
}

template <typename T>
void sortByOrder(QList<std::pair<int, T>> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
}

} // namespace

SidebarTreeController::SidebarTreeController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , _in(std::move(inputs))
    , _customization(std::make_shared<SidebarCustomization>())
    , _model(std::make_shared<SidebarModel>())
{
    if (_in.storeSav)
        _listeners.append(connect(_in.storeSav, &ServerFlags::changed, this, &SidebarTreeController::_rebuild));
    if (_in.quoteRequests)
        _listeners.append(connect(_in.quoteRequests, &ServerFlags::changed, this, &SidebarTreeController::_rebuild));
    if (_in.teams)
        _listeners.append(connect(_in.teams, &ServerFlags::changed, this, &SidebarTreeController::_rebuild));
    ShopPermissions *permissions = _in.permissions ? _in.permissions : &ShopPermissions::instance();
    _listeners.append(connect(permissions, &ShopPermissions::changed, this, &SidebarTreeController::_rebuild));
}

SidebarTreeController::~SidebarTreeController() = default;

QCoro::Task<void> SidebarTreeController::load()
{
    if (_loaded)
        co_return;
    try {
        QFile file(_in.assetPath);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot open " + _in.assetPath).toStdString());
        SidebarCatalogue::read(file.readAll(), _catalogue);
        _loaded = true;
    } catch (const std::exception &error) {
        log::error(QStringLiteral("sidebar tree: ") + QString::fromUtf8(error.what()));
    }
    _rebuild();
}

void SidebarTreeController::update(SidebarContext context)
{
    _context = std::move(context);
    _rebuild();
}

void SidebarTreeController::setCustomization(SidebarCustomizationPtr customization)
{
    _customization = customization ? std::move(customization) : std::make_shared<SidebarCustomization>();
    _rebuild();
}

void SidebarTreeController::setPreview(SidebarCustomizationPtr preview)
{
    if (preview == _preview)
        return;
    _preview = std::move(preview);
    _rebuild();
}

void SidebarTreeController::dispose()
{
    for (const QMetaObject::Connection &c : std::as_const(_listeners))
        disconnect(c);
    _listeners.clear();
}

const SidebarCustomization &SidebarTreeController::_custom() const
{
    return _preview ? *_preview : *_customization;
}

bool SidebarTreeController::_allowsPath(const std::optional<QString> &path) const
{
    const ShopPermissions &permissions = _in.permissions ? *_in.permissions : ShopPermissions::instance();
    return permissions.allowsPath(path);
}

bool SidebarTreeController::_visible(const SidebarTreeItem &item) const
{
    if (!item.isActive || _context.hiddenSlugs.contains(item.slug))
        return false;
    if (item.slug.startsWith(QLatin1String("storesav-")) && _in.storeSav && !_in.storeSav->allowsSlug(item.slug))
        return false;
    if (_in.quoteRequests && !_in.quoteRequests->allowsSlug(item.slug))
        return false;
    const QString admin = QStringLiteral("admin");
    if (item.requiredRole == admin || item.defaultSection == admin)
        return false;
    if (item.requiredRole == QLatin1String("fiduciary") && !_context.fiduciary)
        return false;
    return _allowsPath(AppRoutes::pathFor(item.routeUrl, item.routeName));
}

bool SidebarTreeController::_hiddenByUser(const SidebarTreeItem &item) const
{
    return !item.lockHide && _custom().item(item.slug).hidden;
}

std::optional<QString> SidebarTreeController::_sectionOf(const SidebarTreeItem &item) const
{
    return _sectionOf(item, _custom());
}

std::optional<QString> SidebarTreeController::_sectionOf(const SidebarTreeItem &item,
                                                         const SidebarCustomization &custom) const
{
    if (item.lockSection)
        return item.defaultSection;
    const std::optional<QString> key = custom.item(item.slug).sectionKey;
    if (!key || *key == QLatin1String("__top__"))
        return item.defaultSection;
    if (!key->startsWith(QLatin1String("custom_")))
        return key;
    return custom.section(*key) ? key : item.defaultSection;
}

QList<SidebarEditorSection> SidebarTreeController::editorSections(const SidebarCustomization &custom) const
{
    QList<std::pair<int, const SidebarTreeItem *>> items;
    for (const SidebarTreeItem &item : _catalogue.items) {
        if (_visible(item))
            items.append({custom.item(item.slug).order.value_or(item.defaultOrder), &item});
    }
    sortByOrder(items);
    SidebarEditorSection top{QStringLiteral("__top__"), pv::tr(QStringLiteral("Items principaux")), {}, false};
    QStringList filled;
    QHash<QString, QList<SidebarEditorItem>> groups;
    for (const auto &[order, item] : items) {
        const SidebarItemCustomization settings = custom.item(item->slug);
        SidebarEditorItem entry;
        entry.slug = item->slug;
        entry.id = custom.ids.contains(item->slug) ? std::optional<int>(custom.ids.value(item->slug))
                                                   : sidebarMenuId(item->slug);
        entry.defaultLabel = sidebarDisplayLabel(item->labelFr);
        entry.label = sidebarDisplayLabel(settings.label.value_or(item->labelFr));
        entry.icon = settings.icon ? settings.icon : item->defaultIcon;
        entry.color = settings.color ? settings.color : item->defaultColor;
        entry.hidden = settings.hidden;
        entry.defaultSection = item->defaultSection;
        entry.lockIcon = item->lockIcon;
        entry.lockColor = item->lockColor;
        entry.lockLabel = item->lockLabel;
        entry.lockSection = item->lockSection;
        entry.lockHide = item->lockHide;
        const std::optional<QString> section = _sectionOf(*item, custom);
        if (!section) {
            top.items.append(entry);
            continue;
        }
        if (!groups.contains(*section))
            filled.append(*section);
        groups[*section].append(entry);
    }
    if (_context.bankSync) {
        SidebarEditorItem coda;
        coda.slug = QStringLiteral("bank-sync-shortcut");
        coda.label = coda.defaultLabel = pv::tr(QStringLiteral("CODA"));
        coda.icon = QStringLiteral("fa-solid fa-building-columns");
        coda.defaultSection = QStringLiteral("treasury");
        coda.synthetic = true;
        if (groups.contains(QStringLiteral("treasury")))
            groups[QStringLiteral("treasury")].prepend(coda);
        else
            top.items.append(coda);
    }
    QList<SidebarEditorSection> out;
    if (!top.items.isEmpty())
        out.append(top);
    for (const QString &key : _catalogue.sectionOrder) {
        if (!groups.value(key).isEmpty())
            out.append(SidebarEditorSection{key, _sectionLabel(key), groups.value(key), false});
    }
    for (const SidebarCustomSection &section : custom.sortedSections())
        out.append(SidebarEditorSection{section.key(), section.label, groups.value(section.key()), true});
    return out;
}

int SidebarTreeController::_orderOf(const SidebarTreeItem &item) const
{
    return _custom().item(item.slug).order.value_or(item.defaultOrder);
}

void SidebarTreeController::_decorate(SidebarNode &node, const SidebarTreeItem &item) const
{
    const SidebarItemCustomization settings = _custom().item(item.slug);
    node.slug = item.slug;
    const bool customLabel = settings.label && !settings.label->trimmed().isEmpty();
    node.label = sidebarDisplayLabel(customLabel ? *settings.label : item.labelFr);
    node.icon = FaIcons::resolve(item.lockIcon ? item.defaultIcon : settings.icon ? settings.icon : item.defaultIcon);
    node.color = sidebarColorFromHex(item.lockColor ? item.defaultColor
                                                    : settings.color ? settings.color : item.defaultColor);
}

SidebarNode SidebarTreeController::_leaf(const SidebarTreeItem &item) const
{
    SidebarNode node;
    _decorate(node, item);
    std::optional<QString> type;
    if (item.slug.startsWith(QLatin1String("documents-")))
        type = item.slug.mid(10);
    node.route = AppRoutes::pathFor(item.routeUrl, item.routeName, type);
    node.external = node.route && node.route->startsWith(QLatin1String("http"));
    return node;
}

SidebarNode SidebarTreeController::_documentsGroup(const SidebarTreeItem &item) const
{
    QList<SidebarNode> children;
    QList<DocumentType> types;
    for (const DocumentType &type : _context.documentTypes) {
        if (type.slug != QLatin1String("purchases"))
            types.append(type);
    }
    if (!types.isEmpty()) {
        QList<std::pair<int, SidebarNode>> leaves;
        int unknown = 1000;
        for (const DocumentType &type : types) {
            const QString slug = QStringLiteral("documents-") + type.slug;
            const auto child = std::find_if(item.children.begin(), item.children.end(),
                                            [&slug](const SidebarTreeItem &c) { return c.slug == slug; });
            const int order = child != item.children.end() ? child->defaultOrder : unknown++;
            SidebarNode leaf;
            leaf.slug = slug;
            leaf.label = type.name;
            leaf.icon = FaIcons::resolve(child != item.children.end() && child->defaultIcon
                                             ? child->defaultIcon
                                             : QStringLiteral("fa-solid fa-file-lines"));
            leaf.route = QStringLiteral("/documents/") + type.slug;
            leaves.append({order, leaf});
        }
        sortByOrder(leaves);
        for (auto &[order, leaf] : leaves)
            children.append(leaf);
    } else {
        for (const SidebarTreeItem &child : item.children) {
            if (child.slug.startsWith(QLatin1String("documents-")))
                children.append(_leaf(child));
        }
    }
    SidebarNode peppol = treeNode(QStringLiteral("peppol-inbox-child"), pv::tr(QStringLiteral("Peppol Inbox")),
                                  "fa-solid fa-globe", QStringLiteral("/peppol/inbox"));
    peppol.count = _context.peppolPending;
    children.append(peppol);
    children.append(treeNode(QStringLiteral("documents-to-remind"), pv::tr(QStringLiteral("À relancer")),
                             "fa-solid fa-bell", QStringLiteral("/documents/to-remind")));
    for (const SidebarTreeItem &child : item.children) {
        if (child.slug == QLatin1String("recurring-invoices")) {
            SidebarNode recurring;
            recurring.slug = child.slug;
            recurring.label = child.labelFr;
            recurring.icon = FaIcons::resolve(child.defaultIcon);
            recurring.color = sidebarColorFromHex(child.defaultColor);
            recurring.route = QStringLiteral("/documents/recurring");
            children.append(recurring);
            break;
        }
    }
    SidebarNode group;
    _decorate(group, item);
    group.children = children;
    group.count = _context.peppolPending;
    return group;
}

std::optional<SidebarNode> SidebarTreeController::_topNode(const SidebarTreeItem &item) const
{
    if (item.slug == QLatin1String("documents"))
        return _documentsGroup(item);
    QList<std::pair<int, SidebarNode>> children;
    for (const SidebarTreeItem &child : item.children) {
        if (_visible(child) && !_hiddenByUser(child))
            children.append({_orderOf(child), _leaf(child)});
    }
    if (item.slug == QLatin1String("storesav-store")) {
        children.append({15, treeNode(QStringLiteral("storesav-store-desk"), pv::tr(QStringLiteral("Commandes Store")),
                                      "fa-solid fa-bag-shopping", QStringLiteral("/store-sav/orders"))});
    }
    sortByOrder(children);
    const std::optional<QString> route = AppRoutes::pathFor(item.routeUrl, item.routeName);
    if (children.isEmpty() && !route)
        return std::nullopt;
    SidebarNode node;
    _decorate(node, item);
    node.route = route;
    node.external = route && route->startsWith(QLatin1String("http"));
    for (auto &[order, child] : children)
        node.children.append(child);
    if (item.badgeSlug)
        node.badge = item.badgeSlug->toUpper();
    else if (item.slug == QLatin1String("repairs"))
        node.badge = QStringLiteral("BETA");
    if (item.slug == QLatin1String("peppol-inbox"))
        node.count = _context.peppolPending;
    return node;
}

std::optional<SidebarNode> SidebarTreeController::_websiteNode() const
{
    if (!_allowsPath(QStringLiteral("/web-studio")))
        return std::nullopt;
    SidebarNode node = treeNode(QStringLiteral("site-internet"), pv::tr(QStringLiteral("Site internet")),
                                "fa-solid fa-globe", QStringLiteral("/web-studio"));
    node.color = QColor::fromRgba(PvNavPalette::websiteEntry);
    return node;
}

bool SidebarTreeController::insertBeforeAgenda(QList<SidebarNode> &nodes, const SidebarNode &node)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].slug == QLatin1String("agenda")) {
            nodes.insert(i, node);
            return true;
        }
    }
    return false;
}

QString SidebarTreeController::_sectionLabel(const QString &key) const
{
    if (const auto it = _catalogue.sectionLabelsFr.find(key); it != _catalogue.sectionLabelsFr.end())
        return *it;
    return pvUnknownKeyLabel(key, kSectionScope);
}

SidebarModel SidebarTreeController::_fullTree() const
{
    QList<std::pair<int, const SidebarTreeItem *>> items;
    for (const SidebarTreeItem &item : _catalogue.items) {
        if (_visible(item) && !_hiddenByUser(item))
            items.append({_orderOf(item), &item});
    }
    sortByOrder(items);
    QList<SidebarNode> top;
    QStringList filled;
    QMap<QString, QList<SidebarNode>> lists;
    for (const auto &[order, item] : items) {
        std::optional<SidebarNode> node = _topNode(*item);
        if (!node)
            continue;
        const std::optional<QString> section = _sectionOf(*item);
        if (!section) {
            top.append(*node);
            continue;
        }
        if (!lists.contains(*section))
            filled.append(*section);
        lists[*section].append(*node);
    }
    if (_context.bankSync) {
        const QString treasury = QStringLiteral("treasury");
        if (!lists.contains(treasury))
            filled.append(treasury);
        lists[treasury].prepend(codaNode());
    }
    for (const QString &slug : {QStringLiteral("vat"), QStringLiteral("reports")}) {
        bool placed = false;
        for (const QString &key : std::as_const(filled)) {
            QList<SidebarNode> &list = lists[key];
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list[i].slug == slug) {
                    list.insert(i + 1, treeNode(QStringLiteral("listings"), pv::tr(QStringLiteral("Listings")),
                                                "fa-solid fa-list-check", QStringLiteral("/listings")));
                    placed = true;
                    break;
                }
            }
            if (placed)
                break;
        }
        if (placed)
            break;
    }
    if (const std::optional<SidebarNode> site = _websiteNode()) {
        bool placed = insertBeforeAgenda(top, *site);
        for (qsizetype i = 0; !placed && i < filled.size(); ++i)
            placed = insertBeforeAgenda(lists[filled[i]], *site);
        if (!placed)
            top.append(*site);
    }
    QStringList order = _catalogue.sectionOrder;
    for (const SidebarCustomSection &section : _custom().sortedSections())
        order.append(section.key());
    for (const QString &key : std::as_const(filled)) {
        if (!order.contains(key))
            order.append(key);
    }
    SidebarModel model;
    model.top = top;
    QSet<QString> done;
    for (const QString &key : std::as_const(order)) {
        if (done.contains(key) || lists.value(key).isEmpty())
            continue;
        done.insert(key);
        SidebarSection section;
        section.key = key;
        section.nodes = lists.value(key);
        if (const auto custom = _custom().section(key)) {
            section.label = custom->label;
            if (custom->icon)
                section.icon = FaIcons::resolve(custom->icon);
            section.color = sidebarColorFromHex(custom->color);
        } else {
            section.label = _sectionLabel(key);
        }
        model.sections.append(section);
    }
    return model;
}

SidebarModel SidebarTreeController::_simplifiedTree() const
{
    SidebarModel model;
    model.simplified = true;
    const auto find = [this](const QString &slug) -> const SidebarTreeItem * {
        for (const SidebarTreeItem &item : _catalogue.items) {
            if (item.slug == slug)
                return &item;
            for (const SidebarTreeItem &child : item.children) {
                if (child.slug == slug)
                    return &child;
            }
        }
        return nullptr;
    };
    const auto typeOf = [](const SidebarTreeItem &item) -> std::optional<QString> {
        if (item.slug.startsWith(QLatin1String("documents-")))
            return item.slug.mid(10);
        return std::nullopt;
    };
    for (const QString &slug : _catalogue.simplifiedOrder) {
        if (slug == QLatin1String("__banksync__")) {
            if (_context.bankSync)
                model.top.append(codaNode());
            continue;
        }
        const SidebarTreeItem *item = find(slug);
        if (!item || _context.hiddenSlugs.contains(slug))
            continue;
        std::optional<QString> route;
        if (!item->children.isEmpty()) {
            const SidebarTreeItem *first = nullptr;
            for (const SidebarTreeItem &child : item->children) {
                if (_visible(child) && (!first || child.defaultOrder < first->defaultOrder))
                    first = &child;
            }
            if (!first)
                continue;
            route = AppRoutes::pathFor(first->routeUrl, first->routeName, typeOf(*first));
        } else {
            route = AppRoutes::pathFor(item->routeUrl, item->routeName, typeOf(*item));
        }
        if (!route)
            continue;
        SidebarNode node;
        node.slug = item->slug;
        node.label = sidebarDisplayLabel(item->labelFr);
        node.icon = FaIcons::resolve(item->defaultIcon);
        node.color = sidebarColorFromHex(item->defaultColor);
        node.route = route;
        node.external = route->startsWith(QLatin1String("http"));
        if (slug == QLatin1String("peppol-inbox"))
            node.count = _context.peppolPending;
        model.top.append(node);
    }
    const QString productivity = QStringLiteral("productivity");
    QList<std::pair<int, const SidebarTreeItem *>> items;
    for (const SidebarTreeItem &item : _catalogue.items) {
        if (item.defaultSection == productivity && _visible(item) && !_hiddenByUser(item))
            items.append({_orderOf(item), &item});
    }
    sortByOrder(items);
    QList<SidebarNode> nodes;
    for (const auto &[order, item] : items) {
        std::optional<SidebarNode> node = _topNode(*item);
        if (node && node->route && !node->external && AppRoutes::matchPage(*node->route))
            nodes.append(*node);
    }
    if (const std::optional<SidebarNode> site = _websiteNode()) {
        if (!insertBeforeAgenda(nodes, *site))
            nodes.append(*site);
    }
    if (!nodes.isEmpty())
        model.sections.append(SidebarSection{productivity, _sectionLabel(productivity), nodes, {}, {}});
    return model;
}

SidebarModel SidebarTreeController::applyPeppolFirst(const SidebarModel &model, int count)
{
    const SidebarNode *candidate = nullptr;
    const SidebarNode *childCandidate = nullptr;
    for (const SidebarNode *node : model.allNodes()) {
        if (node->slug == QLatin1String("peppol-inbox"))
            candidate = node;
        for (const SidebarNode &child : node->children) {
            if (!candidate && !childCandidate && child.slug == QLatin1String("peppol-inbox-child"))
                childCandidate = &child;
        }
    }
    if (!candidate)
        candidate = childCandidate;
    if (!candidate)
        return model;
    SidebarNode moved = *candidate;
    moved.slug = QStringLiteral("peppol-inbox");
    moved.route = candidate->route.value_or(QStringLiteral("/peppol/inbox"));
    moved.external = moved.route->startsWith(QLatin1String("http"));
    moved.children.clear();
    moved.count = count;

    SidebarModel out = model;
    bool inserted = false;
    const auto place = [&](QList<SidebarNode> &list) {
        QList<SidebarNode> kept;
        for (const SidebarNode &node : std::as_const(list)) {
            if (node.slug == QLatin1String("peppol-inbox"))
                continue;
            if (!inserted && isDocumentsEntry(node.slug)) {
                kept.append(moved);
                inserted = true;
            }
            kept.append(node);
        }
        list = kept;
    };
    place(out.top);
    for (SidebarSection &section : out.sections)
        place(section.nodes);
    out.sections.removeIf([](const SidebarSection &section) { return section.nodes.isEmpty(); });
    if (inserted)
        return out;
    out = model;
    const auto replace = [&moved](QList<SidebarNode> &list) {
        for (SidebarNode &node : list) {
            if (node.slug == QLatin1String("peppol-inbox"))
                node = moved;
        }
    };
    replace(out.top);
    for (SidebarSection &section : out.sections)
        replace(section.nodes);
    return out;
}

void SidebarTreeController::_rebuild()
{
    SidebarModel model = _context.simplified ? _simplifiedTree() : _fullTree();
    if (_context.peppolFirst)
        model = applyPeppolFirst(model, _context.peppolBadge);
    _model = std::make_shared<const SidebarModel>(std::move(model));
    ++_rebuilds;
    emit changed();
}

} // namespace pv
