#pragma once

#include "ui/components/icon.h"

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "ui/components/overlay_result.h"
#endif

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pv {

class PvAnimation;
class PvOverlayHost;
class Timer;

enum class PvToastType { success, error, info, warning, light };
QString pvToastTypeName(PvToastType type); // "PvToastType.success"

struct PvToastOptions
{
    PvToastType type = PvToastType::success;
    QString title;                     // shown unchanged: callers translate
    std::optional<PvIconData> icon;
    int durationMs = 3000;
    QString actionLabel;
    std::function<void()> onAction;
    std::function<void()> onTap;
};

// One toast on screen.
class PvToastHandle
{
public:
    QString message;
    PvToastOptions options;
    bool leaving() const { return _leaving; }
    // Completes once, when the toast has left the screen.
    QCoro::Task<std::optional<bool>> gone() const { return _gone.wait(); }

private:
    friend class PvToast;
    bool _leaving = false;
    std::unique_ptr<Timer> _timer;
    std::unique_ptr<Timer> _leaveTimer;
    PvOverlayResult<bool> _gone;
};
using PvToastPtr = std::shared_ptr<PvToastHandle>;

// The short notices of the application: at most three on screen, oldest on
// top; each leaves by itself after its duration, on a click, or through its
// action. Messages and titles are shown as given (callers translate them).
class PvToast
{
public:
    // Shows on the window of `context`; nothing without a context.
    static PvToastPtr show(QWidget *context, const QString &message, PvToastOptions options = {});
    static PvToastPtr showOn(PvOverlayHost *host, const QString &message, PvToastOptions options = {});
    // Starts the toast's exit; a second call or an unlisted handle changes nothing.
    static void dismiss(const PvToastPtr &handle);
    // Starts the exit of every visible toast.
    static void clear();
    // Removes every toast at once, without exit motion (a window going away).
    static void discardAll();

    // The visible toasts, oldest first.
    static const std::vector<PvToastPtr> &list();
    // The layer drawing them (none while no toast is shown).
    static QWidget *layer();
    // Milliseconds between the start of a toast's exit and its removal.
    static constexpr int kLeaveMs = 320;

private:
    static void remove(const PvToastHandle *handle);
    static void retireTimers(PvToastHandle &handle);
};

} // namespace pv
