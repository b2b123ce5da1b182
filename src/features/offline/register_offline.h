#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::offline {

void registerOfflinePages(PageRegistry &registry);

// Shows the offline mode's notices as toasts over `window` for as long as it lives.
void attachOfflineNotices(QWidget *window, std::function<void(const QString &)> go);

} // namespace pv::offline
