#pragma once

#include "services/desktop/desktop_sync_status.h"

#include <QPointer>

namespace pv {

class OfflineController;

// The desktop service's view of the offline mode, read from the offline
// controller. It lives with the start-up because the offline layer does not
// depend on the services layer, nor the services on the offline layer.
class OfflineDesktopSyncStatus final : public DesktopSyncStatus
{
    Q_OBJECT
public:
    explicit OfflineDesktopSyncStatus(OfflineController &controller, QObject *parent = nullptr);

    bool running() const override;
    std::optional<double> progress() const override;
    bool offline() const override;
    bool inErrorPhase() const override;
    QString errorText() const override;
    std::optional<QDateTime> lastIncrementalAt() const override;
    std::optional<QDateTime> lastFullAt() const override;
    bool canSyncNow() const override;
    QCoro::Task<void> syncNow() override;

private:
    QPointer<OfflineController> _controller;
};

} // namespace pv
