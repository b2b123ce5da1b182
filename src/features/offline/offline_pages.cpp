#include "features/offline/register_offline.h"

#include "features/offline/offline_indicators.h"
#include "features/offline/offline_lock_page.h"
#include "features/offline/offline_notice_host.h"
#include "features/offline/sync_page.h"
#include "offline/controller/offline_controller.h"
#include "ui/navigation/page_registry.h"

#include <QHBoxLayout>

namespace pv::offline {

void registerOfflinePages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/locked"), [](const PageRequest &) { return new OfflineLockPage; });
    registry.addPage(QStringLiteral("/sync"), [](const PageRequest &request) {
        return new SyncPage(OfflineController::current(), request.go);
    });
}

QWidget *createOfflineIndicators(std::function<void(const QString &)> go, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pv-offline-indicators"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    OfflineController *controller = OfflineController::current();
    layout->addWidget(new OfflineStatusIcon(controller, go, 16, false, row));
    layout->addWidget(new SyncStatusPill(controller, go, SyncStatusPill::Form::pill, false, row));
    return row;
}

void attachOfflineNotices(QWidget *window, std::function<void(const QString &)> go)
{
    new OfflineNoticeHost(OfflineController::current(), window, std::move(go), window);
}

} // namespace pv::offline
