#include "core/presence/app_presence.h"
#include "core/process/process_state.h"

#include "core/async/detach.h"
#include "core/async/next_turn.h"
#include "core/clock.h"
#include "core/formats/build_label.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <QSysInfo>
#include <QWindow>

namespace pv {

std::function<bool()> AppPresence::canReleaseTree;
std::function<void()> AppPresence::onTreeRelease;
static const ProcessReset treeHooksReset("AppPresence::canReleaseTree/onTreeRelease", [] {
    AppPresence::canReleaseTree = nullptr;
    AppPresence::onTreeRelease = nullptr;
    AppPresence::setBackground(false);
    AppPresence::setSystemAsleep(false);
});

AppPresence &AppPresence::instance()
{
    static AppPresence *presence = new AppPresence; // lives as long as the process
    return *presence;
}

bool AppPresence::background() { return instance()._background; }
bool AppPresence::systemAsleep() { return instance()._systemAsleep; }
bool AppPresence::treeReleased() { return instance()._treeReleased; }

QList<QPair<QByteArray, QByteArray>> AppPresence::headers()
{
    return {
        {"X-PV-Client", client().toLatin1()},
        {"X-PV-Presence", background() ? QByteArray("background") : QByteArray("foreground")},
        {"X-PV-Device", device().toLatin1()},
    };
}

QString AppPresence::device()
{
    return describeDevice(QSysInfo::productVersion(), kBuildToken());
}

QString AppPresence::describeDevice(const QString &osVersion, const QString &buildToken)
{
    QString text = QStringLiteral("macOS");
    const QString version = osVersion.trimmed();
    if (!version.isEmpty() && version != QLatin1String("unknown"))
        text += QLatin1Char(' ') + osVersion;
    if (!buildToken.isEmpty())
        text += QStringLiteral(" / ") + buildToken;
    QString printable;
    printable.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() <= 126)
            printable.append(c);
    }
    printable = printable.trimmed();
    if (printable.size() > 120)
        printable.truncate(120);
    return printable;
}

bool AppPresence::allowBackgroundPoll(const QString &key, std::chrono::milliseconds every)
{
    AppPresence &self = instance();
    if (self._systemAsleep)
        return false;
    if (!self._background)
        return true;
    const QDateTime now = Clock::instance().now();
    auto it = self._lastBackgroundPoll.constFind(key);
    if (it != self._lastBackgroundPoll.constEnd() && it->msecsTo(now) < every.count())
        return false;
    self._lastBackgroundPoll.insert(key, now);
    return true;
}

void AppPresence::setSystemAsleep(bool value)
{
    AppPresence &self = instance();
    if (self._systemAsleep == value)
        return;
    self._systemAsleep = value;
    emit self.systemAsleepChanged(value);
}

void AppPresence::setBackground(bool value)
{
    AppPresence &self = instance();
    if (self._background == value)
        return;
    self._background = value;
    if (!value) {
        self._lastBackgroundPoll.clear();
        _cancelTreeRelease();
        _setTreeReleased(false);
    } else {
        _scheduleTreeRelease();
        _clearImageCache();
    }
    emit self.backgroundChanged(value);
}

void AppPresence::_scheduleTreeRelease()
{
    AppPresence &self = instance();
    _cancelTreeRelease();
    self._releaseTimer = Clock::instance().createTimer();
    self._releaseTimer->setSingleShot(true);
    connect(self._releaseTimer.get(), &Timer::timeout, &self, &AppPresence::_releaseTreeNow);
    self._releaseTimer->start(kTreeReleaseDelay);
}

void AppPresence::_cancelTreeRelease()
{
    // Deleted later: this may run inside the timer's own signal.
    if (Timer *timer = instance()._releaseTimer.release()) {
        timer->stop();
        timer->deleteLater();
    }
}

void AppPresence::_releaseTreeNow()
{
    AppPresence &self = instance();
    if (!self._background)
        return;
    bool allowed = true;
    if (canReleaseTree) {
        try {
            allowed = canReleaseTree();
        } catch (...) {
            allowed = false; // an unsure veto keeps the tree
        }
    }
    if (!allowed) {
        // Re-armed from the timer's own signal: restart it rather than replace it.
        if (self._releaseTimer)
            self._releaseTimer->start(kTreeReleaseDelay);
        return;
    }
    _setTreeReleased(true);
    try {
        if (onTreeRelease)
            onTreeRelease();
    } catch (...) {
        // Releasing is only a memory saving; the tree stays released all the same.
    }
    detach(_afterReleaseFrame(), QStringLiteral("tree release"));
}

QCoro::Task<void> AppPresence::_afterReleaseFrame()
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        window->requestUpdate();
    co_await nextEventLoopTurn();
    _clearImageCache();
}

void AppPresence::_setTreeReleased(bool value)
{
    AppPresence &self = instance();
    if (self._treeReleased == value)
        return;
    self._treeReleased = value;
    emit self.treeReleasedChanged(value);
}

void AppPresence::_clearImageCache()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QPixmapCache::clear();
}

QCoro::Task<void> AppPresence::wakeTree()
{
    AppPresence &self = instance();
    _cancelTreeRelease();
    if (!self._treeReleased)
        co_return;
    _setTreeReleased(false);
    for (QWindow *window : QGuiApplication::topLevelWindows())
        window->requestUpdate();
    // One turn of the event loop draws the rebuilt tree; it never takes long.
    co_await nextEventLoopTurn();
}

PvKeyboardPresence &PvKeyboardPresence::instance()
{
    static PvKeyboardPresence *presence = new PvKeyboardPresence;
    return *presence;
}

} // namespace pv
