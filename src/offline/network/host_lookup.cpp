#include "offline/network/host_lookup.h"

#include <QHostInfo>

namespace pv {

void HostLookup::begin(const QString &host, std::chrono::milliseconds limit)
{
    _timer = Clock::instance().createTimer();
    _timer->setSingleShot(true);
    connect(_timer.get(), &Timer::timeout, this, [this] { finish(false); });
    _timer->start(limit);
    _lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo &info) {
        finish(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
}

void HostLookup::finish(bool found)
{
    if (_finished)
        return;
    _finished = true;
    if (_timer)
        _timer->stop();
    if (!found && _lookupId >= 0)
        QHostInfo::abortHostLookup(_lookupId);
    emit done(found);
}

} // namespace pv
