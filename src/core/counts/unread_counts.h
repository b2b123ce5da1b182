#pragma once

#include "core/counts/unread_shop.h"
#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiException;
class AppIconBadge;
class AppSession;
class Timer;

// Unread notifications (overall, per shop, without shop) and unread messenger
// messages of the signed-in account, kept current by two polls and mirrored on
// the application icon's badge where the desktop has one.
class UnreadCounts : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPollInterval{30};
    static constexpr std::chrono::seconds kCountsInterval{120};
    static constexpr std::chrono::milliseconds kBadgeDelay{400};
    static constexpr std::chrono::seconds kRequestLimit{15};

    explicit UnreadCounts(AppSession &session, QObject *parent = nullptr);
    ~UnreadCounts() override;

    // The started instance; repositories apply the counts of their writes to it.
    static UnreadCounts *current();
    static UnreadCounts *running() { return current(); }

    void start();
    QCoro::Task<void> refresh();
    QCoro::Task<void> poll();
    void applyCounts(const Json &answer);
    void applyPoll(const Json &answer);
    void bumpNotifications(qint64 delta, std::optional<qint64> shopId = std::nullopt);
    void dispose();

    // The icon badge; none (the default) means the desktop has none.
    void setIconBadge(AppIconBadge *badge) { _iconBadge = badge; }

    qint64 messages() const { return _messages; }
    qint64 notifications() const { return _notifications; }
    qint64 noShop() const { return _noShop; }
    const std::map<qint64, UnreadShop> &byShop() const { return _byShop; }
    const std::optional<qint64> &defaultShopId() const { return _defaultShopId; }
    int pulse() const { return _pulse; }
    const std::optional<QDateTime> &pollSince() const { return _pollSince; }
    bool foreground() const { return _foreground; }
    const std::optional<qint64> &badgeShown() const { return _badgeShown; }

signals:
    void changed();

private:
    void _onSession();
    void _arm();
    void _disarm();
    void _onBackgroundChanged(bool background);
    void _apply(std::optional<qint64> notifications, std::optional<qint64> messages,
                std::optional<std::map<qint64, UnreadShop>> byShop, std::optional<qint64> noShop,
                bool silentPulse);
    void _onFailure(const ApiException &error);
    void _scheduleBadge();
    void _updateBadge();
    bool _signedIn() const;

    AppSession &_session;
    qint64 _messages = 0;
    qint64 _notifications = 0;
    qint64 _noShop = 0;
    std::map<qint64, UnreadShop> _byShop;
    std::optional<qint64> _defaultShopId;
    int _pulse = 0;
    std::optional<QDateTime> _pollSince;
    bool _started = false;
    bool _foreground = true;
    bool _refreshing = false;
    bool _polling = false;
    std::unique_ptr<Timer> _pollTimer;
    std::unique_ptr<Timer> _countsTimer;
    std::unique_ptr<Timer> _badgeTimer;
    AppIconBadge *_iconBadge = nullptr;
    std::optional<bool> _badgeSupported;
    std::optional<qint64> _badgeShown;
    QMetaObject::Connection _sessionLink;
    QMetaObject::Connection _presenceLink;

    static QPointer<UnreadCounts> _current;
};

} // namespace pv
