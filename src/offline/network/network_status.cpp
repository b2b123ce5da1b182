#include "offline/network/network_status.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"
#include "offline/network/connectivity_monitor.h"
#include "offline/network/host_lookup.h"

#include <QHostInfo>
#include <qcoro/qcorosignal.h>

namespace pv {

NetworkStatus::NetworkStatus(QObject *parent)
    : QObject(parent)
{
}

NetworkStatus::~NetworkStatus()
{
    dispose();
}

bool NetworkStatus::retryTimerRunning() const
{
    return _retryTimer && _retryTimer->isActive();
}

QCoro::Task<bool> NetworkStatus::lookUpHost(QString host, std::chrono::milliseconds limit)
{
    if (host.isEmpty())
        co_return false;
    auto lookup = std::make_unique<HostLookup>();
    HostLookup *raw = lookup.get();
    // The signal is awaited before the look-up can answer: begin on the next turn.
    QMetaObject::invokeMethod(raw, [raw, host, limit] { raw->begin(host, limit); }, Qt::QueuedConnection);
    const bool found = co_await qCoro(raw, &HostLookup::done);
    lookup.release()->deleteLater();
    co_return found;
}

QCoro::Task<bool> NetworkStatus::_dns()
{
    try {
        if (dnsLookup) {
            auto checking = dnsLookup();
            co_return co_await std::move(checking);
        }
        auto checking = lookUpHost(_dnsHost, kDnsLimit);
        co_return co_await std::move(checking);
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> NetworkStatus::start()
{
    try {
        if (!_monitor) {
            _ownMonitor = std::make_unique<SystemConnectivityMonitor>();
            _monitor = _ownMonitor.get();
        }
        _applyInterface(_monitor->interfaces());
        _subscription = connect(_monitor, &ConnectivityMonitor::changed, this,
                                [this](const QStringList &kinds) { _applyInterface(kinds); });
    } catch (...) {
        // Without a monitor the state follows the client's reports and the probes.
    }
    co_return;
}

void NetworkStatus::_applyInterface(const QStringList &kinds)
{
    bool any = false;
    for (const QString &kind : kinds)
        any = any || kind != QLatin1String("none");
    _hasInterface = any;
    if (!_hasInterface)
        markOffline(QStringLiteral("interface"));
    else if (!_online)
        detach(_tryProbe(), QStringLiteral("network probe"));
}

void NetworkStatus::markOffline(const QString &reason)
{
    if (!_online) {
        _goOffline();
        return;
    }
    if (reason == QLatin1String("interface")) {
        _goOffline();
        return;
    }
    if (_confirming)
        return;
    _confirming = true;
    detach(_confirm(), QStringLiteral("network confirmation"));
}

QCoro::Task<void> NetworkStatus::_confirm()
{
    QPointer<NetworkStatus> self(this);
    try {
        co_await Clock::instance().sleep(kConfirmDelay);
        if (!self)
            co_return;
        bool reachable = false;
        bool askedDns = false;
        if (probe) {
            try {
                auto checking = probe();
                reachable = co_await std::move(checking);
            } catch (...) {
                reachable = false;
            }
        } else {
            reachable = co_await self->_dns();
            askedDns = true;
        }
        if (!self)
            co_return;
        if (!reachable) {
            (void)askedDns; // the look-up runs again either way
            reachable = co_await self->_dns();
        }
        if (self && !reachable)
            self->_goOffline();
    } catch (...) {
        // A failed confirmation leaves the state as it was.
    }
    if (self)
        self->_confirming = false;
}

void NetworkStatus::_goOffline()
{
    if (_online) {
        _online = false;
        _offlineSince = Clock::instance().now().toLocalTime();
        emit changed();
    }
    if (!_retryTimer) {
        _retryTimer = Clock::instance().createTimer();
        connect(_retryTimer.get(), &Timer::timeout, this,
                [this] { detach(_tryProbe(), QStringLiteral("network retry")); });
        _retryTimer->start(kRetryEvery);
    }
}

QCoro::Task<void> NetworkStatus::_tryProbe()
{
    if (!AppPresence::allowBackgroundPoll(QStringLiteral("network.probe"), kBackgroundProbeEvery))
        co_return;
    if (_probing || _online)
        co_return;
    _probing = true;
    QPointer<NetworkStatus> self(this);
    bool reachable = false;
    try {
        if (probe) {
            auto checking = probe();
            reachable = co_await std::move(checking);
        } else {
            reachable = co_await _dns();
        }
    } catch (...) {
        reachable = false;
    }
    if (!self)
        co_return;
    if (reachable) {
        try {
            markOnline();
        } catch (...) {
            pv::log::asyncFailure(QStringLiteral("network_status: NetworkStatus::_tryProbe"));
        }
    }
    _probing = false;
}

void NetworkStatus::markOnline()
{
    if (_online)
        return;
    _online = true;
    _offlineSince.reset();
    if (_retryTimer) {
        _retryTimer->stop();
        _retryTimer.reset();
    }
    emit changed();
}

void NetworkStatus::recheck()
{
    if (_online)
        return;
    detach(_tryProbe(), QStringLiteral("network recheck"));
}

QCoro::Task<bool> NetworkStatus::retryNow()
{
    QPointer<NetworkStatus> self(this);
    co_await _tryProbe();
    co_return self && self->_online;
}

void NetworkStatus::dispose()
{
    if (_subscription)
        disconnect(_subscription);
    _subscription = {};
    if (_retryTimer) {
        _retryTimer->stop();
        _retryTimer.reset();
    }
}

// ---- Reconnect tick --------------------------------------------------------------------

ReconnectTick &ReconnectTick::instance()
{
    static ReconnectTick tick;
    return tick;
}

void ReconnectTick::raise()
{
    ++_value;
    emit changed(_value);
}

ReconnectRefreshMixin::~ReconnectRefreshMixin()
{
    disposeReconnectRefresh();
}

void ReconnectRefreshMixin::initReconnectRefresh(QObject *page)
{
    _page = page;
    _subscription = QObject::connect(&ReconnectTick::instance(), &ReconnectTick::changed, page,
                                     [this](int) { _onReconnectTick(); });
}

void ReconnectRefreshMixin::disposeReconnectRefresh()
{
    if (_subscription)
        QObject::disconnect(_subscription);
    _subscription = {};
    _page.clear();
}

void ReconnectRefreshMixin::_onReconnectTick()
{
    if (!_page)
        return;
    detach(onReconnect(), QStringLiteral("reconnect refresh"));
}

} // namespace pv
