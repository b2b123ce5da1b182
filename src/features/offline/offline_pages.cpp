#include "features/offline/register_offline.h"

#include "features/offline/offline_indicators.h"
#include "features/offline/offline_lock_page.h"
#include "features/offline/offline_notice_host.h"
#include "features/offline/sync_page.h"
#include "offline/controller/offline_controller.h"
#include "ui/navigation/page_registry.h"


namespace pv::offline {

void registerOfflinePages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/locked"), [](const PageRequest &) { return new OfflineLockPage; });
    registry.addPage(QStringLiteral("/sync"), [](const PageRequest &request) {
        return new SyncPage(OfflineController::current(), request.go);
    });
}

QWidget *createOfflineStatusIcon(qreal iconSize, bool onDark, GoFn go, QWidget *parent)
{
    return new OfflineStatusIcon(OfflineController::current(), std::move(go), iconSize, onDark, parent);
}

QWidget *createSyncStatusPill(SyncPillForm form, bool onDark, GoFn go, QWidget *parent)
{
    const SyncStatusPill::Form shape = form == SyncPillForm::compact     ? SyncStatusPill::Form::compact
                                       : form == SyncPillForm::collapsed ? SyncStatusPill::Form::collapsed
                                                                         : SyncStatusPill::Form::pill;
    return new SyncStatusPill(OfflineController::current(), std::move(go), shape, onDark, parent);
}

void attachOfflineNotices(QWidget *window, std::function<void(const QString &)> go)
{
    new OfflineNoticeHost(OfflineController::current(), window, std::move(go), window);
}

} // namespace pv::offline
