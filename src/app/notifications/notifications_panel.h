#pragma once

#include "data/models/notifications/app_notification.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {

class PvButton;
class PvCountBadge;
class PvLabel;
class ShellController;

// The quick view of the user's notifications, over the page at the right:
// the shell controller's last page, all or unread only; a row opens its
// link, one or all can be marked read; "Voir tout" leads to the centre.
class NotificationsPanelBody : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &)>;
    NotificationsPanelBody(ShellController &shell, GoFn go, std::function<void()> close, QWidget *parent = nullptr);

    bool unreadOnly() const { return _unreadOnly; }
    void setUnreadOnly(bool on);
    QString subtitle() const;
    QString unreadChipBadge() const; // empty without a badge
    QStringList rowTitles() const;
    QString emptyTitle() const; // empty when rows (or the loader) show
    void markAll();
    void refresh();
    // Follows a notification: marks it read, then moves inside or opens the browser.
    void open(const AppNotification &notification);

private:
    void _render();
    QWidget *_row(const AppNotification &notification);
    QCoro::Task<void> _refresh();

    QPointer<ShellController> _shell;
    GoFn _go;
    std::function<void()> _close;
    bool _unreadOnly = false;
    bool _refreshing = false;
    PvLabel *_subtitle;
    QWidget *_all;
    QWidget *_unread;
    PvCountBadge *_badge;
    QWidget *_list = nullptr;
    QVBoxLayout *_listHost;
    PvButton *_refreshLink;
    QString _emptyTitle;
};

// Opens the panel over the window of `context`; completes when it closes.
QCoro::Task<void> showNotificationsPanel(QWidget *context, ShellController &shell,
                                         std::function<void(const QString &)> go);

} // namespace pv
