#pragma once

#include "data/models/bank/bank_records.h"
#include "data/models/notifications/app_notification.h"
#include "data/models/notifications/hero_alert.h"
#include "data/models/peppol/peppol_box.h"
#include "data/models/documents/document_settings.h"
#include "data/models/shops/user.h"
#include "offline/controller/offline_shell.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

class QSettings;

namespace pv {

class AppSession;
class QuoteRequestsFlags;
class Repositories;
class ShellUpward;
class SidebarTreeController;
class StoreSavFlags;
class TeamsFlags;
class Timer;

enum class ShellAlertKind { peppolInactive, bankMissing, bankReconnect };

// A company's alerts as the server lists them.
struct ShopAlertGroup
{
    qint64 shopId = 0;
    QString shopName;
    std::optional<QString> iconUrl;
    QList<ShellAlertKind> alerts; // in the kinds' order
    qint64 reconnectCount = 0;
    bool canDismiss = false;

    static ShopAlertGroup fromJson(const Json &json);
};

// The shell's shared state: the current company and the user's profile, the
// reloads of what the frame shows around the pages, company switches, the
// banners and hero alerts, and the layout state of the sidebar. Every change
// emits changed(). No load throws to its caller except switchShop.
class ShellController : public OfflineShell
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPollInterval{60};
    static constexpr std::chrono::seconds kTerminalsQuiet{20};
    static constexpr qint64 kSnoozeMs = 604'800'000; // 7 days

    struct Deps
    {
        Repositories &repositories;
        AppSession &session;
        StoreSavFlags &storeSav;
        QuoteRequestsFlags &quoteRequests;
        TeamsFlags &teams;
        QSettings *preferences = nullptr;
        ShellUpward *upward = nullptr; // inert defaults when none
    };

    explicit ShellController(Deps deps, QObject *parent = nullptr);
    ~ShellController() override;

    // ---- Life cycle --------------------------------------------------------
    QCoro::Task<void> load();
    QCoro::Task<void> refresh() override;
    QCoro::Task<void> logout();

    // ---- Company and profile -------------------------------------------------
    std::optional<qint64> currentShopId() const override;
    QString shopName() const override;
    std::optional<Shop> currentShop() const;
    const std::optional<UserProfile> &profile() const { return _profile; }
    bool profileSettled() const { return _profileSettled; }
    bool loaded() const { return _loaded; }
    bool switching() const { return _switching; }
    int switchCount() const { return _switchCount; }
    std::optional<qint64> roleId() const;
    bool isAdmin() const;
    bool isFiduciary() const;
    bool simplifiedMode() const;
    QString languageCode() const;
    const std::optional<QString> &languageOverride() const { return _languageOverride; }
    std::optional<QString> roleLabel() const;
    QString displayName() const;
    QString email() const;
    // The user's picture: of the profile's user, else of the session's.
    std::optional<QString> avatarUrl() const;
    bool hasPaymentTerminals() const;
    const QList<DocumentType> &documentTypes() const;
    const std::optional<QString> &countryCode() const { return _countryCode; }
    const std::optional<QString> &ipAddress() const { return _ipAddress; }

    QCoro::Task<void> switchShop(qint64 shopId);
    // Reads the profile again; saves the first company as the default when the
    // default is none of the user's. Answers whether the user has a company.
    QCoro::Task<bool> recheckCompany();
    QCoro::Task<void> refreshNotifications();
    // The last page of notifications read; none until one loaded.
    std::optional<NotificationsPage> notificationsPage() const;
    // Marks one or all notifications read on the server (a 401 ends the
    // session, other failures are swallowed), then reloads the page.
    QCoro::Task<void> markNotificationRead(qint64 id);
    QCoro::Task<void> markAllNotificationsRead();
    QCoro::Task<void> refreshHeroAlerts();
    QCoro::Task<void> refreshBankStatus();
    QCoro::Task<void> refreshPeppolStatus();
    QCoro::Task<void> refreshShopAlerts();
    QCoro::Task<void> refreshPaymentTerminalsPresence();
    void applyProfile(UserProfile profile);

    // ---- Banners and alerts --------------------------------------------------
    const QList<HeroAlert> &heroAlerts() const { return _heroAlerts; }
    QList<HeroAlert> visibleHeroAlerts() const;
    QList<ShellAlertKind> shellAlerts() const;
    bool bankReconnectRequired() const;
    // Bank links to renew: accounts whose link expired or expired banks, the larger.
    qint64 bankReconnectCount() const;
    bool bankMissing() const;
    bool peppolInactive() const;
    bool peppolAlertIgnored() const;
    bool bankReconnectBannerVisible() const;
    bool bankMissingBannerVisible() const;
    bool peppolBannerVisible() const;
    QList<ShopAlertGroup> shopAlertGroups(std::optional<qint64> shopId = std::nullopt) const;
    void dismissBankReconnectBanner();
    void dismissBankMissingBanner();
    void dismissPeppolBanner();
    QCoro::Task<void> dismissHeroAlert(HeroAlert alert);
    // Fails with the server's error after the hiding is undone.
    QCoro::Task<void> dismissPeppolAlert(qint64 shopId);
    void markBankSetupPrompted();
    bool shouldPromptBankSetup() const;

    // ---- Preferences -----------------------------------------------------------
    QCoro::Task<void> setLanguage(QString language);
    QCoro::Task<bool> setSimplifiedMode(bool value);

    // ---- Sidebar and panels ----------------------------------------------------
    bool sidebarExpanded() const { return _sidebarExpanded; }
    bool sidebarNarrow() const { return _narrow; }
    bool sidebarOverlay() const { return _overlay; }
    int openDocumentForms() const { return _documentForms; }
    bool immersive() const { return _immersive; }
    bool noticeDismissed() const { return _noticeDismissed; }
    bool assistantOpen() const { return _assistantOpen; }
    bool assistantFullScreen() const { return _assistantFullScreen; }
    const QSet<QString> &collapsedSections() const { return _collapsedSections; }
    void updateSidebarLayout(bool narrow, bool overlay);
    void closeSidebarOverlay();
    void toggleSidebar();
    void toggleSection(const QString &sectionId);
    void beginDocumentForm();
    void endDocumentForm();
    void setDocumentPreview(bool on);
    void setImmersive(bool on);
    void dismissNotice();
    void openIntelligence();
    void closeIntelligence();
    void toggleIntelligence();
    void toggleIntelligenceFullscreen();
    // The application came back to the foreground.
    void resumed();

    // ---- Navigation tree -------------------------------------------------------
    SidebarTreeController &tree() const { return *_tree; }

private:
    // Runs one server step: a 401 ends in the session's expiry check, other
    // failures are logged with `label`. Never throws.
    static QCoro::Task<void> _safe(QPointer<ShellController> self, QCoro::Task<void> step, QString label);
    QCoro::Task<void> _loadProfile();
    QCoro::Task<void> _loadBankStatus();
    QCoro::Task<void> _loadPeppol();
    QCoro::Task<void> _loadDocumentTypes();
    QCoro::Task<void> _resolveCountry();
    QCoro::Task<void> _setDefaultShop(qint64 shopId);
    void _onSession();
    void _syncLanguageFromProfile();
    void _pushTreeContext();
    void _createTree();
    void _applySavedExpanded();
    void _startPoll();
    bool _snoozed(const char *keyBase) const;
    void _snooze(const char *keyBase);
    QString _shopKey(const char *keyBase) const;
    std::optional<ShopAlertGroup> _activeShopAlerts() const;
    void _notify() { emit changed(); }

    Repositories &_repos;
    AppSession &_session;
    StoreSavFlags &_storeSav;
    QuoteRequestsFlags &_quoteRequests;
    TeamsFlags &_teams;
    QSettings *_prefs;
    std::unique_ptr<ShellUpward> _inertUpward;
    ShellUpward *_upward;
    std::unique_ptr<SidebarTreeController> _tree;

    std::optional<UserProfile> _profile;
    bool _profileSettled = false;
    bool _loaded = false;
    bool _prefsLoaded = false;
    std::optional<BankSyncStatus> _bank;
    std::optional<PeppolSettings> _peppol;
    QList<DocumentType> _documentTypes;
    std::optional<Json> _notifications;
    std::optional<QString> _countryCode;
    std::optional<QString> _ipAddress;
    QList<HeroAlert> _heroAlerts;
    QSet<QString> _dismissedHeroKeys;
    quint64 _heroGeneration = 0;
    QList<ShopAlertGroup> _shopAlertGroups;
    QSet<qint64> _dismissedPeppolShops;
    std::unique_ptr<Timer> _pollTimer;
    bool _switching = false;
    int _switchCount = 0;
    std::optional<bool> _terminals;
    std::optional<qint64> _terminalsShop;
    std::optional<qint64> _terminalsCheckedMs;
    std::optional<QString> _languageOverride;
    bool _bankSetupPrompted = false;

    QSet<QString> _collapsedSections;
    bool _sidebarExpanded = true;
    bool _narrow = false;
    bool _overlay = false;
    bool _layoutKnown = false;
    int _documentForms = 0;
    bool _restoreExpanded = false;
    bool _documentPreview = false;
    bool _immersive = false;
    bool _noticeDismissed = false;
    bool _assistantOpen = false;
    bool _assistantFullScreen = false;
};

} // namespace pv
