#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::offline {

void registerOfflinePages(PageRegistry &registry);

// The offline marks the application frame hosts, following the process's
// offline controller; `go` opens a location.
using GoFn = std::function<void(const QString &location)>;
// Beside the company's name: the wifi-off mark while offline (a tap opens the
// offline status modal), else the sync anomaly mark.
QWidget *createOfflineStatusIcon(qreal iconSize, bool onDark, GoFn go, QWidget *parent = nullptr);
// The sync pill; it hides itself while it has nothing to say.
enum class SyncPillForm { pill, compact, collapsed };
QWidget *createSyncStatusPill(SyncPillForm form, bool onDark, GoFn go, QWidget *parent = nullptr);

// Shows the offline mode's notices as toasts over `window` for as long as it lives.
void attachOfflineNotices(QWidget *window, std::function<void(const QString &)> go);

} // namespace pv::offline
