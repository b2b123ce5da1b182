#pragma once

#include "data/models/paginated.h"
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

// The state of the desktop list of groups: one server page at a time, the
// search, and the server's lack of group routes. Only the latest load may
// change the state; loads that finish after the page closed change nothing.
class CustomerGroupsListController : public QObject
{
    Q_OBJECT
public:
    CustomerGroupsListController(CustomerGroupsRepository &repo, QWidget *context, const QString &initialSearch = {});

    static constexpr int kPageSize = 25;

    // "-" for a blank description; over 50 characters, the first 50 and "...".
    static QString limit(const std::optional<QString> &text);

    QCoro::Task<void> load();
    // Trims the text; a changed search goes back to page 1 and loads. True
    // when a load started.
    bool onSearch(const QString &text);
    void goToPage(int page);
    // Asks for confirmation, refuses a group with customers, deletes, forgets
    // it in the cache and reloads (one page back when its last row went).
    QCoro::Task<void> deleteGroup(CustomerGroup group);
    // The confirmation asked before a deletion; replaceable for tests.
    std::function<QCoro::Task<bool>(const CustomerGroup &)> confirm;

    const std::optional<Paginated<CustomerGroup>> &page() const { return _page; }
    QList<CustomerGroup> rows() const { return _page ? _page->items : QList<CustomerGroup>(); }
    bool loading() const { return _loading; }
    bool unavailable() const { return _unavailable; }
    const std::optional<QString> &error() const { return _error; }
    const QString &search() const { return _search; }
    int pageNumber() const { return _pageNumber; }
    int generation() const { return _generation; }

signals:
    void changed();

private:
    CustomerGroupsRepository &_repo;
    QPointer<QWidget> _context;
    std::optional<Paginated<CustomerGroup>> _page;
    bool _loading = true;
    bool _unavailable = false;
    std::optional<QString> _error;
    QString _search;
    int _pageNumber = 1;
    int _generation = 0;
    quint64 _requests = 0;
};

} // namespace pv::customer_groups
