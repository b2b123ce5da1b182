#pragma once

#include "offline/network/connectivity_monitor.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class Timer;

// Whether the server can be reached. "Offline" everywhere means: not
// online(), or no hasInterface(). A failure reported by the REST client is
// confirmed by the probes two seconds later before it counts. All timing is
// on pv::Clock.
class NetworkStatus : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kConfirmDelay{2000};
    static constexpr std::chrono::milliseconds kRetryEvery{8000};
    static constexpr std::chrono::milliseconds kBackgroundProbeEvery{120000};
    static constexpr std::chrono::milliseconds kDnsLimit{5000};

    using Check = std::function<QCoro::Task<bool>()>;

    explicit NetworkStatus(QObject *parent = nullptr);
    ~NetworkStatus() override;

    bool online() const { return _online; }
    bool hasInterface() const { return _hasInterface; }
    bool isOffline() const { return !_online || !_hasInterface; }
    const std::optional<QDateTime> &offlineSince() const { return _offlineSince; }
    bool retryTimerRunning() const;

    // The server check (the offline controller installs ApiClient::probe).
    Check probe;
    // The host-name check; by default a look-up of `setDnsHost`'s host, 5 s at most.
    Check dnsLookup;
    void setDnsHost(const QString &host) { _dnsHost = host; }

    // Follows `monitor` (the system's unless set before); failures are swallowed.
    QCoro::Task<void> start();
    void setMonitor(ConnectivityMonitor *monitor) { _monitor = monitor; }

    void markOffline(const QString &reason = QStringLiteral("api"));
    void markOnline();
    void recheck();
    QCoro::Task<bool> retryNow();
    void dispose();

    // The default look-up of a host name, limited in time on pv::Clock.
    static QCoro::Task<bool> lookUpHost(QString host, std::chrono::milliseconds limit);

signals:
    // Only when online() changes.
    void changed();

private:
    void _goOffline();
    QCoro::Task<void> _confirm();
    QCoro::Task<void> _tryProbe();
    QCoro::Task<bool> _dns();
    void _applyInterface(const QStringList &kinds);

    bool _online = true;
    bool _hasInterface = true;
    std::optional<QDateTime> _offlineSince;
    bool _confirming = false;
    bool _probing = false;
    std::unique_ptr<Timer> _retryTimer;
    QPointer<ConnectivityMonitor> _monitor;
    std::unique_ptr<ConnectivityMonitor> _ownMonitor;
    QMetaObject::Connection _subscription;
    QString _dnsHost;
};

// Raised by one each time the network comes back; pages listen to the change.
class ReconnectTick : public QObject
{
    Q_OBJECT
public:
    static ReconnectTick &instance();
    int value() const { return _value; }
    void raise();

signals:
    void changed(int value);

private:
    ReconnectTick() = default;
    int _value = 0;
};

// Mixed into a page controller: reloads the page when the network comes back.
class ReconnectRefreshMixin
{
public:
    virtual ~ReconnectRefreshMixin();

protected:
    // `page` is the object whose life bounds the subscription.
    void initReconnectRefresh(QObject *page);
    void disposeReconnectRefresh();
    virtual QCoro::Task<void> onReconnect() = 0;

private:
    void _onReconnectTick();
    QPointer<QObject> _page;
    QMetaObject::Connection _subscription;
};

} // namespace pv
