#include "ui/navigation/overlay_counters.h"

#include "core/clock.h"
#include "ui/components/overlay_host.h"

#include <QTimer>

namespace pv {

PvOverlayCounters &PvOverlayCounters::instance()
{
    static PvOverlayCounters counters;
    return counters;
}

void PvOverlayCounters::observe(PvOverlayHost *host)
{
    if (!host)
        return;
    connect(host, &PvOverlayHost::entryPushed, this, &PvOverlayCounters::_add, Qt::UniqueConnection);
    for (PvOverlayEntry *entry : host->entries())
        _add(entry);
}

void PvOverlayCounters::_add(PvOverlayEntry *entry)
{
    for (const Tracked &tracked : _tracked) {
        if (tracked.entry == entry)
            return;
    }
    Tracked tracked;
    tracked.entry = entry;
    tracked.fullscreen = entry->property("pvFullscreen").toBool() && entry->objectName() != QLatin1String("pv-bar-menu");
    _tracked.push_back(std::move(tracked));
    connect(entry, &PvOverlayEntry::closed, this, [this, entry] { _closing(entry); });
    connect(entry, &QObject::destroyed, this, [this](QObject *gone) { _drop(gone); });
    _schedule();
}

void PvOverlayCounters::_closing(PvOverlayEntry *entry)
{
    for (Tracked &tracked : _tracked) {
        if (tracked.entry != entry || tracked.closing)
            continue;
        tracked.closing = true;
        // Whichever comes first: the entry goes, or its exit time and 400 ms pass.
        tracked.grace = std::shared_ptr<Timer>(Clock::instance().createTimer().release());
        tracked.grace->setSingleShot(true);
        connect(tracked.grace.get(), &Timer::timeout, this, [this, entry] { _drop(entry); });
        tracked.grace->start(std::chrono::milliseconds(entry->exitMs() + kClosingGraceMs));
    }
    _schedule();
}

void PvOverlayCounters::_drop(const QObject *entry)
{
    std::erase_if(_tracked, [entry](const Tracked &tracked) {
        return !tracked.entry || static_cast<const QObject *>(tracked.entry.data()) == entry;
    });
    _schedule();
}

void PvOverlayCounters::_schedule()
{
    if (_scheduled)
        return;
    _scheduled = true;
    QTimer::singleShot(0, this, &PvOverlayCounters::_publish);
}

void PvOverlayCounters::_publish()
{
    _scheduled = false;
    int overlays = 0;
    int fullscreen = 0;
    for (const Tracked &tracked : _tracked) {
        // A closed overlay that is no longer on screen has finished leaving.
        if (!tracked.entry || (tracked.closing && !tracked.entry->isVisible()))
            continue;
        ++overlays;
        if (tracked.fullscreen)
            ++fullscreen;
    }
    if (overlays == _overlayDepth && fullscreen == _fullscreenDepth)
        return;
    _overlayDepth = overlays;
    _fullscreenDepth = fullscreen;
    emit changed();
}

} // namespace pv
