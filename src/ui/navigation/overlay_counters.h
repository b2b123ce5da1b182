#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace pv {

class PvOverlayEntry;
class PvOverlayHost;
class Timer;

// How many overlays lie over the pages (dialogs, sheets, menus, full-window
// pages) and how many of those are full-window pages, summed over every
// observed window. Shortcuts act only while overlayDepth is 0. A closing
// overlay stays counted until it has gone or its exit time plus 400 ms has
// passed. Route changes only record; the counts are published once, after the
// current frame.
class PvOverlayCounters : public QObject
{
    Q_OBJECT
public:
    static constexpr int kClosingGraceMs = 400;

    static PvOverlayCounters &instance();

    // Follows the overlays of `host` from now on.
    void observe(PvOverlayHost *host);

    int overlayDepth() const { return _overlayDepth; }
    int fullscreenDepth() const { return _fullscreenDepth; }

signals:
    void changed();

private:
    struct Tracked
    {
        QPointer<PvOverlayEntry> entry;
        bool closing = false;
        bool fullscreen = false;
        std::shared_ptr<Timer> grace;
    };

    void _add(PvOverlayEntry *entry);
    void _closing(PvOverlayEntry *entry);
    void _drop(const QObject *entry);
    void _schedule();
    void _publish();

    std::vector<Tracked> _tracked;
    bool _scheduled = false;
    int _overlayDepth = 0;
    int _fullscreenDepth = 0;
};

} // namespace pv
