#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::offline {

// The "Mode hors ligne" modal: network, stored data, waiting changes and the
// last sync, with a way home, to the sync page and, offline, a retry.
// Completes when it closes.
QCoro::Task<void> showOfflineStatusModal(QWidget *context, std::function<void(const QString &)> go);

} // namespace pv::offline
