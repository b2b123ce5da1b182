#include "app/shell/sidebar/sidebar_menus.h"
#include "features/vcard/register_vcard.h"

#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "theme/pv_theme_controller.h"
#include "theme/pv_theme_host.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/icon.h"
#include "ui/components/toggles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrlQuery>

namespace pv {

namespace {

PvIconData faSolid(char32_t code)
{
    return PvIconData{code, PvIconData::Font::faSolid};
}
PvIconData faRegular(char32_t code)
{
    return PvIconData{code, PvIconData::Font::faRegular};
}

PvMenuItem menuItem(const char *label, PvIconData icon, std::function<void()> onTap)
{
    PvMenuItem item;
    item.label = QString::fromUtf8(label);
    item.icon = icon;
    item.onTap = std::move(onTap);
    return item;
}

QCoro::Task<void> switchShopThenHome(QPointer<ShellController> shell, qint64 id, SidebarGo go)
{
    if (!shell)
        co_return;
    if (shell->currentShopId() != id)
        co_await shell->switchShop(id);
    if (go)
        go(QStringLiteral("/dashboard"));
}

QCoro::Task<void> logoutThenLogin(QPointer<ShellController> shell, SidebarGo go)
{
    if (!shell)
        co_return;
    co_await shell->logout();
    if (go)
        go(QStringLiteral("/login"));
}

QCoro::Task<void> saveSimplified(QPointer<ShellController> shell, QPointer<PvSwitch> view, bool value)
{
    bool saved = false;
    if (shell)
        saved = co_await shell->setSimplifiedMode(value);
    if (!saved && view)
        view->setValue(!value);
}

// One flag tile of the language row.
class LanguageTile : public QWidget
{
public:
    LanguageTile(QString flag, bool selected, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _selected(selected)
        , _onTap(std::move(onTap))
    {
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
        auto *f = new PvFlag(flag, 20, std::nullopt, 3, this);
        f->move(6, (32 - f->sizeHint().height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_selected)
            return;
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.accent, 2));
        p.setBrush(theme.accentSoft);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        _onTap();
    }

private:
    bool _selected;
    std::function<void()> _onTap;
};

} // namespace

PvMenuEntries sidebarShopMenu(ShellController &shell, SidebarGo go)
{
    PvMenuEntries entries;
    entries.push_back(PvMenuSection{QStringLiteral("Sélectionner un magasin")});
    QPointer<ShellController> self(&shell);
    const std::optional<qint64> current = shell.currentShopId();
    const bool hasShops = shell.profile() && !shell.profile()->shops.isEmpty();
    if (hasShops) {
        for (const Shop &shop : shell.profile()->shops) {
            const qint64 id = shop.id;
            PvMenuItem item = menuItem("", faSolid(0xF54E), [self, id, go] {
                detach(switchShopThenHome(self, id, go), QStringLiteral("shop switch"));
            });
            // Company names are data: shown as they are.
            item.label = shop.name;
            item.selected = current == id;
            if (item.selected)
                item.trailing = [] { return new PvIcon(PvIconData{0xF00C, PvIconData::Font::faSolid}, 12); };
            entries.push_back(item);
        }
    } else {
        PvMenuItem item = menuItem("", faSolid(0xF54E), [] {});
        item.label = shell.shopName();
        item.selected = true;
        entries.push_back(item);
    }
    entries.push_back(PvMenuDivider{});
    PvMenuItem create = menuItem("Nouvelle entreprise", faSolid(0xF055), [go] {
        if (go)
            go(QStringLiteral("/shops/create"));
    });
    create.success = true;
    entries.push_back(create);
    entries.push_back(menuItem("Paramètres de l'entreprise", faSolid(0xF013), [go] {
        if (go)
            go(QStringLiteral("/settings/shop/edit"));
    }));
    return entries;
}

PvMenuEntries sidebarUserMenu(ShellController &shell, SidebarGo go, QWidget *context)
{
    PvMenuEntries entries;
    QPointer<ShellController> self(&shell);
    const auto goTo = [go](const char *location) {
        return [go, location] {
            if (go)
                go(QString::fromLatin1(location));
        };
    };
    entries.push_back(menuItem("Profil utilisateur", faRegular(0xF007), goTo("/profile/edit")));
    entries.push_back(menuItem("Paramètres", faSolid(0xF013), goTo("/settings/shop/edit")));
    entries.push_back(menuItem("Synchronisation hors ligne", faSolid(0xF0ED), goTo("/sync")));
    entries.push_back(PvMenuDivider{});
    entries.push_back(PvMenuSection{QStringLiteral("Support")});
    entries.push_back(menuItem("Tickets", faSolid(0xF145), goTo("/tickets")));
    entries.push_back(menuItem("Statut des services", faSolid(0xF21E), goTo("/help/status")));
    entries.push_back(menuItem("Donnez votre avis", faRegular(0xF118), [] {
        const QUrl url = sidebarFeedbackUrl();
        if (url.isValid())
            detach(openFeedback(url), QStringLiteral("feedback"));
    }));
    if (const std::optional<QString> &ip = shell.ipAddress()) {
        entries.push_back(PvMenuDivider{});
        const QString address = *ip;
        const std::optional<QString> country = shell.countryCode();
        entries.push_back(PvMenuCustom{[address, country]() -> QWidget * { return new SidebarIpRow(address, country); }});
    }
    entries.push_back(PvMenuDivider{});
    QPointer<QWidget> where(context);
    PvMenuItem card = menuItem("Ma carte de visite (QR code)", faSolid(0xF029), [where] {
        if (where)
            detach(vcard::showVcardQr(where), QStringLiteral("business card"));
    });
    entries.push_back(card);
    PvMenuItem out = menuItem("Déconnexion", faSolid(0xF2F5), [self, go] {
        detach(logoutThenLogin(self, go), QStringLiteral("sign-out"));
    });
    out.danger = true;
    entries.push_back(out);
    entries.push_back(PvMenuDivider{});
    entries.push_back(PvMenuCustom{[self]() -> QWidget * {
        return self ? new SidebarSimplifiedRow(*self) : new QWidget;
    }});
    if (PvThemeHost::instance().controller()) {
        entries.push_back(PvMenuDivider{});
        entries.push_back(PvMenuCustom{[]() -> QWidget * { return new SidebarDarkModeRow; }});
    }
    entries.push_back(PvMenuDivider{});
    entries.push_back(PvMenuSection{QStringLiteral("Langue")});
    entries.push_back(PvMenuCustom{[self]() -> QWidget * {
        return self ? new SidebarLanguageRow(*self) : new QWidget;
    }});
    return entries;
}

SidebarSimplifiedRow::SidebarSimplifiedRow(ShellController &shell, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
{
    setObjectName(QStringLiteral("pv-simplified-row"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
    layout->setSpacing(PvSpace::s2);
    layout->addWidget(new PvIcon(faSolid(0xE2CA), 14));
    auto *label = new QLabel(pv::tr(QStringLiteral("Mode simplifié")), this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    _switch = new PvSwitch(shell.simplifiedMode(), [this](bool value) { change(value); }, {}, this);
    layout->addWidget(_switch);
}

bool SidebarSimplifiedRow::value() const
{
    return _switch->value();
}

void SidebarSimplifiedRow::change(bool value)
{
    _switch->setValue(value);
    detach(saveSimplified(_shell, QPointer<PvSwitch>(_switch), value), QStringLiteral("simplified mode"));
}

SidebarDarkModeRow::SidebarDarkModeRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-dark-mode-row"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
    layout->setSpacing(PvSpace::s2);
    auto *icon = new PvIcon(faRegular(0xF186), 14);
    _icon = icon;
    layout->addWidget(icon);
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    _label = label;
    layout->addWidget(label, 1);
    _switch = new PvSwitch(false, [this](bool dark) { change(dark); }, {}, this);
    layout->addWidget(_switch);
    if (PvThemeController *controller = PvThemeHost::instance().controller())
        connect(controller, &PvThemeController::changed, this, &SidebarDarkModeRow::_show);
    _show();
}

bool SidebarDarkModeRow::value() const
{
    return _switch->value();
}

void SidebarDarkModeRow::change(bool dark)
{
    _switch->setValue(dark);
    if (PvThemeController *controller = PvThemeHost::instance().controller())
        detach(controller->setMode(dark ? PvThemeMode::dark : PvThemeMode::light), QStringLiteral("theme mode"));
}

void SidebarDarkModeRow::_show()
{
    PvThemeController *controller = PvThemeHost::instance().controller();
    const bool dark = controller ? controller->resolveIsDark() : false;
    static_cast<PvIcon *>(_icon)->setIcon(dark ? faRegular(0xF185) : faRegular(0xF186));
    static_cast<QLabel *>(_label)->setText(dark ? pv::tr(QStringLiteral("Mode clair")) : pv::tr(QStringLiteral("Mode sombre")));
    _switch->setValue(dark);
}

SidebarIpRow::SidebarIpRow(const QString &ip, const std::optional<QString> &country, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-ip-row"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
    layout->setSpacing(PvSpace::s2);
    if (country && !country->isEmpty())
        layout->addWidget(new PvFlag(*country, 16, std::nullopt, 3, this));
    else
        layout->addWidget(new PvIcon(faSolid(0xF0AC), 14));
    auto *label = new QLabel(ip, this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(PvText::mono().font());
    layout->addWidget(label, 1);
}

QCoro::Task<void> openFeedback(QUrl url)
{
    co_await UrlLauncher::open(url);
}

QUrl sidebarFeedbackUrl()
{
    const QUrl base = WebAddresses::webBase();
    if (!base.isValid() || base.isEmpty())
        return {};
    QUrl url = WebAddresses::join(base, QStringLiteral("/dashboard"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("satisfaction"), QStringLiteral("1"));
    url.setQuery(query);
    return url;
}

SidebarLanguageRow::SidebarLanguageRow(ShellController &shell, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-language-row"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
    layout->setSpacing(PvSpace::s1_5);
    struct Language
    {
        const char *code;
        const char *flag;
        const char *label;
    };
    static constexpr Language languages[] = {{"fr", "fr", PV_TR_NOOP("Français")},
                                             {"nl", "nl", PV_TR_NOOP("Nederlands")},
                                             {"en", "us", PV_TR_NOOP("English")},
                                             {"de", "de", PV_TR_NOOP("Deutsch")}};
    QPointer<ShellController> self(&shell);
    for (const Language &language : languages) {
        const QString code = QString::fromLatin1(language.code);
        auto *tile = new LanguageTile(QString::fromLatin1(language.flag), shell.languageCode() == code, [self, code] {
            if (self)
                detach(self->setLanguage(code), QStringLiteral("language"));
        }, this);
        tile->setToolTip(pv::tr(QString::fromUtf8(language.label)));
        layout->addWidget(tile);
    }
    layout->addStretch(1);
}

} // namespace pv
