#pragma once

#include "app/shell/shell_layout.h"

#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class MobilePhoneHeader;
class PvAnimation;
class MobileTabBar;
class PageHost;
class ShellBannerColumn;
class PvSpinner;
class ShellController;
class ShellPageTransition;

// The frame around the router's pages: a sidebar slot beside the content in
// the desktop frame (a 90-pixel placeholder and the sidebar over a scrim
// below 1024 pixels), the content between a floating header and the tab bar
// with the sidebar in a drawer in the phone frame, and nothing but the page
// on the pages outside the frame. The
// page and the sidebar slot are moved between layouts, never rebuilt. Reads
// the shell controller for the sidebar's state and company switches.
class AppShell : public QWidget
{
    Q_OBJECT
public:
    AppShell(ShellController &shell, PageHost *page, QWidget *parent = nullptr);
    ~AppShell() override;

    QWidget *page() const { return _page; }
    QWidget *sidebarSlot() const { return _slot; }
    QWidget *placeholder() const { return _placeholder; }
    QWidget *scrim() const { return _scrim; }
    QWidget *content() const { return _content; }
    QWidget *drawer() const { return _drawer; }
    // The left strip whose rightward drag opens the drawer (phone frame).
    QWidget *drawerEdge() const { return _edge; }
    ShellPageTransition *transition() const { return _transition; }
    const ShellLayout &layout() const { return _layout; }
    bool framed() const { return _framed; }
    // The location path and the switch count, "#"-joined.
    QString transitionKey() const;
    void openDrawer(bool open);
    bool drawerOpen() const { return _drawerOpen; }
    // The phone layout's floating header and tab bar (the frame places them
    // and shows the faces the location asks for).
    void setPhoneBars(MobilePhoneHeader *header, MobileTabBar *tabBar);
    MobilePhoneHeader *phoneHeader() const;
    MobileTabBar *tabBar() const;
    // The banners stacked above the page (the shell's alerts).
    void setBannerColumn(ShellBannerColumn *column);
    ShellBannerColumn *bannerColumn() const;
    // The drawer's width in the phone layout for a window width.
    static int drawerWidth(int windowWidth);
    // The sidebar's collapse progress (0 expanded, 1 on the rail): the slot
    // beside the page takes the sidebar's width as it moves. None: the slot
    // takes the end width of the controller's state at once.
    void setRailProgress(std::optional<qreal> t);
    // Phone settings layout: whether the page has scrolled more than 4
    // pixels, and the band behind the header that fades in then (0..1).
    bool settingsScrolled() const { return _settingsScrolled; }
    qreal settingsBandOpacity() const;
    QWidget *settingsBand() const { return _band; }

    // A strip above the framed pages while it has something to say (the demo
    // banner): the factory builds it for the phone frame (compact) or the
    // wider ones, or answers none; `refreshTopBanner` asks it again. It
    // hides while the shell is immersive, except on phones.
    using BannerFactory = std::function<QWidget *(bool compact, QWidget *parent)>;
    void setTopBannerFactory(BannerFactory factory);
    void refreshTopBanner();
    QWidget *topBanner() const { return _banner; }

signals:
    // The frame laid itself out for a location in the phone layout or not.
    void placed(const QString &location, bool phone);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _onLocation(const QString &location);
    void _onController();
    void _relayout();
    void _buildBanner(bool compact);
    void _watchSettingsScroll();
    void _onSettingsScroll();

    QPointer<ShellController> _shell;
    QPointer<QWidget> _page;
    QString _location;
    ShellLayout _layout;
    bool _framed = false;
    bool _drawerOpen = false;
    std::optional<qreal> _railProgress;
    QWidget *_content = nullptr;
    QWidget *_slot = nullptr;
    QWidget *_placeholder = nullptr;
    QWidget *_scrim = nullptr;
    QWidget *_drawer = nullptr;
    QWidget *_edge = nullptr;
    QWidget *_band = nullptr;
    PvAnimation *_bandFade = nullptr;
    QPointer<QScrollBar> _watchedBar;
    bool _settingsLayout = false;
    bool _settingsScrolled = false;
    PvSpinner *_ring = nullptr;
    ShellPageTransition *_transition = nullptr;
    BannerFactory _bannerFactory;
    QPointer<QWidget> _banner;
    bool _bannerCompact = false;
    QPointer<MobilePhoneHeader> _phoneHeader;
    QPointer<MobileTabBar> _tabBar;
    QPointer<ShellBannerColumn> _banners;
};

} // namespace pv
