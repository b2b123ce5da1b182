#include "core/badges/menu_badges.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/copied.h"
#include "core/async/detach.h"
#include "core/badges/quote_requests_flags.h"
#include "core/clock.h"
#include "core/counts/unread_counts.h"
#include "core/i18n/pv_i18n.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/json/json_helpers.h"

#include <QGuiApplication>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <array>

namespace pv {

QPointer<MenuBadges> MenuBadges::_current;
MenuBadges *MenuBadges::_hookOwner = nullptr;

namespace {

// Writes under these paths can change the slow group's figures.
const std::array<const char *, 5> kSlowPaths = {"/supporting-documents", "/vat-declarations", "/documents",
                                                "/stock", "/payments"};
const std::array<const char *, 11> kCountedPaths = {
    "/peppol/inbox", "/bank-sync", "/transactions", "/hr/leaves", "/hr/reminders", "/hr/time-entries",
    "/hr/clock",     "/agenda/events", "/calendar/events", "/todo-tasks", "/quote-requests"};

template<size_t N>
bool hasAnyPrefix(const QString &path, const std::array<const char *, N> &prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char *prefix) { return path.startsWith(QLatin1String(prefix)); });
}

const Json &bodyOf(const Json &answer)
{
    const Json &data = field(answer, "data");
    return data.is_object() ? data : answer;
}

int intAt(const Json &map, const char *outer, const char *inner)
{
    return int(asInt(field(asMap(field(map, outer)), inner)));
}

std::optional<MenuBadge> countBadge(int count, const QString &label)
{
    if (count < 1)
        return std::nullopt;
    return MenuBadge::counted(count, label);
}

std::optional<QSizeF> firstWindowSize()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty())
        return std::nullopt;
    return QSizeF(windows.first()->size());
}

} // namespace

MenuBadges::MenuBadges(AppSession &session, QuoteRequestsFlags &quoteRequests, QObject *parent)
    : QObject(parent)
    , viewSize(firstWindowSize)
    , _session(session)
    , _quoteRequests(quoteRequests)
{
}

MenuBadges::~MenuBadges()
{
    dispose();
}

MenuBadges *MenuBadges::current()
{
    return _current.data();
}

bool MenuBadges::_signedIn() const
{
    return _session.state() == SessionState::signedIn;
}

void MenuBadges::start()
{
    if (_started)
        return;
    _started = true;
    _current = this;
    _hookOwner = this;
    QPointer<MenuBadges> self(this);
    ApiClient::writeHook = [self](const QString &path) {
        if (self)
            self->_onWrite(path);
    };
    _foreground = !AppPresence::background();
    _presenceLink = connect(&AppPresence::instance(), &AppPresence::backgroundChanged, this,
                            &MenuBadges::_onBackgroundChanged);
    _sessionLink = connect(&_session, &AppSession::changed, this, &MenuBadges::_onSession);
    _flagsLink = connect(&_quoteRequests, &QuoteRequestsFlags::changed, this, &MenuBadges::_onQuoteRequestsFlags);
    _onQuoteRequestsFlags();
    _onSession();
}

void MenuBadges::dispose()
{
    _periodicTimer.reset();
    _refreshTimer.reset();
    disconnect(_sessionLink);
    disconnect(_flagsLink);
    disconnect(_presenceLink);
    if (_current == this)
        _current = nullptr;
    if (_hookOwner == this) {
        _hookOwner = nullptr;
        ApiClient::writeHook = nullptr;
    }
}

void MenuBadges::_onSession()
{
    if (_signedIn()) {
        if (!_periodicTimer) {
            _periodicTimer = Clock::instance().createTimer();
            connect(_periodicTimer.get(), &Timer::timeout, this, [this] {
                if (AppPresence::allowBackgroundPoll(QStringLiteral("menu.badges")))
                    detach(refresh(), QStringLiteral("menu badges"));
            });
            _periodicTimer->start(kPeriodicInterval);
        }
        _scheduleRefresh();
        return;
    }
    _periodicTimer.reset();
    _shopId.reset();
    _reset();
}

void MenuBadges::_reset()
{
    peppolPendingImport = bankExpired = bankExpiring = unseenTransactions = 0;
    hrLeavesPending = hrRemindersDue = clockAnomalies = agendaToday = todoOverdue = 0;
    quoteRequestsUnread = supportingDocsPending = vatDeclarationsPending = overdueInvoices = outOfStock = 0;
    transactionsSeenAt.reset();
    lastRefreshAt.reset();
    slowRefreshedAt.reset();
    seenPostPending = false;
    emit changed();
}

void MenuBadges::_scheduleRefresh(std::chrono::milliseconds delay)
{
    if (!_refreshTimer) {
        _refreshTimer = Clock::instance().createTimer();
        _refreshTimer->setSingleShot(true);
        connect(_refreshTimer.get(), &Timer::timeout, this,
                [this] { detach(refresh(), QStringLiteral("menu badges")); });
    }
    _refreshTimer->stop();
    _refreshTimer->start(delay);
}

void MenuBadges::ping()
{
    if (MenuBadges *badges = current()) {
        badges->slowRefreshedAt.reset();
        badges->_scheduleRefresh();
    }
}

void MenuBadges::setShop(std::optional<qint64> shopId)
{
    if (shopId == _shopId)
        return;
    _shopId = shopId;
    _reset();
    if (_signedIn())
        _scheduleRefresh();
}

void MenuBadges::_onQuoteRequestsFlags()
{
    const int unread = _quoteRequests.enabled() ? _quoteRequests.unread() : 0;
    if (unread == quoteRequestsUnread)
        return;
    quoteRequestsUnread = unread;
    emit changed();
}

void MenuBadges::_onWrite(const QString &path)
{
    if (!_signedIn())
        return;
    if (hasAnyPrefix(path, kSlowPaths)) {
        slowRefreshedAt.reset();
        _scheduleRefresh(kAfterWriteDelay);
    } else if (hasAnyPrefix(path, kCountedPaths)) {
        _scheduleRefresh(kAfterWriteDelay);
    }
}

void MenuBadges::_onBackgroundChanged(bool background)
{
    const bool wasForeground = _foreground;
    _foreground = !background;
    if (_foreground && !wasForeground && _signedIn())
        detach(refresh(), QStringLiteral("menu badges"));
}

bool MenuBadges::_phone() const
{
    const std::optional<QSizeF> size = viewSize ? viewSize() : std::nullopt;
    if (!size)
        return false;
    const double shortest = std::min(size->width(), size->height());
    return shortest > 0 && shortest < 600;
}

void MenuBadges::refreshIfStale()
{
    _mobileWanted = true;
    const QDateTime now = Clock::instance().now();
    if (lastRefreshAt && lastRefreshAt->msecsTo(now) <= std::chrono::milliseconds(kStaleAfter).count())
        return;
    detach(refresh(), QStringLiteral("menu badges"));
}

QCoro::Task<std::optional<Json>> MenuBadges::_get(QString path, std::optional<Json> query)
{
    // The session outlives the badges; this object may not.
    AppSession *session = &_session;
    try {
        ApiGetOptions options;
        options.withTimeout(kRequestLimit);
        if (query)
            options.withQuery(std::move(*query));
        auto pending = session->api().get(std::move(path), std::move(options));
        Json answer = co_await std::move(pending);
        const Json &success = field(answer, "success");
        if (!success.is_null() && !asBool(success, true))
            co_return std::nullopt;
        co_return answer;
    } catch (const ApiException &e) {
        // A 401 never signs out by itself: the session checks "/me" again.
        if (e.statusCode() == 401)
            detach(session->expire(), QStringLiteral("session expire"));
        co_return std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> MenuBadges::refresh()
{
    if (!_signedIn() || !_foreground || (!_mobileWanted && _phone()))
        co_return;
    if (_running) {
        _rerun = true;
        co_return;
    }
    _running = true;
    QPointer<MenuBadges> self(this);
    const std::optional<qint64> shop = _shopId;
    const std::optional<QString> token = _session.api().token();
    if (seenPostPending) {
        auto posting = _postSeen();
        co_await std::move(posting);
        if (!self)
            co_return;
    }
    const int generation = seenGeneration;

    const QDateTime startedAt = Clock::instance().now();
    const QDate today = startedAt.toLocalTime().date();
    const QString month = QStringLiteral("%1-%2").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0'));
    const bool slow = !slowRefreshedAt ||
                      slowRefreshedAt->msecsTo(startedAt) > std::chrono::milliseconds(kSlowGroupAge).count();
    const bool quotes = _quoteRequests.enabled();

    auto q = [](const char *key, Json value) {
        Json query = Json::object();
        query[key] = std::move(value);
        return std::optional<Json>(std::move(query));
    };
    std::vector<std::optional<QCoro::Task<std::optional<Json>>>> pending;
    pending.emplace_back(_get(QStringLiteral("/peppol/stats"), std::nullopt));
    pending.emplace_back(_get(QStringLiteral("/bank-sync/status"), std::nullopt));
    pending.emplace_back(_get(QStringLiteral("/transactions/seen"), std::nullopt));
    pending.emplace_back(_get(QStringLiteral("/hr/leaves"), q("status", "pending")));
    pending.emplace_back(_get(QStringLiteral("/hr/reminders"), q("scope", "due")));
    pending.emplace_back(_get(QStringLiteral("/hr/clock/live"), std::nullopt));
    pending.emplace_back(_get(QStringLiteral("/agenda/events"), q("month", month.toStdString())));
    pending.emplace_back(_get(QStringLiteral("/todo-tasks"), std::nullopt));
    if (quotes)
        pending.emplace_back(_get(QStringLiteral("/quote-requests/status"), std::nullopt));
    else
        pending.emplace_back(std::nullopt);
    if (slow) {
        pending.emplace_back(_get(QStringLiteral("/supporting-documents"), q("per_page", 1)));
        pending.emplace_back(_get(QStringLiteral("/vat-declarations"), std::nullopt));
        pending.emplace_back(_get(QStringLiteral("/siri/summary"), q("topic", "unpaid")));
        pending.emplace_back(_get(QStringLiteral("/stock/overview"), q("per_page", 1)));
    }
    std::vector<std::optional<Json>> answers;
    for (auto &task : pending) {
        if (!task) {
            answers.emplace_back(std::nullopt);
            continue;
        }
        auto result = co_await std::move(*task);
        answers.push_back(std::move(result));
    }
    if (!self)
        co_return;

    if (_shopId == shop && _signedIn() && _session.api().token() == token) {
        const auto at = [&](size_t i) -> const Json * { return answers[i] ? &*answers[i] : nullptr; };
        if (const Json *a = at(0))
            peppolPendingImport = intAt(bodyOf(*a), "stats", "pending_import");
        if (const Json *a = at(1))
            applyBank(*a);
        if (const Json *a = at(2); a && generation == seenGeneration && !seenPostPending)
            unseenTransactions = int(asInt(field(bodyOf(*a), "unseen")));
        if (const Json *a = at(3)) {
            int pendingLeaves = 0;
            for (const Json &item : asMapList(field(*a, "data"))) {
                const Json &status = field(item, "status");
                if (status.is_null() || asText(status) == QLatin1String("pending"))
                    ++pendingLeaves;
            }
            hrLeavesPending = pendingLeaves;
        }
        if (const Json *a = at(4))
            hrRemindersDue = intAt(bodyOf(*a), "counts", "due");
        if (const Json *a = at(5))
            clockAnomalies = intAt(bodyOf(*a), "counts", "anomalies");
        if (const Json *a = at(6)) {
            const Json &today = field(asMap(field(*a, "counts")), "today");
            agendaToday = today.is_null() ? int(asList(field(*a, "today")).size()) : int(asInt(today));
        }
        if (const Json *a = at(7))
            todoOverdue = intAt(*a, "counts", "overdue");
        if (const Json *a = at(8)) {
            const Json &body = bodyOf(*a);
            _quoteRequests.setUnread(asBool(field(body, "enabled")) ? int(asInt(field(body, "unread"))) : 0);
        }
        if (slow) {
            slowRefreshedAt = startedAt;
            if (const Json *a = at(9))
                supportingDocsPending = intAt(bodyOf(*a), "stats", "pending_count");
            if (const Json *a = at(10))
                vatDeclarationsPending = intAt(*a, "stats", "pending_count");
            if (const Json *a = at(11))
                overdueInvoices = int(asInt(field(bodyOf(*a), "overdue_count")));
            if (const Json *a = at(12))
                outOfStock = intAt(bodyOf(*a), "stats", "out_of_stock");
        }
        lastRefreshAt = Clock::instance().now();
        emit changed();
    }
    _running = false;
    if (_rerun) {
        _rerun = false;
        _scheduleRefresh();
    }
}

void MenuBadges::applyBank(const Json &answer)
{
    QSet<qint64> expiredAccounts;
    const Json expiredBanks = asMapList(field(answer, "expired_banks"));
    for (const Json &bank : expiredBanks) {
        for (const Json &id : asList(field(bank, "account_ids"))) {
            if (const auto value = asIntOrNull(id))
                expiredAccounts.insert(*value);
        }
    }
    int expired = int(expiredBanks.size());
    int expiring = 0;
    for (const Json &account : asMapList(field(answer, "accounts"))) {
        const QString status = asText(field(account, "sync_status")).toLower();
        if (asBool(field(account, "needs_reconnect")) || status == QLatin1String("expired") ||
            status == QLatin1String("revoked")) {
            const auto id = asIntOrNull(field(account, "id"));
            if (!id || !expiredAccounts.contains(*id))
                ++expired;
        } else if (asBool(field(account, "sync_expires_soon")) || status == QLatin1String("disconnected")) {
            ++expiring;
        }
    }
    bankExpired = expired;
    bankExpiring = expiring;
}

QCoro::Task<std::optional<QDateTime>> MenuBadges::_postSeen()
{
    QPointer<MenuBadges> self(this);
    AppSession *session = &_session;
    std::optional<QDateTime> previous;
    bool failed = false;
    try {
        auto pending = session->api().post(QStringLiteral("/transactions/seen"));
        const Json answer = co_await std::move(pending);
        const Json &success = field(answer, "success");
        failed = !success.is_null() && !asBool(success, true);
        if (!failed) {
            previous = asDateTime(field(answer, "previous_seen_at"));
            if (previous)
                previous = previous->toLocalTime();
        }
    } catch (const ApiException &e) {
        failed = true;
        if (e.statusCode() == 401)
            detach(session->expire(), QStringLiteral("session expire"));
    } catch (...) {
        failed = true;
    }
    if (self)
        self->seenPostPending = failed;
    co_return previous;
}

QCoro::Task<std::optional<QDateTime>> MenuBadges::markTransactionsSeen()
{
    ++seenGeneration;
    if (unseenTransactions != 0) {
        unseenTransactions = 0;
        emit changed();
    }
    if (_signedIn()) {
        QPointer<MenuBadges> self(this);
        const std::optional<qint64> shop = _shopId;
        auto posting = _postSeen();
        const std::optional<QDateTime> previous = co_await std::move(posting);
        if (!self)
            co_return std::nullopt;
        if (_shopId == shop && previous)
            transactionsSeenAt = previous;
    }
    // A copy: the promise would move out of the member.
    co_return copied(transactionsSeenAt);
}

std::optional<MenuBadge> MenuBadges::badgeFor(const QString &slug, const QStringList &children,
                                              const UnreadCounts &counts) const
{
    std::optional<MenuBadge> badge = _own(slug, counts);
    for (const QString &child : children) {
        if (child != slug)
            badge = MenuBadge::merge(badge, _own(child, counts));
    }
    return badge;
}

std::optional<MenuBadge> MenuBadges::_own(const QString &slug, const UnreadCounts &counts) const
{
    const auto is = [&](const char *name) { return slug == QLatin1String(name); };
    if (is("messenger"))
        return countBadge(int(counts.messages()), QStringLiteral(PV_TR_NOOP("Messages non lus")));
    if (is("notifications"))
        return countBadge(int(counts.notifications()), QStringLiteral(PV_TR_NOOP("Notifications non lues")));
    if (is("peppol-inbox") || is("peppol-inbox-child"))
        return countBadge(peppolPendingImport, QStringLiteral(PV_TR_NOOP("Documents Peppol à importer")));
    if (is("transactions"))
        return countBadge(unseenTransactions, unseenTransactions == 1
                                                  ? QStringLiteral(PV_TR_NOOP("Nouvelle transaction"))
                                                  : QStringLiteral(PV_TR_NOOP("Nouvelles transactions")));
    if (is("supporting-documents"))
        return countBadge(supportingDocsPending, QStringLiteral(PV_TR_NOOP("Justificatifs à traiter")));
    if (is("hr")) {
        if (hrLeavesPending + hrRemindersDue > 0)
            return countBadge(hrLeavesPending + hrRemindersDue, QStringLiteral(PV_TR_NOOP("Éléments RH à traiter")));
        if (clockAnomalies > 0)
            return MenuBadge::flagged(MenuBadgeTone::warning, QStringLiteral(PV_TR_NOOP("Pointages en anomalie")));
        return std::nullopt;
    }
    if (is("agenda"))
        return countBadge(agendaToday, QStringLiteral(PV_TR_NOOP("Rendez-vous aujourd’hui")));
    if (is("todo-list") || is("todo"))
        return countBadge(todoOverdue, QStringLiteral(PV_TR_NOOP("Tâches en retard")));
    if (is("vat-declarations"))
        return countBadge(vatDeclarationsPending, QStringLiteral(PV_TR_NOOP("Déclarations TVA à payer")));
    if (is("quote-requests"))
        return countBadge(quoteRequestsUnread, QStringLiteral(PV_TR_NOOP("Demandes de devis non lues")));
    if (is("documents-invoices"))
        return countBadge(overdueInvoices, QStringLiteral(PV_TR_NOOP("Factures en retard de paiement")));
    if (is("catalogue-inventory")) {
        if (outOfStock > 0)
            return MenuBadge::flagged(MenuBadgeTone::warning,
                                      QStringLiteral(PV_TR_NOOP("Produits en rupture de stock")));
        return std::nullopt;
    }
    if (is("coda") || slug.contains(QLatin1String("bank"))) {
        if (bankExpired > 0)
            return MenuBadge::flagged(MenuBadgeTone::error, QStringLiteral(PV_TR_NOOP("Autorisation bancaire expirée")));
        if (bankExpiring > 0)
            return MenuBadge::flagged(MenuBadgeTone::warning,
                                      QStringLiteral(PV_TR_NOOP("Autorisation bancaire à renouveler")));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace pv
