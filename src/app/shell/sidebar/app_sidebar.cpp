#include "app/shell/sidebar/app_sidebar.h"

#include "app/shell/shell_key_router.h"
#include "core/links/storage_url.h"
#include "features/offline/register_offline.h"

#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "app/shell/sidebar/sidebar_chrome.h"
#include "app/shell/sidebar/sidebar_flyouts.h"
#include "app/shell/sidebar/sidebar_menus.h"
#include "app/shell/sidebar/sidebar_rows.h"
#include "core/async/detach.h"
#include "core/badges/menu_badges.h"
#include "core/counts/unread_counts.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/motion.h"
#include "ui/navigation/tour_targets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr int kPanelLeft = 12;
constexpr int kPanelInset = 10;

SidebarNode messengerNode()
{
    SidebarNode node;
    node.slug = QStringLiteral("messenger");
    node.label = QStringLiteral("Messages");
    node.icon = PvIconData{0xF4AD, PvIconData::Font::faRegular};
    node.route = QStringLiteral("/messenger");
    return node;
}

SidebarNode dataExportNode()
{
    SidebarNode node;
    node.slug = QStringLiteral("data-export");
    node.label = QStringLiteral("Export des données");
    node.icon = PvIconData{0xE149, PvIconData::Font::material}; // archive
    node.route = QStringLiteral("/data-export");
    return node;
}

} // namespace

AppSidebar::AppSidebar(ShellController &shell, Actions actions, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _actions(std::move(actions))
    , _model(shell.tree().model())
{
    setObjectName(QStringLiteral("pv-app-sidebar"));
    _collapse = new PvAnimation(kCollapseMs, this);
    connect(_collapse, &PvAnimation::valueChanged, this, [this](qreal v) { _setProgress(PvEase::outCubic(v)); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kPanelLeft + PvSpace::s2, kPanelInset + PvSpace::s1, kPanelInset + PvSpace::s2,
                              kPanelInset + PvSpace::s2);
    outer->setSpacing(PvSpace::s1);
    _brand = new SidebarBrand([this] {
        if (_shell && !_inDrawer)
            _shell->toggleSidebar();
    }, this);
    outer->addWidget(_brand);
    _search = new SidebarSearchEntry([this] {
        if (_actions.openSearch)
            _actions.openSearch();
    }, this);
    pvMarkTourTarget(_search, QStringLiteral("globalSearch.field"));
    outer->addWidget(_search);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("pv-sidebar-scroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wheel scrolls; a bar would eat the rail's narrow width.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel shows through the list.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("pv-sidebar-list"));
    _list->setAutoFillBackground(false);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, PvSpace::s2, 0, PvSpace::s4);
    _listLayout->setSpacing(PvSpace::s0_5);
    _scroll->setWidget(_list);
    _list->setAutoFillBackground(false); // the panel shows through
    outer->addWidget(_scroll, 1);

    auto *foot = new QWidget(this);
    foot->setObjectName(QStringLiteral("pv-sidebar-foot"));
    auto *footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(0, PvSpace::s1, 0, 0);
    footLayout->setSpacing(0);
    _assistant = new SidebarAssistantEntry([this] {
        if (_shell)
            _shell->toggleIntelligence();
    }, foot);
    footLayout->addWidget(_assistant);
    // The offline marks live here: the sync band over the company block and
    // the offline mark beside the company's name.
    _syncBand = new SidebarSyncBand(_actions.go, foot);
    footLayout->addWidget(_syncBand);
    auto *shopBlock = new SidebarAccountBlock(0xF077, [this] { openShopMenu(); }, foot);
    _shopBlock = shopBlock;
    _shopBlock->setObjectName(QStringLiteral("pv-sidebar-shop"));
    shopBlock->setMark(offline::createOfflineStatusIcon(11, false, _actions.go));
    _userBlock = new SidebarAccountBlock(0xF142, [this] { openUserMenu(); }, foot);
    _userBlock->setObjectName(QStringLiteral("pv-sidebar-user"));
    footLayout->addWidget(_shopBlock);
    footLayout->addWidget(_userBlock);
    outer->addWidget(foot);

    SidebarFlyouts::Hooks hooks;
    hooks.canFlyout = [this] {
        return !_inDrawer && collapsed() && !_collapse->isRunning() && _t >= 1.0 && isVisible();
    };
    hooks.entry = [this](const QString &slug) -> QWidget * { return _rows.value(slug); };
    hooks.node = [this](const QString &slug) { return _nodeOf(slug); };
    hooks.location = [this] { return _location; };
    hooks.select = [this](const SidebarNode &node) { navigate(node); };
    hooks.inTapGroup = [this](QWidget *widget) {
        for (SidebarNavItem *row : std::as_const(_rows)) {
            if (row == widget || row->isAncestorOf(widget))
                return true;
        }
        return false;
    };
    _flyouts = new SidebarFlyouts(std::move(hooks), this);

    connect(&shell, &ShellController::changed, this, [this] {
        _applyCollapse(true);
        _rebuild();
    });
    connect(&shell.tree(), &SidebarTreeController::changed, this, &AppSidebar::_rebuild);
    _applyCollapse(false);
    _rebuild();
}

AppSidebar::~AppSidebar()
{
    _flyouts->remove();
}

bool AppSidebar::collapsed() const
{
    return !_inDrawer && _shell && !_shell->sidebarExpanded();
}

void AppSidebar::setLocation(const QString &location)
{
    if (_location == location)
        return;
    _location = location;
    _rebuild();
}

void AppSidebar::setInDrawer(bool inDrawer)
{
    if (_inDrawer == inDrawer)
        return;
    _inDrawer = inDrawer;
    _flyouts->remove();
    _target.reset();
    _applyCollapse(false);
    _rebuild();
}

SidebarSubItem *AppSidebar::subRow(const QString &parent, const QString &child) const
{
    return _subRows.value(parent + QLatin1Char('/') + child);
}

bool AppSidebar::isOpen(const QString &slug) const
{
    if (collapsed())
        return false;
    if (_userClosed.contains(slug))
        return false;
    if (_userOpened.contains(slug))
        return true;
    const std::optional<SidebarNode> node = _nodeOf(slug);
    return node && node->isActive(_location);
}

void AppSidebar::_applyCollapse(bool animate)
{
    const bool target = collapsed();
    if (!_target || !animate) {
        _target = target;
        _collapse->setValue(target ? 1 : 0);
        _setProgress(target ? 1 : 0);
        return;
    }
    if (*_target == target)
        return;
    _target = target;
    _flyouts->remove();
    if (target)
        _collapse->forward();
    else
        _collapse->reverse();
}

void AppSidebar::_setProgress(qreal t)
{
    _t = t;
    static_cast<SidebarBrand *>(_brand)->setRailProgress(t);
    static_cast<SidebarSearchEntry *>(_search)->setRailProgress(t);
    static_cast<SidebarAssistantEntry *>(_assistant)->setRailProgress(t);
    static_cast<SidebarAccountBlock *>(_shopBlock)->setRailProgress(t);
    static_cast<SidebarAccountBlock *>(_userBlock)->setRailProgress(t);
    static_cast<SidebarSyncBand *>(_syncBand)->setCollapsed(t > 0.5);
    // On the rail the assistant's name and shortcut move to a tooltip.
    _assistant->setToolTip(t >= 1.0 ? intelligenceTooltip() : QString());
    for (SidebarNavItem *row : std::as_const(_rows))
        row->setRailProgress(t);
    for (SidebarSectionHeader *header : std::as_const(_headers))
        header->setRailProgress(t);
    for (SidebarDivider *divider : std::as_const(_dividers))
        divider->setRailProgress(t);
    // Sub-rows and folded sections change with the end states only.
    if (t == 0 || t == 1)
        _rebuild();
    emit railProgressChanged(t);
    update();
}

std::optional<SidebarNode> AppSidebar::_nodeOf(const QString &slug) const
{
    for (const SidebarNode &node : _listNodes()) {
        if (node.slug == slug)
            return node;
    }
    return std::nullopt;
}

QList<SidebarNode> AppSidebar::_listNodes() const
{
    QList<SidebarNode> out;
    if (_model) {
        for (const SidebarNode *node : _model->allNodes())
            out.append(*node);
    }
    out.append(messengerNode());
    out.append(dataExportNode());
    return out;
}

void AppSidebar::_onRowTap(const QString &slug)
{
    const std::optional<SidebarNode> node = _nodeOf(slug);
    if (!node)
        return;
    if (!node->hasChildren()) {
        navigate(*node);
        return;
    }
    if (collapsed())
        _flyouts->onCollapsedParentTap(slug);
    else
        _toggleOpen(slug);
}

void AppSidebar::_toggleOpen(const QString &slug)
{
    if (isOpen(slug)) {
        _userOpened.remove(slug);
        _userClosed.insert(slug);
    } else {
        _userClosed.remove(slug);
        _userOpened.insert(slug);
    }
    _rebuild();
}

void AppSidebar::navigate(const SidebarNode &node)
{
    _flyouts->remove();
    if (!node.route)
        return;
    if (node.external) {
        if (_actions.openExternal) {
            _actions.openExternal(*node.route);
            return;
        }
        // Only web addresses leave the application; the launcher refuses others.
        detach(UrlLauncher::open(QUrl(*node.route)), QStringLiteral("sidebar link"));
        return;
    }
    if (_actions.go)
        _actions.go(*node.route);
    if (_actions.onNavigate)
        _actions.onNavigate();
}

void AppSidebar::_rebuild()
{
    if (!_shell)
        return;
    _model = _shell->tree().model();
    _followBadges();
    _assistant->setVisible(!_inDrawer);
    static_cast<SidebarAssistantEntry *>(_assistant)->setOpen(_shell->assistantOpen());
    static_cast<SidebarAccountBlock *>(_shopBlock)->setAccount(_shell->shopName(), pv::tr(QStringLiteral("Principal")));
    const std::optional<Shop> shop = _shell->currentShop();
    static_cast<SidebarAccountBlock *>(_shopBlock)
        ->setPicture(shop ? storageUrl(shop->iconUrl ? shop->iconUrl : shop->logoUrl) : std::nullopt);
    static_cast<SidebarAccountBlock *>(_userBlock)->setAccount(_shell->displayName(),
                                                               _shell->roleLabel().value_or(_shell->email()));
    const bool folded = collapsed();
    QList<QWidget *> order;
    QSet<QString> usedRows;
    QSet<QString> usedSubs;
    QSet<QString> usedHeaders;
    int dividers = 0;

    const auto addDivider = [&] {
        if (dividers >= _dividers.size()) {
            auto *divider = new SidebarDivider(_list);
            _dividers.append(divider);
        }
        SidebarDivider *divider = _dividers[dividers++];
        divider->setRailProgress(_t);
        order.append(divider);
    };
    const auto addNode = [&](const SidebarNode &node) {
        QString key = node.slug;
        for (int n = 2; usedRows.contains(key); ++n)
            key = node.slug + QLatin1Char('#') + QString::number(n);
        usedRows.insert(key);
        SidebarNavItem *row = _rows.value(key);
        if (!row) {
            row = new SidebarNavItem(_list);
            _rows.insert(key, row);
            const QString slug = node.slug;
            connect(row, &SidebarNavItem::tapped, this, [this, slug] { _onRowTap(slug); });
            // On the icon column a long press on an entry without children shows its label for 1.5 s.
            connect(row, &SidebarNavItem::longPressed, this, [this, slug, row] {
                if (collapsed() && !row->node().hasChildren())
                    _flyouts->show(slug, std::chrono::milliseconds(1500));
            });
            connect(row, &SidebarNavItem::hoverChanged, this, [this, slug](bool entering) {
                if (collapsed())
                    _flyouts->onItemHover(slug, entering);
            });
        }
        pvMarkTourTarget(row, QStringLiteral("sidebar.") + node.slug);
        row->setNode(node);
        row->setActive(node.isActive(_location));
        const bool open = !folded && node.hasChildren() && isOpen(node.slug);
        row->setOpen(open);
        row->setRailProgress(_t);
        row->setBadge(sidebarBadgeText(node));
        order.append(row);
        if (!open)
            return;
        for (const SidebarNode &child : node.children) {
            const QString subKey = node.slug + QLatin1Char('/') + child.slug;
            if (usedSubs.contains(subKey))
                continue;
            usedSubs.insert(subKey);
            SidebarSubItem *sub = _subRows.value(subKey);
            if (!sub) {
                sub = new SidebarSubItem(false, _list);
                _subRows.insert(subKey, sub);
                const QString parentSlug = node.slug;
                const QString childSlug = child.slug;
                connect(sub, &SidebarSubItem::tapped, this, [this, parentSlug, childSlug] {
                    if (const auto parent = _nodeOf(parentSlug)) {
                        for (const SidebarNode &c : parent->children) {
                            if (c.slug == childSlug) {
                                navigate(c);
                                return;
                            }
                        }
                    }
                });
            }
            pvMarkTourTarget(sub, QStringLiteral("sidebar.") + child.slug);
            sub->setNode(child);
            SidebarNode own = child;
            own.children.clear();
            sub->setBadge(sidebarBadgeText(own));
            sub->setActive(!child.external && child.isActive(_location));
            order.append(sub);
        }
    };

    const SidebarModel empty;
    const SidebarModel &model = _model ? *_model : empty;
    const bool hasDashboard = std::any_of(model.top.begin(), model.top.end(),
                                          [](const SidebarNode &n) { return n.slug == QLatin1String("dashboard"); });
    if (!hasDashboard)
        addNode(messengerNode());
    for (const SidebarNode &node : model.top) {
        addNode(node);
        if (node.slug == QLatin1String("dashboard"))
            addNode(messengerNode());
    }
    if (!model.simplified && !model.top.isEmpty() && !model.sections.isEmpty())
        addDivider();
    for (const SidebarSection &section : model.sections) {
        SidebarSectionHeader *header = _headers.value(section.key);
        if (!header) {
            header = new SidebarSectionHeader(_list);
            _headers.insert(section.key, header);
            const QString key = section.key;
            connect(header, &SidebarSectionHeader::tapped, this, [this, key] {
                if (_shell)
                    _shell->toggleSection(key);
            });
        }
        usedHeaders.insert(section.key);
        const bool sectionFolded = _shell->collapsedSections().contains(section.key);
        header->setSection(section.label, section.icon, section.color);
        header->setFolded(sectionFolded);
        header->setRailProgress(_t);
        order.append(header);
        if (!sectionFolded || folded) {
            for (const SidebarNode &node : section.nodes)
                addNode(node);
        }
    }
    addDivider();
    addNode(dataExportNode());

    // Rows of slugs that left the tree go; every other row is the same widget.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (!usedRows.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = _rows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _subRows.begin(); it != _subRows.end();) {
        if (!usedSubs.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = _subRows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _headers.begin(); it != _headers.end();) {
        if (!usedHeaders.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = _headers.erase(it);
        } else {
            ++it;
        }
    }
    while (_dividers.size() > dividers)
        delete _dividers.takeLast();

    const int scroll = _scroll->verticalScrollBar()->value();
    while (QLayoutItem *item = _listLayout->takeAt(0))
        delete item;
    for (QWidget *widget : std::as_const(order)) {
        _listLayout->addWidget(widget);
        widget->show();
    }
    _listLayout->addStretch(1);
    _scroll->verticalScrollBar()->setValue(scroll);
}

void AppSidebar::_followBadges()
{
    // The badge services start after the sidebar; follow them once they run.
    if (MenuBadges *badges = MenuBadges::current(); badges && badges != _badges) {
        _badges = badges;
        connect(badges, &MenuBadges::changed, this, &AppSidebar::_rebuild, Qt::QueuedConnection);
    }
    if (UnreadCounts *counts = UnreadCounts::current(); counts && counts != _counts) {
        _counts = counts;
        connect(counts, &UnreadCounts::changed, this, &AppSidebar::_rebuild, Qt::QueuedConnection);
    }
}

void AppSidebar::openShopMenu()
{
    if (!_shell)
        return;
    PvDropdownOptions options;
    options.width = collapsed() ? 240 : 228;
    options.placement = collapsed() ? PvPopoverPlacement::automatic : PvPopoverPlacement::above;
    options.maxHeight = 420;
    detach(PvDropdownMenu::show(_shopBlock, sidebarShopMenu(*_shell, _actions.go), options),
           QStringLiteral("company menu"));
}

void AppSidebar::openUserMenu()
{
    if (!_shell)
        return;
    PvDropdownOptions options;
    options.width = collapsed() ? 240 : 228;
    options.placement = collapsed() ? PvPopoverPlacement::automatic : PvPopoverPlacement::above;
    options.maxHeight = 560;
    detach(PvDropdownMenu::show(_userBlock, sidebarUserMenu(*_shell, _actions.go, this), options),
           QStringLiteral("user menu"));
}

void AppSidebar::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = _inDrawer ? PvRadius::rXxl : 22;
    const QRectF panel = QRectF(rect()).adjusted(kPanelLeft + 0.5, kPanelInset + 0.5, -kPanelInset - 0.5,
                                                 -kPanelInset - 0.5);
    p.setPen(QPen(theme.sidebarBorder, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(panel, radius, radius);
}

void AppSidebar::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the folded rail that no control took unfolds it in narrow windows.
    if (collapsed() && _shell && _shell->sidebarNarrow() && event->button() == Qt::LeftButton) {
        event->accept();
        _shell->toggleSidebar();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace pv
