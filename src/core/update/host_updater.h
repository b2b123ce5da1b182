#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// The host program's update framework as the library sees it. The platform
// layer implements it over the updater channel and the start-up installs it;
// without one the library downloads the package itself.
class HostUpdater
{
public:
    virtual ~HostUpdater() = default;

    // Progress from 0 to 1, or none while unknown.
    using Progress = std::function<void(std::optional<double>)>;

    // True when the host installed the release (it relaunches the
    // application); false when it could not, for any reason. Never throws.
    virtual QCoro::Task<bool> install(Progress onProgress) = 0;
    // Points the framework at an update feed checked every `interval`.
    // Failures are logged and ignored.
    virtual void configureFeed(const QString &feedUrl, std::chrono::seconds interval) = 0;
};

} // namespace pv
