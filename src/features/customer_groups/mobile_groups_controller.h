#pragma once

#include "data/models/parties/customer_groups.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class CustomerGroupsRepository;
}

namespace pv::customer_groups {

// The state of the phone list of groups: server pages accumulate ("Charger
// plus"), a status filter works on the loaded groups, a deletion runs at a
// time. Only the latest load applies; a load-more answer that arrives after
// a newer load started is dropped.
class MobileGroupsController : public QObject
{
    Q_OBJECT
public:
    MobileGroupsController(CustomerGroupsRepository &repo, QWidget *context);

    QCoro::Task<void> load();
    QCoro::Task<void> loadMore();
    // Confirms (replaceable for tests), deletes and reloads.
    QCoro::Task<void> deleteGroup(CustomerGroup group);
    std::function<QCoro::Task<bool>(const CustomerGroup &)> confirm;

    void setSearch(const QString &text) { _search = text; }
    const QString &search() const { return _search; }
    void setStatusFilter(const QString &filter);
    const QString &statusFilter() const { return _statusFilter; }
    // The loaded groups the status filter lets through.
    QList<CustomerGroup> visible() const;
    int activeCount() const;
    qint64 memberSum() const;

    const QList<CustomerGroup> &groups() const { return _groups; }
    qint64 pageNumber() const { return _page; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    bool loading() const { return _loading; }
    bool loadingMore() const { return _loadingMore; }
    bool unavailable() const { return _unavailable; }
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }

signals:
    void changed();

private:
    CustomerGroupsRepository &_repo;
    QPointer<QWidget> _context;
    QString _search;
    QList<CustomerGroup> _groups;
    qint64 _page = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    bool _loading = true;
    bool _loadingMore = false;
    bool _unavailable = false;
    bool _busy = false;
    std::optional<QString> _error;
    quint64 _requests = 0;
    QString _statusFilter = QStringLiteral("all");
};

} // namespace pv::customer_groups
