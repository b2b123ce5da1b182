#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace pv {
class CustomerGroupsRepository;
class PvDataTable;
class PvSearchBar;
class PvPagination;
}

namespace pv::customer_groups {

class CustomerGroupsListController;

// The desktop list of groups: header with refresh and creation, the search,
// the banner of a server without groups, and one server page in a table.
class CustomerGroupsPage : public QWidget
{
    Q_OBJECT
public:
    CustomerGroupsPage(CustomerGroupsRepository &repo, const QString &initialSearch, QWidget *parent = nullptr);

    CustomerGroupsListController *controller() const { return _controller; }
    PvDataTable *table() const { return _table; }
    PvSearchBar *searchBar() const { return _search; }

protected:
    void showEvent(QShowEvent *) override;

private:
    void refresh();
    void edit(int row);
    QWidget *emptyState();

    CustomerGroupsListController *_controller;
    PvSearchBar *_search = nullptr;
    QWidget *_banner = nullptr;
    QWidget *_errorSlot = nullptr;
    QWidget *_tableCard = nullptr;
    PvDataTable *_table = nullptr;
    PvPagination *_pager = nullptr;
    QWidget *_pagerBox = nullptr;
    bool _started = false;
};

} // namespace pv::customer_groups
