#pragma once

#include "app/navigation/sidebar_model.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace pv {

class MenuBadges;
class PvAnimation;
class UnreadCounts;
class ShellController;
class SidebarDivider;
class SidebarFlyouts;
class SidebarNavItem;
class SidebarSectionHeader;
class SidebarSubItem;

// The navigation column of the desktop shell: the brand, the search entry,
// the tree of the current company as a scrolling list, and the company and
// user blocks. Expanded (icons and labels) or folded to an icon rail, the
// rail progress driving every geometry. Rows are kept by slug across tree
// notifications, so hover, scroll, open parents and a flyout survive.
class AppSidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCollapseMs = 220;

    struct Actions
    {
        // Opens an application location (the router).
        std::function<void(const QString &location)> go;
        // Opens the universal search.
        std::function<void()> openSearch;
        // Called after an internal navigation (the drawer closes with it).
        std::function<void()> onNavigate;
        // Opens an outside link; none: web addresses go to the browser.
        std::function<void(const QString &link)> openExternal;
    };

    AppSidebar(ShellController &shell, Actions actions, QWidget *parent = nullptr);
    ~AppSidebar() override;

    void setLocation(const QString &location);
    const QString &location() const { return _location; }
    void setInDrawer(bool inDrawer);
    qreal railProgress() const { return _t; }
    bool collapsed() const;

    // For the shell's tests and tours.
    SidebarNavItem *row(const QString &slug) const { return _rows.value(slug); }
    SidebarSubItem *subRow(const QString &parent, const QString &child) const;
    SidebarSectionHeader *header(const QString &key) const { return _headers.value(key); }
    SidebarFlyouts &flyouts() const { return *_flyouts; }
    bool isOpen(const QString &slug) const;
    QWidget *shopBlock() const { return _shopBlock; }
    QWidget *assistantEntry() const { return _assistant; }
    QWidget *userBlock() const { return _userBlock; }
    QWidget *syncBand() const { return _syncBand; }
    // Opens the company or the user menu as a tap on its block does.
    void openShopMenu();
    void openUserMenu();
    // Navigates to a node as a tap would.
    void navigate(const SidebarNode &node);

signals:
    // The collapse progress moved (0 expanded, 1 on the rail): the frame's
    // slot follows it.
    void railProgressChanged(qreal t);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _rebuild();
    void _followBadges();
    void _applyCollapse(bool animate);
    void _setProgress(qreal t);
    void _onRowTap(const QString &slug);
    void _toggleOpen(const QString &slug);
    std::optional<SidebarNode> _nodeOf(const QString &slug) const;
    QList<SidebarNode> _listNodes() const;

    QPointer<ShellController> _shell;
    Actions _actions;
    QString _location;
    bool _inDrawer = false;
    std::optional<bool> _target;
    qreal _t = 0;
    PvAnimation *_collapse = nullptr;
    SidebarModelPtr _model;
    QSet<QString> _userOpened;
    QSet<QString> _userClosed;

    QWidget *_brand = nullptr;
    QWidget *_search = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_list = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    QWidget *_assistant = nullptr;
    QWidget *_shopBlock = nullptr;
    QWidget *_userBlock = nullptr;
    QWidget *_syncBand = nullptr;
    QHash<QString, SidebarNavItem *> _rows;
    QHash<QString, SidebarSubItem *> _subRows; // "parent/child"
    QHash<QString, SidebarSectionHeader *> _headers;
    QList<SidebarDivider *> _dividers;
    SidebarFlyouts *_flyouts = nullptr;
    QPointer<MenuBadges> _badges;
    QPointer<UnreadCounts> _counts;
};

} // namespace pv
