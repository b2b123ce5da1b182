#include "services/desktop/desktop_app_service.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/async_failure_log.h"
#include "core/log.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "platform/channels/method_channel.h"
#include "platform/panel/panel_host.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/desktop/desktop_window.h"
#include "services/notifications/notifications_service.h"

#include <QCoreApplication>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace pv {

QPointer<DesktopAppService> DesktopAppService::_running;

namespace {

MethodChannel panel()
{
    return MethodChannel(panelChannelName(), ChannelSide::Library);
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

LaunchAtLoginState launchAtLoginStateFrom(const Json &answer)
{
    if (answer == "enabled")
        return LaunchAtLoginState::enabled;
    if (answer == "requiresApproval")
        return LaunchAtLoginState::requiresApproval;
    if (answer == "disabled")
        return LaunchAtLoginState::disabled;
    return LaunchAtLoginState::unsupported;
}

Json TrayEntry::toJson() const
{
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["label"] = label.toStdString();
    json["type"] = separator ? "separator" : (checked ? "checkbox" : "normal");
    json["checked"] = checked.value_or(false);
    json["enabled"] = enabled;
    return json;
}

DesktopAppService::DesktopAppService(AppSession &session, NotificationsService &notifications,
                                     DesktopSyncStatus *sync, DesktopWindow *window, Callbacks callbacks,
                                     QObject *parent)
    : QObject(parent)
    , _session(session)
    , _notifications(notifications)
    , _sync(sync)
    , _window(window)
    , _callbacks(std::move(callbacks))
{
}

DesktopAppService::~DesktopAppService()
{
    dispose();
}

DesktopAppService *DesktopAppService::running()
{
    return _running.data();
}

QSettings &DesktopAppService::_preferences()
{
    if (_prefs)
        return *_prefs;
    if (!_ownPrefs)
        _ownPrefs = std::make_unique<QSettings>();
    return *_ownPrefs;
}

bool DesktopAppService::_signedIn() const
{
    return _session.state() == SessionState::signedIn;
}

QCoro::Task<void> DesktopAppService::start()
{
    if (_started)
        co_return;
    _started = true;
    _running = this;
    _keepInBackground = true;
    QPointer<DesktopAppService> self(this);
    try {
        if (!_window)
            throw std::runtime_error("no window manager");
        _window->setUp();
        _links.append(connect(_window, &DesktopWindow::closeRequested, this, &DesktopAppService::onWindowClose));
        _window->setPreventClose(_keepInBackground);
        _windowReady = true;
    } catch (...) {
        log::error(QStringLiteral("desktop window: ") + errorText(std::current_exception()));
    }
    auto reading = _readLoginItem();
    co_await std::move(reading);
    if (!self)
        co_return;
    if (_launchAtLogin != LaunchAtLoginState::unsupported) {
        const QString key = QString::fromLatin1(kLoginItemDefaultKey);
        if (!_preferences().value(key).toBool()) {
            _preferences().setValue(key, true);
            if (_launchAtLogin != LaunchAtLoginState::enabled &&
                _launchAtLogin != LaunchAtLoginState::requiresApproval) {
                auto switching = setLaunchAtLogin(true);
                co_await std::move(switching);
                if (!self)
                    co_return;
            }
        }
    }
    _menuReady = true;
    _links.append(connect(&_session, &AppSession::changed, this, &DesktopAppService::_scheduleMenu));
    _links.append(connect(&_notifications, &NotificationsService::changed, this, &DesktopAppService::_scheduleMenu));
    _links.append(connect(&PvI18n::instance(), &PvI18n::changed, this, &DesktopAppService::_scheduleMenu));
    if (_sync)
        _links.append(connect(_sync, &DesktopSyncStatus::changed, this, &DesktopAppService::_scheduleMenu));
    _clockTimer = Clock::instance().createTimer();
    connect(_clockTimer.get(), &Timer::timeout, this, [this] {
        if (AppPresence::allowBackgroundPoll(QStringLiteral("desktop.menu.clock")))
            _scheduleMenu();
    });
    _clockTimer->start(kClockInterval);
    _scheduleMenu();
}

void DesktopAppService::dispose()
{
    _menuTimer.reset();
    _clockTimer.reset();
    for (const QMetaObject::Connection &link : std::as_const(_links))
        disconnect(link);
    _links.clear();
    if (_running == this)
        _running = nullptr;
}

QCoro::Task<void> DesktopAppService::_readLoginItem()
{
    QPointer<DesktopAppService> self(this);
    LaunchAtLoginState state = LaunchAtLoginState::unsupported;
    try {
        auto asking = panel().invokeMethod(QStringLiteral("loginItemStatus"));
        const Json answer = co_await std::move(asking);
        state = launchAtLoginStateFrom(answer);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("desktop_app_service: DesktopAppService::_readLoginItem"));
    }
    if (!self)
        co_return;
    _launchAtLogin = state;
    emit changed();
}

void DesktopAppService::_scheduleMenu()
{
    if (!_menuReady)
        return;
    if (!_menuTimer) {
        _menuTimer = Clock::instance().createTimer();
        _menuTimer->setSingleShot(true);
        connect(_menuTimer.get(), &Timer::timeout, this,
                [this] { detach(_sendMenu(), QStringLiteral("desktop menu")); });
    }
    _menuTimer->stop();
    _menuTimer->start(kMenuDebounce);
}

QList<TrayEntry> DesktopAppService::menuEntries() const
{
    const bool signedIn = _signedIn();
    QList<TrayEntry> entries;
    auto entry = [](QString key, QString label, std::optional<bool> checked, bool enabled) {
        TrayEntry e;
        e.key = std::move(key);
        e.label = std::move(label);
        e.checked = checked;
        e.enabled = enabled;
        return e;
    };
    entries.append(entry(QStringLiteral("sync_status"), syncStatusText(), std::nullopt, signedIn));
    entries.append(entry(QStringLiteral("sync_now"), pv::tr("Synchroniser maintenant"), std::nullopt,
                         signedIn && !syncing()));
    entries.append(TrayEntry::separatorEntry());
    entries.append(entry(QStringLiteral("notifications"), pv::tr("Notifications activées"), _notifications.enabled(),
                         true));
    if (_launchAtLogin != LaunchAtLoginState::unsupported)
        entries.append(entry(QStringLiteral("launch_at_login"), pv::tr("Ouvrir au démarrage de la session"),
                             _launchAtLogin == LaunchAtLoginState::enabled, true));
    entries.append(TrayEntry::separatorEntry());
    entries.append(entry(QStringLiteral("settings"), pv::tr("Paramètres…"), std::nullopt, true));
    entries.append(entry(QStringLiteral("quit"), pv::tr("Quitter complètement"), std::nullopt, true));
    return entries;
}

QCoro::Task<void> DesktopAppService::_sendMenu()
{
    const QList<TrayEntry> entries = menuEntries();
    QStringList lines;
    Json items = Json::array();
    for (const TrayEntry &e : entries) {
        const QString checked = e.checked ? (*e.checked ? QStringLiteral("true") : QStringLiteral("false"))
                                          : QStringLiteral("null");
        lines.append(QStringList{e.key, e.label, checked, e.enabled ? QStringLiteral("true") : QStringLiteral("false")}
                         .join(QLatin1Char('|')));
        items.push_back(e.toJson());
    }
    const QString signature = lines.join(QLatin1Char('\n'));
    if (signature == _lastMenuSignature)
        co_return;
    _lastMenuSignature = signature;
    QPointer<DesktopAppService> self(this);
    Json arguments = Json::object();
    arguments["items"] = std::move(items);
    try {
        auto sending = panel().invokeMethod(QStringLiteral("setDesktopMenu"), std::move(arguments));
        co_await std::move(sending);
    } catch (...) {
        if (self)
            self->_lastMenuSignature.clear();
        log::error(QStringLiteral("desktop menu: ") + errorText(std::current_exception()));
    }
}

DesktopSyncStatus *DesktopAppService::syncStatus() const
{
    return _sync.data();
}

bool DesktopAppService::syncing() const
{
    return _syncBusy || (_sync && _sync->running());
}

std::optional<QDateTime> DesktopAppService::lastSyncAt() const
{
    std::optional<QDateTime> latest;
    auto take = [&](const std::optional<QDateTime> &at) {
        if (at && (!latest || *at > *latest))
            latest = at;
    };
    if (_sync) {
        take(_sync->lastIncrementalAt());
        take(_sync->lastFullAt());
    }
    take(_notifications.lastPollAt());
    return latest;
}

QString DesktopAppService::relativeTime(const QDateTime &when, const QDateTime &now)
{
    const qint64 seconds = when.secsTo(now);
    if (seconds < 60)
        return pv::tr("à l’instant");
    if (seconds < 3600)
        return pv::tr("il y a {n} min", {{QStringLiteral("n"), seconds / 60}});
    const QDateTime localWhen = when.toLocalTime();
    if (localWhen.date() == now.toLocalTime().date())
        return pv::tr("aujourd’hui à {time}",
                      {{QStringLiteral("time"), PvI18n::instance().locale().toString(localWhen.time(), QLocale::ShortFormat)}});
    return localWhen.toString(QStringLiteral("dd/MM HH:mm"));
}

QString DesktopAppService::syncStatusText() const
{
    if (!_signedIn())
        return pv::tr("Synchronisation : non connecté");
    if (syncing()) {
        const std::optional<double> ratio = _sync && _sync->running() ? _sync->progress() : std::nullopt;
        if (ratio) {
            const double pct = std::round(std::clamp(*ratio * 100.0, 0.0, 100.0));
            if (pct >= 1.0)
                return pv::tr("Synchronisation en cours… {pct} %", {{QStringLiteral("pct"), qint64(pct)}});
        }
        return pv::tr("Synchronisation en cours…");
    }
    if (_sync && _sync->offline())
        return pv::tr("Hors ligne : synchronisation en attente");
    if (!_syncError && !(_sync && _sync->inErrorPhase())) {
        const std::optional<QDateTime> last = lastSyncAt();
        if (!last)
            return pv::tr("Pas encore synchronisé");
        return pv::tr("Dernière synchro : {when}",
                      {{QStringLiteral("when"), relativeTime(*last, Clock::instance().now())}});
    }
    return pv::tr("Erreur de synchronisation");
}

QCoro::Task<void> DesktopAppService::handleMenuAction(QString key)
{
    QPointer<DesktopAppService> self(this);
    try {
        if (key == QLatin1String("open")) {
            auto t = showWindow();
            co_await std::move(t);
        } else if (key == QLatin1String("sync_status")) {
            auto t = _goTo(QStringLiteral("/sync"));
            co_await std::move(t);
        } else if (key == QLatin1String("sync_now")) {
            auto t = syncNow();
            co_await std::move(t);
        } else if (key == QLatin1String("notifications")) {
            auto t = setNotificationsEnabled(!_notifications.enabled());
            co_await std::move(t);
        } else if (key == QLatin1String("launch_at_login")) {
            auto t = setLaunchAtLogin(_launchAtLogin != LaunchAtLoginState::enabled);
            co_await std::move(t);
        } else if (key == QLatin1String("login_item_changed")) {
            auto t = _readLoginItem();
            co_await std::move(t);
            if (self)
                self->_scheduleMenu();
        } else if (key == QLatin1String("keep_in_background")) {
            auto t = setKeepInBackground(!_keepInBackground);
            co_await std::move(t);
        } else if (key == QLatin1String("settings")) {
            auto t = _goTo(QStringLiteral("/settings/shop/edit?section=desktop"));
            co_await std::move(t);
        } else if (key == QLatin1String("quit")) {
            auto t = quit();
            co_await std::move(t);
        } else if (key == QLatin1String("new_invoice")) {
            auto t = _goTo(QStringLiteral("/documents/invoices/create"));
            co_await std::move(t);
        } else if (key == QLatin1String("new_quote")) {
            auto t = _goTo(QStringLiteral("/documents/estimates/create"));
            co_await std::move(t);
        } else if (key == QLatin1String("scan")) {
            auto t = showWindow();
            co_await std::move(t);
            if (self && self->_callbacks.onScan)
                self->_callbacks.onScan();
        } else if (key == QLatin1String("peppol_inbox") || key == QLatin1String("fig_peppol")) {
            auto t = _goTo(QStringLiteral("/peppol/inbox"));
            co_await std::move(t);
        } else if (key == QLatin1String("agenda") || key == QLatin1String("fig_agenda")) {
            auto t = _goTo(QStringLiteral("/calendar"));
            co_await std::move(t);
        } else if (key == QLatin1String("fig_month")) {
            auto t = _goTo(QStringLiteral("/dashboard"));
            co_await std::move(t);
        } else if (key == QLatin1String("fig_unpaid")) {
            auto t = _goTo(QStringLiteral("/documents/invoices"));
            co_await std::move(t);
        } else if (key == QLatin1String("fig_bank")) {
            auto t = _goTo(QStringLiteral("/bank-accounts"));
            co_await std::move(t);
        } else if (key == QLatin1String("fig_notifications")) {
            auto t = _goTo(QStringLiteral("/notifications"));
            co_await std::move(t);
        }
    } catch (...) {
        log::error(QStringLiteral("desktop action: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<void> DesktopAppService::_goTo(QString location)
{
    QPointer<DesktopAppService> self(this);
    auto showing = showWindow();
    co_await std::move(showing);
    if (self && self->_callbacks.navigate)
        self->_callbacks.navigate(location);
}

QCoro::Task<void> DesktopAppService::setLaunchAtLogin(bool on)
{
    if (_launchAtLogin == LaunchAtLoginState::unsupported)
        co_return;
    QPointer<DesktopAppService> self(this);
    bool failed = false;
    try {
        Json arguments = Json::object();
        arguments["enabled"] = on;
        auto asking = panel().invokeMethod(QStringLiteral("setLoginItem"), std::move(arguments));
        const Json answer = co_await std::move(asking);
        if (self)
            self->_launchAtLogin = launchAtLoginStateFrom(answer);
    } catch (...) {
        log::error(QStringLiteral("launch at login: ") + errorText(std::current_exception()));
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        auto reading = _readLoginItem();
        co_await std::move(reading);
        if (!self)
            co_return;
    }
    emit changed();
    _scheduleMenu();
}

QCoro::Task<void> DesktopAppService::setKeepInBackground(bool on)
{
    _keepInBackground = on;
    if (_windowReady && _window) {
        try {
            _window->setPreventClose(on);
        } catch (...) {
            pv::log::asyncFailure(QStringLiteral("desktop_app_service: DesktopAppService::setKeepInBackground"));
        }
    }
    emit changed();
    _scheduleMenu();
    co_return;
}

QCoro::Task<void> DesktopAppService::setNotificationsEnabled(bool on)
{
    QPointer<DesktopAppService> self(this);
    auto setting = _notifications.setEnabled(on);
    co_await std::move(setting);
    if (self)
        self->_scheduleMenu();
}

QCoro::Task<void> DesktopAppService::syncNow()
{
    if (!_signedIn() || _syncBusy)
        co_return;
    QPointer<DesktopAppService> self(this);
    _syncBusy = true;
    _syncError.reset();
    emit changed();
    _scheduleMenu();

    std::optional<QString> failure;
    auto guarded = [](QCoro::Task<void> task, std::optional<QString> *error) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            *error = errorText(std::current_exception());
        }
    };
    std::vector<QCoro::Task<void>> running;
    if (_sync && _sync->canSyncNow())
        running.push_back(guarded(_sync->syncNow(), &failure));
    running.push_back(guarded(_notifications.pollNow(), &failure));
    if (_callbacks.refreshGlance)
        running.push_back(guarded(_callbacks.refreshGlance(), &failure));
    for (auto &task : running)
        co_await std::move(task);
    if (!self)
        co_return;
    if (_sync && _sync->inErrorPhase())
        _syncError = _sync->errorText();
    if (failure)
        _syncError = failure;
    _syncBusy = false;
    emit changed();
    _scheduleMenu();
}

QCoro::Task<void> DesktopAppService::openLoginItemsSettings()
{
    try {
        auto asking = panel().invokeMethod(QStringLiteral("openLoginItemsSettings"));
        co_await std::move(asking);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("desktop_app_service: DesktopAppService::openLoginItemsSettings"));
    }
}

QCoro::Task<void> DesktopAppService::showWindow()
{
    if (!_windowReady || !_window)
        co_return;
    try {
        _window->show();
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("desktop_app_service: DesktopAppService::showWindow"));
    }
}

QCoro::Task<void> DesktopAppService::quit()
{
    QPointer<DesktopAppService> self(this);
    try {
        auto asking = panel().invokeMethod(QStringLiteral("allowQuit"));
        co_await std::move(asking);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("desktop_app_service: DesktopAppService::quit"));
    }
    if (!self)
        co_return;
    try {
        if (!_windowReady || !_window)
            throw std::runtime_error("no window manager");
        _window->setPreventClose(false);
        _window->destroy();
    } catch (...) {
        QCoreApplication::quit();
    }
}

void DesktopAppService::onWindowClose()
{
    if (_keepInBackground) {
        if (_window)
            _window->hide();
        return;
    }
    detach(quit(), QStringLiteral("desktop quit"));
}

} // namespace pv
