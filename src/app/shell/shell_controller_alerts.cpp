#include "app/shell/shell_controller.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/session/app_session.h"
#include "data/repositories/hero_alerts_repository.h"

#include <algorithm>
#include <QDebug>
#include <QSettings>

namespace pv {

namespace {

constexpr const char *kReconnectKey = "pv_bank_reconnect_banner_dismissed";
constexpr const char *kBankKey = "pv_bank_banner_dismissed";
constexpr const char *kPeppolKey = "pv_peppol_banner_dismissed";
constexpr const char *kBankSetupKey = "pv_bank_setup_dismissed";

bool readsTrue(const Json &value)
{
    return value == Json(true) || value == Json(1) || value == Json("1") || value == Json("true");
}

Json member(const Json &map, const char *key)
{
    if (!map.is_object())
        return Json();
    const auto it = map.find(key);
    return it == map.end() ? Json() : *it;
}

} // namespace

ShopAlertGroup ShopAlertGroup::fromJson(const Json &json)
{
    ShopAlertGroup group;
    const Json id = member(json, "shop_id");
    group.shopId = id.is_number_integer() ? id.get<qint64>() : 0;
    const Json name = member(json, "shop_name");
    group.shopName = name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString();
    for (const char *key : {"icon_url", "logo_url"}) {
        const Json url = member(json, key);
        if (url.is_string() && !url.get<std::string>().empty()) {
            group.iconUrl = QString::fromStdString(url.get<std::string>());
            break;
        }
    }
    QSet<QString> texts;
    const Json alerts = member(json, "alerts");
    if (alerts.is_array()) {
        for (const Json &alert : alerts) {
            if (alert.is_string())
                texts.insert(QString::fromStdString(alert.get<std::string>()));
        }
    }
    if (texts.contains(QStringLiteral("peppol_inactive")))
        group.alerts.append(ShellAlertKind::peppolInactive);
    if (texts.contains(QStringLiteral("bank_missing")))
        group.alerts.append(ShellAlertKind::bankMissing);
    if (texts.contains(QStringLiteral("bank_reconnect")))
        group.alerts.append(ShellAlertKind::bankReconnect);
    const Json count = member(json, "reconnect_count");
    group.reconnectCount = count.is_number_integer() ? count.get<qint64>() : 0;
    group.canDismiss = member(json, "can_dismiss") == Json(true);
    return group;
}

// ---- Banners -----------------------------------------------------------------

QString ShellController::_shopKey(const char *keyBase) const
{
    return QString::fromLatin1(keyBase) + QLatin1Char('_') + QString::number(currentShopId().value_or(0));
}

bool ShellController::_snoozed(const char *keyBase) const
{
    const qint64 since = _prefs && _prefsLoaded ? _prefs->value(_shopKey(keyBase)).toLongLong() : 0;
    return Clock::instance().nowMs() - since < kSnoozeMs;
}

void ShellController::_snooze(const char *keyBase)
{
    if (_prefs && _prefsLoaded)
        _prefs->setValue(_shopKey(keyBase), Clock::instance().nowMs());
    _notify();
}

void ShellController::dismissBankReconnectBanner()
{
    _snooze(kReconnectKey);
}

void ShellController::dismissBankMissingBanner()
{
    _snooze(kBankKey);
}

void ShellController::dismissPeppolBanner()
{
    _snooze(kPeppolKey);
}

void ShellController::markBankSetupPrompted()
{
    _bankSetupPrompted = true;
    if (_prefs && _prefsLoaded)
        _prefs->setValue(_shopKey(kBankSetupKey), Clock::instance().nowMs());
}

bool ShellController::shouldPromptBankSetup() const
{
    if (!_profile || _bankSetupPrompted || !bankMissing())
        return false;
    const qint64 since = _prefs && _prefsLoaded ? _prefs->value(_shopKey(kBankSetupKey)).toLongLong() : 0;
    return Clock::instance().nowMs() - since > kSnoozeMs;
}

bool ShellController::bankReconnectRequired() const
{
    return _bank && !_bank->expiredBanks.isEmpty();
}

qint64 ShellController::bankReconnectCount() const
{
    if (!_bank)
        return 0;
    const qint64 accounts = std::count_if(_bank->accounts.cbegin(), _bank->accounts.cend(),
                                          [](const BankAccount &account) { return account.expired; });
    return std::max<qint64>(accounts, _bank->expiredBanks.size());
}

bool ShellController::bankMissing() const
{
    return _bank && !_bank->linked && _bank->accounts.isEmpty() && !bankReconnectRequired();
}

bool ShellController::peppolInactive() const
{
    if (!_peppol)
        return false;
    const Json &raw = _peppol->raw;
    if (!raw.is_object() || !raw.contains("identity") || _peppol->pendingRequest)
        return false;
    if (readsTrue(member(_peppol->network, "provisioned")))
        return false;
    const Json identity = raw["identity"];
    if (identity.is_null() || (identity.is_object() && identity.empty())
        || (identity.is_string() && identity.get<std::string>().empty()))
        return true;
    const Json status = member(_peppol->network, "status");
    if (status.is_null())
        return true;
    const std::string text = status.is_string() ? status.get<std::string>() : status.dump();
    return text == "none" || text == "ours_disabled";
}

bool ShellController::peppolAlertIgnored() const
{
    const bool dismissed = (_peppol && readsTrue(_peppol->raw["alert_dismissed"]))
                           || (currentShopId() && _dismissedPeppolShops.contains(*currentShopId()));
    return dismissed && !bankMissing() && !bankReconnectRequired();
}

bool ShellController::bankReconnectBannerVisible() const
{
    return bankReconnectRequired() && !_snoozed(kReconnectKey);
}

bool ShellController::bankMissingBannerVisible() const
{
    return bankMissing() && !_snoozed(kBankKey);
}

bool ShellController::peppolBannerVisible() const
{
    return peppolInactive() && !peppolAlertIgnored() && !_snoozed(kPeppolKey);
}

QList<ShellAlertKind> ShellController::shellAlerts() const
{
    QList<ShellAlertKind> kinds;
    if (peppolBannerVisible())
        kinds.append(ShellAlertKind::peppolInactive);
    if (bankMissingBannerVisible())
        kinds.append(ShellAlertKind::bankMissing);
    if (bankReconnectBannerVisible())
        kinds.append(ShellAlertKind::bankReconnect);
    return kinds;
}

// ---- Hero alerts -------------------------------------------------------------

QList<HeroAlert> ShellController::visibleHeroAlerts() const
{
    QList<HeroAlert> visible;
    for (const HeroAlert &alert : _heroAlerts) {
        if (!_dismissedHeroKeys.contains(alert.key()))
            visible.append(alert);
    }
    return visible;
}

QCoro::Task<void> ShellController::refreshHeroAlerts()
{
    if (_session.state() != SessionState::signedIn)
        co_return;
    QPointer<ShellController> self(this);
    QPointer<AppSession> session(&_session);
    const quint64 generation = ++_heroGeneration;
    const std::optional<qint64> shopId = currentShopId();
    HeroAlertsRepository repository(_session.api());
    bool expired = false;
    try {
        QList<HeroAlert> alerts = co_await repository.list(languageCode(), shopId);
        // Kept only when no newer load began and the company is the same.
        if (self && self->_heroGeneration == generation && self->currentShopId() == shopId) {
            self->_heroAlerts = alerts.mid(0, 3);
            emit self->changed();
        }
    } catch (const ApiException &e) {
        expired = e.statusCode() == 401;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: hero alerts ") + exceptionText(std::current_exception());
    }
    if (expired && session)
        co_await session->expire();
}

QCoro::Task<void> ShellController::dismissHeroAlert(HeroAlert alert)
{
    _dismissedHeroKeys.insert(alert.key());
    _notify();
    HeroAlertsRepository repository(_session.api());
    try {
        co_await repository.dismiss(alert.key(), currentShopId());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: hero alert dismiss ")
                                  + exceptionText(std::current_exception());
    }
}

// ---- Company alerts ----------------------------------------------------------

QCoro::Task<void> ShellController::refreshShopAlerts()
{
    if (_session.state() != SessionState::signedIn)
        co_return;
    QPointer<ShellController> self(this);
    try {
        const Json answer = co_await _session.api().get(QStringLiteral("/notifications/shop-alerts"));
        Json rows = member(answer, "data");
        if (rows.is_object())
            rows = member(rows, "data");
        QList<ShopAlertGroup> groups;
        if (rows.is_array()) {
            for (const Json &row : rows) {
                if (!row.is_object())
                    continue;
                ShopAlertGroup group = ShopAlertGroup::fromJson(row);
                if (!group.alerts.isEmpty())
                    groups.append(std::move(group));
            }
        }
        if (!self)
            co_return;
        _shopAlertGroups = std::move(groups);
        _notify();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: shop alerts ") + exceptionText(std::current_exception());
    }
}

std::optional<ShopAlertGroup> ShellController::_activeShopAlerts() const
{
    const auto shopId = currentShopId();
    if (!shopId)
        return std::nullopt;
    ShopAlertGroup group;
    if (peppolInactive() && !peppolAlertIgnored())
        group.alerts.append(ShellAlertKind::peppolInactive);
    if (bankMissing())
        group.alerts.append(ShellAlertKind::bankMissing);
    if (bankReconnectRequired())
        group.alerts.append(ShellAlertKind::bankReconnect);
    if (group.alerts.isEmpty())
        return std::nullopt;
    group.shopId = *shopId;
    if (const auto shop = currentShop()) {
        group.shopName = shop->name;
        group.iconUrl = shop->iconUrl ? shop->iconUrl : shop->logoUrl;
    }
    if (bankReconnectRequired())
        group.reconnectCount = _bank->expiredBanks.size();
    group.canDismiss = _bank && group.alerts == QList<ShellAlertKind>{ShellAlertKind::peppolInactive};
    return group;
}

QList<ShopAlertGroup> ShellController::shopAlertGroups(std::optional<qint64> shopId) const
{
    QList<ShopAlertGroup> groups;
    const auto current = currentShopId();
    if (auto active = _activeShopAlerts(); active && (!shopId || *shopId == active->shopId))
        groups.append(*active);
    for (const ShopAlertGroup &group : _shopAlertGroups) {
        if (current && group.shopId == *current)
            continue;
        if (shopId && group.shopId != *shopId)
            continue;
        if (group.canDismiss && _dismissedPeppolShops.contains(group.shopId))
            continue;
        groups.append(group);
    }
    return groups;
}

QCoro::Task<void> ShellController::dismissPeppolAlert(qint64 shopId)
{
    QPointer<ShellController> self(this);
    _dismissedPeppolShops.insert(shopId);
    _notify();
    std::exception_ptr failure;
    try {
        Json body = Json::object();
        body["shop_id"] = shopId;
        co_await _session.api().post(QStringLiteral("/notifications/shop-alerts/peppol/dismiss"), std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            _dismissedPeppolShops.remove(shopId);
            _notify();
        }
        std::rethrow_exception(failure);
    }
}

// ---- Payment terminals ---------------------------------------------------------

QCoro::Task<void> ShellController::refreshPaymentTerminalsPresence()
{
    const auto shopId = currentShopId();
    if (!shopId || _session.state() != SessionState::signedIn)
        co_return;
    const qint64 now = Clock::instance().nowMs();
    if (_terminalsCheckedMs && now - *_terminalsCheckedMs < qint64(kTerminalsQuiet.count()) * 1000)
        co_return;
    _terminalsCheckedMs = now;
    QPointer<ShellController> self(this);
    QPointer<AppSession> session(&_session);
    bool expired = false;
    try {
        Json query = Json::object();
        query["shop_id"] = QString::number(*shopId).toStdString();
        const Json answer = co_await _session.api().get(QStringLiteral("/payment-terminals/presence"),
                                                        ApiGetOptions().withQuery(std::move(query)));
        const Json value = member(answer, "has_payment_terminals");
        if (self && value.is_boolean() && self->currentShopId() == shopId) {
            const bool before = self->hasPaymentTerminals();
            self->_terminals = value.get<bool>();
            self->_terminalsShop = shopId;
            if (before != value.get<bool>()) {
                self->_pushTreeContext();
                emit self->changed();
            }
        }
    } catch (const ApiException &e) {
        expired = e.statusCode() == 401;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("shell: terminals presence ") + exceptionText(std::current_exception());
    }
    if (expired && session)
        co_await session->expire();
}

void ShellController::resumed()
{
    if (_profile)
        detach(refreshPaymentTerminalsPresence(), QStringLiteral("terminals presence"));
}

} // namespace pv
