#pragma once

#include "core/update/host_updater.h"

#include <QObject>
#include <QString>
#include <chrono>

namespace pv {

// The host's update framework over the "pelvaro/updater" channel: "install"
// (answer: whether the host installed the release; "busy" while an
// installation it started still runs) and the host's "progress" calls.
class HostUpdaterChannel final : public HostUpdater
{
public:
    static constexpr const char *kChannel = "pelvaro/updater";
    static constexpr std::chrono::seconds kInstallLimit{900};

    QCoro::Task<bool> install(Progress onProgress) override;
    void configureFeed(const QString &feedUrl, std::chrono::seconds interval) override;

    const QString &feedUrl() const { return _feedUrl; }

private:
    QString _feedUrl;
};

} // namespace pv
