#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::offline {

void registerOfflinePages(PageRegistry &registry);

// The offline marks of the application frame (the offline/anomaly mark and
// the sync pill, in one row), following the process's offline controller;
// `go` opens a location. Until the sidebar hosts them, the frame places this
// row over its content.
QWidget *createOfflineIndicators(std::function<void(const QString &)> go, QWidget *parent);

// Shows the offline mode's notices as toasts over `window` for as long as it lives.
void attachOfflineNotices(QWidget *window, std::function<void(const QString &)> go);

} // namespace pv::offline
