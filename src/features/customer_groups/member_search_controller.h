#pragma once

#include "data/models/parties/customer_groups.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class CustomerGroupsRepository;
class Timer;
}

namespace pv::customer_groups {

// The member search of a group: the query waits 250 ms of quiet (on the
// application clock) before it asks the server; only the latest search may
// change the results; each result is attached with one click.
class MemberSearchController : public QObject
{
    Q_OBJECT
public:
    // `onAdded` receives the group's new member count (or none) after each
    // attachment.
    MemberSearchController(CustomerGroupsRepository &repo, QWidget *context, QString token,
                           std::function<void(std::optional<qint64>)> onAdded);
    ~MemberSearchController() override;

    static constexpr int kDebounceMs = 250;

    void onChanged(const QString &text);
    QCoro::Task<void> search(QString query);
    QCoro::Task<void> add(CustomerGroupMember member);

    const QString &query() const { return _query; }
    bool loading() const { return _loading; }
    const std::optional<QList<CustomerGroupMember>> &results() const { return _results; }
    bool isAdding(qint64 id) const { return _adding.contains(id); }

signals:
    void changed();

private:
    CustomerGroupsRepository &_repo;
    QPointer<QWidget> _context;
    QString _token;
    std::function<void(std::optional<qint64>)> _onAdded;
    std::unique_ptr<Timer> _debounce;
    QString _query;
    bool _loading = false;
    std::optional<QList<CustomerGroupMember>> _results;
    QSet<qint64> _adding;
    quint64 _requests = 0;
};

} // namespace pv::customer_groups
