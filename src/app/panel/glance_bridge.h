#pragma once

#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class AppSession;
class Timer;

// One company as the host's panel sees it.
struct GlanceShop
{
    qint64 id = 0;
    QString name;
    std::optional<QString> icon;
    std::optional<QString> legalForm;

    Json toJson() const;
};

// The library's end of the panel channel: publishes the session and the
// figures of the current company to the host, clears them on sign-out, follows
// a company switch made in the panel and opens the links the host forwards.
class GlanceBridge : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kRefreshInterval{900};
    static constexpr std::chrono::seconds kRefreshMinAge{870};
    static constexpr std::chrono::seconds kResumeMinAge{60};
    static constexpr std::chrono::seconds kRepublishQuiet{20};
    static constexpr std::chrono::seconds kShopListWait{8};
    static constexpr std::chrono::seconds kSessionWait{12};
    static constexpr std::chrono::milliseconds kVoiceDelay{450};

    struct Inputs
    {
        QObject *shell = nullptr;   // notifies changed()
        QObject *appLock = nullptr; // notifies changed(); may stay none
        std::function<std::optional<qint64>()> currentShopId;
        std::function<QList<GlanceShop>()> shops;
        std::function<QString()> languageCode;
        std::function<void(const QString &)> go;
        std::function<QString()> currentLocation;
        std::function<void()> showLinkError;
        std::function<void()> openAssistant;
        // Opens the assistant listening (voice mode).
        std::function<QCoro::Task<void>()> openVoice;
        std::function<QCoro::Task<void>(Json)> openNotification;
        std::function<QCoro::Task<void>()> openScan;
        std::function<QCoro::Task<void>(QString)> openAlert;
        std::function<QCoro::Task<void>(qint64)> openBankTransaction;
        std::function<QCoro::Task<void>(qint64)> switchShop;
        std::function<bool()> appLockActive;
        // The desktop service's menu handler.
        std::function<QCoro::Task<void>(QString)> desktopMenuAction;
    };

    GlanceBridge(AppSession &session, Inputs inputs, QObject *parent = nullptr);
    ~GlanceBridge() override;

    // Once: installs the host-call handler, listens to the session, the shell
    // and the app lock, publishes, and takes the host's pending link.
    void start();
    // Rebuilds and sends the figures of the published company.
    QCoro::Task<void> refresh();
    // Opens a link; never fails (a failure lands on "/dashboard").
    QCoro::Task<void> handleLinkSafely(QString link);
    QCoro::Task<void> handleLink(QString link);
    // The application came back to the foreground.
    void resumed();

    bool published() const { return _published; }
    quint64 generation() const { return _generation; }

    // Whether the host protects its panel, as last known.
    static bool panelProtection();
    // Asks the host to protect its panel or not (nothing is sent before a
    // bridge has started); answers the protection known afterwards.
    static QCoro::Task<bool> setPanelProtection(bool enabled);

signals:
    void panelProtectionChanged(bool protectedPanel);

private slots:
    void _onChangeSlot() { _onChange(); }
    void _protectionSlot();

private:
    QCoro::Task<Json> _answer(QString method, Json arguments);
    void _onChange();
    QCoro::Task<void> _publishSession(bool companyChanged);
    QCoro::Task<void> _periodicRefresh();
    QCoro::Task<void> _followPanelSwitch(qint64 shopId);
    QCoro::Task<bool> _openLinkShop(qint64 shopId);
    QCoro::Task<void> _awaitSession();
    QCoro::Task<void> _openVoice();
    QCoro::Task<void> _publishProtectionDefault();
    QCoro::Task<void> _takePendingLink();
    QCoro::Task<void> _reportLinkOpened();
    void _republishSession();
    static QCoro::Task<void> _invoke(QString method, Json arguments = nullptr);
    Json _sessionRecord() const;

    AppSession &_session;
    Inputs _in;
    bool _started = false;
    bool _published = false;
    QString _signature;
    std::optional<qint64> _publishedShopId;
    std::optional<qint64> _pendingShopId;
    quint64 _generation = 0;
    std::optional<qint64> _lastRefreshMs;
    std::optional<qint64> _lastRepublishMs;
    std::unique_ptr<Timer> _refreshTimer;
};

} // namespace pv
