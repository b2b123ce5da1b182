#include "app/shell/app_shell.h"

#include "app/navigation/plus_nav.h"
#include "app/shell/mobile/mobile_headers.h"
#include "app/shell/mobile/mobile_tab_bar.h"
#include "app/shell/mobile/phone_chrome_rules.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_banner_column.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_page_transition.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/loaders.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <cmath>
#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <limits>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

namespace {

// A plain area painted with one theme slot (and a right edge line when given).
class FilledArea : public QWidget
{
public:
    FilledArea(QColor PvTheme::*fill, QColor PvTheme::*edge, QWidget *parent)
        : QWidget(parent)
        , _fill(fill)
        , _edge(edge)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), theme.*_fill);
        if (_edge)
            painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.*_edge);
    }

private:
    QColor PvTheme::*_fill;
    QColor PvTheme::*_edge;
};

// Darkens the window behind the open sidebar; a click closes it.
class Scrim : public QWidget
{
public:
    Scrim(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("pv-shell-scrim"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QColor tint = theme.scrim;
        tint.setAlphaF(&theme == &PvTheme::dark() ? 0.45 : 0.22);
        QPainter(this).fillRect(rect(), tint);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The strip along the left edge of the phone frame: a finger dragged from it
// to the right opens the drawer.
class DrawerEdge : public QWidget
{
public:
    static constexpr int kWidth = 20;
    static constexpr int kPull = 40;

    DrawerEdge(std::function<void()> onPulled, QWidget *parent) : QWidget(parent), _onPulled(std::move(onPulled))
    {
        setObjectName(QStringLiteral("pv-drawer-edge"));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        _start = event->position().x();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (_start && event->position().x() - *_start >= kPull) {
            _start.reset();
            _onPulled();
        }
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        _start.reset();
        event->accept();
    }

private:
    std::function<void()> _onPulled;
    std::optional<qreal> _start;
};

// The band behind the settings header once the page has scrolled: the
// page's background, nearly opaque, with a hairline under it. Widgets cannot
// blur what lies behind them; the veil keeps the header readable instead.
class SettingsBand : public QWidget
{
public:
    explicit SettingsBand(PvAnimation *fade, QWidget *parent) : QWidget(parent), _fade(fade)
    {
        setObjectName(QStringLiteral("pv-settings-band"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(fade, &PvAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal t = _fade->value();
        if (t <= 0)
            return;
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setOpacity(t);
        p.fillRect(rect(), pvAlpha(theme.background, 0.92));
        p.fillRect(QRect(0, height() - 1, width(), 1), theme.divider);
    }

private:
    PvAnimation *_fade;
};

QString locationPathOf(const QString &location)
{
    return location.section(QLatin1Char('?'), 0, 0);
}

} // namespace

AppShell::AppShell(ShellController &shell, PageHost *page, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _page(page)
{
    setObjectName(QStringLiteral("pv-app-shell"));
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("pv-shell-content"));
    page->setParent(_content);
    _ring = new PvSpinner(28, {}, _content);
    _ring->hide();

    _placeholder = new QWidget(this);
    _placeholder->setObjectName(QStringLiteral("pv-sidebar-placeholder"));
    _scrim = new Scrim([this] {
        if (_drawerOpen) {
            openDrawer(false);
            return;
        }
        if (_shell)
            _shell->closeSidebarOverlay();
    }, this);
    _scrim->hide();
    _drawer = new FilledArea(&PvTheme::sidebarFill, &PvTheme::sidebarBorder, this);
    _drawer->setObjectName(QStringLiteral("pv-shell-drawer"));
    _edge = new DrawerEdge([this] { openDrawer(true); }, this);
    _edge->hide();
    _bandFade = new PvAnimation(200, this);
    _band = new SettingsBand(_bandFade, this);
    _band->hide();
    // A new page brings its own scrolling list to watch.
    connect(page, &PageHost::pageShown, this, [this] { _watchSettingsScroll(); });
    _drawer->hide();
    // The sidebar issue fills this slot; it stays one widget in every layout.
    _slot = new FilledArea(&PvTheme::sidebarFill, &PvTheme::sidebarBorder, this);
    _slot->setObjectName(QStringLiteral("pv-sidebar-slot"));
    auto *slotLayout = new QVBoxLayout(_slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);

    _transition = new ShellPageTransition(_content);

    connect(page, &PageHost::pageShown, this, &AppShell::_onLocation);
    connect(&PlusNav::instance(), &PlusNav::changed, this, &AppShell::_relayout);
    connect(&shell, &ShellController::changed, this, &AppShell::_onController);
    _location = page->shownLocation();
    _relayout();
    if (!_location.isEmpty())
        _transition->setKey(transitionKey(), _layout.frame == ShellLayout::Frame::phone);
}

AppShell::~AppShell() = default;

QString AppShell::transitionKey() const
{
    return locationPathOf(_location) + QLatin1Char('#') + QString::number(_shell ? _shell->switchCount() : 0);
}

void AppShell::setTopBannerFactory(BannerFactory factory)
{
    _bannerFactory = std::move(factory);
    refreshTopBanner();
}

void AppShell::refreshTopBanner()
{
    _buildBanner(_layout.frame == ShellLayout::Frame::phone);
    _relayout();
}

void AppShell::_buildBanner(bool compact)
{
    delete _banner.data();
    _banner = _bannerFactory ? _bannerFactory(compact, _content) : nullptr;
    _bannerCompact = compact;
    if (_banner)
        _banner->show();
}

void AppShell::setPhoneBars(MobilePhoneHeader *header, MobileTabBar *tabBar)
{
    _phoneHeader = header;
    _tabBar = tabBar;
    header->setParent(this);
    tabBar->setParent(this);
    _relayout();
}

MobilePhoneHeader *AppShell::phoneHeader() const
{
    return _phoneHeader.data();
}

MobileTabBar *AppShell::tabBar() const
{
    return _tabBar.data();
}

void AppShell::setBannerColumn(ShellBannerColumn *column)
{
    _banners = column;
    column->setParent(_content);
    column->show();
    connect(column, &ShellBannerColumn::heightChanged, this, &AppShell::_relayout, Qt::QueuedConnection);
    _relayout();
}

ShellBannerColumn *AppShell::bannerColumn() const
{
    return _banners.data();
}

int AppShell::drawerWidth(int windowWidth)
{
    return std::min(int(windowWidth * 0.86), 310) + 24;
}

void AppShell::_watchSettingsScroll()
{
    // The page's outermost scrolling list decides (its nested lists do not).
    QScrollBar *bar = nullptr;
    if (_settingsLayout && _page) {
        int best = std::numeric_limits<int>::max();
        for (QAbstractScrollArea *area : _page->findChildren<QAbstractScrollArea *>()) {
            int depth = 0;
            for (QWidget *up = area->parentWidget(); up && up != _page; up = up->parentWidget())
                ++depth;
            if (depth < best) {
                best = depth;
                bar = area->verticalScrollBar();
            }
        }
    }
    if (bar != _watchedBar) {
        if (_watchedBar)
            disconnect(_watchedBar, nullptr, this, nullptr);
        _watchedBar = bar;
        if (bar)
            connect(bar, &QScrollBar::valueChanged, this, [this](int) { _onSettingsScroll(); });
    }
    _onSettingsScroll();
}

void AppShell::_onSettingsScroll()
{
    // More than 4 pixels down counts as scrolled; only a change moves the band.
    const bool scrolled = _settingsLayout && _watchedBar && _watchedBar->value() > 4;
    if (scrolled == _settingsScrolled)
        return;
    _settingsScrolled = scrolled;
    if (scrolled)
        _bandFade->forward();
    else
        _bandFade->reverse();
}

qreal AppShell::settingsBandOpacity() const { return _bandFade->value(); }

void AppShell::setRailProgress(std::optional<qreal> t)
{
    if (_railProgress == t)
        return;
    _railProgress = t;
    _relayout();
}

void AppShell::openDrawer(bool open)
{
    _drawerOpen = open;
    _relayout();
}

void AppShell::_onLocation(const QString &location)
{
    _location = location;
    if (_layout.overlay && _shell)
        _shell->closeSidebarOverlay();
    _drawerOpen = false;
    _relayout();
    _transition->setKey(transitionKey(), _layout.frame == ShellLayout::Frame::phone);
}

void AppShell::_onController()
{
    _relayout();
    if (!_location.isEmpty())
        _transition->setKey(transitionKey(), _layout.frame == ShellLayout::Frame::phone);
}

void AppShell::resizeEvent(QResizeEvent *)
{
    _relayout();
}

void AppShell::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), PvTheme::of(this).background);
}

void AppShell::_relayout()
{
    const int w = width();
    const int h = height();
    _layout = ShellLayout::forWidth(w);
    _framed = !ShellLayout::isTopLevel(_location);
    const bool phone = _layout.frame == ShellLayout::Frame::phone;
    if (_shell && _framed && !phone)
        _shell->updateSidebarLayout(_layout.narrow, _layout.overlay);
    const bool expanded = _shell && _shell->sidebarExpanded();

    QRect contentRect = rect();
    _placeholder->hide();
    _scrim->hide();
    const PhoneChrome chrome = phone && _framed
                                   ? phoneChromeFor(_location, PlusNav::instance().isPushed(_location))
                                   : PhoneChrome{};
    if (_phoneHeader) {
        _phoneHeader->show(_location, chrome.header);
        _phoneHeader->setGeometry(MobilePhoneHeader::kSide, MobilePhoneHeader::kTop,
                                  std::max(0, w - 2 * MobilePhoneHeader::kSide), MobilePhoneHeader::kHeight);
        _phoneHeader->raise();
    }
    if (_tabBar) {
        _tabBar->setVisible(chrome.tabBar);
        _tabBar->setLocation(_location);
        const int barHeight = MobileTabBar::kRowHeight + MobileTabBar::kBottom;
        _tabBar->setGeometry(0, h - barHeight, w, barHeight);
        _tabBar->raise();
    }
    // The drawer's edge swipe: phone frame only, not over the cash journal
    // (its pages take sideways drags themselves).
    const bool journal = locationPathOf(_location).startsWith(QLatin1String("/daily-journal"));
    const bool edgeShown = phone && _framed && !_drawerOpen && !journal;
    _edge->setVisible(edgeShown);
    if (!_framed) {
        _slot->hide();
        _drawer->hide();
    } else if (phone) {
        // The page sits between the floating header and the tab bar.
        const int top = chrome.header == PhoneChrome::Header::none
                            ? 0
                            : MobilePhoneHeader::kTop + MobilePhoneHeader::kHeight + (chrome.header == PhoneChrome::Header::settings ? 8 : 6);
        const int bottom = chrome.tabBar && _tabBar ? MobileTabBar::kRowHeight + MobileTabBar::kBottom : 0;
        contentRect = QRect(0, top, w, std::max(0, h - top - bottom));
        // The sidebar moves into the drawer; it is the same widget.
        if (_slot->parentWidget() != _drawer)
            _slot->setParent(_drawer);
        const int drawerW = drawerWidth(w);
        _slot->setGeometry(QRect(0, 0, drawerW, h));
        _slot->show();
        _drawer->setGeometry(QRect(0, 0, drawerW, h));
        _drawer->setVisible(_drawerOpen);
        if (_drawerOpen) {
            _scrim->setGeometry(rect());
            _scrim->show();
            _scrim->raise();
            _drawer->raise();
        }
    } else {
        _drawer->hide();
        if (_slot->parentWidget() != this)
            _slot->setParent(this);
        const int top = ShellLayout::kTopStrip;
        int slotWidth = _layout.slotWidth(expanded);
        // Beside the page (not over it) the slot follows the sidebar's width
        // while it moves, so the page slides instead of jumping.
        if (_railProgress && !_layout.overlay)
            slotWidth = int(std::lround(ShellLayout::kSidebarExpanded
                                        + (ShellLayout::kSidebarCollapsed - ShellLayout::kSidebarExpanded) * *_railProgress));
        contentRect = QRect(slotWidth, top, w - slotWidth, h - top);
        if (_layout.overlay) {
            _placeholder->setGeometry(0, top, slotWidth, h - top);
            _placeholder->show();
            _scrim->setGeometry(rect());
            _scrim->setVisible(expanded);
            _scrim->raise();
            const int drawn = expanded ? ShellLayout::kSidebarExpanded : ShellLayout::kSidebarCollapsed;
            _slot->setGeometry(0, top, drawn, h - top);
        } else {
            _slot->setGeometry(0, top, slotWidth, h - top);
        }
        _slot->show();
        _slot->raise();
    }
    _content->setGeometry(contentRect);
    // The settings header's band spans the window above the page.
    _settingsLayout = phone && _framed && chrome.header == PhoneChrome::Header::settings;
    _band->setVisible(_settingsLayout);
    if (_settingsLayout) {
        _band->setGeometry(0, 0, w, contentRect.top());
        _band->raise();
        if (_phoneHeader)
            _phoneHeader->raise();
    }
    _watchSettingsScroll();
    // Beside the page only: the floating header and the tab bar keep their taps.
    if (edgeShown) {
        _edge->setGeometry(0, contentRect.top(), DrawerEdge::kWidth, contentRect.height());
        _edge->raise();
    }
    if (_banner && _bannerCompact != phone)
        _buildBanner(phone);
    QRect pageRect = _content->rect();
    if (_banner) {
        const bool shown = _framed && (phone || !(_shell && _shell->immersive()));
        _banner->setVisible(shown);
        if (shown) {
            // 16 at the sides and 8 above on phones; the page's gutter at the
            // sides and 12 below elsewhere.
            const int side = phone ? PvSpace::s4 : PvSpace::s6;
            const int above = phone ? PvSpace::s2 : PvSpace::s3;
            const int below = phone ? PvSpace::none : PvSpace::s3;
            const int width = std::max(0, pageRect.width() - 2 * side);
            const int height = _banner->hasHeightForWidth()
                                   ? _banner->heightForWidth(width)
                                   : std::max({_banner->sizeHint().height(), _banner->minimumHeight(), 0});
            _banner->setGeometry(side, above, width, height);
            _banner->raise();
            pageRect.setTop(above + height + below);
        }
    }
    const bool switching = _shell && _shell->switching();
    // The shell's alerts below the demo banner.
    if (_banners) {
        _banners->setMobile(phone);
        _banners->setVisible(_framed && !switching);
        if (_framed && !switching)
            pageRect = _banners->place(pageRect);
    }
    if (_page) {
        _page->setGeometry(pageRect);
        _page->setVisible(!switching);
    }
    _ring->adjustSize();
    _ring->move((_content->width() - _ring->width()) / 2, (_content->height() - _ring->height()) / 2);
    _ring->setVisible(switching);
    emit placed(_location, phone);
}

} // namespace pv
