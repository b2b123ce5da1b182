#pragma once

#include "core/badges/menu_badge.h"
#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class AppSession;
class QuoteRequestsFlags;
class Timer;
class UnreadCounts;

// The figures behind the badges of the sidebar and the mobile menus, fetched
// from a dozen endpoints in parallel, and the badge each menu entry shows.
class MenuBadges : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPeriodicInterval{300};
    static constexpr std::chrono::seconds kSlowGroupAge{900};
    static constexpr std::chrono::seconds kStaleAfter{45};
    static constexpr std::chrono::milliseconds kScheduleDelay{600};
    static constexpr std::chrono::milliseconds kAfterWriteDelay{2000};
    static constexpr std::chrono::seconds kRequestLimit{15};

    MenuBadges(AppSession &session, QuoteRequestsFlags &quoteRequests, QObject *parent = nullptr);
    ~MenuBadges() override;

    static MenuBadges *current();

    void start();
    QCoro::Task<void> refresh();
    void refreshIfStale();
    static void ping();
    void setShop(std::optional<qint64> shopId);
    QCoro::Task<std::optional<QDateTime>> markTransactionsSeen();
    std::optional<MenuBadge> badgeFor(const QString &slug, const QStringList &children,
                                      const UnreadCounts &counts) const;
    void dispose();

    // The logical size of the first view, none when it cannot be read; the
    // first top-level window unless replaced.
    std::function<std::optional<QSizeF>()> viewSize;

    int peppolPendingImport = 0;
    int bankExpired = 0;
    int bankExpiring = 0;
    int unseenTransactions = 0;
    std::optional<QDateTime> transactionsSeenAt;
    int seenGeneration = 0;
    bool seenPostPending = false;
    int hrLeavesPending = 0;
    int hrRemindersDue = 0;
    int clockAnomalies = 0;
    int agendaToday = 0;
    int todoOverdue = 0;
    int quoteRequestsUnread = 0;
    int supportingDocsPending = 0;
    int vatDeclarationsPending = 0;
    int overdueInvoices = 0;
    int outOfStock = 0;
    std::optional<QDateTime> lastRefreshAt;
    std::optional<QDateTime> slowRefreshedAt;

    const std::optional<qint64> &shopId() const { return _shopId; }
    bool running() const { return _running; }
    bool mobileWanted() const { return _mobileWanted; }

    // The bank figures of a "/bank-sync/status" answer.
    void applyBank(const Json &answer);

signals:
    void changed();

private:
    void _onSession();
    void _reset();
    void _scheduleRefresh(std::chrono::milliseconds delay = kScheduleDelay);
    void _onQuoteRequestsFlags();
    void _onWrite(const QString &path);
    void _onBackgroundChanged(bool background);
    bool _phone() const;
    bool _signedIn() const;
    QCoro::Task<std::optional<Json>> _get(QString path, std::optional<Json> query);
    QCoro::Task<std::optional<QDateTime>> _postSeen();
    std::optional<MenuBadge> _own(const QString &slug, const UnreadCounts &counts) const;

    AppSession &_session;
    QuoteRequestsFlags &_quoteRequests;
    std::optional<qint64> _shopId;
    bool _running = false;
    bool _rerun = false;
    bool _mobileWanted = false;
    bool _foreground = true;
    bool _started = false;
    std::unique_ptr<Timer> _periodicTimer;
    std::unique_ptr<Timer> _refreshTimer;
    QMetaObject::Connection _sessionLink;
    QMetaObject::Connection _flagsLink;
    QMetaObject::Connection _presenceLink;

    static QPointer<MenuBadges> _current;
    static MenuBadges *_hookOwner;
};

} // namespace pv
