#include "app/shell/mobile/mobile_headers.h"

#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/storage_url.h"
#include "features/offline/register_offline.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/shop/pv_shop_logo.h"
#include "ui/navigation/tour_targets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>

namespace pv {

namespace {

constexpr int kPillRadius = 26;
constexpr int kIconSize = 23;
constexpr int kButton = 44;

QColor alpha(QRgb rgb, qreal a)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(a);
    return c;
}

// The frosted pill of the phone headers; without a backdrop blur it is a
// tinted glass over the shell's background.
class HeaderPill : public QWidget
{
public:
    explicit HeaderPill(QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(0);
        setFixedHeight(MobilePhoneHeader::kHeight);
    }
    QHBoxLayout *row() const { return static_cast<QHBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool dark = PvTheme::of(this).isDark;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        if (dark) {
            p.setBrush(alpha(PvNavPalette::phonePillDark, 0.62));
        } else {
            p.setBrush(alpha(PvFixed::black, 0.22));
            p.drawRoundedRect(box, kPillRadius, kPillRadius);
            p.setBrush(alpha(PvFixed::white, 0.14));
        }
        p.setPen(QPen(alpha(PvFixed::white, dark ? 0.22 : 0.3), 1));
        p.drawRoundedRect(box, kPillRadius, kPillRadius);
    }
};

PvIconButton *pillButton(PvIconData icon, const char *tooltip, std::function<void()> tap, QWidget *parent)
{
    return new PvIconButton(icon, std::move(tap),
                            PvIconButtonOptions{.size = kButton, .iconSize = kIconSize, .tooltip = QString::fromUtf8(tooltip),
                                                .color = QColor::fromRgba(PvFixed::white), .round = true},
                            parent);
}

// The current company's initial (its logo tile); a tap opens the switcher.
class ShopButton : public QWidget
{
public:
    ShopButton(ShellController &shell, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _shell(&shell)
        , _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 0, 6, 0);
        connect(&shell, &ShellController::changed, this, [this] { _render(); });
        _render();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    void _render()
    {
        const std::optional<Shop> shop = _shell ? _shell->currentShop() : std::nullopt;
        // The placeholder letter without a company is the product's.
        const QString name = shop ? shop->name : QStringLiteral("P");
        std::optional<QString> picture;
        if (shop)
            picture = storageUrl(shop->iconUrl ? shop->iconUrl : shop->logoUrl);
        if (name == _name && picture == _picture && _box)
            return;
        _name = name;
        _picture = picture;
        delete _box;
        _box = new ShopIconBox(picture, name, 32, 10, std::nullopt, this);
        layout()->addWidget(_box);
        setAccessibleName(name);
    }

    QPointer<ShellController> _shell;
    std::function<void()> _onTap;
    QString _name;
    std::optional<QString> _picture;
    QPointer<ShopIconBox> _box;
};

// The bell with the unread count.
class NotifBubble : public PvIconButton
{
public:
    NotifBubble(ShellController &shell, std::function<void()> tap, QWidget *parent)
        : PvIconButton(PvIconData{0xE7F4}, std::move(tap),
                       PvIconButtonOptions{.size = kButton, .iconSize = kIconSize, .tooltip = QStringLiteral("Notifications"),
                                           .color = QColor::fromRgba(PvFixed::white), .round = true},
                       parent)
        , _shell(&shell)
        , _badge(new PvCountBadge(0, PvCountBadgeOptions{.color = QColor::fromRgba(PvNavPalette::phoneBadge), .size = 16, .max = 99}))
    {
        setBadge(_badge);
        connect(&shell, &ShellController::changed, this, [this] { _render(); });
        _render();
    }

private:
    void _render()
    {
        const std::optional<NotificationsPage> page = _shell ? _shell->notificationsPage() : std::nullopt;
        const qint64 unread = page ? page->unread : 0;
        _badge->setCount(int(std::min<qint64>(unread, 100000)));
        _badge->setVisible(unread > 0);
    }

    QPointer<ShellController> _shell;
    PvCountBadge *_badge;
};

// A round glass back button.
class BackButton : public QWidget
{
public:
    BackButton(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _onTap(std::move(onTap))
    {
        setFixedSize(kButton, kButton);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(pv::tr(QStringLiteral("Retour")));
        setToolTip(pv::tr(QStringLiteral("Retour")));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.border, 1));
        p.setBrush(theme.surface);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        pvPaintIcon(p, rect(), PvIconData{0xE5CB}, 26, theme.text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

MobilePhoneHeader::MobilePhoneHeader(ShellController &shell, MobileHeaderActions actions, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _actions(std::move(actions))
{
    setObjectName(QStringLiteral("pv-mobile-header"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kHeight);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);
    QPointer<MobilePhoneHeader> self(this);
    auto call = [self](std::function<void()> MobileHeaderActions::*member) {
        return [self, member] {
            if (self && self->_actions.*member)
                (self->_actions.*member)();
        };
    };
    auto go = [self](const QString &location) {
        if (self && self->_actions.go)
            self->_actions.go(location);
    };

    // The top bar: settings, company, offline, notifications and sync at the
    // left; search and messages at the right.
    _topBar = new QWidget(this);
    _topBar->setObjectName(QStringLiteral("pv-mobile-top-bar"));
    auto *bar = new QHBoxLayout(_topBar);
    bar->setContentsMargins(0, 0, 0, 0);
    const bool tinted = !PvTheme::of(this).isDark;
    auto *left = new HeaderPill(_topBar);
    left->row()->addWidget(pillButton(PvIconData{0xE8B8}, PV_TR_NOOP("Réglages"), call(&MobileHeaderActions::openSettings), left));
    left->row()->addWidget(new ShopButton(shell, call(&MobileHeaderActions::openShopSwitcher), left));
    auto *offlineIcon = offline::createOfflineStatusIcon(14, tinted, go, left);
    offlineIcon->setContentsMargins(0, 0, 2, 0);
    left->row()->addWidget(offlineIcon);
    left->row()->addWidget(new NotifBubble(shell, call(&MobileHeaderActions::openNotifications), left));
    left->row()->addWidget(offline::createSyncStatusPill(offline::SyncPillForm::compact, tinted, go, left));
    bar->addWidget(left);
    bar->addStretch(1);
    auto *right = new HeaderPill(_topBar);
    auto *search = pillButton(PvIconData{0xE8B6}, PV_TR_NOOP("Recherche"), call(&MobileHeaderActions::openSearch), right);
    pvMarkTourTarget(search, QStringLiteral("mobile.search"));
    right->row()->addWidget(search);
    right->row()->addWidget(pillButton(PvIconData{0xE0BF}, PV_TR_NOOP("Messages"), [go] { go(QStringLiteral("/messenger")); }, right));
    bar->addWidget(right);
    _stack->addWidget(_topBar);

    // The titled face: back, the page's title and, on settings pages, the offline mark.
    _titled = new QWidget(this);
    _titled->setObjectName(QStringLiteral("pv-mobile-titled-header"));
    auto *row = new QHBoxLayout(_titled);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new BackButton([self] {
        if (self)
            self->back();
    }, _titled));
    _title = new QLabel(_titled);
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(PvText::sans(18, {}, PvTextOptions{.weight = 700}).font());
    // A long title is cut at the header's end rather than widening it.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_title, 1);
    _offlineMark = offline::createOfflineStatusIcon(14, false, go, _titled);
    row->addWidget(_offlineMark);
    _stack->addWidget(_titled);

    connect(&shell, &ShellController::changed, this, &MobilePhoneHeader::_refreshTitle);
    connect(&shell.tree(), &SidebarTreeController::changed, this, &MobilePhoneHeader::_refreshTitle);
}

void MobilePhoneHeader::show(const QString &location, PhoneChrome::Header face)
{
    _location = location;
    _face = face;
    using Header = PhoneChrome::Header;
    setVisible(face != Header::none);
    _stack->setCurrentWidget(face == Header::topBar ? _topBar : _titled);
    _offlineMark->setVisible(face == Header::settings);
    _title->setVisible(face != Header::plusPushed);
    _refreshTitle();
}

QString MobilePhoneHeader::title() const
{
    return _face == PhoneChrome::Header::secondary || _face == PhoneChrome::Header::settings ? _title->text() : QString();
}

void MobilePhoneHeader::_refreshTitle()
{
    using Header = PhoneChrome::Header;
    QString text;
    if (_face == Header::settings)
        text = settingsHeaderTitle(_location);
    else if (_face == Header::secondary && _shell)
        text = mobileSecondaryTitle(_shell->tree().model().get(), _location);
    QPalette palette = _title->palette();
    palette.setColor(QPalette::WindowText, PvTheme::of(this).text);
    _title->setPalette(palette);
    _title->setText(text);
    _title->setToolTip(text);
}

void MobilePhoneHeader::back()
{
    if (!_actions.go)
        return;
    // The router keeps no pages behind the current one: the page's parent
    // (the dashboard for settings pages) is where back leads.
    _actions.go(_face == PhoneChrome::Header::settings ? QStringLiteral("/dashboard") : pvMobileParentOf(_location));
}

} // namespace pv
