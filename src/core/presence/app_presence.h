#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {

class Timer;

// Whether the application is in the background, whether the system sleeps and
// whether the page tree has been released to save memory. One per process:
// every member is class-level; instance() carries the change signals.
class AppPresence : public QObject
{
    Q_OBJECT
public:
    static AppPresence &instance();

    // The client kind sent to the server.
    static QString client() { return QStringLiteral("desktop-macos"); }

    static bool background();
    static bool systemAsleep();
    static bool treeReleased();

    // "X-PV-Client", "X-PV-Presence" and "X-PV-Device", in this order, built afresh.
    static QList<QPair<QByteArray, QByteArray>> headers();
    // The device description sent in "X-PV-Device".
    static QString device();
    // The description for an operating-system version text and a build token:
    // printable ASCII only, trimmed, at most 120 characters.
    static QString describeDevice(const QString &osVersion, const QString &buildToken);

    // Whether a background poll of kind `key` may run now (see the cpp).
    static bool allowBackgroundPoll(const QString &key,
                                    std::chrono::milliseconds every = std::chrono::seconds(900));

    static void setBackground(bool value);
    static void setSystemAsleep(bool value);
    // Brings the page tree back; completes once the next frame has been asked for and drawn.
    static QCoro::Task<void> wakeTree();

    // Veto over the release of the page tree; installed by the start-up.
    static std::function<bool()> canReleaseTree;
    // Run when the tree is released; installed by the start-up.
    static std::function<void()> onTreeRelease;

    static constexpr std::chrono::seconds kTreeReleaseDelay{120};

signals:
    void backgroundChanged(bool background);
    void systemAsleepChanged(bool asleep);
    void treeReleasedChanged(bool released);

private:
    AppPresence() = default;
    static void _scheduleTreeRelease();
    static void _cancelTreeRelease();
    static void _releaseTreeNow();
    static void _setTreeReleased(bool value);
    static void _clearImageCache();
    static QCoro::Task<void> _afterReleaseFrame();

    bool _background = false;
    bool _systemAsleep = false;
    bool _treeReleased = false;
    QHash<QString, QDateTime> _lastBackgroundPoll;
    std::unique_ptr<Timer> _releaseTimer;
};

// Whether a physical keyboard is present. Always true on this platform.
class PvKeyboardPresence : public QObject
{
    Q_OBJECT
public:
    static PvKeyboardPresence &instance();
    static bool value() { return instance()._hasPhysicalKeyboard; }

signals:
    void hasPhysicalKeyboardChanged(bool present);

private:
    PvKeyboardPresence() = default;
    bool _hasPhysicalKeyboard = true;
};

} // namespace pv
