#pragma once

#include "app/navigation/sidebar_model.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pv {

class PvOverlayEntry;
class Timer;

// The flyouts of the collapsed sidebar: a dark label beside an entry without
// children, the menu of a parent's children beside a parent. Opens after the
// pointer rests on an entry, follows it from entry to entry, stays while the
// pointer is over the menu, and can be pinned by a tap. At most one exists;
// it lives in the window's overlay host. Every delay runs on the clock's
// timers.
class SidebarFlyouts : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kParentDelay{220};
    static constexpr std::chrono::milliseconds kLeafDelay{140};
    static constexpr std::chrono::milliseconds kFollowDelay{60};
    static constexpr std::chrono::milliseconds kHideDelay{160};
    static constexpr std::chrono::milliseconds kLongPress{1500};

    struct Hooks
    {
        std::function<bool()> canFlyout;
        // The entry widget of a slug (for its box), or none.
        std::function<QWidget *(const QString &slug)> entry;
        std::function<std::optional<SidebarNode>(const QString &slug)> node;
        std::function<QString()> location;
        // A child picked in a menu.
        std::function<void(const SidebarNode &node)> select;
        // Widgets whose clicks are not outside clicks (the collapsed entries).
        std::function<bool(QWidget *widget)> inTapGroup;
    };

    explicit SidebarFlyouts(Hooks hooks, QObject *parent = nullptr);
    ~SidebarFlyouts() override;

    void onItemHover(const QString &slug, bool entering);
    void onCollapsedParentTap(const QString &slug);
    void show(const QString &slug, std::optional<std::chrono::milliseconds> autoHide = std::nullopt,
              bool pinned = false);
    void remove();
    void scheduleHide();

    const std::optional<QString> &shownSlug() const { return _slug; }
    bool pinned() const { return _pinned; }
    bool pointerOverFlyout() const { return _overFlyout; }
    PvOverlayEntry *entry() const;
    // Reported by the menu.
    void setPointerOverFlyout(bool over);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _build(const SidebarNode &node, QWidget *anchor);

    Hooks _hooks;
    QPointer<PvOverlayEntry> _entry;
    std::optional<QString> _slug;
    bool _pinned = false;
    bool _overFlyout = false;
    std::optional<QString> _hoverSlug;
    std::unique_ptr<Timer> _hoverTimer;
    std::unique_ptr<Timer> _hideTimer;
    std::optional<QString> _autoHideSlug;
    bool _filtering = false;
};

} // namespace pv
