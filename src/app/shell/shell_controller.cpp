#include "app/shell/shell_controller.h"
#include "features/common/shell/shell_refresh.h"
#include "core/media/media_urls.h"
#include "core/json/json_helpers.h"

#include "app/shell/shell_upward.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/login/login_trace.h"
#include "core/permissions/shop_permissions.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/session/company_caches.h"
#include "core/store/device_scoped_prefs.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/hero_alerts_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"

#include <QDebug>
#include <QSettings>

namespace pv {

namespace {

// The tolerant readers, named for the profile fields read here.
std::optional<qint64> intOf(const Json &map, const char *key) { return asIntOrNull(field(map, key)); }

QString textOf(const Json &map, const char *key) { return asText(field(map, key)); }

} // namespace

ShellController::ShellController(Deps deps, QObject *parent)
    : OfflineShell(parent)
    , _repos(deps.repositories)
    , _session(deps.session)
    , _storeSav(deps.storeSav)
    , _quoteRequests(deps.quoteRequests)
    , _teams(deps.teams)
    , _prefs(deps.preferences)
    , _inertUpward(deps.upward ? nullptr : std::make_unique<ShellUpward>())
    , _upward(deps.upward ? deps.upward : _inertUpward.get())
{
    connect(&_session, &AppSession::changed, this, &ShellController::_onSession);
    connect(&_storeSav, &ServerFlags::changed, this, &ShellController::_notify);
    connect(&_quoteRequests, &ServerFlags::changed, this, &ShellController::_notify);
    connect(&_teams, &ServerFlags::changed, this, &ShellController::_notify);
    _createTree();
}

ShellController::~ShellController() = default;

QCoro::Task<void> ShellController::_safe(QPointer<ShellController> self, QCoro::Task<void> step, QString label)
{
    QPointer<AppSession> session(self ? &self->_session : nullptr);
    bool expired = false;
    try {
        co_await std::move(step);
    } catch (const ApiException &e) {
        expired = e.statusCode() == 401;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: ") + label + exceptionText(std::current_exception());
    }
    if (expired && session)
        co_await session->expire();
}

// ---- Company and profile ---------------------------------------------------

std::optional<qint64> ShellController::currentShopId() const
{
    if (_profile && _profile->user.defaultShopId)
        return _profile->user.defaultShopId;
    return intOf(_session.user(), "default_shop_id");
}

std::optional<Shop> ShellController::currentShop() const
{
    if (!_profile || _profile->shops.isEmpty())
        return std::nullopt;
    const auto id = currentShopId();
    for (const Shop &shop : _profile->shops) {
        if (id && shop.id == *id)
            return shop;
    }
    return _profile->shops.first();
}

QString ShellController::shopName() const
{
    if (auto shop = currentShop(); shop && !shop->name.isEmpty())
        return shop->name;
    const QString name = textOf(_session.user(), "shop_name");
    return name.isEmpty() ? QStringLiteral("Pelvaro") : name;
}

std::optional<qint64> ShellController::roleId() const
{
    if (_profile && _profile->user.roleId)
        return _profile->user.roleId;
    return intOf(_session.user(), "role_id");
}

bool ShellController::isAdmin() const
{
    const auto admin = _session.user().is_object() ? _session.user().find("is_admin") : _session.user().end();
    return (_profile && _profile->user.isAdmin) || roleId() == 1
           || (admin != _session.user().end() && admin->is_boolean() && admin->get<bool>());
}

bool ShellController::isFiduciary() const
{
    const auto role = roleId();
    return role == 7 || role == 8;
}

bool ShellController::simplifiedMode() const
{
    return _profile && _profile->user.simplifiedMode;
}

QString ShellController::languageCode() const
{
    if (_languageOverride)
        return *_languageOverride;
    std::optional<QString> code;
    if (_profile && _profile->user.languageId)
        code = PvI18n::codeForLanguageId(Json(*_profile->user.languageId));
    if (!code && _session.user().is_object() && _session.user().contains("language_id"))
        code = PvI18n::codeForLanguageId(_session.user()["language_id"]);
    return code ? *code : PvI18n::instance().language();
}

std::optional<QString> ShellController::roleLabel() const
{
    const auto role = roleId();
    if (!role || *role == 4)
        return std::nullopt;
    switch (*role) {
    case 1:
        return pv::tr("Super Admin");
    case 2:
        return pv::tr("Admin");
    case 3:
        return pv::tr("Manager");
    case 5:
        return pv::tr("Comptable");
    case 7:
    case 8:
        return pv::tr("Fiduciaire");
    default:
        return pv::tr("Rôle {roleId}", {{QStringLiteral("roleId"), *role}});
    }
}

QString ShellController::displayName() const
{
    return _session.displayName();
}

std::optional<QString> ShellController::avatarUrl() const
{
    if (_profile) {
        const Json &user = _profile->user.raw.get();
        if (std::optional<QString> url = pvUserAvatarUrl(&user))
            return url;
    }
    return pvUserAvatarUrl(&_session.user());
}

QString ShellController::email() const
{
    return textOf(_session.user(), "email");
}

bool ShellController::hasPaymentTerminals() const
{
    const auto shopId = currentShopId();
    if (_terminals && _terminalsShop && shopId == _terminalsShop)
        return *_terminals;
    const auto shop = currentShop();
    if (!shop)
        return true;
    const Json value = shop->raw["has_payment_terminals"];
    if (value.is_null())
        return !shop->raw.contains("has_payment_terminals");
    return value == Json(true) || value == Json(1) || value == Json("1") || value == Json("true");
}

const QList<DocumentType> &ShellController::documentTypes() const
{
    return _documentTypes;
}

// ---- Loads -----------------------------------------------------------------

QCoro::Task<void> ShellController::load()
{
    QPointer<ShellController> self(this);
    if (_prefs) {
        _prefsLoaded = true;
        _applySavedExpanded();
        const QStringList sections = DeviceScopedPrefs::getStringList(*_prefs, QStringLiteral("pelvaro_sidebar_sections")).value_or(QStringList());
        _collapsedSections = QSet<QString>(sections.begin(), sections.end());
    }
    co_await _tree->load();
    if (!self)
        co_return;
    _pushTreeContext();
    if (_session.state() == SessionState::signedIn)
        co_await refresh();
    if (!self)
        co_return;
    _loaded = true;
    _notify();
}

QCoro::Task<void> ShellController::refresh()
{
    QPointer<ShellController> self(this);
    // Company state kept by the features (the bank guard) reloads with the shell.
    ShellRefresh::instance().announce(false);
    ApiClient &api = _session.api();
    try {
        co_await ShopPermissions::instance().load(api);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: permissions ") + exceptionText(std::current_exception());
    }
    if (!self)
        co_return;
    // The steps overlap; each writes its own piece of state.
    auto profile = _safe(self, _loadProfile(), QStringLiteral("profile "));
    auto bank = _safe(self, _loadBankStatus(), QStringLiteral("bank "));
    _peppol.reset();
    auto peppol = _safe(self, _loadPeppol(), QStringLiteral("peppol "));
    auto types = _safe(self, _loadDocumentTypes(), QStringLiteral("document types "));
    auto notifications = _safe(self, refreshNotifications(), QStringLiteral("notifications "));
    auto storeSav = _storeSav.load(api);
    auto quotes = _quoteRequests.load(api);
    auto teams = _teams.load(api);
    co_await std::move(profile);
    co_await std::move(bank);
    co_await std::move(peppol);
    co_await std::move(types);
    co_await std::move(notifications);
    co_await std::move(storeSav);
    co_await std::move(quotes);
    co_await std::move(teams);
    if (!self)
        co_return;
    auto country = _safe(self, _resolveCountry(), QStringLiteral("country "));
    auto hero = refreshHeroAlerts();
    co_await std::move(country);
    co_await std::move(hero);
    if (!self)
        co_return;
    _syncLanguageFromProfile();
    _pushTreeContext();
    _startPoll();
    _notify();
}

QCoro::Task<void> ShellController::_loadProfile()
{
    QPointer<ShellController> self(this);
    UserProfile profile;
    try {
        profile = co_await _repos.auth->profile();
    } catch (...) {
        if (self) {
            if (_session.state() == SessionState::signedIn)
                _profileSettled = true;
            _notify();
        }
        throw;
    }
    if (!self)
        co_return;
    _profile = std::move(profile);
    _terminals.reset();
    _terminalsShop.reset();
    LoginTrace::mark(QStringLiteral("profil + entreprises"));
    _pushTreeContext();
    if (_session.state() == SessionState::signedIn)
        _profileSettled = true;
    _notify();
}

QCoro::Task<void> ShellController::_loadBankStatus()
{
    QPointer<ShellController> self(this);
    BankSyncStatus status = co_await _repos.bank->status();
    if (self)
        _bank = std::move(status);
}

QCoro::Task<void> ShellController::_loadPeppol()
{
    QPointer<ShellController> self(this);
    PeppolSettings settings = co_await _repos.peppol->settings();
    if (self)
        _peppol = std::move(settings);
}

QCoro::Task<void> ShellController::_loadDocumentTypes()
{
    QPointer<ShellController> self(this);
    QList<DocumentType> types = co_await _repos.reference->documentTypes();
    if (self)
        _documentTypes = std::move(types);
}

QCoro::Task<void> ShellController::refreshNotifications()
{
    QPointer<ShellController> self(this);
    NotificationsPage page = co_await _repos.notifications->list();
    if (!self)
        co_return;
    _notifications = page.toJson();
    _notify();
}

QCoro::Task<void> ShellController::refreshBankStatus()
{
    QPointer<ShellController> self(this);
    ShellRefresh::instance().announce(true);
    co_await _safe(self, _loadBankStatus(), QStringLiteral("bank "));
    if (!self)
        co_return;
    _pushTreeContext();
    _notify();
}

QCoro::Task<void> ShellController::refreshPeppolStatus()
{
    QPointer<ShellController> self(this);
    co_await _safe(self, _loadPeppol(), QStringLiteral("peppol "));
    if (self)
        _notify();
}

QCoro::Task<void> ShellController::_resolveCountry()
{
    QPointer<ShellController> self(this);
    const Json user = _profile ? _profile->user.raw.get() : Json::object();
    const QString ip = textOf(user, "ip_address");
    _ipAddress = ip.isEmpty() ? std::nullopt : std::optional<QString>(ip);
    std::optional<qint64> countryId = _profile ? _profile->user.countryId : std::nullopt;
    if (!countryId)
        countryId = intOf(_session.user(), "country_id");
    if (!countryId)
        co_return;
    const QList<Country> countries = co_await _repos.reference->countries();
    if (!self)
        co_return;
    for (const Country &country : countries) {
        if (country.id == *countryId) {
            _countryCode = country.isoCode.value_or(country.code).toLower();
            break;
        }
    }
}

void ShellController::_startPoll()
{
    _pollTimer = Clock::instance().createTimer();
    connect(_pollTimer.get(), &Timer::timeout, this, [this] {
        if (AppPresence::allowBackgroundPoll(QStringLiteral("shell.notifications")))
            detach(_safe(QPointer<ShellController>(this), refreshNotifications(), QStringLiteral("notifications ")),
                   QStringLiteral("shell poll"));
    });
    _pollTimer->start(kPollInterval);
}

QCoro::Task<void> ShellController::logout()
{
    _pollTimer.reset();
    co_await _session.logout();
}

void ShellController::applyProfile(UserProfile profile)
{
    _profile = std::move(profile);
    _syncLanguageFromProfile();
    _notify();
}

void ShellController::_syncLanguageFromProfile()
{
    if (_languageOverride)
        return;
    std::optional<QString> code;
    if (_profile && _profile->user.languageId)
        code = PvI18n::codeForLanguageId(Json(*_profile->user.languageId));
    else if (_session.user().is_object() && _session.user().contains("language_id"))
        code = PvI18n::codeForLanguageId(_session.user()["language_id"]);
    if (code && *code != PvI18n::instance().language())
        detach(PvI18n::instance().setLanguage(*code), QStringLiteral("language"));
}

void ShellController::_onSession()
{
    if (_session.state() == SessionState::signedIn) {
        // The session's user names a company before the profile does.
        _notify();
        if (_loaded)
            detach(refresh(), QStringLiteral("shell refresh"));
        return;
    }
    _profile.reset();
    _profileSettled = false;
    _bank.reset();
    _peppol.reset();
    _shopAlertGroups.clear();
    _dismissedPeppolShops.clear();
    _heroAlerts.clear();
    _dismissedHeroKeys.clear();
    ++_heroGeneration;
    _notifications.reset();
    _terminals.reset();
    _terminalsShop.reset();
    _pollTimer.reset();
    _bankSetupPrompted = false;
    _storeSav.reset();
    _quoteRequests.reset();
    _teams.reset();
    // Nothing of the user who left may show to the next one.
    CompanyCaches::clearAll();
    _pushTreeContext();
    _notify();
}

// ---- Company switch --------------------------------------------------------

QCoro::Task<void> ShellController::_setDefaultShop(qint64 shopId)
{
    co_await _repos.auth->setDefaultShop(shopId);
}

QCoro::Task<void> ShellController::switchShop(qint64 shopId)
{
    QPointer<ShellController> self(this);
    if (_upward->isEmployeeOnlyShop(shopId)) {
        _upward->openEmployeeSpace(shopId);
        co_return;
    }
    _upward->leaveEmployeeSpace();
    if (currentShopId() == shopId)
        co_return;
    _switching = true;
    _bank.reset();
    _heroAlerts.clear();
    ++_heroGeneration;
    _notify();
    // A refused switch still reloads everything for the company the server
    // then reports.
    co_await _safe(self, _setDefaultShop(shopId), QStringLiteral("default shop "));
    if (!self)
        co_return;
    CompanyCaches::clearAll();
    std::exception_ptr failure;
    try {
        co_await _session.restore();
        if (self)
            co_await refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        ++_switchCount;
        _switching = false;
        _notify();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> ShellController::recheckCompany()
{
    QPointer<ShellController> self(this);
    co_await _safe(self, _loadProfile(), QStringLiteral("profile "));
    if (!self)
        co_return false;
    if (_session.state() == SessionState::signedIn)
        _profileSettled = true;
    if (_profile && !_profile->shops.isEmpty()) {
        const auto wanted = _profile->user.defaultShopId;
        const bool known = wanted && std::any_of(_profile->shops.begin(), _profile->shops.end(),
                                                  [&wanted](const Shop &shop) { return shop.id == *wanted; });
        if (!known) {
            co_await _safe(self, _setDefaultShop(_profile->shops.first().id), QStringLiteral("default shop "));
            if (!self)
                co_return false;
            co_await _safe(self, _loadProfile(), QStringLiteral("profile "));
            if (!self)
                co_return false;
        }
        co_await refresh();
        co_return self && _profile && !_profile->shops.isEmpty();
    }
    _notify();
    co_return false;
}

} // namespace pv
