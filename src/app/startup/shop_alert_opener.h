#pragma once

#include "app/shell/shell_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

class AppSession;

// The page that settles an alert until its own sheet exists: the bank
// pages for the bank alerts, the Peppol inbox for Peppol.
QString shopAlertRoute(ShellAlertKind kind);

// Acts on one company's alert: makes the company current first (a toast
// tells which, or that the switch failed), opens what settles the alert, then
// reads the alerts again. Nothing while a switch is under way.
QCoro::Task<void> openShopAlert(QPointer<QWidget> window, QPointer<ShellController> shell, qint64 shopId,
                                QString shopName, ShellAlertKind kind, std::function<void(const QString &)> go);

// The panel's alert link: waits (40 × 100 ms at most) for the window, the end
// of a switch and a known default company; a bank reconnection refreshes the
// bank status first; without a company it lands on "/dashboard".
QCoro::Task<void> openPanelShopAlert(QPointer<QWidget> window, QPointer<ShellController> shell,
                                     QPointer<AppSession> session, QString kindText,
                                     std::function<void(const QString &)> go);

} // namespace pv
